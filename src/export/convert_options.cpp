#include "export/convert_options.h"

#include <getopt.h>

#include <charconv>

#include "export/converter_command.h"
#include "export/target_path.h"

namespace plumade {

const char* const kConvertUsage =
    "Usage: plumade-convert [options] [INPUT] -o OUTPUT\n"
    "       plumade-convert [options] FILE|FOLDER... --to FORMAT --output-dir DIR\n"
    "  INPUT                   Markdown file, UTF-8 (a BOM is allowed); \"-\" or none: standard input\n"
    "  -o, --output PATH       the target; its extension (.docx, .html, .pdf) picks the conversion;\n"
    "                          \"-\": standard output, in the format --to names\n"
    "  -t, --to FORMAT         docx | html | pdf\n"
    "  --output-dir DIR        convert every input to DIR/<name>.<FORMAT>; a folder stands for its\n"
    "                          .md, .markdown and .txt files\n"
    "  --recursive             a folder's subfolders too, kept as subfolders of DIR\n"
    "  --force                 replace outputs that exist in DIR\n"
    "  -j, --jobs N            N conversions at once into DIR (default: one per core)\n"
    "  --list-style STYLE      normal | keep-emoji | emoji-only (default normal)\n"
    "  --remove-rules          remove horizontal rules\n"
    "  --remove-heading-emojis remove emoji from headings\n"
    "  --allow-remote-images   let .docx and .pdf fetch web images (the converter keeps the network)\n"
    "  --emit-markdown PATH    write the prepared Markdown to PATH (\"-\": standard output)\n"
    "                          and run no converter; -o is then not needed\n"
    "  -h, --help              this text\n"
    "  -V, --version           the version\n"
    "Exit status: 0 done; 1 an export failed; 2 bad usage or unreadable input.\n";

namespace {

// Codes of the options that have no short form, past every character.
enum LongOnlyOption : int {
    kOutputDir = 256,
    kRecursive,
    kForce,
    kListStyle,
    kRemoveRules,
    kRemoveHeadingEmojis,
    kAllowRemoteImages,
    kEmitMarkdown,
};

const option kOptions[] = {
    {"output", required_argument, nullptr, 'o'},
    {"to", required_argument, nullptr, 't'},
    {"output-dir", required_argument, nullptr, kOutputDir},
    {"recursive", no_argument, nullptr, kRecursive},
    {"force", no_argument, nullptr, kForce},
    {"jobs", required_argument, nullptr, 'j'},
    {"list-style", required_argument, nullptr, kListStyle},
    {"remove-rules", no_argument, nullptr, kRemoveRules},
    {"remove-heading-emojis", no_argument, nullptr, kRemoveHeadingEmojis},
    {"allow-remote-images", no_argument, nullptr, kAllowRemoteImages},
    {"emit-markdown", required_argument, nullptr, kEmitMarkdown},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};
// The leading ':' tells a missing value apart from an unknown option; -v is
// the version as well, as in Pandoc.
constexpr const char* kShortOptions = ":o:t:j:hVv";

constexpr const char* kFormatNames = "docx, html or pdf";

std::optional<ListStyle> ListStyleNamed(const std::string& name) {
    if (name == "normal") return ListStyle::Normal;
    if (name == "keep-emoji") return ListStyle::KeepEmoji;
    if (name == "emoji-only") return ListStyle::EmojiOnly;
    return std::nullopt;
}

std::optional<unsigned> PositiveNumber(const std::string& text) {
    unsigned number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number == 0) return std::nullopt;
    return number;
}

// Empty when the options go together; else why they don't. Completes the
// single input and the format.
std::string CombinationProblem(ConvertOptions& options) {
    if (!options.outputFolder.empty()) {
        if (!options.output.empty()) return "-o and --output-dir exclude each other";
        if (options.emitMarkdown) return "--emit-markdown and --output-dir exclude each other";
        if (options.format.empty()) return std::string("--output-dir needs --to ") + kFormatNames;
        if (options.inputs.empty()) return "--output-dir needs input files or folders";
        for (const std::string& input : options.inputs) {
            if (input == "-") return "--output-dir needs named inputs, not standard input";
        }
        return "";
    }
    if (options.inputs.size() > 1) return "more than one input: " + options.inputs[1] + " (give --output-dir DIR)";
    if (options.inputs.empty()) options.inputs.emplace_back("-");
    if (options.emitMarkdown) return "";
    if (options.output.empty()) return "no output: give -o OUTPUT, --output-dir DIR or --emit-markdown PATH";
    if (options.output == "-") return options.format.empty() ? std::string("-o - needs --to ") + kFormatNames : "";
    const std::string extension = TargetExtension(options.output);
    if (!HasConverterCommand(extension)) {
        return "unsupported format of " + options.output + ": name it .docx, .html or .pdf";
    }
    if (!options.format.empty() && options.format != extension) {
        return options.output + " does not end in " + options.format + " as --to asks";
    }
    options.format = extension;
    return "";
}

}  // namespace

ParsedConvertOptions ParseConvertOptions(const std::vector<std::string>& arguments) {
    std::vector<std::string> words{"plumade-convert"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());

    ParsedConvertOptions parsed;
    ConvertOptions& options = parsed.options;
    const auto fail = [&parsed](std::string error) {
        parsed.error = std::move(error);
        return parsed;
    };
    opterr = 0;  // the messages are ours
    optind = 0;  // a fresh scan
    for (int code; (code = getopt_long(argc, argv.data(), kShortOptions, kOptions, nullptr)) != -1;) {
        const std::string value = optarg != nullptr ? optarg : "";
        switch (code) {
            case 'o': options.output = value; break;
            case 't':
                if (!HasConverterCommand("." + value)) {
                    return fail("unsupported format \"" + value + "\": give " + kFormatNames);
                }
                options.format = "." + value;
                break;
            case kOutputDir: options.outputFolder = value; break;
            case kRecursive: options.recursive = true; break;
            case kForce: options.replaceExisting = true; break;
            case 'j': {
                const std::optional<unsigned> jobs = PositiveNumber(value);
                if (!jobs) return fail("--jobs needs a number from 1 up, not \"" + value + "\"");
                options.jobs = *jobs;
                break;
            }
            case kListStyle: {
                const std::optional<ListStyle> style = ListStyleNamed(value);
                if (!style) return fail("unknown list style \"" + value + "\"");
                options.cleanUp.listStyle = *style;
                break;
            }
            case kRemoveRules: options.cleanUp.removeRules = true; break;
            case kRemoveHeadingEmojis: options.cleanUp.removeHeadingEmojis = true; break;
            case kAllowRemoteImages: options.allowRemoteImages = true; break;
            case kEmitMarkdown: options.emitMarkdown = value; break;
            case 'h': options.showHelp = true; break;
            case 'V':
            case 'v': options.showVersion = true; break;
            case ':': return fail(std::string(argv[optind - 1]) + " needs a value");
            default: {  // '?'
                const std::string word = argv[optind - 1];
                const bool longOption = word.rfind("--", 0) == 0;
                return fail("unknown option " + (longOption ? word : std::string{'-', static_cast<char>(optopt)}));
            }
        }
    }
    options.inputs.assign(argv.begin() + optind, argv.end() - 1);
    if (options.showHelp || options.showVersion) return parsed;
    return fail(CombinationProblem(options));
}

}  // namespace plumade
