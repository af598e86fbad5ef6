/*
 * Finds the converter and the PDF engine by file name. A regular file in the given program folder
 * wins; otherwise the PATH search decides.
 */
#include "export/converter_location.h"

#include <filesystem>

#include "export/platform/system.h"
#include "platform/paths.h"

namespace plumade {

namespace {

constexpr const char* kConverterName = "pandoc";
constexpr const char* kPdfEngineName = "xelatex";

std::optional<std::string> LocateProgram(const std::string& programFolder, const std::string& pathValue,
                                         const std::string& name) {
    if (!programFolder.empty()) {
        const std::string beside = JoinPath(programFolder, name);
        // Errors while checking are held here instead of thrown, so an unreadable folder counts as
        // no file and the search falls through to PATH.
        std::error_code unreadable;
        if (std::filesystem::is_regular_file(beside, unreadable)) return beside;
    }
    return FindOnPath(pathValue, name);
}

}  // namespace

std::optional<std::string> LocateConverter(const std::string& programFolder, const std::string& pathValue) {
    return LocateProgram(programFolder, pathValue, kConverterName);
}

std::optional<std::string> LocatePdfEngine(const std::string& programFolder, const std::string& pathValue) {
    return LocateProgram(programFolder, pathValue, kPdfEngineName);
}

bool ConverterIsAvailable() { return LocateConverter(RunningProgramFolder(), EnvironmentPath()).has_value(); }

}  // namespace plumade
