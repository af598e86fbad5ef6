/*
 * Reads back the version record stamped into an ELF section and turns it into values.
 * ProgramVersion reads the section's bytes, and ParseVersionRecord checks their size, magic and
 * text termination before unpacking the fields. Only the file version is formatted, and any
 * failure along the way yields kNoProgramVersion.
 */
#include "install/program_version.h"

#include <algorithm>
#include <cstddef>
#include <fstream>

#include "install/elf_sections.h"

// The bytes of one field of a whole record.
#define RECORD_FIELD(bytes, name) (bytes).substr(offsetof(VersionRecord, name), sizeof(VersionRecord::name))

namespace plumade {
namespace {

VersionNumbers UnpackNumbers(std::string_view bytes) {
    VersionNumbers numbers{};
    for (size_t i = 0; i < numbers.size(); ++i) {
        // Little-endian whatever the host's order: the bytes 0x02 0x01 give 0x0102, that is 258.
        const auto low = static_cast<unsigned char>(bytes[2 * i]);
        const auto high = static_cast<unsigned char>(bytes[2 * i + 1]);
        numbers[i] = static_cast<std::uint16_t>(low | (high << 8));
    }
    return numbers;
}

std::optional<std::string> UnpackText(std::string_view field) {
    // A text that fills its whole field without a NUL is rejected rather than read as 64 bytes.
    const size_t end = field.find('\0');
    if (end == std::string_view::npos) return std::nullopt;
    return std::string(field.substr(0, end));
}

}  // namespace

std::optional<StampedVersion> ParseVersionRecord(std::string_view bytes) {
    // The exact size is required, so every field slice that follows lies inside the bytes.
    if (bytes.size() != sizeof(VersionRecord)) return std::nullopt;
    const std::string_view magic = RECORD_FIELD(bytes, magic);
    if (!std::equal(magic.begin(), magic.end(), kVersionRecordMagic.begin())) return std::nullopt;

    auto description = UnpackText(RECORD_FIELD(bytes, description));
    auto productName = UnpackText(RECORD_FIELD(bytes, productName));
    if (!description || !productName) return std::nullopt;
    return StampedVersion{UnpackNumbers(RECORD_FIELD(bytes, fileVersion)), UnpackNumbers(RECORD_FIELD(bytes, productVersion)),
                          std::move(*description), std::move(*productName)};
}

std::string ProgramVersion(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const auto bytes = ReadElfSection(file, kVersionSectionName, sizeof(VersionRecord));
    // A file that cannot be read, a missing section and an invalid record all end as nullopt.
    const auto version = bytes ? ParseVersionRecord(*bytes) : std::nullopt;
    if (!version) return kNoProgramVersion;
    const VersionNumbers& n = version->fileVersion;
    return std::to_string(n[0]) + '.' + std::to_string(n[1]) + '.' + std::to_string(n[2]) + '.' + std::to_string(n[3]);
}

}  // namespace plumade
