/*
 * The reader keeps the file bytes and walks them with a running offset. Read checks the fixed
 * header, skips an item ID list when one is flagged, and hands the offset to ReadLinkInfo. It then
 * steps over each flagged counted UTF-16 string in a fixed order, keeping only the working folder.
 * Every byte access goes through Byte, which fails through Expect outside the data, so a short or
 * malformed file ends in a std::runtime_error naming the failed check. ReadShellLink is the
 * one-call entry point the tests use.
 */
#pragma once
// Reads back what a shell link (".lnk") file points to, checking the structure
// on the way: the header with its class identifier, the LinkInfo with its
// local base path, the string data, and the terminal block that ends the file.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "cleanup/utf.h"

namespace plumade::test {

// Filled by Read; flags and showCommand are the raw header values.
struct ShellLinkContent {
    std::uint32_t flags = 0;
    std::uint32_t showCommand = 0;
    std::string target;      // LocalBasePathUnicode, as UTF-8
    std::string ansiTarget;  // LocalBasePath
    std::string workingFolder;
};

class ShellLinkReader {
public:
    explicit ShellLinkReader(std::string bytes) : bytes_(std::move(bytes)) {}

    ShellLinkContent Read() {
        ShellLinkContent link;
        // The header is 0x4C bytes long; the flags are read at offset 20 and the show command at
        // offset 60.
        Expect(U32(0) == 0x4C, "header size");
        // When fewer than 20 bytes exist, compare sees a shorter piece, so the check fails rather
        // than reading past the end.
        Expect(bytes_.compare(4, 16, std::string("\x01\x14\x02\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46", 16)) == 0,
               "link class identifier");
        link.flags = U32(20);
        link.showCommand = U32(60);
        size_t at = 0x4C;
        // The list opens with a 16-bit size that does not count itself, hence the added 2.
        if (link.flags & 0x01) at += 2 + U16(at);  // item ID list
        Expect(link.flags & 0x02, "has LinkInfo");
        at = ReadLinkInfo(at, link);

        Expect(link.flags & 0x80, "strings are Unicode");
        // The strings follow in this order, each a 16-bit character count and then that many
        // UTF-16 units, so even unwanted ones must be read to be skipped; a 30-character working
        // folder moves the offset by 2 + 60.
        const std::uint32_t stringFlags[] = {0x04, 0x08, 0x10, 0x20, 0x40};  // name, relative path, working dir, arguments, icon
        for (const std::uint32_t stringFlag : stringFlags) {
            if (!(link.flags & stringFlag)) continue;
            const size_t count = U16(at);
            const std::string text = Utf16(at + 2, count);
            if (stringFlag == 0x10) link.workingFolder = text;
            at += 2 + 2 * count;
        }
        // The terminal block is a zero 32-bit value and must be the last four bytes, so any extra
        // data block makes this fail.
        Expect(U32(at) == 0 && at + 4 == bytes_.size(), "terminal block at the end");
        return link;
    }

private:
    // LinkInfo offsets count from its start: size at +0, header size at +4, flags at +8, then
    // offsets to the volume ID at +12, the local base path at +16, the common suffix at +24, the
    // Unicode base path at +28 and the Unicode suffix at +32. It returns the offset just past the
    // structure.
    size_t ReadLinkInfo(size_t start, ShellLinkContent& link) {
        const std::uint32_t size = U32(start);
        const std::uint32_t headerSize = U32(start + 4);
        Expect(start + size <= bytes_.size(), "LinkInfo inside the file");
        Expect(U32(start + 8) & 0x01, "VolumeIDAndLocalBasePath");
        const std::uint32_t volumeId = U32(start + 12);
        // The volume ID must lie past the header, and its own leading size must be above 0x10.
        Expect(volumeId >= headerSize && U32(start + volumeId) > 0x10, "VolumeID");
        link.ansiTarget = CString(start + U32(start + 16));
        // Only a header of at least 0x24 bytes holds the Unicode offsets at +28 and +32 that are
        // read next.
        Expect(headerSize >= 0x24, "Unicode local base path");
        link.target = Utf16(start + U32(start + 28), WideLength(start + U32(start + 28)));
        Expect(CString(start + U32(start + 24)).empty() && U16(start + U32(start + 32)) == 0, "empty path suffixes");
        return start + size;
    }

    void Expect(bool condition, const char* what) const {
        if (!condition) throw std::runtime_error(std::string("bad shell link: ") + what);
    }
    unsigned char Byte(size_t at) const {
        Expect(at < bytes_.size(), "read inside the file");
        return static_cast<unsigned char>(bytes_[at]);
    }
    // Little-endian: the low byte comes first.
    std::uint32_t U16(size_t at) const { return Byte(at) | Byte(at + 1) << 8; }
    std::uint32_t U32(size_t at) const { return U16(at) | U16(at + 2) << 16; }
    std::string CString(size_t at) const {
        std::string text;
        // The string stops at the first zero byte; without one, Byte fails with "read inside the
        // file".
        for (; Byte(at) != 0; ++at) text += static_cast<char>(Byte(at));
        return text;
    }
    size_t WideLength(size_t at) const {
        size_t count = 0;
        while (U16(at + 2 * count) != 0) ++count;
        return count;
    }
    // Code units are gathered into a Text and turned to UTF-8 only at the end, so surrogate pairs
    // reach ToUtf8 together.
    std::string Utf16(size_t at, size_t count) const {
        Text text;
        for (size_t i = 0; i < count; ++i) text += static_cast<char16_t>(U16(at + 2 * i));
        return ToUtf8(text);
    }

    std::string bytes_;
};

inline ShellLinkContent ReadShellLink(const std::string& bytes) { return ShellLinkReader(bytes).Read(); }

}  // namespace plumade::test
