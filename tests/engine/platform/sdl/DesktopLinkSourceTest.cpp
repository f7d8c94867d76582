// The desktop link source: the socket a second copy of the program hands its link to, its limits
// and its permissions.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "engine/platform/sdl/DesktopLinkSource.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

// Gives each test a runtime folder and a data folder of its own. The socket path depends on both:
// XDG_RUNTIME_DIR decides where the socket lives, the data folder which socket it is.
class DesktopLinkSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        // The value is copied because setenv may invalidate the pointer that getenv returned. An
        // unset variable is kept as nullopt, so TearDown can unset it again instead of leaving it
        // set to nothing.
        saved = old ? std::optional<std::string>(old) : std::nullopt;
        // A folder that others may write in gets no socket path, so the mode is set explicitly.
        chmod(runtime.path.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", runtime.path.c_str(), 1);
    }
    void TearDown() override {
        if (saved)
            setenv("XDG_RUNTIME_DIR", saved->c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }
    // Waits (real time) for the listener thread to queue a link.
    static std::optional<std::string> PollSoon(DesktopLinkSource& source) {
        // 200 tries 5 ms apart give the listener about one second.
        for (int i = 0; i < 200; ++i) {
            if (auto link = source.PollLink())
                return link;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return std::nullopt;
    }

    TempFolder runtime;
    TempFolder data;
    std::optional<std::string> saved;
};

} // namespace

// Follows a link from the sender's side to the listener's queue: no listener, then one listener,
// then a second source that tries to take over the same path.
TEST_F(DesktopLinkSourceTest, ASecondCopyHandsItsLinkToTheRunningOne) {
    std::string path = DesktopLinkSource::SocketPathFor(data.path);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.rfind(runtime.path, 0), 0u);
    // Nobody listens yet, and the sender has to learn this so that it can start as the running
    // copy itself.
    EXPECT_EQ(DesktopLinkSource::HandToRunning(path, "tintara://a?id=1"),
              DesktopLinkSource::HandOver::NoneRunning);

    DesktopLinkSource source(path);
    ASSERT_TRUE(source.Listen());
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The mask drops the file type and keeps the permission bits; 0600 is read and write for the
    // owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "owner only";

    EXPECT_EQ(DesktopLinkSource::HandToRunning(path, "tintara://summer?id=5"),
              DesktopLinkSource::HandOver::Delivered);
    EXPECT_EQ(PollSoon(source), "tintara://summer?id=5");
    // The same data folder finds the same socket; another folder another one.
    EXPECT_EQ(DesktopLinkSource::SocketPathFor(data.path), path);
    TempFolder other;
    EXPECT_NE(DesktopLinkSource::SocketPathFor(other.path), path);
    // A second listener on a live socket leaves it to the first.
    DesktopLinkSource second(path);
    // Listen has to notice that the socket is answered and leave the file in place. The link sent
    // next still arrives at the first source, which shows that its socket wasn't replaced.
    EXPECT_FALSE(second.Listen());
    EXPECT_EQ(DesktopLinkSource::HandToRunning(path, "tintara://b?id=2"),
              DesktopLinkSource::HandOver::Delivered);
    EXPECT_EQ(PollSoon(source), "tintara://b?id=2");
}

TEST_F(DesktopLinkSourceTest, AStaleSocketFileIsReplacedAndRemovedAtTheEnd) {
    std::string path = DesktopLinkSource::SocketPathFor(data.path);
    {
        DesktopLinkSource first(path);
        ASSERT_TRUE(first.Listen());
    }
    EXPECT_NE(access(path.c_str(), F_OK), 0) << "removed with its source";
    // A file left by a crashed copy: nobody answers on it.
    {
        // Binding creates the socket file, and closing the descriptor doesn't remove it. What
        // remains looks like the socket of a process that died without cleaning up.
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        close(fd);
    }
    DesktopLinkSource source(path);
    // The file exists but no one answers on it, so it is replaced, unlike the live socket in the
    // test above.
    EXPECT_TRUE(source.Listen());
    EXPECT_EQ(DesktopLinkSource::HandToRunning(path, "tintara://c?id=3"),
              DesktopLinkSource::HandOver::Delivered);
}

