// plumade-convert: the export without a window.
#include <plumade/maker_details.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "cleanup/utf.h"
#include "export/convert_options.h"
#include "export/converter_messages.h"
#include "export/export_document.h"
#include "export/platform/termination_signals.h"
#include "export/temporary_file.h"

namespace {

using namespace plumade;

constexpr int kDone = 0;
constexpr int kExportFailed = 1;
constexpr int kBadUsage = 2;

struct Input {
    bool ok = false;
    std::string bytes;
};

Input ReadInput(const std::string& path) {
    FILE* file = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
    if (file == nullptr) return {};
    Input input;
    char buffer[64 * 1024];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) input.bytes.append(buffer, n);
    input.ok = std::ferror(file) == 0;
    if (file != stdin) std::fclose(file);
    return input;
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
    if (path == "-") {
        std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::cout.flush();
        return static_cast<bool>(std::cout);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    return static_cast<bool>(file);
}

int Usage(const std::string& problem) {
    std::cerr << "plumade-convert: " << problem << "\n" << kConvertUsage;
    return kBadUsage;
}

int Unreadable(const std::string& problem) {
    std::cerr << "plumade-convert: " << problem << "\n";
    return kBadUsage;
}

int Failed(const std::string& message) {
    std::cerr << "Error: " << message << "\n";
    return kExportFailed;
}

int Run(const ConvertOptions& options) {
    const Input input = ReadInput(options.input);
    if (!input.ok) return Unreadable("cannot read " + options.input);
    const bool hasMark = input.bytes.compare(0, 3, kByteOrderMark) == 0;
    const size_t skipped = hasMark ? 3 : 0;
    const Utf8Decoded decoded = FromUtf8(input.bytes.substr(skipped));
    if (decoded.invalidOffset) {
        return Unreadable("the input is not valid UTF-8 at byte offset " +
                          std::to_string(*decoded.invalidOffset + skipped));
    }

    try {
        if (options.emitMarkdown) {
            if (!WriteBytes(*options.emitMarkdown, PrepareMarkdown(decoded.text, options.cleanUp))) {
                return Failed("Cannot write \"" + *options.emitMarkdown + "\".");
            }
            return kDone;
        }
        const std::string target = std::filesystem::absolute(options.output).string();
        ExportSettings settings = DefaultExportSettings();
        settings.allowRemoteImages = options.allowRemoteImages;
        const ExportOutcome outcome = ExportDocument(decoded.text, options.cleanUp, target, settings, [] {});
        if (!outcome.sealingProblem.empty()) {
            std::cerr << "plumade-convert: " << UnsealedNotice(outcome.sealingProblem) << "\n";
        }
        const std::string warning = ExportWarning(outcome);
        if (!warning.empty()) std::cerr << warning << "\n";
        return kDone;
    } catch (const std::exception& failure) {
        return Failed(ExportFailureMessage(failure));
    }
}

}  // namespace

int main(int argc, char** argv) {
    const ParsedConvertOptions parsed = ParseConvertOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) return Usage(parsed.error);
    if (parsed.options.showHelp) {
        std::cout << kConvertUsage;
        return kDone;
    }
    if (parsed.options.showVersion) {
        std::cout << "plumade-convert " << maker::kFileVersion << "\n";
        return kDone;
    }
    InterruptConverterOnTerminationSignals();
    const int status = Run(parsed.options);
    // The export has removed its folder; now end as the signal asked.
    if (ReceivedTerminationSignal() != 0) EndBySignal(ReceivedTerminationSignal());
    return status;
}
