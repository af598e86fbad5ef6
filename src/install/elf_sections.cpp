/*
 * Returns the bytes of one named ELF section. A BoundedReader learns the stream's size once and
 * refuses any range outside it. ReadSectionTable checks the identification bytes, picks the
 * ElfLayout and byte order, and loads the whole section table. ReadElfSection reads the names
 * section and matches each entry's name through NameAt. Every failure becomes an empty optional.
 */
#include "install/elf_sections.h"

#include <utility>

namespace plumade {
namespace {

// Two literals, because in "\x7FELF" the hex escape would run on into the letters that follow.
constexpr std::string_view kElfMagic = "\x7F" "ELF";
constexpr size_t kIdentSize = 16;
constexpr size_t kClassAt = 4;  // 1: 32-bit, 2: 64-bit
constexpr size_t kDataAt = 5;   // 1: little-endian, 2: big-endian
constexpr std::uint64_t kNoBits = 8;  // section type that occupies no file bytes

// Where the fields this reader needs lie, for one ELF class.
struct ElfLayout {
    size_t headerSize;
    size_t wordSize;  // of addresses, offsets and section sizes
    size_t tableOffsetAt;
    size_t entrySizeAt;
    size_t entryCountAt;
    size_t namesIndexAt;
    size_t entrySize;
    size_t sectionOffsetAt;
    size_t sectionSizeAt;
};
// Positional: the numbers follow the order of ElfLayout's fields, so a field added or moved there
// must move here too.
constexpr ElfLayout kElf32{52, 4, 32, 46, 48, 50, 40, 16, 20};
constexpr ElfLayout kElf64{64, 8, 40, 58, 60, 62, 64, 24, 32};
constexpr size_t kSectionNameAt = 0;
constexpr size_t kSectionTypeAt = 4;

// Reads byte ranges of a stream whose size is known, refusing any range that
// does not lie wholly inside it.
class BoundedReader {
public:
    explicit BoundedReader(std::istream& in) : in_(in) {
        in_.seekg(0, std::ios::end);
        const std::streamoff end = in_.tellg();
        // A stream that fails to seek, or an empty one, gets size 0, so every later Read with a
        // nonzero length is refused.
        size_ = in_ && end > 0 ? static_cast<std::uint64_t>(end) : 0;
    }

    std::optional<std::string> Read(std::uint64_t offset, std::uint64_t length) {
        // Compares length with the room left rather than adding offset and length, so nothing can
        // wrap around. With size 100, offset 90 and length 20, 20 exceeds 10 and the read is
        // refused.
        if (offset > size_ || length > size_ - offset) return std::nullopt;
        std::string bytes(static_cast<size_t>(length), '\0');
        // Clears the end-of-file or failure state an earlier read may have left, without which the
        // seek and read would do nothing.
        in_.clear();
        in_.seekg(static_cast<std::streamoff>(offset));
        in_.read(bytes.data(), static_cast<std::streamsize>(length));
        if (static_cast<std::uint64_t>(in_.gcount()) != length) return std::nullopt;
        return bytes;
    }

private:
    std::istream& in_;
    std::uint64_t size_ = 0;
};

// Unsigned integer of `width` bytes at `at`; the caller has checked the range.
std::uint64_t Number(std::string_view bytes, size_t at, size_t width, bool bigEndian) {
    std::uint64_t value = 0;
    for (size_t i = 0; i < width; ++i) {
        // Little-endian takes the bytes from last to first: bytes 34 12 at width 2 give 0x1234.
        const size_t index = bigEndian ? at + i : at + width - 1 - i;
        value = (value << 8) | static_cast<unsigned char>(bytes[index]);
    }
    return value;
}

struct Section {
    std::uint64_t nameOffset;
    std::uint64_t type;
    std::uint64_t offset;
    std::uint64_t size;
};

class ElfSectionTable {
public:
    ElfSectionTable(const ElfLayout& layout, bool bigEndian, std::string entries, size_t entrySize, size_t namesIndex)
        : layout_(layout), bigEndian_(bigEndian), entries_(std::move(entries)), entrySize_(entrySize),
          namesIndex_(namesIndex) {}

