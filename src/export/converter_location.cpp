#include "export/converter_location.h"

#include <filesystem>

#include "export/path_join.h"
#include "export/platform/platform_names.h"
#include "export/platform/system.h"

namespace plumade {

namespace {

bool IsPathWhiteSpace(char c) { return static_cast<unsigned char>(c) <= 0x20; }

std::string TrimEntry(const std::string& entry) {
    size_t begin = 0;
    size_t end = entry.size();
    while (begin < end && IsPathWhiteSpace(entry[begin])) ++begin;
    while (end > begin && IsPathWhiteSpace(entry[end - 1])) --end;
    return entry.substr(begin, end - begin);
}

// A file, or a link to one; errors (a name the system refuses) count as absent.
bool IsExistingFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::optional<std::string> FindOnPath(const std::string& pathValue, const std::string& fileName) {
    size_t start = 0;
    while (start <= pathValue.size()) {
        size_t end = pathValue.find(kPlatform.pathListSeparator, start);
        if (end == std::string::npos) end = pathValue.size();
        const std::string folder = TrimEntry(pathValue.substr(start, end - start));
        if (!folder.empty()) {
            const std::string candidate = JoinPath(folder, fileName);
            if (IsExistingFile(candidate)) return candidate;
        }
        start = end + 1;
    }
    return std::nullopt;
}

namespace {

std::optional<std::string> LocateProgram(const std::string& programFolder, const std::string& pathValue,
                                         const std::string& name) {
    if (!programFolder.empty()) {
        const std::string beside = JoinPath(programFolder, name);
        if (IsExistingFile(beside)) return beside;
    }
    return FindOnPath(pathValue, name);
}

}  // namespace

std::optional<std::string> LocateConverter(const std::string& programFolder, const std::string& pathValue) {
    return LocateProgram(programFolder, pathValue, kPlatform.converterName);
}

std::optional<std::string> LocatePdfEngine(const std::string& programFolder, const std::string& pathValue) {
    return LocateProgram(programFolder, pathValue, kPlatform.pdfEngineName);
}

bool ConverterIsAvailable() { return LocateConverter(RunningProgramFolder(), EnvironmentPath()).has_value(); }

}  // namespace plumade
