// The socket of one window per user: a later start's files arrive whole, and
// a folder or a caller that is not the user's own gets nothing through.
#include "app/platform/instance_channel.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <future>

#include <gtest/gtest.h>

#include "../install/scoped_environment.h"
#include "scratch_folder.h"

namespace plumade {
namespace {

namespace fs = std::filesystem;

class InstanceChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(runtime_);
        fs::permissions(runtime_, fs::perms::owner_all);
        environment_.Set("XDG_RUNTIME_DIR", runtime_);
    }
    // Hands the files over from another thread while the listener takes them.
    static std::optional<std::vector<std::string>> HandOver(InstanceListener& listener,
                                                            const std::vector<std::string>& files, bool& taken) {
        std::future<bool> sent = std::async(std::launch::async, [&] { return HandToRunningProgram(files); });
        std::optional<std::vector<std::string>> received = listener.Receive();
        taken = sent.get();
        return received;
    }

    ScratchFolder scratch_;
    const std::string runtime_ = scratch_ / "runtime";

private:
    test::ScopedEnvironment environment_;
};

TEST_F(InstanceChannelTest, TheFilesOfALaterStartArriveWhole) {
    InstanceListener listener;
    ASSERT_GE(listener.Descriptor(), 0);
    const std::vector<std::vector<std::string>> cases = {
        {"/home/ann/answer.md", "/home/ann/with space/and\nline break.md", "/home/ann/\xC3\xA9t\xC3\xA9.md"},
        {},  // a start without files: the window only comes to the front
    };
    for (const std::vector<std::string>& files : cases) {
        bool taken = false;
        EXPECT_EQ(HandOver(listener, files, taken), files);
        EXPECT_TRUE(taken);
    }
}

TEST_F(InstanceChannelTest, WithNoProgramListeningNothingIsHandedOverAndALeftSocketIsTakenOver) {
    EXPECT_FALSE(HandToRunningProgram({"/a.md"}));
    // A socket left by a program that was killed.
    const int left = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = runtime_ + "/plumade.socket";
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(bind(left, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(left);
    EXPECT_FALSE(HandToRunningProgram({"/a.md"}));

    InstanceListener listener;
    EXPECT_GE(listener.Descriptor(), 0);
    // While it listens, another start does not listen beside it.
    EXPECT_EQ(InstanceListener().Descriptor(), -1);
}

TEST_F(InstanceChannelTest, AFolderOthersCanEnterHoldsNoSocket) {
    fs::permissions(runtime_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    InstanceListener listener;
    EXPECT_EQ(listener.Descriptor(), -1);
    EXPECT_FALSE(fs::exists(runtime_ + "/plumade.socket"));
    EXPECT_FALSE(HandToRunningProgram({"/a.md"}));
}

TEST_F(InstanceChannelTest, AnotherUserCannotHandFilesToTheWindow) {
    if (geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
    // The scratch folder open to all, so that only the socket's own folder keeps nobody out.
    fs::permissions(scratch_.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    InstanceListener listener;
    ASSERT_GE(listener.Descriptor(), 0);
    const pid_t child = fork();
    if (child == 0) {
        // nobody, with the same environment: it finds the socket's path but not the socket.
        _exit(setgid(65534) == 0 && setuid(65534) == 0 && !HandToRunningProgram({"/tmp/planted.md"}) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace plumade
