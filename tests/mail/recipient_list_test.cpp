/*
 * Tests for recipient list files made of name|address lines. SplitRecipientLine and RecipientPart
 * cut a line at its first bar. ReadRecipientFile turns a file into lines without their CRLF or LF
 * ends, keeping every other byte however long the line, and gives no lines for anything it cannot
 * open. The write tests expect that a failed write leaves the old file untouched and that no stray
 * file remains beside the list. They also expect that writing through a symbolic link keeps the
 * target's mode, and that a hand-edited file keeps its own line ends.
 */
#include "mail/recipient_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"

namespace tessaro::mail {
namespace {

using testing::TempDir;

// Binary mode writes the given bytes, line ends included, exactly as passed.
void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(RecipientLine, SplitsAtTheFirstBarOnly) {
    struct Case {
        std::string line, name, address;
    } cases[] = {
        {"Ann|ann@x.org", "Ann", "ann@x.org"},
        {"|bare@x.org", "", "bare@x.org"},
        {"a|b|c", "a", "b|c"},
        {"no bar at all", "", "no bar at all"},
        {"Name|", "Name", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        // With no bar, the whole line is the address. Only the first bar splits, so later bars
        // belong to the address, and RecipientPart must agree with SplitRecipientLine in every
        // case.
        const RecipientEntry e = SplitRecipientLine(c.line);
        EXPECT_EQ(e.name, c.name) << c.line;
        EXPECT_EQ(e.address, c.address) << c.line;
        EXPECT_EQ(RecipientPart(c.line, true), c.name) << c.line;
        EXPECT_EQ(RecipientPart(c.line, false), c.address) << c.line;
    }
}

TEST(RecipientFile, ReadsLinesWithEitherLineEndAndKeepsLongOnesWhole) {
    TempDir dir;
    const std::string path = dir.file("TESMAIL.TXT");
    const std::string longLine = "Long|" + std::string(300, 'a') + "@x.org";
    // Mixed CRLF and LF ends, an empty line, a 300-character entry and a last line without an end
    // give six lines. The empty line is kept as an empty string.
    Write(path, "B|b@x\r\nA|a@x\nbare line\r\n\r\n" + longLine + "\r\nlast|l@x");
    const auto lines = ReadRecipientFile(path);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "B|b@x");
    EXPECT_EQ(lines[1], "A|a@x");
    EXPECT_EQ(lines[2], "bare line");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], longLine);
    EXPECT_EQ(SplitRecipientLine(lines[4]).address, std::string(300, 'a') + "@x.org");
    EXPECT_EQ(lines[5], "last|l@x");
}

TEST(RecipientFile, CarriageReturnAtTheLimitIsNotKept) {
    TempDir dir;
    const std::string path = dir.file("list.txt");
    // Here 255 characters are followed by CRLF. The CR is taken as part of the line end, not kept
    // as a 256th character, and no extra line appears.
    Write(path, std::string(255, 'y') + "\r\nnext\r\n");
    const auto lines = ReadRecipientFile(path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(255, 'y'));
    EXPECT_EQ(lines[1], "next");
}

TEST(RecipientFile, WhatCannotBeReadGivesNoLines) {
    TempDir dir;
    EXPECT_TRUE(ReadRecipientFile(dir.file("missing.txt")).empty());
    // An empty path gives no lines, just as a missing file does.
    EXPECT_TRUE(ReadRecipientFile("").empty());
    const std::string locked = dir.file("locked.txt");
    Write(locked, "A|a@x\r\n");
    ::chmod(locked.c_str(), 0);
    // Root can open a file with mode 0, so the unreadable case is only checked for other users.
    if (::geteuid() != 0) {
        EXPECT_TRUE(ReadRecipientFile(locked).empty());
    }
}

TEST(RecipientFile, BinaryBytesStayAsTheyAre) {
    TempDir dir;
    const std::string path = dir.file("bin.txt");
    // Nine bytes with a NUL and high bytes: only the final CRLF is removed, leaving seven.
    Write(path, std::string("a\0b|c\x01\xff\r\n", 9));
    const auto lines = ReadRecipientFile(path);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], std::string("a\0b|c\x01\xff", 7));
}

