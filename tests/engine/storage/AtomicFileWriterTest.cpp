/*
 * Checks how a file is written under a temporary name and then given its final name without
 * replacing an existing file. The tests write into a fresh folder, commit, and then look at the
 * returned path, the contents and the number of entries left. That last count also reveals
 * temporaries that were not cleaned up.
 */
#include "engine/storage/AtomicFileWriter.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/storage/File.h"

namespace {

// Gives the path that was really used, which may be a numbered one, or the first error met. A
// failed write returns before the commit, so a partial file never takes a final name.
Result<std::string> WriteWithoutReplacing(const std::string& path, const std::string& text, int maxNames) {
    auto writer = AtomicFileWriter::Create(path, AtomicFileWriter::TemporaryName::Hidden);
    if (!writer) {
        return Error{writer.error()};
    }
    if (Status written = writer->Write(text.data(), text.size()); !written) {
        return Error{written.error()};
    }
    return writer->CommitWithoutReplacing(maxNames);
}

// Hidden files are counted as well, so a leftover temporary shows up; a default-made iterator
// marks the end.
size_t EntriesIn(const std::string& folder) {
    return static_cast<size_t>(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
}

} // namespace

TEST(AtomicFileWriter, NumberedNamesKeepTheExtensionAndTheFolder) {
    struct Case {
        const char* path;
        int attempt;
        const char* expected;
    } cases[] = {
        {"/p/image_7.png", 1, "/p/image_7.png"}, {"/p/image_7.png", 2, "/p/image_7 (2).png"},
        {"/p.d/notes", 3, "/p.d/notes (3)"},     {"/p/.hidden", 2, "/p/.hidden (2)"},
        {"/p/a.tar.gz", 2, "/p/a.tar (2).gz"},   {"plain.png", 12, "plain (12).png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AtomicFileWriter::NumberedName(c.path, c.attempt), c.expected)
            << c.path << " " << c.attempt;
    }
}

TEST(AtomicFileWriter, AHiddenTemporaryStaysOutOfSightBesideTheTarget) {
    TempFolder dir;
    auto writer = AtomicFileWriter::Create(dir.Path("image_3.png"), AtomicFileWriter::TemporaryName::Hidden);
    ASSERT_TRUE(writer) << writer.error();
    std::string temporary = std::filesystem::path(writer->GetTemporaryPath()).filename().string();
    // rfind with position 0 can match only at the start, so this tests for the prefix.
    EXPECT_EQ(temporary.rfind(".image_3.png.", 0), 0u) << temporary;
    EXPECT_TRUE(AtomicFileWriter::IsWriterAlive(temporary));
    EXPECT_EQ(std::filesystem::path(writer->GetTemporaryPath()).parent_path(), dir.path);
}

TEST(AtomicFileWriter, CommitWithoutReplacingTakesTheFirstFreeNameAndNeverOverwrites) {
    TempFolder dir;
    std::string target = dir.Path("image_7.png");
    // With a limit of 3 the names tried are the plain one, (2) and (3). The second write finds the
    // first name taken and gets (2); the third finds all of them taken and has to fail.
    auto first = WriteWithoutReplacing(target, "one", 3);
    ASSERT_TRUE(first) << first.error();
    EXPECT_EQ(*first, target);
    File::WriteAllText(dir.Path("image_7 (3).png"), "someone else's");
    auto second = WriteWithoutReplacing(target, "two", 3);
    ASSERT_TRUE(second) << second.error();
    EXPECT_EQ(*second, dir.Path("image_7 (2).png"));

    // Every name taken: an error, nothing replaced, no temporary left.
    auto third = WriteWithoutReplacing(target, "three", 3);
    ASSERT_FALSE(third);
    EXPECT_NE(third.error().find("no free file name"), std::string::npos) << third.error();
    EXPECT_EQ(File::ReadAllText(target), "one");
    EXPECT_EQ(File::ReadAllText(dir.Path("image_7 (2).png")), "two");
    EXPECT_EQ(File::ReadAllText(dir.Path("image_7 (3).png")), "someone else's");
    EXPECT_EQ(EntriesIn(dir.path), 3u);
}

TEST(AtomicFileWriter, CommitWithoutReplacingIntoAMissingFolderFailsAndCleansUp) {
    TempFolder dir;
    auto writer = AtomicFileWriter::Create(dir.Path("image_1.png"), AtomicFileWriter::TemporaryName::Hidden);
    ASSERT_TRUE(writer);
    ASSERT_TRUE(writer->Write("x", 1));
    std::filesystem::remove(writer->GetTemporaryPath()); // the temporary vanished under us
    auto saved = writer->CommitWithoutReplacing(5);
    EXPECT_FALSE(saved);
    // The target must not exist either: a failed commit may not leave an empty file under the
    // final name.
    EXPECT_EQ(EntriesIn(dir.path), 0u);
}
