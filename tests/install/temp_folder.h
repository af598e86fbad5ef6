/*
 * mkdtemp fills in the XXXXXX suffix in place, so the pattern's own buffer becomes the created
 * path. operator/ returns a plain string so paths join easily with text in expected messages. The
 * two free functions read and write whole files in binary mode.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with its content
// when the test ends.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace plumade::test {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "plumade-test-XXXXXX").string();
        // pattern.data() gives a writable buffer, which mkdtemp needs because it rewrites the
        // suffix.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        // The error_code overload is used so a cleanup failure cannot throw from the destructor.
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string operator/(const std::string& relative) const { return (path_ / relative).string(); }

private:
    std::filesystem::path path_;
};

inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file leaves the stream failed and yields an empty string, which the polling loops
    // rely on.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteWholeFile(const std::string& path, const std::string& bytes) {
    // The temporary stream flushes and closes at the end of the statement; a failure to open goes
    // unreported.
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace plumade::test
