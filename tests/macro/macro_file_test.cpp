/*
 * The tests exercise a file of fixed-size macro records, kMacroRecordSize bytes each, addressed by
 * one-based index. They cover appending (at -1 or one past the end), reading, rewriting, deleting
 * and flipping the Enabled byte. Writes for a record read earlier must find where that record
 * stands now, or refuse. A MacroRecordReader kept across reads must notice any replacement of the
 * file. Bad indices, a partial record trailing the file, read limits, and missing or unreadable
 * files are covered too, along with CompanionFileName. Every test starts from an empty TESRO.QTM
 * made in SetUp.
 */
#include "macro/macro_file.h"
#include "macro/macro_record_reader.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "tests/support/finishes_in_time.h"
#include "tests/support/macro_fixtures.h"
#include "tests/support/temp_dir.h"

namespace tessaro {
namespace {

// The macro file is named to its calls only as an FsPath.
template <typename P>
concept NamesAMacroFile = requires(const P& p, TMacroRecord& rec) {
    // The concept holds if any one of the four calls compiles with P as the path argument.
    requires requires { ReadMacroRecordAt(p, 1, rec); } || requires {
        WriteMacroRecordAt(p, 1, rec);
    } || requires {
        CreateEmptyMacroFile(p);
    } || requires {
        CountMacroRecords(p);
    };
};
// FsPath must satisfy the concept and std::string must not, so a raw string can never be passed as
// a macro file path.
static_assert(NamesAMacroFile<win::FsPath> && !NamesAMacroFile<std::string>);

using testing::TestMacro;

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Bytes gives the record's raw memory, which is what the tests expect the file to hold for it.
std::vector<char> Bytes(const TMacroRecord& rec) {
    std::vector<char> out(kMacroRecordSize);
    std::memcpy(out.data(), &rec, kMacroRecordSize);
    return out;
}

// Nicknames reads up to 1000 records and lists their names in file order. A failed read is
// reported through EXPECT_TRUE.
std::vector<std::string> Nicknames(const std::string& path) {
    std::vector<TMacroRecord> recs;
    EXPECT_TRUE(ReadMacroRecords(win::FsPath::FromOs(path), 1000, recs).ok());
    std::vector<std::string> names;
    for (const auto& r : recs) names.push_back(r.Nickname.str());
    return names;
}

class MacroFileTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string path = dir.file("TESRO.QTM");
    // Creation must succeed here, because CreateEmptyMacroFile refuses a file that already exists.
    void SetUp() override { ASSERT_TRUE(CreateEmptyMacroFile(win::FsPath::FromOs(path)).ok()); }
};

TEST_F(MacroFileTest, AppendedRecordsAreTheFileByteForByte) {
    TMacroRecord a = TestMacro("A", 1), b = TestMacro("B", 2);
    b.Reserved5151[3] = 0x55;  // never reaches the file
    ASSERT_TRUE(WriteMacroRecordAt(win::FsPath::FromOs(path), -1, a).ok());
    ASSERT_TRUE(WriteMacroRecordAt(win::FsPath::FromOs(path), 2, b).ok());  // one past the end appends too

    // The expected bytes have the reserved byte back at zero, so the write must not carry that
    // field into the file.
    b.Reserved5151[3] = 0;
    std::vector<char> want = Bytes(a);
    const auto bb = Bytes(b);
    want.insert(want.end(), bb.begin(), bb.end());
    EXPECT_EQ(ReadBytes(path), want);
    // The file holds exactly two records, in the order written.
    EXPECT_EQ(CountMacroRecords(win::FsPath::FromOs(path)), 2);
}

TEST_F(MacroFileTest, ReadRewriteDeleteRoundTrip) {
    for (const char* n : {"one", "two", "three"})
        ASSERT_TRUE(WriteMacroRecordAt(win::FsPath::FromOs(path), -1, TestMacro(n, 5)).ok());

    TMacroRecord got;
    ASSERT_TRUE(ReadMacroRecordAt(win::FsPath::FromOs(path), 2, got).ok());
    EXPECT_EQ(got.Nickname, "two");
    EXPECT_EQ(GetMacroText(got), "two text");

    // Writing at an existing index replaces that record in place and keeps the others' order.
    ASSERT_TRUE(WriteMacroRecordAt(win::FsPath::FromOs(path), 2, TestMacro("TWO", 6)).ok());
    EXPECT_EQ(Nicknames(path), (std::vector<std::string>{"one", "TWO", "three"}));

    // Deleting record 1 shifts the later records down by one index.
    ASSERT_TRUE(DeleteMacroRecordAt(win::FsPath::FromOs(path), 1).ok());
    EXPECT_EQ(Nicknames(path), (std::vector<std::string>{"TWO", "three"}));
    ASSERT_TRUE(DeleteMacroRecordAt(win::FsPath::FromOs(path), 2).ok());  // the last one only truncates
    EXPECT_EQ(Nicknames(path), (std::vector<std::string>{"TWO"}));
    // Only the "TWO" record is left, so the file is exactly one record long.
    EXPECT_EQ(ReadBytes(path).size(), kMacroRecordSize);
}

// A write for a macro read earlier goes where that macro stands now, whatever was removed
// or added before it meanwhile; when it is gone, nothing is overwritten.
TEST_F(MacroFileTest, WritesForAMacroReadEarlierFollowItOrRefuseWhenItIsGone) {
    for (const char* n : {"one", "two", "three", "four"})
        ASSERT_TRUE(WriteMacroRecordAt(win::FsPath::FromOs(path), -1, TestMacro(n, 5)).ok());
    TMacroRecord three, four;
    ASSERT_TRUE(ReadMacroRecordAt(win::FsPath::FromOs(path), 3, three).ok());
    ASSERT_TRUE(ReadMacroRecordAt(win::FsPath::FromOs(path), 4, four).ok());
    // Once record 1 is deleted, the record read as "three" at index 3 now stands at index 2.
    ASSERT_TRUE(
        DeleteMacroRecordAt(win::FsPath::FromOs(path), 1).ok());  // another program's removal: three is 2 now

    int at = 0;
    // The record is found by its content from the earlier read, not by the stale index 3. `at`
    // reports where it was written: 2.
    ASSERT_TRUE(
        RewriteMacroRecord(win::FsPath::FromOs(path), 3, three, TestMacro("THREE", 6), false, &at).ok());
    EXPECT_EQ(at, 2);
    EXPECT_EQ(Nicknames(path), (std::vector<std::string>{"two", "THREE", "four"}));
    // Flipping Enabled does not make it another macro.
    ASSERT_TRUE(SetSeenMacroEnabled(win::FsPath::FromOs(path), 4, four, false, &at).ok());
    EXPECT_EQ(at, 3);
    ASSERT_TRUE(
        RewriteMacroRecord(win::FsPath::FromOs(path), 4, four, TestMacro("FOUR", 6), false, &at).ok());
    EXPECT_EQ(at, 3);

    // Gone: refused, or added as a new macro; never written over another.
    EXPECT_EQ(RewriteMacroRecord(win::FsPath::FromOs(path), 3, three, TestMacro("lost", 6), false, &at).code,
              MacroFileStatus::Gone);
    EXPECT_EQ(at, 0);
    EXPECT_EQ(DeleteSeenMacroRecord(win::FsPath::FromOs(path), 2, three, &at).code, MacroFileStatus::Gone);
    EXPECT_EQ(SetSeenMacroEnabled(win::FsPath::FromOs(path), 2, three, true, &at).code,
              MacroFileStatus::Gone);
    EXPECT_EQ(Nicknames(path), (std::vector<std::string>{"two", "THREE", "FOUR"}));
    // With the fifth argument true, a gone macro is still reported Gone but is appended as a new
    // record. Here it lands at index 4.
    EXPECT_EQ(RewriteMacroRecord(win::FsPath::FromOs(path), 3, three, TestMacro("kept", 6), true, &at).code,
              MacroFileStatus::Gone);
    EXPECT_EQ(at, 4);
    EXPECT_EQ(Nicknames(path), (std::vector<std::string>{"two", "THREE", "FOUR", "kept"}));

    // Two records that are both the macro: which one was meant cannot be told.
    TMacroRecord two;
    ASSERT_TRUE(ReadMacroRecordAt(win::FsPath::FromOs(path), 1, two).ok());
    ASSERT_TRUE(WriteMacroRecordAt(win::FsPath::FromOs(path), -1, two).ok());
    ASSERT_TRUE(DeleteMacroRecordAt(win::FsPath::FromOs(path), 2).ok());
    // Now the file is two, FOUR, kept, two. Index 3 holds "kept", and "two" matches both records 1
    // and 4, so which was meant is ambiguous and the call refuses.
    EXPECT_EQ(DeleteSeenMacroRecord(win::FsPath::FromOs(path), 3, two, &at).code, MacroFileStatus::Gone);
    ASSERT_TRUE(
        DeleteSeenMacroRecord(win::FsPath::FromOs(path), 1, two, &at).ok());  // still where it was read
    EXPECT_EQ(at, 1);
    EXPECT_EQ(Nicknames(path), (std::vector<std::string>{"FOUR", "kept", "two"}));
}

TEST_F(MacroFileTest, EnabledFlagChangesOnlyItsByte) {
    ASSERT_TRUE(WriteMacroRecordAt(win::FsPath::FromOs(path), -1, TestMacro("x", 1)).ok());
    ASSERT_TRUE(WriteMacroRecordAt(win::FsPath::FromOs(path), -1, TestMacro("y", 2)).ok());
    auto before = ReadBytes(path);
    ASSERT_TRUE(SetMacroEnabledAt(win::FsPath::FromOs(path), 2, false).ok());
    auto after = ReadBytes(path);
    // Offset 97 of the second record is the only byte that changes, and it becomes 0 when the
    // macro is disabled.
    before[kMacroRecordSize + 97] = 0;
    EXPECT_EQ(after, before);
}

TEST_F(MacroFileTest, KeptReaderSeesEveryReplacementOfTheName) {
    for (const char* n : {"one", "two"})
        ASSERT_TRUE(WriteMacroRecordAt(win::FsPath::FromOs(path), -1, TestMacro(n, 5)).ok());
    // The reader is reused across reads of the same path. Each test below changes the file in a
    // way the reader must notice.
    MacroRecordReader reader;
    TMacroRecord got;
    ASSERT_TRUE(reader.Read(win::FsPath::FromOs(path), 2, got).ok());
    EXPECT_EQ(got.Nickname.str(), "two");

    ASSERT_TRUE(WriteMacroRecordAt(win::FsPath::FromOs(path), 2, TestMacro("TWO", 5)).ok());
    ASSERT_TRUE(reader.Read(win::FsPath::FromOs(path), 2, got).ok());
    EXPECT_EQ(got.Nickname.str(), "TWO");

    // Written in place through a name in another folder, its times put back.
    struct stat written {};
    ASSERT_EQ(::stat(path.c_str(), &written), 0);
    const std::string link = dir.file("elsewhere");
    ASSERT_EQ(::mkdir(link.c_str(), 0700), 0);
    // A hard link in another folder gives a second name for the same file. The write through it
    // replaces record 2 in place.
    ASSERT_EQ(::link(path.c_str(), (link + "/SAME.QTM").c_str()), 0);
    const int fd = ::open((link + "/SAME.QTM").c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    const auto in_place = Bytes(TestMacro("Two", 5));
    EXPECT_EQ(::pwrite(fd, in_place.data(), in_place.size(), kMacroRecordSize), ssize_t(in_place.size()));
    // Restoring the earlier access and modification times leaves the file's size and time as they
    // were, yet the reader must still return "Two".
    const timespec kept[2] = {written.st_atim, written.st_mtim};
    EXPECT_EQ(::futimens(fd, kept), 0);
    ::close(fd);
    ASSERT_TRUE(reader.Read(win::FsPath::FromOs(path), 2, got).ok());
    EXPECT_EQ(got.Nickname.str(), "Two");

    // Another program's file of the same size and modification time put in its place.
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    const std::string other = dir.file("OTHER.QTM");
    auto bytes = Bytes(TestMacro("uno", 5));
    const auto second = Bytes(TestMacro("dos", 5));
    bytes.insert(bytes.end(), second.begin(), second.end());
    WriteBytes(other, bytes);
    const timespec times[2] = {before.st_atim, before.st_mtim};
    // The new file has the same size as the old one (two records) and is given the same times. The
    // reader must still see the replaced contents after the rename.
    ASSERT_EQ(::utimensat(AT_FDCWD, other.c_str(), times, 0), 0);
    ASSERT_EQ(std::rename(other.c_str(), path.c_str()), 0);
    ASSERT_TRUE(reader.Read(win::FsPath::FromOs(path), 1, got).ok());
    EXPECT_EQ(got.Nickname.str(), "uno");

    ASSERT_TRUE(DeleteMacroRecordAt(win::FsPath::FromOs(path), 2).ok());
    // Index 2 is past the end after the delete. The read fails with BadIndex and does not touch
    // got.
    EXPECT_EQ(reader.Read(win::FsPath::FromOs(path), 2, got).code, MacroFileStatus::BadIndex);
    EXPECT_EQ(got.Nickname.str(), "uno");  // kept as it was
    ASSERT_EQ(std::remove(path.c_str()), 0);
    // Once the file is removed, the reader reports NotFound.
    EXPECT_EQ(reader.Read(win::FsPath::FromOs(path), 1, got).code, MacroFileStatus::NotFound);
}

TEST_F(MacroFileTest, BadIndicesAreRefusedAndChangeNothing) {
    ASSERT_TRUE(WriteMacroRecordAt(win::FsPath::FromOs(path), -1, TestMacro("x", 1)).ok());
    const auto before = ReadBytes(path);
    TMacroRecord untouched = TestMacro("keep", 9);
    // With one record, index 2 cannot be read, and index 0 is never valid.
    EXPECT_EQ(ReadMacroRecordAt(win::FsPath::FromOs(path), 2, untouched).code, MacroFileStatus::BadIndex);
    EXPECT_EQ(untouched.Nickname, "keep");
    EXPECT_EQ(ReadMacroRecordAt(win::FsPath::FromOs(path), 0, untouched).code, MacroFileStatus::BadIndex);
    // Index 3 is two past the end with one record, so it is refused, and no call in this test
    // changes the file.
    EXPECT_EQ(WriteMacroRecordAt(win::FsPath::FromOs(path), 3, untouched).code,
              MacroFileStatus::BadIndex);  // would leave a hole
    EXPECT_EQ(DeleteMacroRecordAt(win::FsPath::FromOs(path), 2).code, MacroFileStatus::BadIndex);
    EXPECT_EQ(SetMacroEnabledAt(win::FsPath::FromOs(path), 0, false).code, MacroFileStatus::BadIndex);
    EXPECT_EQ(ReadBytes(path), before);
}

TEST_F(MacroFileTest, TrailingPartialRecordIsKeptBehindTheRecords) {
    ASSERT_TRUE(WriteMacroRecordAt(win::FsPath::FromOs(path), -1, TestMacro("x", 1)).ok());
    auto bytes = ReadBytes(path);
    const std::vector<char> tail = {'t', 'a', 'i', 'l'};
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    // Four stray bytes after the last whole record are not counted as a record.
    WriteBytes(path, bytes);
    EXPECT_EQ(CountMacroRecords(win::FsPath::FromOs(path)), 1);

    ASSERT_TRUE(WriteMacroRecordAt(win::FsPath::FromOs(path), -1, TestMacro("y", 2)).ok());
    EXPECT_EQ(Nicknames(path), (std::vector<std::string>{"x", "y"}));
    auto now = ReadBytes(path);
    ASSERT_EQ(now.size(), 2 * kMacroRecordSize + tail.size());
    // The appended record goes before the tail, and the tail stays at the end of the file.
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), now.end() - 4));

    ASSERT_TRUE(DeleteMacroRecordAt(win::FsPath::FromOs(path), 1).ok());
    now = ReadBytes(path);
    // The delete also keeps the tail last: one record plus the four bytes remain.
    ASSERT_EQ(now.size(), kMacroRecordSize + tail.size());
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), now.end() - 4));
    EXPECT_EQ(Nicknames(path), (std::vector<std::string>{"y"}));
}

