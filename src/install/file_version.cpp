/*
 * Formats the four numbers of the version record read from a program file's ELF version section,
 * or gives kNoProgramVersion.
 */
#include "file_version.h"

#include <cstdio>
#include <fstream>

#include "install/elf_sections.h"
#include "install/version_record.h"

namespace plumade {

std::string ProgramVersion(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // A section bigger than one record gives no bytes.
    const auto bytes = ReadElfSection(file, kVersionSectionName, sizeof(VersionRecord));
    const auto version = bytes ? ParseVersionRecord(*bytes) : std::nullopt;
    if (!version) return kNoProgramVersion;

    const VersionNumbers& n = version->fileVersion;
    char text[24];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", n[0], n[1], n[2], n[3]);
    return text;
}

}  // namespace plumade
