#pragma once
// The sentences both front ends, the window and plumade-convert, show for what
// an export did. The export itself returns facts and raises typed failures;
// only the front ends link this.
#include <exception>
#include <string>
#include <vector>

#include "export/converter_failure.h"

namespace plumade {

// A converter failure in the user's words; the last lines of the converter's
// error output follow on lines of their own where they tell what went wrong.
std::string ConverterFailureMessage(const ConverterFailure& failure);

// The message for any failure of an export: a converter failure worded, any
// other error's own message.
std::string ExportFailureMessage(const std::exception& failure);

// Said when .docx or .html was made without the sandbox.
std::string UnsealedNotice(const std::string& sealingProblem);

// "Exported; N characters could not be drawn in the PDF: " and the first
// few; empty when there are none.
std::string MissingCharactersWarning(const std::vector<std::string>& characters);

}  // namespace plumade
