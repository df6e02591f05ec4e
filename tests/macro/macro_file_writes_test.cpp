// Every write to a macro file leaves it as it was before or as it is after, for readers
// and writers in other processes too, and a write the disk cannot take says so.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "macro/macro_file.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/macro_fixtures.h"
#include "tests/support/temp_dir.h"

namespace tessaro {
namespace {

using testing::ReadBytes;
using testing::TempDir;

// Collects the names of every directory entry except keep, with dir.file("") standing for the
// directory itself. A test can then require that a write leaves no other file behind the macro
// file.
std::vector<std::string> Beside(const TempDir& dir, const std::string& keep) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir.file("")))
        if (e.path().filename() != keep) out.push_back(e.path().filename().string());
    return out;
}

class MacroFileWritesTest : public ::testing::Test {
protected:
    // Builds a file of 20 records before each test. Index -1 appends, which is why later checks
    // count 20 records.
    void SetUp() override {
        ASSERT_TRUE(CreateEmptyMacroFile(win::FsPath::FromOs(path)).ok());
        for (int n = 1; n <= 20; ++n)
            ASSERT_TRUE(WriteMacroRecordAt(win::FsPath::FromOs(path), -1,
                                           testing::TestMacro("M" + std::to_string(n), 30000))
                            .ok());
    }
    // dir is declared before path on purpose: members are initialised in declaration order, and
    // path's initialiser calls dir.file.
    TempDir dir;
    std::string path = dir.file("TESRO.QTM");
};

TEST_F(MacroFileWritesTest, AFullDiskFailsEveryWriteWithItsCauseAndLeavesTheFileByteForByte) {
    const std::vector<char> before = ReadBytes(path);
    TMacroRecord changed = testing::TestMacro("changed", 5);
    std::vector<TMacroRecord> out;
    int appended = -1;
    std::vector<MacroFileStatus> results;
    {
        // Room for less than the file: no new whole file fits beside the old one.
        testing::FileSizeLimit full(before.size() / 2);
        // If the limit could not be set, the writes below would succeed and the failure checks
        // would mean nothing, so the test stops here.
        ASSERT_TRUE(full.set());
        // Five kinds of write are tried under the limit: an append, an overwrite of record 3, a
        // delete, an enable change and a batch append. They are only collected here and checked
        // after the block, once full has gone out of scope.
        results.push_back(WriteMacroRecordAt(win::FsPath::FromOs(path), -1, changed));
        results.push_back(WriteMacroRecordAt(win::FsPath::FromOs(path), 3, changed));
        results.push_back(DeleteMacroRecordAt(win::FsPath::FromOs(path), 1));
        results.push_back(SetMacroEnabledAt(win::FsPath::FromOs(path), 2, false));
        // The callback would add three records, with 500 as the limit. On failure, appended must
        // stay 0 while out still receives the 20 records already in the file.
        results.push_back(AppendMissingRecords(
            win::FsPath::FromOs(path), 500,
            [&](const std::vector<TMacroRecord>&) { return std::vector<TMacroRecord>(3, changed); }, out,
            appended));
    }
    for (const MacroFileStatus& st : results) {
        EXPECT_EQ(st.code, MacroFileStatus::IoError);
        // EFBIG is the errno for a write past the allowed file size, so the message must carry
        // that cause and not a generic failure.
        EXPECT_NE(st.Describe(win::FsPath::FromOs(path)).find(std::strerror(EFBIG)), std::string::npos)
            << st.Describe(win::FsPath::FromOs(path));
    }
    EXPECT_EQ(appended, 0);
    EXPECT_EQ(out.size(), 20u);
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(Beside(dir, "TESRO.QTM"), std::vector<std::string>{});
}

TEST_F(MacroFileWritesTest, WritersInManyProcessesAtOnceLoseNoRecord) {
    // Each write puts a new file in place of the old: a writer that waited for the lock of
    // a file replaced meanwhile must work on the new one.
    constexpr int kProcesses = 6, kEach = 15;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            bool ok = true;
            for (int i = 0; i < kEach; ++i) {
                const std::string name = "P" + std::to_string(p) + "-" + std::to_string(i);
                // The call stands left of && ok so that it runs even after an earlier failure; one
                // error does not skip the remaining writes.
                ok =
                    WriteMacroRecordAt(win::FsPath::FromOs(path), -1, testing::TestMacro(name, 30000)).ok() &&
                    ok;
                // The index 1 + i % 20 stays within 1..20, the records SetUp made. For example, i
                // = 14 rewrites record 15 as enabled, because 14 is even.
                ok = SetMacroEnabledAt(win::FsPath::FromOs(path), 1 + (i % 20), (i % 2) == 0).ok() && ok;
            }
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Only a child that exited normally with status 0 had every write of its own succeed.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::vector<TMacroRecord> records;
    // 1000 is a limit well above the 110 records expected.
    ASSERT_TRUE(ReadMacroRecords(win::FsPath::FromOs(path), 1000, records).ok());
    ASSERT_EQ(records.size(), 20u + kProcesses * kEach);
    for (int p = 0; p < kProcesses; ++p)
        for (int i = 0; i < kEach; ++i) {
            const std::string name = "P" + std::to_string(p) + "-" + std::to_string(i);
            // Exactly one copy of each name: a count of 0 means a lost append, and a count of 2
            // means one was applied twice.
            EXPECT_EQ(std::count_if(records.begin(), records.end(),
                                    [&](const TMacroRecord& r) { return r.Nickname.str() == name; }),
                      1)
                << name;
        }
    EXPECT_EQ(Beside(dir, "TESRO.QTM"), std::vector<std::string>{});
}

TEST_F(MacroFileWritesTest, AFileReachedThroughALinkStaysLinkedAndKeepsItsMode) {
    const std::string link = dir.file("LINKED.QTM");
    // All writes go through LINKED.QTM, which points at the real file TESRO.QTM.
    std::filesystem::create_symlink(path, link);
    // The mode is set to something other than the usual default before the write, so keeping it is
    // a real check.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(DeleteMacroRecordAt(win::FsPath::FromOs(link), 1).ok());
    // The link must still be a link after the write; it must not have been replaced by a regular
    // file.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    // The delete reached the target through the link: 20 records became 19.
    EXPECT_EQ(CountMacroRecords(win::FsPath::FromOs(path)), 19);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask 07777 compares the permission bits together with the setuid, setgid and sticky
    // bits, and leaves out the file-type bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

}  // namespace
}  // namespace tessaro
