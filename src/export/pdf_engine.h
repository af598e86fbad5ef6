#pragma once
// The PDF's route around the converter: before it, the header of fonts for
// the answer's scripts and its emoji pictures; after it, the PDF engine's run
// on the LaTeX the converter wrote, and what its log says.
#include <string>
#include <vector>

#include "export/converter_command.h"
#include "export/output_formats.h"

namespace plumade {

// The engine's job: the converter's LaTeX in, the PDF and the log beside it,
// in the export's folder.
inline constexpr const char* kPdfJobName = kConverterOutputName;

// The header beside the LaTeX, generated for each PDF.
inline constexpr const char* kPdfHeaderFileName = "plumade_export_header.tex";

// A failed engine run is reported under the exit code Pandoc gave it when
// Pandoc ran the engine, so the message a user sees has not changed.
inline constexpr int kPdfEngineFailedExitCode = 43;

// Before the converter: writes the header (fonts for the answer's scripts, the
// emoji drawn as pictures) into the job's folder and names it in inputs, with
// the answer's direction; only the images the engine can draw may stay.
void PrepareForPdfEngine(const ExportJob& job, ConverterInputs& inputs);

// After the converter: the engine on its LaTeX, a second time only when the
// log asks for it. Gives the PDF's path; the outcome learns the characters
// no font drew.
std::string RunPdfEngine(const ExportJob& job, ConverterRuns& runs, ExportOutcome& outcome);

// The header's text: the packages every answer may need (chemistry in math,
// \ce{H2O}), \plumadeEmoji{file} for the emoji drawn as pictures when there
// are any, then the fonts for its characters (PdfFontHeader).
std::string PdfHeader(const std::string& fontHeader, bool emojiPictures);

// The engine's command for kPdfJobName.tex in its working folder: no shell
// escape, reading and writing only below that folder, the first error ends it.
ConverterCommand BuildPdfEngineCommand();

// Whether the log asks for a second run: a table's column widths changed, or
// labels changed and a reference used one before it was known. Labels that
// nothing refers to (every heading has one) need no second run.
bool NeedsSecondRun(const std::string& log);

// What the converter printed for a failed engine run: "Error producing PDF."
// and the log's first error up to the line it stopped at.
std::string PdfEngineErrorReport(const std::string& log);

}  // namespace plumade
