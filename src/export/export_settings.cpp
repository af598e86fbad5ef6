#include "export/export_settings.h"

#include <plumade/maker_details.h>

#include <algorithm>
#include <iterator>

#include "export/platform/system.h"
#include "platform/paths.h"

namespace plumade {

namespace {

// The countries that use US Letter, after the Unicode CLDR. Not libpaper: it
// answers from /etc/papersize or its own default, never from the user's locale;
// nor glibc's LC_PAPER data, which exists only for the locales a machine generated.
constexpr const char* kLetterTerritories[] = {"BZ", "CA", "CL", "CO", "CR", "GT", "MX",
                                              "NI", "PA", "PH", "PR", "SV", "US", "VE"};

// "en_US.UTF-8@euro" gives "US".
std::string Territory(const std::string& localeName) {
    const size_t underscore = localeName.find('_');
    if (underscore == std::string::npos) return "";
    const size_t end = localeName.find_first_of(".@", underscore);
    return localeName.substr(underscore + 1, end == std::string::npos ? std::string::npos : end - underscore - 1);
}

}  // namespace

std::string PaperSizeForLocale(const std::string& localeName) {
    const std::string territory = Territory(localeName);
    const bool letter = std::any_of(std::begin(kLetterTerritories), std::end(kLetterTerritories),
                                    [&](const char* t) { return territory == t; });
    return letter ? "letter" : "a4";
}

ExportSettings DefaultExportSettings() {
    ExportSettings settings;
    settings.programFolder = RunningProgramFolder();
    settings.companionFolder = JoinPath(settings.programFolder, maker::kCompanionFolder);
    settings.tempFolder = PrivateTempFolder();
    settings.converterSearchPath = EnvironmentPath();
    settings.paperSize = PaperSizeForLocale(PaperLocaleName());
    return settings;
}

}  // namespace plumade