TEST_F(MacroFileTest, ReadingStopsAtTheLimitAndReportsTheTotal) {
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(WriteMacroRecordAt(win::FsPath::FromOs(path), -1, TestMacro(std::to_string(i), 1)).ok());
    std::vector<TMacroRecord> recs;
    MacroFileExtent extent;
    // The limit caps how many records are returned, while extent still counts every record in the
    // file and any trailing partial bytes.
    ASSERT_TRUE(ReadMacroRecords(win::FsPath::FromOs(path), 3, recs, &extent).ok());
    EXPECT_EQ(recs.size(), 3u);
    EXPECT_EQ(extent.records, 5u);
    EXPECT_EQ(extent.trailingBytes, 0u);
    EXPECT_EQ(recs[2].Nickname, "2");
}

TEST_F(MacroFileTest, MissingAndUnreadableFilesAreReportedNotCreated) {
    const std::string missing = dir.file("none.QTM");
    TMacroRecord rec;
    // Reading or writing a missing file reports NotFound, CountMacroRecords gives -1, and no file
    // is created.
    EXPECT_EQ(ReadMacroRecordAt(win::FsPath::FromOs(missing), 1, rec).code, MacroFileStatus::NotFound);
    EXPECT_EQ(WriteMacroRecordAt(win::FsPath::FromOs(missing), -1, rec).code, MacroFileStatus::NotFound);
    EXPECT_EQ(CountMacroRecords(win::FsPath::FromOs(missing)), -1);
    EXPECT_FALSE(std::filesystem::exists(missing));

    // Creating never truncates a file that is already there.
    ASSERT_TRUE(WriteMacroRecordAt(win::FsPath::FromOs(path), -1, TestMacro("x", 1)).ok());
    // Creating over an existing file fails, and the record already in it is kept.
    EXPECT_FALSE(CreateEmptyMacroFile(win::FsPath::FromOs(path)).ok());
    EXPECT_EQ(CountMacroRecords(win::FsPath::FromOs(path)), 1);

    // With all permissions removed, a read fails with OpenFailed, and the description names the
    // file's path.
    if (::geteuid() != 0) {  // root reads anything
        ::chmod(path.c_str(), 0);
        std::vector<TMacroRecord> recs;
        const auto st = ReadMacroRecords(win::FsPath::FromOs(path), 500, recs);
        EXPECT_EQ(st.code, MacroFileStatus::OpenFailed);
        EXPECT_NE(st.Describe(win::FsPath::FromOs(path)).find(path), std::string::npos);
        ::chmod(path.c_str(), 0644);
    }
}

// A .QTM extension is replaced by the given one, whatever its case. For any other name the
// extension is appended, so the companion starts with the whole original name and never equals it.
TEST(CompanionFileNameTest, ReplacesQtmInAnyCaseElseAppends) {
    EXPECT_EQ(CompanionFileName("/h/MACROS.QTM", "MAS"), "/h/MACROS.MAS");
    EXPECT_EQ(CompanionFileName("/h/macros.qtm", "QTS"), "/h/macros.QTS");
    EXPECT_EQ(CompanionFileName("/h/macros.Qtm", "QTC"), "/h/macros.QTC");
    // Names not ending in .QTM: the companion is never the macro file itself.
    for (const std::string name : {"/h/macros.QTS", "/h/macros", "/h/m.txt", "/h/QTM"}) {
        const std::string comp = CompanionFileName(name, "QTS");
        EXPECT_NE(comp, name);
        EXPECT_EQ(comp.rfind(name, 0), 0u) << comp;  // appended, the name kept whole
    }
}

}  // namespace
}  // namespace tessaro
