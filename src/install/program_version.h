#pragma once
// A program's version: the record that the build stamps into Plumade's
// executables, in an ELF section of its own (executables on Linux carry no
// version resource), and reading it back. Every field is a byte array, so the
// record has no padding and the same layout on every compiler; numbers are
// stored little-endian whatever the target's byte order.
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// The attribute needs a string literal, hence a macro.
#define PLUMADE_VERSION_SECTION ".plumade_version"

namespace plumade {

inline constexpr std::string_view kVersionSectionName = PLUMADE_VERSION_SECTION;
inline constexpr std::array<char, 8> kVersionRecordMagic = {'P', 'L', 'U', 'M', 'V', 'E', 'R', '1'};

using VersionNumbers = std::array<std::uint16_t, 4>;

struct VersionRecord {
    std::array<char, 8> magic;
    std::array<unsigned char, 8> fileVersion;     // four 16-bit numbers, little-endian
    std::array<unsigned char, 8> productVersion;  // likewise
    std::array<char, 64> description;             // UTF-8, NUL-terminated
    std::array<char, 64> productName;             // UTF-8, NUL-terminated
};
static_assert(sizeof(VersionRecord) == 152, "the record must have no padding");

namespace version_record_detail {

constexpr std::array<unsigned char, 8> PackNumbers(const VersionNumbers& numbers) {
    std::array<unsigned char, 8> bytes{};
    for (size_t i = 0; i < numbers.size(); ++i) {
        bytes[2 * i] = static_cast<unsigned char>(numbers[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<unsigned char>(numbers[i] >> 8);
    }
    return bytes;
}

constexpr std::array<char, 64> PackText(std::string_view text) {
    std::array<char, 64> field{};
    // Evaluated at compile time, so a text that does not fit stops the build.
    if (text.size() >= field.size()) throw std::length_error("version record text longer than 63 bytes");
    for (size_t i = 0; i < text.size(); ++i) field[i] = text[i];
    return field;
}

}  // namespace version_record_detail

constexpr VersionRecord MakeVersionRecord(const VersionNumbers& fileVersion, const VersionNumbers& productVersion,
                                          std::string_view description, std::string_view productName) {
    return VersionRecord{kVersionRecordMagic, version_record_detail::PackNumbers(fileVersion),
                         version_record_detail::PackNumbers(productVersion),
                         version_record_detail::PackText(description), version_record_detail::PackText(productName)};
}

// What a valid record says.
struct StampedVersion {
    VersionNumbers fileVersion;
    VersionNumbers productVersion;
    std::string description;
    std::string productName;
};

// The record's content when the bytes are exactly one record with the magic
// and both texts terminated inside their fields.
std::optional<StampedVersion> ParseVersionRecord(std::string_view bytes);

inline constexpr const char* kNoProgramVersion = "0.0.0.0";

// The file version "major.minor.release.build" from the record stamped into
// the program at `path` (UTF-8); kNoProgramVersion for a file without a valid
// record, a file that is no ELF file, and a path that is missing or cannot be
// read.
std::string ProgramVersion(const std::string& path);

}  // namespace plumade