TEST(RecipientFile, AHugeSingleLineStaysWhole) {
    TempDir dir;
    const std::string path = dir.file("huge.txt");
    // 8 << 20 is 8388608 characters on one line, and it comes back as a single line of that
    // length.
    Write(path, std::string(8 << 20, 'h') + "\nafter|a@x\n");
    const auto lines = ReadRecipientFile(path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 8u << 20);
    EXPECT_EQ(lines[1], "after|a@x");
}

TEST(RecipientFile, WritesCrLfLinesInGivenOrderAndReadsThemBack) {
    TempDir dir;
    const std::string path = dir.file("TESMAIL.TXT");
    const std::vector<std::string> lines{"Zed|z@x", "|only@x", "bare", "a|b|c"};
    ASSERT_TRUE(WriteRecipientFile(path, lines));
    // Every line, the last included, gets CRLF, and reading the file back gives the same vector.
    EXPECT_EQ(testing::ReadText(path), "Zed|z@x\r\n|only@x\r\nbare\r\na|b|c\r\n");
    EXPECT_EQ(ReadRecipientFile(path), lines);
    // An empty list writes an empty file rather than failing.
    ASSERT_TRUE(WriteRecipientFile(path, {}));
    EXPECT_EQ(testing::ReadText(path), "");
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(RecipientFile, AFailedWriteLeavesTheOldListWhole) {
    TempDir dir;
    const std::string path = dir.file("TESMAIL.TXT");
    Write(path, "Old|old@x\r\n");
    {
        // While the 4-byte limit is held inside this block, the two new lines cannot be written in
        // full, so the call returns false.
        testing::FileSizeLimit limit(4);
        ASSERT_TRUE(limit.set());
        EXPECT_FALSE(WriteRecipientFile(path, {"New|new@x", "Other|o@x"}));
    }
    // The old bytes remain, and the list is still the folder's only entry.
    EXPECT_EQ(testing::ReadText(path), "Old|old@x\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    // A folder in the way, or a missing folder, is refused.
    EXPECT_FALSE(WriteRecipientFile(dir.path(), {"a|b"}));
    // A path that is a directory, or one inside a folder that does not exist, gives false.
    EXPECT_FALSE(WriteRecipientFile(dir.file("nowhere/TESMAIL.TXT"), {"a|b"}));
}

TEST(RecipientFile, KeepsTheModeAndFollowsALink) {
    TempDir dir;
    const std::string real = dir.file("real.txt");
    const std::string link = dir.file("link.txt");
    Write(real, "x|y\r\n");
    ::chmod(real.c_str(), 0640);
    std::filesystem::create_symlink(real, link);
    // Writing through the link changes the target's contents. The link stays a link, and the
    // target keeps mode 0640.
    ASSERT_TRUE(WriteRecipientFile(link, {"n|a"}));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(testing::ReadText(real), "n|a\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

}  // namespace
}  // namespace tessaro::mail

namespace tessaro::mail {
namespace {

// A list edited by hand (LF line ends, a line longer than the 255 characters the lists show,
// no end on the last line): written back unchanged it keeps every byte; an added entry takes
// the file's line end, and the long line stays whole.
TEST(RecipientFile, AHandEditedListKeepsItsBytesAndLineEnds) {
    testing::TempDir dir;
    const std::string path = dir.file("TESMAIL.TXT");
    const std::string longLine = "Long|" + std::string(300, 'l') + "@x";
    // LF ends, a 307-character line and no end on the last line.
    const std::string edited = "Ann|ann@x\n" + longLine + "\nBob|bob@x";
    Write(path, edited);
    std::vector<std::string> lines = ReadRecipientFile(path);
    ASSERT_EQ(lines.size(), 3u);
    // Unchanged lines write back to identical bytes, including the missing final end.
    ASSERT_TRUE(WriteRecipientFile(path, lines));
    EXPECT_EQ(testing::ReadText(path), edited);
    lines.insert(lines.begin() + 1, "Cy|cy@x");
    // The inserted entry takes LF like its neighbours, and the last line still has no end.
    ASSERT_TRUE(WriteRecipientFile(path, lines));
    EXPECT_EQ(testing::ReadText(path), "Ann|ann@x\nCy|cy@x\n" + longLine + "\nBob|bob@x");
    lines.erase(lines.begin());
    // Removing the first entry keeps the rest byte for byte.
    ASSERT_TRUE(WriteRecipientFile(path, lines));
    EXPECT_EQ(testing::ReadText(path), "Cy|cy@x\n" + longLine + "\nBob|bob@x");
}

}  // namespace
}  // namespace tessaro::mail
