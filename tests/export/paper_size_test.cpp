/*
 * Checks how the default paper size is chosen. PaperSizeForLocale maps a locale name to "letter"
 * or "a4", and PaperLocaleName reads that name from the environment. DefaultExportSettings
 * combines the two. The second test changes LC_ALL, LC_PAPER and LANG through a ScopedEnvironment,
 * so each expectation depends on every variable set before it, in order.
 */
#include <gtest/gtest.h>

#include "../install/scoped_environment.h"
#include "export/export_settings.h"
#include "export/platform/system.h"

namespace plumade {
namespace {

TEST(PaperSizeTest, LetterWhereTheLocaleSaysSoElseA4) {
    for (const char* letter : {"en_US.UTF-8", "en_US", "es_MX.UTF-8@euro", "fr_CA", "en_PH.utf8"}) {
        EXPECT_EQ(PaperSizeForLocale(letter), "letter") << letter;
    }
    for (const char* a4 : {"de_DE.UTF-8", "en_GB.UTF-8", "C.UTF-8", "C", "POSIX", "", "en", "en_USA"}) {
        EXPECT_EQ(PaperSizeForLocale(a4), "a4") << a4;
    }
}

TEST(PaperSizeTest, TheLocaleIsLcAllThenLcPaperThenLang) {
    test::ScopedEnvironment environment;
    environment.Set("LC_ALL", std::nullopt);
    environment.Set("LC_PAPER", std::nullopt);
    environment.Set("LANG", std::nullopt);
    EXPECT_EQ(PaperLocaleName(), "");
    environment.Set("LANG", "en_US.UTF-8");
    // Only LANG is set at this point, so it alone decides: en_US gives letter.
    EXPECT_EQ(DefaultExportSettings().paperSize, "letter");
    environment.Set("LC_PAPER", "de_DE.UTF-8");
    EXPECT_EQ(PaperLocaleName(), "de_DE.UTF-8");
    EXPECT_EQ(DefaultExportSettings().paperSize, "a4");
    environment.Set("LC_ALL", "");  // set but empty counts as unset
    EXPECT_EQ(PaperLocaleName(), "de_DE.UTF-8");
    environment.Set("LC_ALL", "es_MX.UTF-8");
    EXPECT_EQ(PaperLocaleName(), "es_MX.UTF-8");
}

}  // namespace
}  // namespace plumade
