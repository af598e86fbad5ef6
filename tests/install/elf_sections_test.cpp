/*
 * Tests ReadElfSection, which reads from a stream the content of the section with a given name in
 * an ELF image and refuses content larger than a limit. The images come from BuildElfImage in both
 * classes and both byte orders. Each malformed case starts from one 64-bit little-endian sample
 * and changes a single field, or the file's length, and expects no content at all rather than a
 * wrong read.
 */
#include "install/elf_sections.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "elf_image.h"

namespace plumade {
namespace {

using test::BuildElfImage;
using test::ElfImage;

// Large enough for every content used below, except where a test sets a size above it on purpose.
constexpr std::uint64_t kLimit = 64;

std::optional<std::string> Read(const std::string& bytes, std::string_view name, std::uint64_t limit = kLimit) {
    std::istringstream in(bytes);
    return ReadElfSection(in, name, limit);
}

// The damage cases write 8-byte fields at 64-bit offsets, so they depend on this default class.
ElfImage Sample(bool is64 = true, bool bigEndian = false) {
    return BuildElfImage(is64, bigEndian, {{".text", "code"}, {".wanted", "the content"}, {".other", "more"}});
}

// The names .want and .wanted2 show that a name must match whole, neither as a prefix nor with
// extra characters.
TEST(ReadElfSection, FindsTheSectionOfTheNameInEveryClassAndByteOrder) {
    for (const bool is64 : {false, true}) {
        for (const bool bigEndian : {false, true}) {
            const ElfImage image = Sample(is64, bigEndian);
            EXPECT_EQ(Read(image.bytes, ".wanted"), "the content") << "64-bit " << is64 << ", big-endian " << bigEndian;
            EXPECT_EQ(Read(image.bytes, ".other"), "more");
            EXPECT_EQ(Read(image.bytes, ".want"), std::nullopt);
            EXPECT_EQ(Read(image.bytes, ".wanted2"), std::nullopt);
        }
    }
}

TEST(ReadElfSection, TheFirstOfTwoSectionsOfTheNameCounts) {
    const ElfImage image = BuildElfImage(true, false, {{".wanted", "first"}, {".wanted", "second"}});
    EXPECT_EQ(Read(image.bytes, ".wanted"), "first");
}

TEST(ReadElfSection, AcceptsTableEntriesLargerThanItNeeds) {
    // A later format may grow the entries; the stated entry size is what steps through the table.
    ElfImage image = BuildElfImage(true, false, {{".wanted", "x"}});
    // The table lies last in the file, so lengthening it moves no section content; every 64-byte
    // entry is copied and padded with 16 zero bytes to make 80, and the stated entry size is then
    // set to match.
    const size_t count = static_cast<size_t>(image.Get(image.EntryCountAt(), 2));
    std::string wide;
    for (size_t i = 0; i < count; ++i) {
        wide += image.bytes.substr(image.TableOffset() + i * 64, 64) + std::string(16, '\0');
    }
    image.bytes.replace(image.TableOffset(), count * 64, wide);
    image.Put(image.EntrySizeAt(), 2, 80);
    EXPECT_EQ(Read(image.bytes, ".wanted"), "x");
}

struct Damage {
    const char* what;
    std::function<void(ElfImage&)> apply;
};

// Section 2 of the sample is the wanted one, section 4 holds the names.
TEST(ReadElfSection, MalformedFilesGiveNothing) {
    // Close to the top of the 64-bit range, so adding any offset or size to it wraps around.
    constexpr std::uint64_t kHuge = 0xFFFFFFFFFFFFFFF0ULL;
    // Here 24 and 32 are the offset and size fields of a 64-bit entry, and type 8 marks a section
    // that takes no bytes in the file; index 5 is one past the five sections, and 63 is one byte
    // below the real entry size.
    const Damage damages[] = {
        {"empty file", [](ElfImage& e) { e.bytes.clear(); }},
        {"not ELF", [](ElfImage& e) { e.bytes[1] = 'e'; }},
        {"unknown class", [](ElfImage& e) { e.bytes[4] = 3; }},
        {"unknown byte order", [](ElfImage& e) { e.bytes[5] = 0; }},
        {"header cut short", [](ElfImage& e) { e.bytes.resize(40); }},
        {"section table cut short", [](ElfImage& e) { e.bytes.resize(e.bytes.size() - 1); }},
        {"table beyond the end", [](ElfImage& e) { e.Put(e.TableOffsetAt(), 8, e.bytes.size() + 1); }},
        {"table offset wrapping around", [&](ElfImage& e) { e.Put(e.TableOffsetAt(), 8, kHuge); }},
        {"no sections", [](ElfImage& e) { e.Put(e.EntryCountAt(), 2, 0); }},
        {"more sections than the file holds", [](ElfImage& e) { e.Put(e.EntryCountAt(), 2, 0xFFFF); }},
        {"entries smaller than an entry", [](ElfImage& e) { e.Put(e.EntrySizeAt(), 2, 63); }},
        {"names index past the table", [](ElfImage& e) { e.Put(e.NamesIndexAt(), 2, 5); }},
        {"names section beyond the end", [](ElfImage& e) { e.Put(e.SectionField(4, 24), 8, e.bytes.size()); }},
        {"names size wrapping around", [&](ElfImage& e) { e.Put(e.SectionField(4, 32), 8, kHuge); }},
        {"names without file bytes", [](ElfImage& e) { e.Put(e.SectionField(4, 4), 4, 8); }},
        {"name offset past the names",
         [](ElfImage& e) { e.Put(e.SectionField(2, 0), 4, e.Get(e.SectionField(4, 32), 8)); }},
        {"name not terminated inside the names",
         [](ElfImage& e) {
             // Cut the names section right after ".wanted", before its NUL and everything later.
             const std::uint64_t nameAt = e.Get(e.SectionField(2, 0), 4);
             // The name .wanted has seven characters, so nameAt + 7 ends the names exactly at its
             // terminating NUL.
             e.Put(e.SectionField(4, 32), 8, nameAt + 7);
         }},
        {"content beyond the end", [](ElfImage& e) { e.Put(e.SectionField(2, 24), 8, e.bytes.size() - 3); }},
        {"content offset wrapping around", [&](ElfImage& e) { e.Put(e.SectionField(2, 24), 8, kHuge); }},
        {"content size wrapping around", [&](ElfImage& e) { e.Put(e.SectionField(2, 32), 8, kHuge); }},
        {"content without file bytes", [](ElfImage& e) { e.Put(e.SectionField(2, 4), 4, 8); }},
        {"content above the limit", [](ElfImage& e) { e.Put(e.SectionField(2, 32), 8, kLimit + 1); }},
    };
    for (const auto& damage : damages) {
        // Each damage starts from a fresh sample, so no case carries into the next.
        ElfImage image = Sample();
        damage.apply(image);
        EXPECT_EQ(Read(image.bytes, ".wanted"), std::nullopt) << damage.what;
    }
}

// Content exactly as long as the limit is read, and a limit one lower rejects it, so the limit is
// inclusive; this uses the 32-bit big-endian layout.
TEST(ReadElfSection, ContentUpToTheLimitIsRead) {
    const std::string content(kLimit, 'c');
    const ElfImage image = BuildElfImage(false, true, {{".wanted", content}});
    EXPECT_EQ(Read(image.bytes, ".wanted", kLimit), content);
    EXPECT_EQ(Read(image.bytes, ".wanted", kLimit - 1), std::nullopt);
}

}  // namespace
}  // namespace plumade
