#pragma once
// Reads one named section of an ELF file (32 or 64 bits, either byte order)
// through its section table. Every offset and size the file states is
// checked against the file's real size, so a truncated or hostile file gives
// no section rather than a read out of bounds.
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

namespace plumade {

// The content of the first section called `name`; nothing when the stream is
// not an ELF file, has no such section, the section holds no file bytes or
// more than `sizeLimit` of them, or any part of the way there is malformed.
std::optional<std::string> ReadElfSection(std::istream& in, std::string_view name, std::uint64_t sizeLimit);

}  // namespace plumade
