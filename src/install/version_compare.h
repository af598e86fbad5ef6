#pragma once
// Comparison of dotted version texts, as they come from a file or from the
// update server: any number of parts, empty parts, parts that are no numbers.
#include <cstdint>
#include <string>

#include "cleanup/text.h"

namespace plumade {

// The number a part reads as: after leading spaces, an optional sign, then
// hexadecimal digits after "$", "x", "X", "0x" or "0X", or decimal digits.
// Reading stops at the first character that does not fit, and before a digit
// that would take the number out of the signed 32-bit range; no digit gives 0.
std::int32_t ReadVersionPart(const Text& part);

// True when `candidate` is greater than `current`: parts are compared as
// numbers from the left, the first that differs decides, missing parts are 0.
// The texts are taken byte by byte; a byte outside ASCII is never a digit.
bool IsNewerVersion(const std::string& candidate, const std::string& current);

}  // namespace plumade