TEST_F(DesktopLinkSourceTest, LongLinksAndFloodsAreRefused) {
    std::string path = DesktopLinkSource::SocketPathFor(data.path);
    DesktopLinkSource source(path);
    ASSERT_TRUE(source.Listen());
    // The scheme prefix adds 10 bytes to MAX_LINK_BYTES letters, so the link is 10 bytes over the
    // limit.
    std::string tooLong = "tintara://" + std::string(DesktopLinkSource::MAX_LINK_BYTES, 'a');
    EXPECT_EQ(DesktopLinkSource::HandToRunning(path, tooLong), DesktopLinkSource::HandOver::Refused);
    EXPECT_FALSE(source.Deliver(tooLong));
    // Fills the queue to exactly its limit; each of these links must still be accepted.
    for (size_t i = 0; i < DesktopLinkSource::MAX_QUEUED_LINKS; ++i)
        EXPECT_TRUE(source.Deliver("tintara://x?id=" + std::to_string(i)));
    EXPECT_EQ(DesktopLinkSource::HandToRunning(path, "tintara://late?id=1"),
              DesktopLinkSource::HandOver::Refused);
    EXPECT_FALSE(source.Deliver("tintara://late?id=2"));
    // Four refusals: the long link and the late link, each tried once through the socket and once
    // by a direct call.
    EXPECT_EQ(source.GetRefusedCount(), 4);
    // Oldest first; once taken there is room again.
    EXPECT_EQ(source.PollLink(), "tintara://x?id=0");
    EXPECT_TRUE(source.Deliver("tintara://late?id=3"));
}

TEST_F(DesktopLinkSourceTest, ASenderThatSendsNothingIsDroppedAfterTheTimeout) {
    std::string path = DesktopLinkSource::SocketPathFor(data.path);
    DesktopLinkSource source(path);
    ASSERT_TRUE(source.Listen());
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    // This silent connection is made first, so the sender below has to get its answer in spite of
    // it.
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Holds the connection open without a word; the next sender still gets through afterwards.
    EXPECT_EQ(DesktopLinkSource::HandToRunning(path, "tintara://d?id=4"),
              DesktopLinkSource::HandOver::Delivered);
    close(fd);
    EXPECT_EQ(PollSoon(source), "tintara://d?id=4");
}

// Another user's process: kept out by the socket's permissions, and when those are opened up, by
// the peer check. Needs root to act as another user.
TEST_F(DesktopLinkSourceTest, LinksFromAnotherUserAreRefused) {
    // Changing to another user id needs root; without it the test is skipped, not failed.
    if (getuid() != 0)
        GTEST_SKIP() << "needs root to send as another user";
    std::string path = DesktopLinkSource::SocketPathFor(data.path);
    DesktopLinkSource source(path);
    ASSERT_TRUE(source.Listen());
    // Lets other users pass through the folder, so that a refusal comes from the socket's own mode
    // and not from the folder's.
    chmod(runtime.path.c_str(), 0711);
    // The child acts as "nobody": exit code 0 when connect was refused, 1 when it got through.
    auto sendAsNobody = [&] {
        pid_t child = fork();
        // The child leaves through _exit on every path, so it never runs the test framework's or
        // the fixture's cleanup a second time.
        if (child == 0) {
            // The group has to change first: once the user id is no longer root, the process may
            // not change its group. Exit code 3 reports that the switch failed.
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(3);
            int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
            if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
                _exit(0);
            const char link[] = "tintara://evil?id=1";
            // MSG_NOSIGNAL turns a connection already closed by the listener into an error return;
            // otherwise the signal would kill the child.
            ssize_t sent = send(fd, link, sizeof link - 1, MSG_NOSIGNAL);
            // Ends the sending direction to mark the link as complete, while the answer can still
            // be read.
            shutdown(fd, SHUT_WR);
            char answer = 0;
            ssize_t got = recv(fd, &answer, 1, 0);
            // Exit code 2 means that the link was sent and acknowledged with '1'. Any other course
            // after connecting gives 1, the outcome expected from the peer check.
            _exit(sent > 0 && got == 1 && answer == '1' ? 2 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // A child killed by a signal gives -1, which matches none of the expected codes.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(sendAsNobody(), 0) << "the socket is the owner's only";
    // Opens the socket to everyone, so that the peer check is the barrier left.
    chmod(path.c_str(), 0666);
    EXPECT_EQ(sendAsNobody(), 1) << "connected, but the link was not taken";
    // Leaves the listener time to queue the link, should it wrongly have accepted it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(source.PollLink());
    // Only the second attempt is counted; the first one failed in connect and never reached the
    // source.
    EXPECT_EQ(source.GetRefusedCount(), 1);
}

// Without a runtime folder that is closed to other users there is no path to listen on. The two
// cases are a missing variable and a folder with open permissions.
TEST_F(DesktopLinkSourceTest, NoRuntimeFolderOfOurOwnMeansNoSocket) {
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(DesktopLinkSource::SocketPathFor(data.path), "");
    chmod(runtime.path.c_str(), 0777);
    setenv("XDG_RUNTIME_DIR", runtime.path.c_str(), 1);
    EXPECT_EQ(DesktopLinkSource::SocketPathFor(data.path), "") << "a folder others may write in";
}
