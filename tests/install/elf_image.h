#pragma once
// Builds small ELF images in memory: a header, the sections' contents, the
// section names and the section table, in that order. Enough for a reader of
// section tables; nothing here could run.
#include <cstdint>
#include <string>
#include <vector>

namespace plumade::test {

struct ElfSectionSpec {
    std::string name;
    std::string content;
    std::uint32_t type = 1;  // program data
};

struct ElfImage {
    std::string bytes;
    bool is64;
    bool bigEndian;

    size_t HeaderSize() const { return is64 ? 64 : 52; }
    size_t WordSize() const { return is64 ? 8 : 4; }
    size_t EntrySize() const { return is64 ? 64 : 40; }
    size_t TableOffsetAt() const { return is64 ? 40 : 32; }
    size_t EntrySizeAt() const { return is64 ? 58 : 46; }
    size_t EntryCountAt() const { return is64 ? 60 : 48; }
    size_t NamesIndexAt() const { return is64 ? 62 : 50; }
    size_t TableOffset() const { return static_cast<size_t>(Get(TableOffsetAt(), WordSize())); }
    // Where a field of section `index` lies: its name 0, type 4, offset and size by class.
    size_t SectionField(size_t index, size_t field) const { return TableOffset() + index * EntrySize() + field; }
    size_t OffsetField() const { return is64 ? 24 : 16; }
    size_t SizeField() const { return is64 ? 32 : 20; }

    std::uint64_t Get(size_t at, size_t width) const {
        std::uint64_t value = 0;
        for (size_t i = 0; i < width; ++i) {
            const size_t index = bigEndian ? at + i : at + width - 1 - i;
            value = (value << 8) | static_cast<unsigned char>(bytes[index]);
        }
        return value;
    }
    void Put(size_t at, size_t width, std::uint64_t value) {
        for (size_t i = 0; i < width; ++i) {
            const size_t index = bigEndian ? at + width - 1 - i : at + i;
            bytes[index] = static_cast<char>((value >> (8 * i)) & 0xFF);
        }
    }
};

// Section 0 is the empty section every ELF file starts with; the given
// sections follow from index 1, the names section ".shstrtab" comes last.
inline ElfImage BuildElfImage(bool is64, bool bigEndian, const std::vector<ElfSectionSpec>& specs) {
    ElfImage image{std::string(is64 ? 64 : 52, '\0'), is64, bigEndian};
    image.bytes[0] = 0x7F;
    image.bytes[1] = 'E';
    image.bytes[2] = 'L';
    image.bytes[3] = 'F';
    image.bytes[4] = is64 ? 2 : 1;
    image.bytes[5] = bigEndian ? 2 : 1;
    image.bytes[6] = 1;

    std::vector<ElfSectionSpec> sections = specs;
    std::string names(1, '\0');
    std::vector<size_t> nameOffsets{0};
    for (auto& section : sections) {
        nameOffsets.push_back(names.size());
        names += section.name + '\0';
    }
    nameOffsets.push_back(names.size());
    names += std::string(".shstrtab") + '\0';
    sections.insert(sections.begin(), ElfSectionSpec{"", "", 0});
    sections.push_back({".shstrtab", names, 3});

    std::vector<size_t> offsets;
    for (const auto& section : sections) {
        offsets.push_back(section.content.empty() ? 0 : image.bytes.size());
        image.bytes += section.content;
    }
    const size_t tableOffset = image.bytes.size();
    image.bytes += std::string(sections.size() * image.EntrySize(), '\0');
    image.Put(image.TableOffsetAt(), image.WordSize(), tableOffset);
    image.Put(image.EntrySizeAt(), 2, image.EntrySize());
    image.Put(image.EntryCountAt(), 2, sections.size());
    image.Put(image.NamesIndexAt(), 2, sections.size() - 1);
    for (size_t i = 0; i < sections.size(); ++i) {
        image.Put(image.SectionField(i, 0), 4, nameOffsets[i]);
        image.Put(image.SectionField(i, 4), 4, sections[i].type);
        image.Put(image.SectionField(i, image.OffsetField()), image.WordSize(), offsets[i]);
        image.Put(image.SectionField(i, image.SizeField()), image.WordSize(), sections[i].content.size());
    }
    return image;
}

}  // namespace plumade::test
