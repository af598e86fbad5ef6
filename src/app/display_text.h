#pragma once
// Bytes from outside shown in the window.
#include <string>

#include "text/text.h"

namespace plumade {

// UTF-8 to text, each byte that is not valid UTF-8 becoming U+FFFD: messages
// quote paths and converter output, which may hold any bytes.
Text DecodeForDisplay(const std::string& bytes);

}  // namespace plumade
