/*
 * Checks how a version stamp is read from ELF programs. ProgramVersion gives the four file-version
 * numbers joined by dots, while ReadElfSection and ParseVersionRecord expose every field of the
 * record. The PROBE_* macros name probe binaries that are stamped with maximal numbers, an older
 * version and a newer one, plus one with no stamp. Every failure case, from plain text to cut or
 * damaged copies of the maximal probe, must give kNoProgramVersion without an exception escaping.
 */
#include "install/program_version.h"

#include <gtest/gtest.h>

#include "install/elf_sections.h"
#include "temp_folder.h"

namespace plumade {
namespace {

using test::ReadWholeFile;
using test::TempFolder;
using test::WriteWholeFile;

TEST(ProgramVersion, ReadsTheStampedFileVersion) {
    // Each of the four numbers is printed in decimal, and they are joined with dots.
    EXPECT_EQ(ProgramVersion(PROBE_MAX), "65535.65535.65535.65535");
    EXPECT_EQ(ProgramVersion(PROBE_OLD), "1.0.0.0");
    EXPECT_EQ(ProgramVersion(PROBE_NEW), "1.2.0.0");
}

TEST(VersionStamp, RecordsEveryFieldAsGiven) {
    std::ifstream file(PROBE_MAX, std::ios::binary);
    // ASSERT_TRUE stops the test when the section is not found, so the dereference below only runs
    // on a value.
    const auto bytes = ReadElfSection(file, kVersionSectionName, sizeof(VersionRecord));
    ASSERT_TRUE(bytes);
    const auto version = ParseVersionRecord(*bytes);
    ASSERT_TRUE(version);
    EXPECT_EQ(version->fileVersion, (VersionNumbers{65535, 65535, 65535, 65535}));
    EXPECT_EQ(version->productVersion, (VersionNumbers{1, 0, 0, 0}));
    // The description keeps quotes, a backslash and a percent sign exactly as they were stamped.
    EXPECT_EQ(version->description, "Probe \"max\" \\ 100 %");
    EXPECT_EQ(version->productName, "Plumade Probe");
}

TEST(VersionStamp, MissingNumbersAreZero) {
    std::ifstream file(PROBE_OLD, std::ios::binary);
    // value_or("") turns a missing section into empty bytes, and the ASSERT below then fails on
    // the parse.
    const auto version = ParseVersionRecord(ReadElfSection(file, kVersionSectionName, 1000).value_or(""));
    ASSERT_TRUE(version);
    // The older probe's product version was stamped with fewer than four numbers, and the missing
    // ones read as zero.
    EXPECT_EQ(version->productVersion, (VersionNumbers{1, 0, 0, 0}));
}

TEST(ProgramVersion, FilesWithoutAVersionGiveZeros) {
    TempFolder folder;
    WriteWholeFile(folder / "notes.txt", "version 9.9.9.9\n");
    WriteWholeFile(folder / "empty", "");
    EXPECT_EQ(ProgramVersion(PROBE_UNSTAMPED), kNoProgramVersion);
    EXPECT_EQ(ProgramVersion(folder / "notes.txt"), kNoProgramVersion);
    EXPECT_EQ(ProgramVersion(folder / "empty"), kNoProgramVersion);
    EXPECT_EQ(ProgramVersion(folder / "missing"), kNoProgramVersion);
    // A directory and an empty path also give zeros.
    EXPECT_EQ(ProgramVersion(folder.Path().string()), kNoProgramVersion);
    EXPECT_EQ(ProgramVersion(""), kNoProgramVersion);
}

TEST(ProgramVersion, EveryTruncationOfAStampedProgramGivesZeros) {
    const std::string program = ReadWholeFile(PROBE_MAX);
    ASSERT_GT(program.size(), 1000u);
    TempFolder folder;
    const std::string path = folder / "cut";
    // The section table lies at the end: any cut loses part of it.
    for (size_t length = 0; length < program.size(); length += 1 + length / 16) {
        // The length grows by 1 + length/16: every length from 0 to 16, then 18, 20, and at 32 a
        // step of 3, so small cuts are all tried and large files get a few hundred cuts.
        WriteWholeFile(path, program.substr(0, length));
        ASSERT_EQ(ProgramVersion(path), kNoProgramVersion) << "cut at " << length;
    }
    // The stepping loop rarely lands on size - 1, so a copy that is one byte short is checked on
    // its own.
    WriteWholeFile(path, program.substr(0, program.size() - 1));
    EXPECT_EQ(ProgramVersion(path), kNoProgramVersion);
}

TEST(ProgramVersion, ADamagedRecordGivesZeros) {
    std::string program = ReadWholeFile(PROBE_MAX);
    // The record is found in the raw bytes by its magic, and the first match is taken as the
    // record.
    const size_t magicAt = program.find(std::string(kVersionRecordMagic.data(), kVersionRecordMagic.size()));
    ASSERT_NE(magicAt, std::string::npos);
    TempFolder folder;

    std::string badMagic = program;
    // A single changed byte of the magic must be enough to reject the record.
    badMagic[magicAt] = 'Q';
    WriteWholeFile(folder / "bad-magic", badMagic);
    EXPECT_EQ(ProgramVersion(folder / "bad-magic"), kNoProgramVersion);

    std::string unterminated = program;
    const size_t nameAt = magicAt + offsetof(VersionRecord, productName);
    // The whole productName field is filled with 'n', leaving no terminating NUL inside it, and
    // such a record must also give zeros.
    unterminated.replace(nameAt, sizeof(VersionRecord::productName), sizeof(VersionRecord::productName), 'n');
    WriteWholeFile(folder / "unterminated", unterminated);
    EXPECT_EQ(ProgramVersion(folder / "unterminated"), kNoProgramVersion);
}

}  // namespace
}  // namespace plumade
