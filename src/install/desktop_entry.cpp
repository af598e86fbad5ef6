#include "desktop_entry.h"

namespace plumade {
namespace {

// The escapes of a value of the string type: applied last, undone first by a reader.
std::string EscapeString(const std::string& value) {
    std::string escaped;
    for (const char c : value) {
        switch (c) {
            case '\\': escaped += "\\\\"; break;
            case '\n': escaped += "\\n"; break;
            case '\t': escaped += "\\t"; break;
            case '\r': escaped += "\\r"; break;
            default: escaped += c;
        }
    }
    // A leading space would be taken for the space around "=".
    if (!escaped.empty() && escaped[0] == ' ') escaped.replace(0, 1, "\\s");
    return escaped;
}

// One argument of Exec: in double quotes, with the characters that are
// special inside them escaped, and "%" doubled so it is no field code.
std::string QuoteExecArgument(const std::string& argument) {
    std::string quoted = "\"";
    for (const char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
        if (c == '%') quoted += '%';
    }
    return quoted + "\"";
}

}  // namespace

std::string DesktopEntryText(const std::string& programPath, const std::string& iconPath) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Plumade by Velmora\n"
           "Comment=Turns a chat assistant's Markdown answer into a Word, HTML or PDF document\n"
           "Exec=" + EscapeString(QuoteExecArgument(programPath)) + " %F\n"
           "Icon=" + EscapeString(iconPath) + "\n"
           "Terminal=false\n"
           "Categories=Office;\n"
           "MimeType=text/markdown;text/x-markdown;text/plain;\n";
}

}  // namespace plumade