    size_t Count() const { return entries_.size() / entrySize_; }
    // The section that holds the section names.
    Section Names() const { return Get(namesIndex_); }

    Section Get(size_t index) const {
        // The caller keeps index below Count(). Since entrySize is at least layout_.entrySize,
        // each field read below lies inside the entry.
        const std::string_view entry = std::string_view(entries_).substr(index * entrySize_, entrySize_);
        return {Number(entry, kSectionNameAt, 4, bigEndian_), Number(entry, kSectionTypeAt, 4, bigEndian_),
                Number(entry, layout_.sectionOffsetAt, layout_.wordSize, bigEndian_),
                Number(entry, layout_.sectionSizeAt, layout_.wordSize, bigEndian_)};
    }

private:
    const ElfLayout& layout_;
    bool bigEndian_;
    std::string entries_;
    size_t entrySize_;
    size_t namesIndex_;
};

std::optional<ElfSectionTable> ReadSectionTable(BoundedReader& reader) {
    const auto ident = reader.Read(0, kIdentSize);
    if (!ident || ident->compare(0, kElfMagic.size(), kElfMagic) != 0) return std::nullopt;
    const char elfClass = (*ident)[kClassAt];
    const char data = (*ident)[kDataAt];
    if ((elfClass != 1 && elfClass != 2) || (data != 1 && data != 2)) return std::nullopt;
    const ElfLayout& layout = elfClass == 1 ? kElf32 : kElf64;
    const bool bigEndian = data == 2;

    const auto header = reader.Read(0, layout.headerSize);
    if (!header) return std::nullopt;
    const std::uint64_t tableOffset = Number(*header, layout.tableOffsetAt, layout.wordSize, bigEndian);
    const std::uint64_t entrySize = Number(*header, layout.entrySizeAt, 2, bigEndian);
    const std::uint64_t entryCount = Number(*header, layout.entryCountAt, 2, bigEndian);
    const std::uint64_t namesIndex = Number(*header, layout.namesIndexAt, 2, bigEndian);
    // A smaller entry would put fields outside it; larger entries are accepted and their extra
    // bytes ignored. namesIndex < entryCount also rejects a table with no entries.
    if (entrySize < layout.entrySize || namesIndex >= entryCount) return std::nullopt;

    auto entries = reader.Read(tableOffset, entryCount * entrySize);  // both below 2^16: no overflow
    if (!entries) return std::nullopt;
    return ElfSectionTable(layout, bigEndian, std::move(*entries), static_cast<size_t>(entrySize),
                           static_cast<size_t>(namesIndex));
}

std::optional<std::string> ReadContent(BoundedReader& reader, const Section& section) {
    // Such a section's offset and size describe no file bytes, so nothing is read; a names section
    // of this type ends the search.
    if (section.type == kNoBits) return std::nullopt;
    return reader.Read(section.offset, section.size);
}

// The NUL-terminated name at `offset` of the names section, when it ends inside it.
std::optional<std::string_view> NameAt(std::string_view names, std::uint64_t offset) {
    if (offset >= names.size()) return std::nullopt;
    const size_t end = names.find('\0', static_cast<size_t>(offset));
    if (end == std::string_view::npos) return std::nullopt;
    return names.substr(static_cast<size_t>(offset), end - static_cast<size_t>(offset));
}

}  // namespace

std::optional<std::string> ReadElfSection(std::istream& in, std::string_view name, std::uint64_t sizeLimit) {
    BoundedReader reader(in);
    const auto table = ReadSectionTable(reader);
    if (!table) return std::nullopt;
    const auto names = ReadContent(reader, table->Names());
    if (!names) return std::nullopt;

    for (size_t i = 0; i < table->Count(); ++i) {
        const Section section = table->Get(i);
        // A name NameAt cannot read is an empty optional, which never equals name.
        if (NameAt(*names, section.nameOffset) != name) continue;
        // Checked before reading, so no buffer larger than sizeLimit is allocated. Only the first
        // section with the name is tried, even when it fails.
        if (section.size > sizeLimit) return std::nullopt;
        return ReadContent(reader, section);
    }
    return std::nullopt;
}

}  // namespace plumade
