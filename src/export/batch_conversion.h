#pragma once
// Many answers at once: the input files, and the answer files of the input
// folders, each converted into the output folder, a few at the same time, with
// a line on standard error for each finished file and a summary at the end.
#include "export/convert_options.h"
#include "export/export_settings.h"

namespace plumade {

// 0 when every file converted, 1 when any failed. After a termination signal
// it starts no further file and returns once the running ones have ended.
int ConvertBatch(const ConvertOptions& options, const ExportSettings& settings);

}  // namespace plumade
