#pragma once
// Where the converter (and the PDF engine) is looked for: the program's own folder first, then the
// folders of PATH. The current folder is never searched.
#include <optional>
#include <string>

namespace plumade {

// The path of the first file (not folder) named fileName in the folders of
// pathValue, a PATH value. Entries are trimmed; empty entries, which would
// mean the current folder, are skipped. A link counts when its target exists.
std::optional<std::string> FindOnPath(const std::string& pathValue, const std::string& fileName);

std::optional<std::string> LocateConverter(const std::string& programFolder, const std::string& pathValue);

// The PDF engine, looked for the same way.
std::optional<std::string> LocatePdfEngine(const std::string& programFolder, const std::string& pathValue);

// The start-up check: the running program's folder and the real PATH.
bool ConverterIsAvailable();

}  // namespace plumade
