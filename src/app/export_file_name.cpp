/*
 * Builds the timestamped default export name and adds the chosen dialog entry's extension to a
 * path that lacks one.
 */
#include "app/export_file_name.h"

#include <cstdio>
#include <iterator>

#include "cleanup/utf.h"
#include "export/target_path.h"

namespace plumade {

Text BuildDefaultExportName(const std::tm& localTime) {
    // Each %d field can print a full int, sign included, so the buffer holds the widest case.
    char stamp[72];  // room for any int the fields may hold
    // tm_year counts from 1900 and tm_mon from 0; tm_mon 0 prints as "01".
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d_%02d%02d%02d", localTime.tm_year + 1900,
                  localTime.tm_mon + 1, localTime.tm_mday, localTime.tm_hour, localTime.tm_min,
                  localTime.tm_sec);
    return u"Plumade by Velmora_" + FromUtf8(stamp).text;
}

Text BuildDefaultExportName() {
    const std::time_t now = std::time(nullptr);
    std::tm localTime{};
    // localtime_r fills the caller's struct instead of a shared static one.
    localtime_r(&now, &localTime);
    return BuildDefaultExportName(localTime);
}

std::string CompleteExtension(const std::string& path, int filterEntry) {
    const int entryCount = static_cast<int>(std::size(kExportFilterEntries));
    // Entries count from 1: entry 2 adds ".html"; 0, 4 or a path with an extension returns the
    // path as is.
    if (!TargetExtension(path).empty() || filterEntry < 1 || filterEntry > entryCount) return path;
    return path + kExportFilterEntries[filterEntry - 1].extension;
}

}  // namespace plumade
