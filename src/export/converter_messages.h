#pragma once
// The sentences both front ends, the window and plumade-convert, show for what
// an export did. The export itself returns facts and raises ExportFailure;
// only the front ends link this.
#include <exception>
#include <string>
#include <vector>

#include "export/export_document.h"
#include "export/export_failure.h"
#include "export/output_formats.h"

namespace plumade {

// The message for any failure of an export: an ExportFailure in the user's
// words (under a converter's failure the last lines of its error output,
// after "The converter reported: "),
// any other error's own message. An unsupported format is told the formats there are.
std::string ExportFailureMessage(const std::exception& failure, const OutputFormats& formats = AllOutputFormats());

// Said when .docx or .html was made without the sandbox.
std::string UnsealedNotice(const std::string& sealingProblem);

// A character by its code and Unicode name, "U+1F9EE ABACUS": the one thing
// certain to be readable where the character itself cannot be drawn.
std::string CharacterLabel(char32_t code);

// "N characters could not be drawn in the PDF: " and the first few, each by
// its CharacterLabel; empty when there are none.
std::string MissingCharactersNote(const std::vector<char32_t>& characters);

// What the user should know of a written export: "Exported; " and the
// characters the PDF could not draw, and how many formulas show as code;
// empty when there is nothing to say.
std::string ExportWarning(const ExportOutcome& outcome);

}  // namespace plumade
