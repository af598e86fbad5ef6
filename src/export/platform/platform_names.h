#pragma once
// The few names that differ between systems, in one place.

namespace plumade {

struct PlatformNames {
    const char* converterName;       // the converter's file name
    const char* pdfEngineName;       // the PDF engine's file name
    char pathListSeparator;          // between the folders of PATH
    const char* pathSeparators;      // between the components of a path
    char nativeSeparator;            // the one the program writes
    const char* joinsDirectlyAfter;  // a folder ending in one of these takes a name directly
};

inline constexpr PlatformNames kPlatform{"pandoc", "xelatex", ':', "/", '/', "/"};

}  // namespace plumade
