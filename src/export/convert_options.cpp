/*
 * Builds plumade-convert's help text and parses its command line with getopt_long. The option
 * table is the fixed options followed by one long option for each optional clean-up step, coded
 * kFirstStepOption plus the step's index, so a returned code maps straight back to its step.
 * Parsing fills ConvertOptions in one pass and stops at the first problem, which becomes a
 * one-line error. The words left after the options become the inputs, and then the options are
 * checked together, which also fills in the default input and the format. Help and version skip
 * that check.
 */
#include "export/convert_options.h"

#include <getopt.h>

#include <algorithm>
#include <charconv>
#include <iterator>

#include "export/answer_files.h"
#include "export/largest_answer.h"
#include "export/target_path.h"

namespace plumade {

namespace {

// Where the help's descriptions begin, after two spaces and the option.
constexpr size_t kHelpColumn = 24;

// Pads the option to kHelpColumn characters so the descriptions line up; an option that long or
// longer gets a single space instead. For example, "-t, --to FORMAT" (15 characters) gets 9
// spaces, so its description starts after 26 characters, the same column as the hand-padded lines
// below.
std::string HelpLine(const std::string& option, const std::string& description) {
    return "  " + option + std::string(option.size() < kHelpColumn ? kHelpColumn - option.size() : 1, ' ') +
           description + "\n";
}

// An on/off step's line is just its help. A step with choices shows its value name and its choice
// names joined by " | ", and names the first choice as the default.
std::string StepHelpLine(const CleanUpStep& step) {
    const std::string option = std::string("--") + step.id;
    if (step.IsOnOff()) return HelpLine(option, step.help);
    std::vector<std::string> names;
    for (const StepChoice& choice : step.choices) names.emplace_back(choice.name);
    return HelpLine(option + " " + step.valueName,
                    JoinWords(names, " | ", " | ") + " (default " + step.choices.front().name + ")");
}

}  // namespace

// The text is built from the given formats and steps, so a new format or optional step appears
// here without editing it. The formats whose route has kFetchesImages are the ones named in the
// --allow-remote-images line.
std::string ConvertUsage(const OutputFormats& formats, const CleanUpSteps& steps) {
    std::vector<std::string> fetching;
    for (const OutputFormat& format : formats) {
        if (format.route.Has(kFetchesImages)) fetching.emplace_back(format.extension);
    }
    std::string usage =
        "Usage: plumade-convert [options] [INPUT] -o OUTPUT\n"
        "       plumade-convert [options] FILE|FOLDER... --to FORMAT --output-dir DIR\n"
        "  INPUT                   Markdown file, UTF-8 (a BOM is allowed), at most " + LargestAnswerFileText() +
        ";\n"
        "                          \"-\" or none: standard input\n";
    usage += HelpLine("-o, --output PATH",
                      "the target; its extension (" + JoinWords(FormatExtensions(formats), ", ", ", ") +
                          ") picks the conversion;");
    usage += "                          \"-\": standard output, in the format --to names\n";
    usage += HelpLine("-t, --to FORMAT", JoinWords(FormatNames(formats), " | ", " | "));
    usage +=
        "  --output-dir DIR        convert every input to DIR/<name>.<FORMAT>; a folder stands for its\n"
        "                          " + ListedAnswerExtensions() + " files\n"
        "  --recursive             a folder's subfolders too, kept as subfolders of DIR\n"
        "  --force                 replace outputs that exist in DIR\n"
        "  -j, --jobs N            N conversions at once into DIR (default: one per core; at most\n"
        "                          two per core)\n";
    // Only optional steps get a line: the same steps that OptionTable turns into options.
    for (const CleanUpStep& step : steps) {
        if (step.IsOptional()) usage += StepHelpLine(step);
    }
    usage += HelpLine("--allow-remote-images", "let " + JoinWords(fetching, ", ", " and ") +
                                                   " fetch web images (the converter keeps the network)");
    usage +=
        "  --emit-markdown PATH    write the prepared Markdown to PATH (\"-\": standard output)\n"
        "                          and run no converter; -o is then not needed\n"
        "  -h, --help              this text\n"
        "  -V, --version           the version\n"
        "Exit status: 0 done; 1 an export failed or an input was refused (not a file, too large);\n"
        "             2 bad usage or unreadable input.\n";
    return usage;
}

namespace {

// Codes of the options that have no short form, past every character; the
// steps' options follow the last.
enum LongOnlyOption : int {
    // Starting at 256 keeps these codes clear of every single-byte character getopt_long returns
    // for a short option, including its ':' and '?' markers.
    kOutputDir = 256,
    kRecursive,
    kForce,
    kAllowRemoteImages,
    kEmitMarkdown,
    // Must stay last: step i of OptionalSteps takes code kFirstStepOption + i.
    kFirstStepOption,
};

// With a null flag pointer, getopt_long returns the entry's last field as the option's code.
const option kFixedOptions[] = {
    {"output", required_argument, nullptr, 'o'},
    {"to", required_argument, nullptr, 't'},
    {"output-dir", required_argument, nullptr, kOutputDir},
    {"recursive", no_argument, nullptr, kRecursive},
    {"force", no_argument, nullptr, kForce},
    {"jobs", required_argument, nullptr, 'j'},
    {"allow-remote-images", no_argument, nullptr, kAllowRemoteImages},
    {"emit-markdown", required_argument, nullptr, kEmitMarkdown},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
};
// The leading ':' tells a missing value apart from an unknown option; -v is
// the version as well, as in Pandoc.
constexpr const char* kShortOptions = ":o:t:j:hVv";

// The steps the user chooses, each with the option's code at its index past kFirstStepOption.
std::vector<const CleanUpStep*> OptionalSteps(const CleanUpSteps& steps) {
    // Holds pointers into steps, so they are valid only while steps is; ParseConvertOptions keeps
    // both alive for the whole scan.
    std::vector<const CleanUpStep*> optional;
    for (const CleanUpStep& step : steps) {
        if (step.IsOptional()) optional.push_back(&step);
    }
    return optional;
}

// getopt_long needs an all-zero entry after the last option. The step entries' names point at the
// steps' ids, so the table lives no longer than the steps.
std::vector<option> OptionTable(const std::vector<const CleanUpStep*>& steps) {
    std::vector<option> options(std::begin(kFixedOptions), std::end(kFixedOptions));
    for (size_t i = 0; i < steps.size(); ++i) {
        options.push_back({steps[i]->id, steps[i]->IsOnOff() ? no_argument : required_argument, nullptr,
                           kFirstStepOption + static_cast<int>(i)});
    }
    options.push_back({nullptr, 0, nullptr, 0});
    return options;
}

// Empty when the value names one of the step's choices (or the step is on/off); else why not.
std::string ChooseStep(const CleanUpStep& step, const std::string& value, CleanUpOptions& options) {
    // An on/off step takes no value; naming it on the command line chooses 1.
    if (step.IsOnOff()) {
        options.Choose(step.id, 1);
        return "";
    }
    for (size_t choice = 0; choice < step.choices.size(); ++choice) {
        if (value == step.choices[choice].name) {
            options.Choose(step.id, static_cast<int>(choice));
            return "";
        }
    }
    // "list-style" is unknown as "unknown list style".
    std::string what = step.id;
    std::replace(what.begin(), what.end(), '-', ' ');
    return "unknown " + what + " \"" + value + "\"";
}

// Accepts only a whole decimal number from 1 up that fits in unsigned. "4" gives 4, while "0",
// "4x", "-1", "+4", "" and anything past the type's range give nullopt.
std::optional<unsigned> PositiveNumber(const std::string& text) {
    unsigned number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number == 0) return std::nullopt;
    return number;
}

// Empty when the options go together; else why they don't. Completes the
// single input and the format.
std::string CombinationProblem(ConvertOptions& options, const OutputFormats& formats) {
    // With an output folder there may be many inputs, but each must be named. The format must come
    // from --to, because no single target name supplies it.
    if (!options.outputFolder.empty()) {
        if (!options.output.empty()) return "-o and --output-dir exclude each other";
        if (options.emitMarkdown) return "--emit-markdown and --output-dir exclude each other";
        if (options.format.empty()) return "--output-dir needs --to " + ListedFormatNames(formats);
        if (options.inputs.empty()) return "--output-dir needs input files or folders";
        for (const std::string& input : options.inputs) {
            if (input == "-") return "--output-dir needs named inputs, not standard input";
        }
        return "";
    }
    // Without an output folder there is exactly one input; giving none means standard input.
    if (options.inputs.size() > 1) return "more than one input: " + options.inputs[1] + " (give --output-dir DIR)";
    if (options.inputs.empty()) options.inputs.emplace_back("-");
    // --emit-markdown needs neither a target nor a format, so checking stops here and format stays
    // empty.
    if (options.emitMarkdown) return "";
    if (options.output.empty()) return "no output: give -o OUTPUT, --output-dir DIR or --emit-markdown PATH";
    // A target of "-" has no name to take an extension from, so --to must already have set the
    // format.
    if (options.output == "-") return options.format.empty() ? "-o - needs --to " + ListedFormatNames(formats) : "";
    const std::string extension = TargetExtension(options.output);
    if (FindOutputFormat(extension, formats) == nullptr) {
        return "unsupported format of " + options.output + ": name it " + ListedExtensions(formats);
    }
    // When both --to and the target's extension are given, they must agree: "-o a.pdf --to docx"
    // is refused.
    if (!options.format.empty() && options.format != extension) {
        return options.output + " does not end in " + options.format + " as --to asks";
    }
    // Every path that ends without an error, except --emit-markdown, leaves format set.
    options.format = extension;
    return "";
}

}  // namespace

