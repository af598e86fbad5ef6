#include "export/paper_size.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace plumade
