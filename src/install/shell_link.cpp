#include "shell_link.h"

#include <cstdint>

#include "cleanup/utf.h"

namespace plumade {
namespace {

// Appends little-endian numbers and strings.
class ByteWriter {
public:
    void U16(std::uint32_t value) { Unsigned(value, 2); }
    void U32(std::uint32_t value) { Unsigned(value, 4); }
    void Zeros(size_t count) { bytes_.append(count, '\0'); }
    void Raw(const std::string& bytes) { bytes_ += bytes; }
    void Utf16(const Text& text) {
        for (const char16_t unit : text) U16(unit);
    }
    const std::string& Bytes() const { return bytes_; }

private:
    void Unsigned(std::uint32_t value, int width) {
        for (int i = 0; i < width; ++i) bytes_ += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    std::string bytes_;
};

constexpr std::uint32_t kHeaderSize = 0x4C;
// 00021401-0000-0000-C000-000000000046, in its on-disk byte order.
constexpr unsigned char kLinkClsid[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                          0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
constexpr std::uint32_t kHasLinkInfo = 0x02;
constexpr std::uint32_t kHasWorkingDir = 0x10;
constexpr std::uint32_t kIsUnicode = 0x80;
constexpr std::uint32_t kShowNormal = 1;

constexpr std::uint32_t kLinkInfoHeaderSize = 0x24;  // with the Unicode path offsets
constexpr std::uint32_t kVolumeIdAndLocalBasePath = 0x01;
constexpr std::uint32_t kVolumeIdSize = 0x11;  // its fields and an empty label
constexpr std::uint32_t kDriveFixed = 3;

std::string AnsiCopy(const Text& text) {
    std::string ansi;
    for (const char16_t unit : text) {
        // A surrogate pair is one character: one "?" for both halves.
        if (unit >= 0xDC00 && unit <= 0xDFFF) continue;
        ansi += unit < 0x80 ? static_cast<char>(unit) : '?';
    }
    return ansi;
}

void WriteHeader(ByteWriter& out) {
    out.U32(kHeaderSize);
    out.Raw(std::string(reinterpret_cast<const char*>(kLinkClsid), sizeof kLinkClsid));
    out.U32(kHasLinkInfo | kHasWorkingDir | kIsUnicode);
    out.U32(0);       // file attributes
    out.Zeros(24);    // creation, access and write times
    out.U32(0);       // file size
    out.U32(0);       // icon index
    out.U32(kShowNormal);
    out.U16(0);       // hot key
    out.Zeros(10);    // reserved
}

void WriteLinkInfo(ByteWriter& out, const Text& target) {
    const std::string ansiPath = AnsiCopy(target) + '\0';
    const std::uint32_t volumeIdOffset = kLinkInfoHeaderSize;
    const std::uint32_t localBasePathOffset = volumeIdOffset + kVolumeIdSize;
    const auto commonPathSuffixOffset = static_cast<std::uint32_t>(localBasePathOffset + ansiPath.size());
    const std::uint32_t localBasePathUnicodeOffset = commonPathSuffixOffset + 1;
    const auto commonPathSuffixUnicodeOffset =
        static_cast<std::uint32_t>(localBasePathUnicodeOffset + 2 * (target.size() + 1));
    const std::uint32_t size = commonPathSuffixUnicodeOffset + 2;

    out.U32(size);
    out.U32(kLinkInfoHeaderSize);
    out.U32(kVolumeIdAndLocalBasePath);
    out.U32(volumeIdOffset);
    out.U32(localBasePathOffset);
    out.U32(0);  // no network share
    out.U32(commonPathSuffixOffset);
    out.U32(localBasePathUnicodeOffset);
    out.U32(commonPathSuffixUnicodeOffset);

    out.U32(kVolumeIdSize);
    out.U32(kDriveFixed);
    out.U32(0);     // drive serial number
    out.U32(0x10);  // the label follows the four fields
    out.Zeros(1);   // empty label

    out.Raw(ansiPath);
    out.Zeros(1);  // empty common path suffix
    out.Utf16(target);
    out.U16(0);
    out.U16(0);  // empty common path suffix
}

void WriteCountedString(ByteWriter& out, const Text& text) {
    out.U16(static_cast<std::uint32_t>(text.size()));
    out.Utf16(text);
}

}  // namespace

std::string ShellLinkBytes(const std::string& targetPath, const std::string& workingFolder) {
    ByteWriter out;
    WriteHeader(out);
    WriteLinkInfo(out, FromUtf8(targetPath).text);
    WriteCountedString(out, FromUtf8(workingFolder).text);
    out.U32(0);  // no extra data blocks
    return out.Bytes();
}

}  // namespace plumade
