/*
 * Checks ReadInputFile against a byte limit: a file of exactly the limit is read whole, one byte
 * more is TooLarge, and a file that does not exist is CannotOpen.
 */
#include "export/platform/input_file.h"

#include <gtest/gtest.h>

#include "scratch_folder.h"

namespace plumade {
namespace {

TEST(InputFile, AFileIsReadUpToTheLimitAndRefusedPastIt) {
    ScratchFolder scratch;
    const struct {
        size_t size;
        InputFile::Outcome outcome;
    } cases[] = {
        {0, InputFile::Outcome::Read},
        {100 * 1024, InputFile::Outcome::Read},  // the limit itself, past one read's buffer
        {100 * 1024 + 1, InputFile::Outcome::TooLarge},
    };
    for (const auto& c : cases) {
        WriteFile(scratch / "answer.md", std::string(c.size, 'a'));
        const InputFile file = ReadInputFile(scratch / "answer.md", 100 * 1024);
        EXPECT_EQ(file.outcome, c.outcome) << c.size;
        // Bytes are checked only for a Read outcome, and their count must match exactly, the empty
        // file included.
        if (c.outcome == InputFile::Outcome::Read) {
            EXPECT_EQ(file.bytes.size(), c.size);
        }
    }
    // The limit plays no part here; opening fails first.
    EXPECT_EQ(ReadInputFile(scratch / "missing.md", 10).outcome, InputFile::Outcome::CannotOpen);
}

}  // namespace
}  // namespace plumade
