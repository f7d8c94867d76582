#include "engine/storage/DataFolderLock.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "TempFolder.h"

// Three runs on one folder once kept one work of three: the second run must be kept out, and a run
// that died (even by a kill) must not keep the next one out.
TEST(DataFolderLock, OneHolderAtATimeAndADeadHolderReleases) {
    TempFolder folder;
    {
        DataFolderLock first(folder.path);
        ASSERT_TRUE(first.Held()) << first.Error();
        DataFolderLock second(folder.path);
        EXPECT_FALSE(second.Held());
        EXPECT_TRUE(second.HeldByAnother());
    }
    DataFolderLock again(folder.path);
    EXPECT_TRUE(again.Held());

    TempFolder other;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    if (child == 0) {
        DataFolderLock held(other.path);
        char c = held.Held() ? 'y' : 'n';
        (void)!write(ready[1], &c, 1);
        pause();
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    EXPECT_TRUE(DataFolderLock(other.path).HeldByAnother());
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(DataFolderLock(other.path).Held());
    close(ready[0]);
    close(ready[1]);
}

TEST(DataFolderLock, AFolderThatCannotHoldTheLockSaysWhy) {
    TempFolder folder;
    DataFolderLock missing(folder.Path("absent"));
    EXPECT_FALSE(missing.Held());
    EXPECT_FALSE(missing.HeldByAnother());
    EXPECT_NE(missing.Error().find("cannot open"), std::string::npos);
}
