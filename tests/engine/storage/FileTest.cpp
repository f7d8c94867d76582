#include "engine/storage/File.h"

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "TempFolder.h"
#include "engine/storage/Application.h"
#include "engine/storage/AtomicFileWriter.h"

namespace {
std::vector<std::string> Temporaries(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name.find(File::TEMP_SUFFIX) != std::string::npos)
            found.push_back(name);
    }
    return found;
}

void SleepMicroseconds(long us) {
    timespec ts{us / 1000000, (us % 1000000) * 1000};
    nanosleep(&ts, nullptr);
}
} // namespace

TEST(File, WritesReadsAndDeletes) {
    TempFolder dir;
    std::string path = dir.Path("a.json");
    EXPECT_FALSE(File::Exists(path));
    EXPECT_THROW(File::ReadAllBytes(path), IOException);
    EXPECT_NO_THROW(File::Delete(path)); // missing is fine

    File::WriteAllText(path, "first");
    File::WriteAllText(path, "second, longer");
    EXPECT_TRUE(File::Exists(path));
    EXPECT_EQ(File::ReadAllText(path), "second, longer");
    std::vector<uint8_t> bytes = {0, 1, 255, 0};
    File::WriteAllBytes(path, bytes);
    EXPECT_EQ(File::ReadAllBytes(path), bytes);
    File::WriteAllBytes(path, nullptr, 0);
    EXPECT_TRUE(File::ReadAllBytes(path).empty());
    EXPECT_TRUE(Temporaries(dir.path).empty());

    std::vector<uint8_t> big(100000, 7);
    File::WriteAllBytes(path, big);
    EXPECT_EQ(File::ReadAllBytes(path), big);
    EXPECT_EQ(File::ReadAllBytes(path, big.size()), big);
    EXPECT_THROW(File::ReadAllBytes(path, big.size() - 1), IOException);
    EXPECT_THROW(File::ReadAllBytes(path, 4096), IOException);
    File::WriteAllText(path, "");
    EXPECT_TRUE(File::ReadAllBytes(path, 0).empty());
    File::WriteAllText(path, "x");
    EXPECT_THROW(File::ReadAllBytes(path, 0), IOException);
    // Files whose size is not known up front (reported as 0) are read to their end.
    EXPECT_NE(File::ReadAllText("/proc/self/status").find("Pid:"), std::string::npos);

    File::Delete(path);
    EXPECT_FALSE(File::Exists(path));
    EXPECT_FALSE(File::Exists(dir.path)); // a folder is not a file
    EXPECT_THROW(File::ReadAllBytes(dir.path), IOException);
    EXPECT_THROW(File::WriteAllText(dir.Path("missing/x"), "x"), IOException);
    EXPECT_TRUE(Temporaries(dir.path).empty());
}

// A writer killed at random moments must always leave either the old or the new file whole.
TEST(File, WriteKilledMidwayLeavesOldOrNewFile) {
    TempFolder dir;
    std::string path = dir.Path("state.json");
    // Different sizes, so that a torn or truncated write cannot pass for either.
    const std::string oldText = "{\"v\":\"" + std::string(96 * 1024, 'a') + "\"}";
    const std::string newText = "{\"v\":\"" + std::string(160 * 1024, 'b') + "\"}";
    File::WriteAllText(path, oldText);

    std::mt19937 rng(7);
    int sawNew = 0;
    const int ROUNDS = 300;
    for (int round = 0; round < ROUNDS; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) {
                File::WriteAllText(path, newText);
                File::WriteAllText(path, oldText);
            }
        }
        SleepMicroseconds(static_cast<long>(rng() % 3000));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        std::string text = File::ReadAllText(path);
        ASSERT_TRUE(text == oldText || text == newText)
            << "round " << round << ": " << text.size() << " bytes";
        sawNew += text == newText;
    }
    // The loop must really have raced the writer, not only seen the file before it started.
    EXPECT_GT(sawNew, 0);

    File::WriteAllText(dir.Path("keep.txt"), "unrelated");
    std::filesystem::create_directory(dir.Path("folder.tmp~"));
    File::RemoveStaleTemporaries(dir.path);
    EXPECT_EQ(Temporaries(dir.path), std::vector<std::string>{"folder.tmp~"});
    EXPECT_EQ(File::ReadAllText(dir.Path("keep.txt")), "unrelated");
    EXPECT_TRUE(File::ReadAllText(path) == oldText || File::ReadAllText(path) == newText);
}

