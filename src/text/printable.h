#pragma once
// Text from outside (a file's name, an answer's words, a converter's output)
// made safe to show on a terminal, in a message box or in the status bar.
#include <string>
#include <string_view>

namespace plumade {

// The bytes as UTF-8 with every control character (C0 with the line breaks,
// DEL, C1) and every byte that is not UTF-8 written as "\x1b": so a name can
// neither send the terminal a command (clear the screen, set its clipboard)
// nor start a line that looks like one of the program's own. A backslash
// stays as it is, so escaping twice changes nothing.
std::string Printable(std::string_view bytes);

}  // namespace plumade
