#include "export/convert_options.h"

namespace plumade {

const char* const kConvertUsage =
    "Usage: plumade-convert [options] [INPUT] -o OUTPUT\n"
    "  INPUT                   Markdown file, UTF-8 (a BOM is allowed); \"-\" or none: standard input\n"
    "  -o, --output PATH       the target; its extension (.docx, .html, .pdf) picks the conversion\n"
    "  --list-style STYLE      normal | keep-emoji | emoji-only (default normal)\n"
    "  --remove-rules          remove horizontal rules\n"
    "  --remove-heading-emojis remove emoji from headings\n"
    "  --allow-remote-images   let .docx and .pdf fetch web images (the converter keeps the network)\n"
    "  --emit-markdown PATH    write the prepared Markdown to PATH (\"-\": standard output)\n"
    "                          and run no converter; -o is then not needed\n"
    "  --version, --help\n"
    "Exit status: 0 done; 1 the export failed; 2 bad usage or unreadable input.\n";

namespace {

std::optional<ListStyle> ListStyleNamed(const std::string& name) {
    if (name == "normal") return ListStyle::Normal;
    if (name == "keep-emoji") return ListStyle::KeepEmoji;
    if (name == "emoji-only") return ListStyle::EmojiOnly;
    return std::nullopt;
}

}  // namespace

ParsedConvertOptions ParseConvertOptions(const std::vector<std::string>& arguments) {
    ParsedConvertOptions parsed;
    ConvertOptions& options = parsed.options;
    bool haveInput = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool takesValue = argument == "-o" || argument == "--output" || argument == "--list-style" ||
                                argument == "--emit-markdown";
        if (takesValue && i + 1 == arguments.size()) return {options, argument + " needs a value"};
        if (argument == "-o" || argument == "--output") {
            options.output = arguments[++i];
        } else if (argument == "--emit-markdown") {
            options.emitMarkdown = arguments[++i];
        } else if (argument == "--list-style") {
            const std::optional<ListStyle> style = ListStyleNamed(arguments[++i]);
            if (!style) return {options, "unknown list style \"" + arguments[i] + "\""};
            options.cleanUp.listStyle = *style;
        } else if (argument == "--remove-rules") {
            options.cleanUp.removeRules = true;
        } else if (argument == "--remove-heading-emojis") {
            options.cleanUp.removeHeadingEmojis = true;
        } else if (argument == "--allow-remote-images") {
            options.allowRemoteImages = true;
        } else if (argument == "--help") {
            options.showHelp = true;
        } else if (argument == "--version") {
            options.showVersion = true;
        } else if (argument.size() > 1 && argument[0] == '-') {
            return {options, "unknown option " + argument};
        } else if (haveInput) {
            return {options, "more than one input: " + argument};
        } else {
            options.input = argument;
            haveInput = true;
        }
    }
    const bool informational = options.showHelp || options.showVersion;
    if (!informational && !options.emitMarkdown && options.output.empty()) {
        return {options, "no output: give -o OUTPUT or --emit-markdown PATH"};
    }
    return parsed;
}

}  // namespace plumade
