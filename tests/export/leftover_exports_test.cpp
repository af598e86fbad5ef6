/*
 * Checks RemoveStaleExportFolders: in a given folder it removes only entries that look like an
 * export's folder and are older than the age given. Each case makes one entry with its lambda, the
 * removal runs once with 60000 ms, and every entry is then looked for without following links.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "export/platform/system.h"
#include "scratch_folder.h"

namespace plumade {
namespace {

namespace fs = std::filesystem;

TEST(RemoveStaleExportFolders, RemovesOnlyOldExportFoldersOfThisUser) {
    ScratchFolder scratch;
    const std::string folder = scratch / "private";
    fs::create_directory(folder);
    // Two minutes back, past the one minute that the 60000 ms limit below allows.
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(2);
    const auto path = [&](const std::string& name) { return folder + "/" + name; };
    // As an export makes it: owner-only, with the answer inside.
    const auto exportFolder = [&](const std::string& name) {
        fs::create_directory(path(name));
        WriteFile(path(name) + "/plumade_export_temp.md", "answer");
        // Permissions are narrowed after the answer is written, as an export leaves them.
        fs::permissions(path(name), fs::perms::owner_all);
    };
    const auto oldExportFolder = [&](const std::string& name) {
        exportFolder(name);
        fs::last_write_time(path(name), old);
    };
    const struct {
        const char* name;
        std::function<void(const std::string&)> make;
        bool removed;
    } cases[] = {
        {"plumade-aB3xY9", oldExportFolder, true},
        {"plumade-fresh1", exportFolder, false},     // an export that may still run
        {"plumade-123456", oldExportFolder, false},  // a private folder's name
        {"other-aB3xY9ab", oldExportFolder, false},
        {"plumade-opened",
         [&](const std::string& name) {
             oldExportFolder(name);
             // Permissions wider than owner-only while the age stays old, so the permissions alone
             // must keep it.
             fs::permissions(path(name), fs::perms::all);
             fs::last_write_time(path(name), old);
         },
         false},  // not made by an export
        {"plumade-linked",
         [&](const std::string& name) {
             // "target" is an old export folder, but its name lacks the export prefix, so only the
             // link named like an export is tested; the link must stay.
             oldExportFolder("target");
             fs::create_directory_symlink(path("target"), path(name));
         },
         false},
        {"plumade-a-file", [&](const std::string& name) { WriteFile(path(name), "x"); }, false},
    };
    for (const auto& c : cases) c.make(c.name);
    RemoveStaleExportFolders(folder, 60000);
    // symlink_status checks the entry itself, so a link is seen as present even though it is never
    // followed.
    for (const auto& c : cases) EXPECT_EQ(fs::exists(fs::symlink_status(path(c.name))), !c.removed) << c.name;
    EXPECT_TRUE(fs::exists(path("target/plumade_export_temp.md")));  // a link is never followed
}

}  // namespace
}  // namespace plumade
