#pragma once
// A Markdown or text file dropped on the window: which files are taken, and
// their text, or why it cannot go into the editor.
#include <string>

#include "text/text.h"

namespace plumade {

struct DroppedFileText {
    Text text;     // without a leading byte-order mark
    Text problem;  // for the user; empty when the text could be read
};

// How a file reached the editor, as the messages about it say.
enum class FileArrival {
    Dropped,
    Opened,  // with Ctrl+O, from the recent files, or handed to the program
};

// The file's text when it is UTF-8 and at most kLargestAnswerFile bytes long.
DroppedFileText ReadDroppedFile(const std::string& path, FileArrival arrival);

// The status text once the file's text is in the editor.
Text FileArrivedStatus(const std::string& path, FileArrival arrival);

}  // namespace plumade
