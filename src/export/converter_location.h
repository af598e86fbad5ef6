#pragma once
// Where the converter (and the PDF engine) is looked for: the program's own folder first, then the
// folders of PATH. The current folder is never searched.
#include <optional>
#include <string>

namespace plumade {

std::optional<std::string> LocateConverter(const std::string& programFolder, const std::string& pathValue);

// The PDF engine, looked for the same way.
std::optional<std::string> LocatePdfEngine(const std::string& programFolder, const std::string& pathValue);

// The start-up check: the running program's folder and the real PATH.
bool ConverterIsAvailable();

}  // namespace plumade
