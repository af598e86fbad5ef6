/*
 * Searches a colon-separated PATH value folder by folder for a regular file, and reads the running
 * program's path from the /proc/self/exe link.
 */
#include "platform/paths.h"

namespace plumade {

namespace {

constexpr char kPathListSeparator = ':';

bool IsPathWhiteSpace(char c) { return static_cast<unsigned char>(c) <= 0x20; }

std::string TrimEntry(const std::string& entry) {
    size_t begin = 0;
    size_t end = entry.size();
    while (begin < end && IsPathWhiteSpace(entry[begin])) ++begin;
    while (end > begin && IsPathWhiteSpace(entry[end - 1])) --end;
    return entry.substr(begin, end - begin);
}

}  // namespace

std::optional<std::string> FindOnPath(const std::string& pathValue, const std::string& fileName) {
    size_t start = 0;
    // The <= lets the last entry be visited even when it is empty; "/bin:" visits "/bin" and then
    // "", which is skipped.
    while (start <= pathValue.size()) {
        size_t end = pathValue.find(kPathListSeparator, start);
        if (end == std::string::npos) end = pathValue.size();
        const std::string folder = TrimEntry(pathValue.substr(start, end - start));
        if (!folder.empty()) {
            const std::string candidate = JoinPath(folder, fileName);
            std::error_code unreadable;
            // An error from is_regular_file counts as no file, and the search moves on to the next
            // folder.
            if (std::filesystem::is_regular_file(candidate, unreadable)) return candidate;
        }
        start = end + 1;
    }
    return std::nullopt;
}

std::string RunningProgramPath(std::error_code& error) {
    return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

}  // namespace plumade