TEST(Application, InitCreatesTheDataFolderAndClearsTemporaries) {
    TempFolder dir;
    std::string data = dir.Path("data/nested");
    std::filesystem::create_directories(data);
    File::WriteAllText(data + "/my_art.json.123.4" + File::TEMP_SUFFIX, "half");
    File::WriteAllText(data + "/my_art.json", "whole");

    Application::Init(data, dir.Path("assets"));
    EXPECT_EQ(Application::persistentDataPath, data);
    EXPECT_EQ(Application::streamingAssetsPath, dir.Path("assets"));
    EXPECT_TRUE(Temporaries(data).empty());
    EXPECT_EQ(File::ReadAllText(data + "/my_art.json"), "whole");

    Application::Init(dir.Path("fresh"), "");
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path("fresh")));
    EXPECT_EQ(Application::streamingAssetsPath, dir.Path("assets")); // kept
}

TEST(Application, DefaultDataFolderFollowsXdgAndIgnoresRelativeValues) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    std::string saved = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", "/srv/xdg", 1);
    EXPECT_EQ(Application::DefaultDataFolder(), "/srv/xdg/tintara");
    setenv("XDG_DATA_HOME", "relative/dir", 1);
    EXPECT_EQ(Application::DefaultDataFolder().find("relative"), std::string::npos);
    if (oldXdg) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

namespace {
// A temporary that looks like one a writer with this pid and start time left.
std::string TemporaryNamed(const TempFolder& dir, const std::string& file, long pid,
                           unsigned long long start) {
    std::string path =
        dir.Path(file + "." + std::to_string(pid) + "." + std::to_string(start) + ".1" + File::TEMP_SUFFIX);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    EXPECT_GE(fd, 0) << path;
    ::close(fd);
    return path;
}

// The start-time field of this process's own temporaries.
unsigned long long OwnStartField() {
    std::string name = AtomicFileWriter::TemporaryPathFor("x");
    name.resize(name.size() - std::string(File::TEMP_SUFFIX).size());
    name.resize(name.rfind('.'));
    return std::stoull(name.substr(name.rfind('.') + 1));
}

pid_t DeadPid() {
    pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}
} // namespace

