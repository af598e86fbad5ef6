/*
 * Reads a file for the editor in checked steps: its size first, then its bytes, then UTF-8
 * decoding after any byte-order mark is skipped. Each failure gives a message that names the file
 * and leaves the text empty. FileArrival changes only the wording of the messages.
 */
#include "app/dropped_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "export/largest_answer.h"
#include "text/printable.h"
#include "text/utf.h"

namespace plumade {

namespace {

namespace fs = std::filesystem;

// The name as Printable: a name may hold line breaks that would fake the box's lines.
Text FileName(const std::string& path) { return FromUtf8(Printable(fs::path(path).filename().string())).text; }

Text Named(const std::string& path) { return u"The file \"" + FileName(path) + u"\""; }

}  // namespace

DroppedFileText ReadDroppedFile(const std::string& path, FileArrival arrival) {
    std::error_code error;
    // The size is checked before anything is read, so a file that is too large is never loaded.
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) return {{}, Named(path) + u" cannot be read: " + FromUtf8(error.message()).text + u"."};
    if (size > kLargestAnswerFile)
        return {{},
                Named(path) + u" is larger than " + FromUtf8(LargestAnswerFileText()).text +
                    u", too large for the editor. The editor is unchanged."};

    std::ifstream file(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that failed to open leaves the stream neither good nor at its end, so this check
    // reports it.
    if (!file.good() && !file.eof()) return {{}, Named(path) + u" cannot be read."};
    const std::string byteOrderMark = "\xEF\xBB\xBF";
    // A UTF-8 byte-order mark is skipped, so it never reaches the editor.
    const size_t skipped = bytes.compare(0, byteOrderMark.size(), byteOrderMark) == 0 ? byteOrderMark.size() : 0;
    Utf8Decoded decoded = FromUtf8(bytes.substr(skipped));
    if (decoded.invalidOffset)
        return {{},
                Named(path) + u" is not UTF-8 text: byte " +
                    FromUtf8(std::to_string(*decoded.invalidOffset + skipped)).text +
                    u" is not valid UTF-8. Save it as UTF-8 and " +
                    (arrival == FileArrival::Dropped ? u"drop" : u"open") + u" it again. The editor is unchanged."};
    return {std::move(decoded.text), {}};
}

Text FileArrivedStatus(const std::string& path, FileArrival arrival) {
    const Text name = u"\"" + FileName(path) + u"\"";
    return arrival == FileArrival::Dropped ? u"Dropped " + name + u" into the editor." : u"Opened " + name + u".";
}

}  // namespace plumade
