#pragma once
// The export without a window, shared by the window and the command line.
#include <functional>
#include <string>

#include "cleanup/cleanup_chain.h"
#include "cleanup/text.h"
#include "export/export_settings.h"

namespace plumade {

// The temporary file's bytes for a source text: the clean-up chain, then the
// preparation for the converter.
std::string PrepareMarkdown(const Text& sourceText, const CleanUpOptions& options);

// Writes the temporary file (and for a PDF the font header beside it), runs
// the converter for the target's extension and checks that it wrote the
// target. onConverterStart runs just before the converter starts. Gives back
// a warning for the user when the PDF lacks characters, else an empty text.
// Throws Error with the message for the user.
std::string ExportDocument(const Text& sourceText, const CleanUpOptions& options, const std::string& targetPath,
                    const ExportSettings& settings, const std::function<void()>& onConverterStart);

}  // namespace plumade