TEST(File, SweepRemovesOnlyTemporariesWhoseWriterIsGoneOrThatAreOld) {
    TempFolder dir;
    unsigned long long start = OwnStartField();
    ASSERT_GT(start, 0u) << "this system gives no process start times";
    struct Case {
        const char* name;
        std::string path;
        bool survives;
    } cases[] = {
        {"live writer", TemporaryNamed(dir, "live.json", getpid(), start), true},
        {"dead writer", TemporaryNamed(dir, "dead.json", DeadPid(), start), false},
        {"pid reused by another process", TemporaryNamed(dir, "reused.json", getpid(), start + 1), false},
        {"live writer, untouched for two hours", TemporaryNamed(dir, "old.json", getpid(), start), false},
        {"no writer in the name", dir.Path("legacy.json" + std::string(File::TEMP_SUFFIX)), false},
    };
    File::WriteAllText(cases[4].path, "half");
    std::filesystem::last_write_time(cases[3].path,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
    File::WriteAllText(dir.Path("keep.json"), "whole");

    File::RemoveStaleTemporaries(dir.path);
    for (const auto& c : cases) {
        EXPECT_EQ(std::filesystem::exists(c.path), c.survives) << c.name;
    }
    EXPECT_EQ(File::ReadAllText(dir.Path("keep.json")), "whole");
}

// A second app starting on the same data folder must not break the first one's save in flight.
TEST(File, SecondAppOnTheFolderLeavesALiveWriteAlone) {
    TempFolder dir;
    std::string path = dir.Path("my_art.json");
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        auto writer = AtomicFileWriter::Create(path);
        bool ok = writer.ok() && writer->Write("saved", 5).ok();
        char c = 1;
        ok = ::write(ready[1], &c, 1) == 1 && ok;
        ok = ::read(go[0], &c, 1) == 1 && ok;
        ok = ok && writer->Commit().ok();
        _exit(ok ? 0 : 1);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(Temporaries(dir.path).size(), 1u);
    Application::Init(dir.path, dir.Path("assets")); // the second app
    EXPECT_EQ(Temporaries(dir.path).size(), 1u);
    ASSERT_EQ(::write(go[1], &c, 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(File::ReadAllText(path), "saved");
    for (int fd : {ready[0], ready[1], go[0], go[1]})
        ::close(fd);
}

TEST(AtomicFileWriter, EveryFailureLeavesTheTargetAndNoTemporary) {
    TempFolder dir;
    std::string path = dir.Path("target.json");
    File::WriteAllText(path, "old");

    { // dropped before commit
        auto writer = AtomicFileWriter::Create(path);
        ASSERT_TRUE(writer.ok()) << writer.error();
        ASSERT_TRUE(writer->Write("new", 3).ok());
        EXPECT_EQ(Temporaries(dir.path).size(), 1u);
        EXPECT_TRUE(AtomicFileWriter::IsWriterAlive(
            std::filesystem::path(writer->GetTemporaryPath()).filename().string()));
    }
    { // discarded, then used
        auto writer = AtomicFileWriter::Create(path);
        ASSERT_TRUE(writer.ok());
        writer->Discard();
        EXPECT_FALSE(writer->Write("new", 3).ok());
        EXPECT_FALSE(writer->Commit().ok());
    }
    { // the write fails (the file size limit stands in for a full disk)
        struct rlimit saved {};
        getrlimit(RLIMIT_FSIZE, &saved);
        auto oldHandler = signal(SIGXFSZ, SIG_IGN);
        auto writer = AtomicFileWriter::Create(path);
        ASSERT_TRUE(writer.ok());
        struct rlimit small = saved;
        small.rlim_cur = 1000;
        setrlimit(RLIMIT_FSIZE, &small);
        std::vector<uint8_t> big(4000, 'x');
        auto written = writer->Write(big.data(), big.size());
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, oldHandler);
        EXPECT_FALSE(written.ok());
        EXPECT_FALSE(writer->IsOpen());
    }
    { // the rename fails: the target is a folder
        std::filesystem::create_directory(dir.Path("folder"));
        auto writer = AtomicFileWriter::Create(dir.Path("folder"));
        ASSERT_TRUE(writer.ok());
        ASSERT_TRUE(writer->Write("x", 1).ok());
        auto committed = writer->Commit();
        ASSERT_FALSE(committed.ok());
        EXPECT_NE(committed.error().find("cannot replace"), std::string::npos) << committed.error();
        EXPECT_TRUE(std::filesystem::is_directory(dir.Path("folder")));
    }
    EXPECT_FALSE(AtomicFileWriter::Create(dir.Path("missing/x")).ok());
    EXPECT_EQ(File::ReadAllText(path), "old");
    EXPECT_TRUE(Temporaries(dir.path).empty());
}

TEST(File, ReadsStopAtTheirCapAlsoWhenTheSizeIsUnknown) {
    TempFolder dir;
    std::string fifo = dir.Path("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Feeds the FIFO from a child: `endless` bytes without end, or a short text.
    auto feed = [&](bool endless) {
        pid_t child = fork();
        if (child == 0) {
            int fd = ::open(fifo.c_str(), O_WRONLY);
            std::string chunk = endless ? std::string(65536, 'z') : std::string("short text");
            while (::write(fd, chunk.data(), chunk.size()) > 0 && endless) {
            }
            _exit(0);
        }
        return child;
    };
    auto expectTooLarge = [](const std::function<void()>& read, size_t cap) {
        try {
            read();
            ADD_FAILURE() << "read past a cap of " << cap;
        } catch (const IOException& e) {
            EXPECT_NE(std::string(e.what()).find("larger than " + std::to_string(cap) + " bytes"),
                      std::string::npos)
                << e.what();
        }
    };
    expectTooLarge([] { File::ReadAllBytes("/dev/zero", File::MAX_SCRIPT_BYTES); }, File::MAX_SCRIPT_BYTES);
    expectTooLarge([] { File::ReadAllText("/dev/zero", 1000); }, 1000);
    expectTooLarge([] { File::ReadAllBytes("/dev/zero"); }, File::DEFAULT_MAX_BYTES);
    expectTooLarge([] { File::ReadAllText("/dev/zero"); }, File::DEFAULT_MAX_BYTES);

    pid_t writer = feed(true);
    expectTooLarge([&] { File::ReadAllText(fifo, File::MAX_SCRIPT_BYTES); }, File::MAX_SCRIPT_BYTES);
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);

    writer = feed(false);
    EXPECT_EQ(File::ReadAllText(fifo, File::MAX_SCRIPT_BYTES), "short text");
    waitpid(writer, nullptr, 0);

    // The caps are ordered as the files they guard.
    static_assert(File::MAX_SCRIPT_BYTES < File::MAX_JSON_BYTES &&
                  File::MAX_JSON_BYTES < File::MAX_PICTURE_BYTES &&
                  File::MAX_PICTURE_BYTES < File::DEFAULT_MAX_BYTES);
    static_assert(File::MAX_PICTURE_BYTES > size_t{2048} * 2048 * 4);
}

TEST(File, ReadAllTextDropsALeadingByteOrderMarkOnly) {
    TempFolder dir;
    const std::string bom = "\xEF\xBB\xBF";
    struct Case {
        std::string onDisk;
        std::string text;
    } cases[] = {
        {bom + "1,2,3", "1,2,3"},     {"1,2,3", "1,2,3"}, {bom, ""},
        {bom + bom + "x", bom + "x"}, // only the first is a mark; a second is text
        {"a" + bom, "a" + bom},       // in the middle it is text
        {"\xEF\xBB", "\xEF\xBB"},     // a partial mark is kept
    };
    std::string path = dir.Path("PAINTDATA.txt");
    for (const auto& c : cases) {
        File::WriteAllText(path, c.onDisk);
        EXPECT_EQ(File::ReadAllText(path), c.text) << c.onDisk;
        EXPECT_EQ(File::ReadAllBytes(path), std::vector<uint8_t>(c.onDisk.begin(), c.onDisk.end()));
    }
}

TEST(File, SetAsideNeverReplacesAnotherFile) {
    TempFolder dir;
    std::string path = dir.Path("prefs.json");
    File::WriteAllText(path, "first");
    EXPECT_EQ(File::SetAside(path, "20240101-120000"), path + ".unreadable-20240101-120000");
    File::WriteAllText(path, "second");
    EXPECT_EQ(File::SetAside(path, "20240101-120000"), path + ".unreadable-20240101-120000-2");
    EXPECT_FALSE(File::Exists(path));
    EXPECT_EQ(File::ReadAllText(path + ".unreadable-20240101-120000"), "first");
    EXPECT_EQ(File::ReadAllText(path + ".unreadable-20240101-120000-2"), "second");
    EXPECT_EQ(File::SetAside(path, "20240101-120000"), ""); // nothing left to set aside
}
