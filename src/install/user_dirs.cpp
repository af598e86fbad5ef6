#include "install/user_dirs.h"

#include <sstream>

namespace plumade {

namespace {

// The value between the double quotes, its backslash escapes undone; nothing
// when the value is not quoted as the file's writers quote it.
std::optional<std::string> Unquote(const std::string& value) {
    if (value.size() < 2 || value.front() != '"') return std::nullopt;
    std::string plain;
    for (size_t i = 1; i < value.size(); ++i) {
        if (value[i] == '"') return plain;
        if (value[i] == '\\' && i + 1 < value.size()) ++i;
        plain += value[i];
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> UserDirFromFile(const std::string& fileText, const std::string& variable,
                                           const std::string& home) {
    std::optional<std::string> folder;
    std::istringstream lines(fileText);
    const std::string prefix = variable + "=";
    for (std::string line; std::getline(lines, line);) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, prefix.size(), prefix) != 0) continue;
        std::optional<std::string> value = Unquote(line.substr(start + prefix.size()));
        if (!value) continue;
        if (value->compare(0, 5, "$HOME") == 0 && (value->size() == 5 || (*value)[5] == '/'))
            value = home + value->substr(5);
        folder = std::move(value);
    }
    return folder;
}

}  // namespace plumade
