// Folder and file operations on real folders: levels made one by one, copies that never
// leave a truncated target, moves that never replace, across file systems too.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>

#include "player/commands/file_operations.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/finishes_in_time.h"
#include "tests/support/temp_dir.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Turns a string into the byte vector that ReadBytes and WriteBytes work with.
std::vector<char> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Lists a folder's entry names sorted, so a test can compare a folder's whole contents whatever
// order the system lists them in; a file left behind by a copy or move shows up as an extra name.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(MakeFolders, CreatesEveryMissingLevelAndNamesTheOneThatFails) {
    TempDir dir;
    fs::create_directory(dir.file("a"));
    // Only a exists, so b and c are made one level at a time; nullopt means success.
    EXPECT_EQ(MakeFolders(dir.file("a/b/c")), std::nullopt);
    EXPECT_TRUE(fs::is_directory(dir.file("a/b/c")));
    // A trailing separator on a path that already exists still succeeds.
    EXPECT_EQ(MakeFolders(dir.file("a/b/c/")), std::nullopt);  // exists: nothing

    WriteBytes(dir.file("plain"), Bytes("x"));
    // Where a file stands in place of a folder, the result is that level's path, and the file
    // keeps its content.
    EXPECT_EQ(MakeFolders(dir.file("plain/sub/deeper")), dir.file("plain"));
    EXPECT_EQ(ReadBytes(dir.file("plain")), Bytes("x"));

    const std::string here = fs::current_path();
    // The working directory is process-wide, so it is put back right after the relative call.
    fs::current_path(dir.path());
    EXPECT_EQ(MakeFolders("rel//x"), std::nullopt);  // relative, doubled separator
    fs::current_path(here);
    EXPECT_TRUE(fs::is_directory(dir.file("rel/x")));
}

TEST(DeleteOneFile, RemovesAFileButNeverAFolderOrAPattern) {
    TempDir dir;
    WriteBytes(dir.file("one.txt"), Bytes("1"));
    WriteBytes(dir.file("two.txt"), Bytes("2"));
    fs::create_directory(dir.file("folder"));
    // The pattern is taken as a literal name, and no file of that name exists.
    EXPECT_EQ(DeleteOneFile(dir.file("*.txt")), ENOENT);
    EXPECT_NE(DeleteOneFile(dir.file("folder")), 0);
    EXPECT_EQ(DeleteOneFile(dir.file("one.txt")), 0);
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"folder", "two.txt"}));
}

TEST(CopyFileReplacing, ReplacesTheTargetKeepingModeAndTimes) {
    TempDir dir;
    // 3 MiB (3145728 bytes) of i * 7 cut to a char, so a shifted or repeated block would not
    // compare equal.
    std::vector<char> data(3 << 20);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = char(i * 7);
    WriteBytes(dir.file("from.bin"), data);
    ::chmod(dir.file("from.bin").c_str(), 0640);
    // Set thirty hours back, so a copy stamped with the current time would differ.
    const auto when = fs::last_write_time(dir.file("from.bin")) - std::chrono::hours(30);
    fs::last_write_time(dir.file("from.bin"), when);
    WriteBytes(dir.file("to.bin"), Bytes("old target"));

    EXPECT_EQ(CopyFileReplacing(dir.file("from.bin"), dir.file("to.bin")).error, 0);
    EXPECT_EQ(ReadBytes(dir.file("to.bin")), data);
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("to.bin").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(fs::last_write_time(dir.file("to.bin")), when);
    // Only the two files remain, so no temporary file was left next to the target.
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"from.bin", "to.bin"}));
}

TEST(CopyFileReplacing, OntoItselfMissingSourceAndNoTargetLeaveEverythingAsItWas) {
    TempDir dir;
    WriteBytes(dir.file("same"), Bytes("content"));
    // Copying a file onto itself, by the same path or through ./, succeeds and leaves its content
    // untouched.
    EXPECT_EQ(CopyFileReplacing(dir.file("same"), dir.file("same")).error, 0);
    EXPECT_EQ(CopyFileReplacing(dir.file("same"), dir.file("./same")).error, 0);
    EXPECT_EQ(ReadBytes(dir.file("same")), Bytes("content"));
    EXPECT_EQ(CopyFileReplacing(dir.file("missing"), dir.file("same")).error, ENOENT);
    EXPECT_EQ(CopyFileReplacing(dir.file("missing"), dir.file("same")).notWritten, "")
        << "a missing source is not told";
    // An empty target, a target in a missing folder, a folder as target and a folder as source
    // each fail, and none of them creates a file.
    EXPECT_NE(CopyFileReplacing(dir.file("same"), "").error, 0);
    EXPECT_NE(CopyFileReplacing(dir.file("same"), dir.file("nofolder/x")).error, 0);
    fs::create_directory(dir.file("folder"));
    EXPECT_NE(CopyFileReplacing(dir.file("same"), dir.file("folder")).error, 0);
    EXPECT_NE(CopyFileReplacing(dir.file("folder"), dir.file("copy")).error, 0);
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"folder", "same"}));
    EXPECT_TRUE(fs::is_empty(dir.file("folder")));
    EXPECT_EQ(ReadBytes(dir.file("same")), Bytes("content"));
}