ParsedConvertOptions ParseConvertOptions(const std::vector<std::string>& arguments, const OutputFormats& formats,
                                         const CleanUpSteps& steps) {
    // getopt_long expects the program's name first and a null pointer after the last word. argv
    // points into words' strings, so words must outlive the scan.
    std::vector<std::string> words{"plumade-convert"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());

    ParsedConvertOptions parsed;
    ConvertOptions& options = parsed.options;
    // Records the error and returns a copy of parsed, so each refusal ends parsing in one
    // statement.
    const auto fail = [&parsed](std::string error) {
        parsed.error = std::move(error);
        return parsed;
    };
    const std::vector<const CleanUpStep*> optionalSteps = OptionalSteps(steps);
    const std::vector<option> optionTable = OptionTable(optionalSteps);
    opterr = 0;  // the messages are ours
    // Zero rather than 1 makes GNU getopt reinitialise itself, so a second parse in the same
    // process does not carry over the earlier scan's state.
    optind = 0;  // a fresh scan
    for (int code; (code = getopt_long(argc, argv.data(), kShortOptions, optionTable.data(), nullptr)) != -1;) {
        // An option without a value leaves optarg null, and value is then empty.
        const std::string value = optarg != nullptr ? optarg : "";
        switch (code) {
            case 'o': options.output = value; break;
            case 't':
                // --to takes the name without the dot: "docx" is looked up as ".docx".
                if (FindOutputFormat("." + value, formats) == nullptr) {
                    return fail("unsupported format \"" + value + "\": give " + ListedFormatNames(formats));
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
            case kAllowRemoteImages: options.allowRemoteImages = true; break;
            case kEmitMarkdown: options.emitMarkdown = value; break;
            case 'h': options.showHelp = true; break;
            case 'V':
            case 'v': options.showVersion = true; break;
            // The leading ':' makes a missing value return ':'; the word just scanned, argv[optind
            // - 1], is the option that lacked it.
            case ':': return fail(std::string(argv[optind - 1]) + " needs a value");
            default: {
                // For codes below kFirstStepOption, such as '?', this subtraction wraps, but the
                // first test on code already refuses them.
                const size_t step = static_cast<size_t>(code - kFirstStepOption);
                if (code >= kFirstStepOption && step < optionalSteps.size()) {
                    const std::string problem = ChooseStep(*optionalSteps[step], value, options.cleanUp);
                    if (!problem.empty()) return fail(problem);
                    break;
                }
                // '?'
                const std::string word = argv[optind - 1];
                const bool longOption = word.rfind("--", 0) == 0;
                return fail("unknown option " + (longOption ? word : std::string{'-', static_cast<char>(optopt)}));
            }
        }
    }
    // GNU getopt_long moves the non-option words behind the options, so everything from optind up
    // to the closing null pointer is an input.
    options.inputs.assign(argv.begin() + optind, argv.end() - 1);
    // Help and version are answered even when the other options would not go together.
    if (options.showHelp || options.showVersion) return parsed;
    // An empty problem leaves error empty, which marks the command line usable.
    return fail(CombinationProblem(options, formats));
}

}  // namespace plumade