TEST(CopyFileReplacing, ADiskFullMidCopyKeepsTheOldTargetAndLeavesNoTemporary) {
    TempDir dir;
    WriteBytes(dir.file("big"), std::vector<char>(1 << 20, 'b'));
    WriteBytes(dir.file("target"), Bytes("precious"));
    FileResult result;
    {
        // Caps file size at 64 KiB (65536 bytes) while the 1 MiB copy runs; the cap is lifted when
        // limit leaves the block, before the checks read.
        testing::FileSizeLimit limit(64 << 10);
        ASSERT_TRUE(limit.set());
        result = CopyFileReplacing(dir.file("big"), dir.file("target"));
    }
    // The failed write comes back as EFBIG with its text in notWritten, and the old target is
    // untouched.
    EXPECT_EQ(result.error, EFBIG);
    EXPECT_EQ(result.notWritten, "File too large") << "the user is told";
    EXPECT_EQ(ReadBytes(dir.file("target")), Bytes("precious"));
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"big", "target"}));
}

TEST(MoveFileNoReplace, RenamesButNeverDestroysAnExistingFile) {
    TempDir dir;
    WriteBytes(dir.file("a"), Bytes("A"));
    WriteBytes(dir.file("b"), Bytes("B"));
    // The target exists, so the move gives EEXIST and both files keep their contents.
    EXPECT_EQ(MoveFileNoReplace(dir.file("a"), dir.file("b")).error, EEXIST);
    EXPECT_EQ(ReadBytes(dir.file("a")), Bytes("A"));
    EXPECT_EQ(ReadBytes(dir.file("b")), Bytes("B"));
    fs::create_directory(dir.file("sub"));
    EXPECT_EQ(MoveFileNoReplace(dir.file("a"), dir.file("sub/c")).error, 0);
    EXPECT_EQ(ReadBytes(dir.file("sub/c")), Bytes("A"));
    EXPECT_FALSE(fs::exists(dir.file("a")));
    EXPECT_EQ(MoveFileNoReplace(dir.file("sub"), dir.file("moved")).error, 0);  // folders too
    EXPECT_TRUE(fs::exists(dir.file("moved/c")));
    // A missing source gives ENOENT.
    EXPECT_EQ(MoveFileNoReplace(dir.file("gone"), dir.file("x")).error, ENOENT);
}

// /dev/shm is a file system of its own on every Linux machine this runs on.
class CrossDevice : public ::testing::Test {
protected:
    // Makes a folder in /dev/shm and skips the test unless it is on a different device from the
    // test folder, so that every move here crosses file systems.
    void SetUp() override {
        char tmpl[] = "/dev/shm/tessaro-move-XXXXXX";
        if (!::mkdtemp(tmpl)) GTEST_SKIP() << "no /dev/shm";
        other_ = tmpl;
        struct stat a {
        }, b{};
        ::stat(other_.c_str(), &a);
        ::stat(dir_.path().c_str(), &b);
        if (a.st_dev == b.st_dev) GTEST_SKIP() << "/dev/shm is on the same file system";
    }
    // other_ stays empty when mkdtemp failed, and then there is nothing to remove.
    void TearDown() override {
        if (!other_.empty()) fs::remove_all(other_);
    }
    TempDir dir_;
    std::string other_;
};

TEST_F(CrossDevice, MoveCopiesWholeThenRemovesTheSource) {
    // 2 MiB of the same byte.
    std::vector<char> data(2 << 20, 'm');
    WriteBytes(dir_.file("src"), data);
    ::chmod(dir_.file("src").c_str(), 0600);
    EXPECT_EQ(MoveFileNoReplace(dir_.file("src"), other_ + "/dst").error, 0);
    EXPECT_FALSE(fs::exists(dir_.file("src")));
    EXPECT_EQ(ReadBytes(other_ + "/dst"), data);
    // The source's mode of 0600 is carried over to the copy.
    EXPECT_EQ(fs::status(other_ + "/dst").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // Only dst is in the other folder, so no temporary file remains.
    EXPECT_EQ(Names(other_), std::vector<std::string>{"dst"});
}

TEST_F(CrossDevice, MoveOntoAnExistingFileOrOutOfRoomKeepsBoth) {
    WriteBytes(dir_.file("src"), std::vector<char>(1 << 20, 's'));
    WriteBytes(other_ + "/dst", Bytes("keep me"));
    // Across devices too, an existing target refuses the move, and both files stay whole.
    EXPECT_EQ(MoveFileNoReplace(dir_.file("src"), other_ + "/dst").error, EEXIST);
    EXPECT_EQ(ReadBytes(other_ + "/dst"), Bytes("keep me"));
    EXPECT_EQ(ReadBytes(dir_.file("src")).size(), 1u << 20);

    int result = 0;
    {
        // With a 64 KiB cap the 1 MiB copy fails with EFBIG, the source stays whole, and no
        // partial new file is left.
        testing::FileSizeLimit limit(64 << 10);
        ASSERT_TRUE(limit.set());
        result = MoveFileNoReplace(dir_.file("src"), other_ + "/new").error;
    }
    EXPECT_EQ(result, EFBIG);
    EXPECT_EQ(ReadBytes(dir_.file("src")).size(), 1u << 20);
    EXPECT_EQ(Names(other_), std::vector<std::string>{"dst"});
}

}  // namespace
}  // namespace tessaro
