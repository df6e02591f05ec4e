/*
 * Tests PlayerMacroFile against real files in a temporary directory. It covers loading a macro
 * file into the config and glob mirrors, appending the system macros a file lacks, and picking
 * free hot-key codes. It also covers saving, reading, enabling and deleting single records. The
 * fixture wires one PlayerMacroFile to a heap-held config and glob, a RecordingLink that keeps
 * every push and notice, a message-box handler that records each box and answers Ok, and a clock
 * fixed at 45000.5. Each test writes raw records and calls the file, then checks the bytes on
 * disk, the mirrors, the link's calls and the boxes shown.
 */
#include "player/engine/player_macro_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>

#include "foundation/sync_record.h"
#include "platform/message_box.h"
#include "macro/macro_file.h"
#include "protocol/window_messages.h"
#include "tests/support/macro_fixtures.h"
#include "recording_link.h"
#include "tests/support/temp_dir.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/unpacked.h"

namespace tessaro {
namespace {

using testing::SystemMacroRecord;

using testing::ReadBytes;
using testing::RecordingLink;
using testing::TempDir;
using testing::WriteBytes;

using testing::TestMacro;

class PlayerMacroFileTest : public ::testing::Test {
protected:
    TempDir dir;
    // SetUp names this path as RecentFiles[0], the current file that saving, reloading and the
    // single-record calls work on; LoadMacroFile takes its own path argument instead.
    std::string path = dir.file("TESRO.QTM");
    std::unique_ptr<TConfigRecord> config = std::make_unique<TConfigRecord>();
    std::unique_ptr<TGlobData> glob = std::make_unique<TGlobData>();
    RecordingLink link;
    std::vector<win::MessageBoxCall> boxes;
    // Records every box and answers Ok so no test waits on a dialog; tests count the entries to
    // check that a fault is reported exactly once.
    win::ScopedMessageBoxHandler boxHandler{[this](const win::MessageBoxCall& c) {
        boxes.push_back(c);
        return win::MbResult::Ok;
    }};
    // Members are built in declaration order, so this must stay below dir, config, glob and link,
    // which it refers to; the fixed clock is why LastModified and the sync record's LockTime are
    // expected to equal 45000.5.
    PlayerMacroFile file{{*config, *glob, link, dir.path(), [] { return 45000.5; }}};

    void SetUp() override {
        config->RecentFiles[0] = path;
        // Default abbreviation case rule: a record whose AbbrevCase is 0 is mirrored as 3 on load,
        // while saving keeps the stored 0.
        config->SnipraCaseMode = 3;
    }

    // Lays records end to end, kMacroRecordSize bytes each with nothing between, so a file of n
    // records is n * kMacroRecordSize bytes long.
    void WriteFile(const std::vector<TMacroRecord>& recs) {
        std::vector<char> bytes;
        for (const auto& r : recs) {
            const char* p = reinterpret_cast<const char*>(&r);
            bytes.insert(bytes.end(), p, p + kMacroRecordSize);
        }
        WriteBytes(path, bytes);
    }

    // Reads back at most 1000 records; a failed read adds a test failure and still returns what
    // was read.
    std::vector<TMacroRecord> FileRecords() {
        std::vector<TMacroRecord> recs;
        EXPECT_TRUE(ReadMacroRecords(win::FsPath::FromOs(path), 1000, recs).ok());
        return recs;
    }

    // One record per kSystemMacros entry, in table order, with codes 300, 301 and so on, so a file
    // holding them all needs nothing appended.
    std::vector<TMacroRecord> AllSystemMacros() {
        std::vector<TMacroRecord> recs;
        int code = 300;
        for (const auto& s : kSystemMacros) recs.push_back(SystemMacroRecord(s.id, s.nickname, code++));
        return recs;
    }
};

TEST_F(PlayerMacroFileTest, EmptyFileReceivesTheSystemMacrosInOrder) {
    WriteBytes(path, {});
    ASSERT_TRUE(file.LoadMacroFile(path));

    const auto recs = FileRecords();
    ASSERT_EQ(recs.size(), std::size(kSystemMacros));
    // Unary plus gives EXPECT_EQ a copy of the packed field to bind to; kSystemMacros has five
    // entries.
    EXPECT_EQ(+glob->MacroCount, 5);
    for (std::size_t i = 0; i < recs.size(); ++i) {
        const SystemMacro& sys = kSystemMacros[i];
        EXPECT_EQ(recs[i].Nickname, sys.nickname);
        EXPECT_EQ(recs[i].ScopeText.view(), std::string(1, sys.id));
        EXPECT_EQ(+recs[i].ActivationCode, sys.defaultHotKey);  // all free
        EXPECT_EQ(+recs[i].Scope, scSystem);
        EXPECT_EQ(+recs[i].Enabled, 1);
        EXPECT_EQ(recs[i].IconName, "MAIN");
        EXPECT_EQ(+recs[i].LastModified, 45000.5);
        // Mirror arrays are indexed from 1, so file record i lands in slot i + 1.
        EXPECT_EQ(+glob->ActivationCode[static_cast<int>(i) + 1], sys.defaultHotKey);
        EXPECT_EQ(config->MacroNicknames[static_cast<int>(i) + 1], sys.nickname);
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PlayerMacroFileTest, MissingFileIsCreatedWithTheSystemMacros) {
    ASSERT_FALSE(std::filesystem::exists(path));
    ASSERT_TRUE(file.LoadMacroFile(path));
    EXPECT_EQ(FileRecords().size(), 5u);

    const std::string noDir = dir.file("no/such/dir/X.QTM");
    config->RecentFiles[0] = noDir;
    // The missing directories are not created, so the create fails: one Error box, and MacroCount
    // drops from the 5 of the first load to 0.
    EXPECT_FALSE(file.LoadMacroFile(noDir));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "New file could not be created.");
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(+glob->MacroCount, 0);
}

TEST_F(PlayerMacroFileTest, SystemMacrosGoIntoTheFileBeingLoaded) {
    WriteFile(AllSystemMacros());
    const auto currentBefore = ReadBytes(path);
    const std::string other = dir.file("Other.QTM");
    WriteBytes(other, {});
    ASSERT_TRUE(file.LoadMacroFile(other));  // the settings still name the first file
    EXPECT_EQ(ReadBytes(other).size(), 5 * kMacroRecordSize);
    // The file named by the settings keeps its bytes.
    EXPECT_EQ(ReadBytes(path), currentBefore);
}

TEST_F(PlayerMacroFileTest, SystemMacrosTakeTheNextFreeCodesBelowTheirDefaults) {
    TMacroRecord disabled = TestMacro("user 261", 261);
    disabled.Enabled = 0;  // disabled macros still own their code
    WriteFile({disabled, TestMacro("user 263", 263)});
    ASSERT_TRUE(file.LoadMacroFile(path));
    const auto recs = FileRecords();
    // Two user records plus five system macros; the system macros are appended after the user
    // records, from index 2 onward.
    ASSERT_EQ(recs.size(), 7u);
    // "5" wants 261 (taken) -> 260; "1" 262; "2" wants 263 (taken), 262 (now taken) -> 261
    // (taken) -> 260 (taken) -> 259; "3" 264; "4" 265.
    EXPECT_EQ(+recs[2].ActivationCode, 260);
    EXPECT_EQ(+recs[3].ActivationCode, 262);
    EXPECT_EQ(+recs[4].ActivationCode, 259);
    EXPECT_EQ(+recs[5].ActivationCode, 264);
    EXPECT_EQ(+recs[6].ActivationCode, 265);
}

TEST_F(PlayerMacroFileTest, FreeCodeSearchWrapsBelowZeroAndIgnoresStaleSlots) {
    WriteFile({TestMacro("a", 0), TestMacro("b", 720)});
    auto recs = AllSystemMacros();
    // The rewrite includes the system macros, so loading appends nothing and the codes in use are
    // 0, 720 and 300 to 304.
    WriteFile({TestMacro("a", 0), TestMacro("b", 720), recs[0], recs[1], recs[2], recs[3], recs[4]});
    ASSERT_TRUE(file.LoadMacroFile(path));
    // 0 is held by "a", so the downward search wraps past zero and yields 719; "b" holds 720.
    EXPECT_EQ(file.FindFreeHotKeyCode(0), 719);
    // A free code is returned unchanged.
    EXPECT_EQ(file.FindFreeHotKeyCode(5), 5);

    // Slots past MacroCount keep old values but are not macros.
    glob->ActivationCode[8] = 7;
    // MacroCount is 7, so slot 8 lies past the last macro and its 7 does not count as taken.
    EXPECT_EQ(file.FindFreeHotKeyCode(7), 7);
}

TEST_F(PlayerMacroFileTest, LoadFillsEveryMirrorAndLeavesTheFileAsItWas) {
    // Icon files are looked up in an Icons folder under the directory handed to the file; only
    // star.ico exists there.
    std::filesystem::create_directory(dir.file("Icons"));
    WriteBytes(dir.file("Icons/star.ico"), {'i'});

    TMacroRecord a = TestMacro("Alpha", 12, scWindow);
    a.ScopeText = "A window title longer than twenty";
    a.Abbreviation = "alf";
    a.CategoryId = 77;
    a.AbbrevCase = 0;  // unknown: the default rule stands in
    a.AbbrevErase = 2;
    a.TopmostOnly = 1;
    // A missing icon is repaired in memory according to scope: the window macro gets MAIN and the
    // popup menu gets MENU.
    a.IconName = "gone.ico";
    TMacroRecord b = TestMacro("Menu", 13, scPopupMenu);
    b.IconName = "gone.ico";
    TMacroRecord c = TestMacro("Star", 14);
    c.IconName = "star.ico";
    c.Enabled = 0;
    auto recs = AllSystemMacros();
    recs.insert(recs.begin(), {a, b, c});
    WriteFile(recs);
    const auto before = ReadBytes(path);

    ASSERT_TRUE(file.LoadMacroFile(path));
    EXPECT_EQ(ReadBytes(path), before);  // icon repairs stay in memory
    EXPECT_EQ(+glob->MacroCount, 8);

    EXPECT_EQ(config->MacroNicknames[1], "Alpha");
    EXPECT_EQ(config->MacroAbbreviations[1], "alf");
    EXPECT_EQ(config->MacroCategoryIds[1], 77);
    // AbbrevCase 0 on "Alpha" takes the SnipraCaseMode default of 3; "Menu" keeps the rule
    // TestMacro stored.
    EXPECT_EQ(config->MacroAbbrevCases[1], 3);
    EXPECT_EQ(config->MacroAbbrevCases[2], 2);
    EXPECT_EQ(config->MacroAbbrevErases[1], 2);
    EXPECT_EQ(+glob->Scope[1], scWindow);
    // The ScopeText mirror holds only the first 20 characters.
    EXPECT_EQ(glob->ScopeText[1].view(), "A window title longe");
    EXPECT_EQ(+glob->TopmostOnly[1], 1);
    EXPECT_EQ(+glob->Enabled[3], 0);
    // A disabled macro is still mirrored with its code.
    EXPECT_EQ(+glob->ActivationCode[3], 14);

    EXPECT_EQ(config->MacroIcons[1].Name, "MAIN");
    EXPECT_EQ(config->MacroIcons[2].Name, "MENU");
    EXPECT_EQ(config->MacroIcons[3].Name, "star.ico");
    // A found icon keeps its name and gets a full path under the Icons folder.
    EXPECT_EQ(config->MacroIcons[3].Path, dir.file("Icons/star.ico"));

    // Each slot is pushed and announced, then the count.
    for (int n = 1; n <= 8; ++n) {
        // For each slot n, both an 'U' ggItem call and an 'E' puPullMacro call must appear; their
        // order relative to other slots is not checked.
        EXPECT_NE(std::find(link.calls.begin(), link.calls.end(), RecordingLink::Call{'U', ggItem, n}),
                  link.calls.end());
        EXPECT_NE(std::find(link.calls.begin(), link.calls.end(), RecordingLink::Call{'E', puPullMacro, n}),
                  link.calls.end());
    }
    // The group notice with ggNumKeys comes last, after every slot.
    EXPECT_EQ(link.calls.back(), (RecordingLink::Call{'E', puPullGroup, ggNumKeys}));
}

// The macro is still recognised as a system macro although its nickname changed, so nothing is
// appended; only the mirror shows the standard name.
TEST_F(PlayerMacroFileTest, EditedSystemNicknameShowsStandardNameButFileKeepsIt) {
    auto recs = AllSystemMacros();
    recs[1].Nickname = "My own launcher";
    WriteFile(recs);
    ASSERT_TRUE(file.LoadMacroFile(path));
    EXPECT_EQ(+glob->MacroCount, 5);  // nothing added
    EXPECT_EQ(config->MacroNicknames[2], kSystemMacros[1].nickname);
    EXPECT_EQ(FileRecords()[1].Nickname, "My own launcher");
}

TEST_F(PlayerMacroFileTest, OversizedFileLoadsFiveHundredAndWarnsOnce) {
    std::vector<TMacroRecord> recs = AllSystemMacros();
    while (recs.size() < 503) recs.push_back(TestMacro("m" + std::to_string(recs.size()), 1));
    WriteFile(recs);
    const auto before = ReadBytes(path);

    ASSERT_TRUE(file.LoadMacroFile(path));
    // Loading the same file a second time shows no second warning.
    ASSERT_TRUE(file.LoadMacroFile(path));
    EXPECT_EQ(+glob->MacroCount, 500);
    // Only the first 500 records are loaded, so slot 500 holds record 499.
    EXPECT_EQ(config->MacroNicknames[500], "m499");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Warning");
    // The warning names the file's full count of 503.
    EXPECT_NE(boxes[0].text.find("503"), std::string::npos);
    // Nothing is trimmed or appended on disk.
    EXPECT_EQ(ReadBytes(path), before);
}

TEST_F(PlayerMacroFileTest, TrailingBytesAreNotAMacroAndTheFileIsLeftAsItIs) {
    WriteFile({TestMacro("only", 1), TestMacro("two", 2)});
    auto bytes = ReadBytes(path);
    // 100 bytes are less than one record, so they form a partial record after the two whole ones.
    bytes.insert(bytes.end(), 100, 'z');
    WriteBytes(path, bytes);

    ASSERT_TRUE(file.LoadMacroFile(path));
    EXPECT_EQ(+glob->MacroCount, 2);  // no system macro is put into it
    // Said once as the file is opened, not at every reload, nor when following the editor.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Warning");
    EXPECT_NE(boxes[0].text.find(path), std::string::npos) << boxes[0].text;
    EXPECT_NE(boxes[0].text.find("ends in a partial macro: 100 bytes"), std::string::npos) << boxes[0].text;
    EXPECT_NE(boxes[0].text.find("the file is left as it is"), std::string::npos) << boxes[0].text;
    ASSERT_TRUE(file.ReloadMacroFile());
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(ReadBytes(path), bytes);
    // Another player that follows the editor into such a file says nothing; the editor did.
    PlayerMacroFile follower({*config, *glob, link, dir.path(), {}});
    ASSERT_TRUE(follower.ReloadMacroFile(false));
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(ReadBytes(path), bytes);
}

TEST_F(PlayerMacroFileTest, InNetworkModeSystemMacrosAreAddedOnlyWhileHoldingTheSharedFile) {
    config->NetworkMode = true;
    // The sync record beside the macro file tells whether another user holds it; 4 is its change
    // count, which stays unchanged through the write.
    const std::string mas = dir.file("TESRO.MAS");
    // Another user holds the file: nothing is written, nothing asked of anyone.
    WriteSyncRecord(win::FsPath::FromOs(mas), TSyncRecord{4, kSyncInUse, 46000.25});
    WriteFile({TestMacro("x", 1)});
    // With the file held elsewhere the load still succeeds, with its one record.
    ASSERT_TRUE(file.LoadMacroFile(path));
    EXPECT_EQ(+glob->MacroCount, 1);
    EXPECT_EQ(FileRecords().size(), 1u);
    EXPECT_TRUE(boxes.empty());

    // Free: taken for the write and given back as it was found, uncounted.
    WriteSyncRecord(win::FsPath::FromOs(mas), TSyncRecord{4, kSyncReleased, 46000.25});
    ASSERT_TRUE(file.LoadMacroFile(path));
    EXPECT_EQ(+glob->MacroCount, 6);
    EXPECT_EQ(FileRecords().size(), 6u);
    TSyncRecord after;
    // The record is put back as released with the same change count; only LockTime now holds the
    // fixed clock's 45000.5.
    ASSERT_EQ(ReadSyncRecord(win::FsPath::FromOs(mas), after), SyncReadResult::Read);
    EXPECT_EQ(Unpacked(after.State), kSyncReleased);
    EXPECT_EQ(Unpacked(after.ChangeCount), 4);
    EXPECT_EQ(Unpacked(after.LockTime), 45000.5);  // this program's time of taking it
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PlayerMacroFileTest, SystemMacrosAnotherProgramAddedMeanwhileAreTakenNotDoubled) {
    WriteFile({TestMacro("x", 1)});
    // Loaded before the other program's additions reached the file...
    ASSERT_TRUE(file.LoadMacroFile(path));
    // The first load appended five system macros; the file and the count are put back to the one
    // record they had before the other program's write.
    WriteFile({TestMacro("x", 1)});
    glob->MacroCount = 1;
    auto theirs = AllSystemMacros();
    theirs.insert(theirs.begin(), TestMacro("x", 1));
    WriteFile(theirs);
    // ...the file is looked at again under its lock: theirs are taken, none added.
    file.EnsureSystemMacros();
    EXPECT_EQ(FileRecords().size(), 6u);
    EXPECT_EQ(+glob->MacroCount, 6);
    // Slot 2 holds the other program's record with code 300, so no new code was chosen.
    EXPECT_EQ(+glob->ActivationCode[2], 300);
    EXPECT_EQ(config->MacroNicknames[2], kSystemMacros[0].nickname);
}

TEST_F(PlayerMacroFileTest, UnreadableFileIsReportedAndNeverReplaced) {
    // A directory where the file should be: it exists but holds no records.
    const std::string bogus = dir.file("Folder.QTM");
    // A directory at the macro path exists but cannot be read as records; the load must fail
    // without removing it or writing over it.
    std::filesystem::create_directory(bogus);
    WriteBytes(bogus + "/inside", {'k'});
    config->RecentFiles[0] = bogus;
    EXPECT_FALSE(file.LoadMacroFile(bogus));
    EXPECT_EQ(+glob->MacroCount, 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_NE(boxes[0].text.find(bogus), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(bogus));
    EXPECT_EQ(ReadBytes(bogus + "/inside"), std::vector<char>{'k'});

    if (::geteuid() == 0) return;  // root reads every file
    WriteFile({TestMacro("precious", 1)});
    ::chmod(path.c_str(), 0);
    EXPECT_FALSE(file.LoadMacroFile(path));
    ::chmod(path.c_str(), 0644);
    ASSERT_EQ(FileRecords().size(), 1u);
    // The failed load did not replace the unreadable file with a new one.
    EXPECT_EQ(FileRecords()[0].Nickname, "precious");
}

TEST_F(PlayerMacroFileTest, SaveWritesBeforeTellingTheEditor) {
    WriteFile(AllSystemMacros());
    ASSERT_TRUE(file.LoadMacroFile(path));

    std::string seenByEditor;
    // The notice arrives through onNotify; reading the record it names from disk at that moment
    // proves the write came before the notice.
    link.onNotify = [&](std::uint32_t code, std::int32_t arg) {
        if (code != puMacroChanged) return;
        TMacroRecord onDisk;
        if (ReadMacroRecordAt(win::FsPath::FromOs(path), arg, onDisk).ok())
            seenByEditor = onDisk.Nickname.str();
    };
    TMacroRecord rec = TestMacro("Changed", 44);
    rec.AbbrevCase = 0;  // kept as stored when saving
    rec.IconName = "nothing.ico";
    rec.Reserved5151[0] = 9;
    // SaveMacroRecord repairs rec in place, turning the missing icon into MAIN and zeroing
    // Reserved5151, and writes the repaired record.
    ASSERT_TRUE(file.SaveMacroRecord(3, rec));
    EXPECT_EQ(seenByEditor, "Changed");
    EXPECT_EQ(rec.IconName, "MAIN");
    EXPECT_EQ(rec.Reserved5151[0], 0);
    EXPECT_EQ(FileRecords()[2].IconName, "MAIN");  // the repair is saved
    // Unlike loading, saving mirrors AbbrevCase 0 as it is rather than the default 3.
    EXPECT_EQ(config->MacroAbbrevCases[3], 0);
    EXPECT_EQ(+glob->ActivationCode[3], 44);

    // Appending takes the slot the caller has already counted.
    glob->MacroCount += 1;
    TMacroRecord added = TestMacro("Added", 45);
    // Index -1 appends at slot MacroCount, here 6.
    ASSERT_TRUE(file.SaveMacroRecord(-1, added));
    EXPECT_EQ(seenByEditor, "Added");
    EXPECT_EQ(config->MacroNicknames[6], "Added");
    EXPECT_EQ(FileRecords().size(), 6u);
}

TEST_F(PlayerMacroFileTest, FailedSaveReportsAndLeavesMirrorsAlone) {
    WriteFile(AllSystemMacros());
    ASSERT_TRUE(file.LoadMacroFile(path));
    // The current file now names a path that does not exist, so the save cannot open it.
    config->RecentFiles[0] = dir.file("vanished.QTM");
    // Calls from the load are dropped, so any call made by the failed save would show.
    link.calls.clear();
    TMacroRecord rec = TestMacro("Lost", 1);
    EXPECT_FALSE(file.SaveMacroRecord(2, rec));
    ASSERT_EQ(boxes.size(), 1u);
    // rfind from position 0 checks that the text starts with the message; the path follows it.
    EXPECT_EQ(boxes[0].text.rfind("Saving of keystrokes failed.\n\n", 0), 0u) << boxes[0].text;
    EXPECT_NE(boxes[0].text.find("vanished.QTM"), std::string::npos);
    EXPECT_EQ(config->MacroNicknames[2], kSystemMacros[1].nickname);
    EXPECT_TRUE(link.calls.empty());
}

TEST_F(PlayerMacroFileTest, SystemMacroThatCannotBeSavedIsNotCounted) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes every file";
    WriteFile({TestMacro("x", 1)});
    ASSERT_TRUE(file.LoadMacroFile(path));
    // The first load appended the five system macros; the file is then put back to one record and
    // made read-only.
    ASSERT_EQ(+glob->MacroCount, 6);
    WriteFile({TestMacro("x", 1)});
    ::chmod(path.c_str(), 0444);
    boxes.clear();
    // The load itself succeeds; only the append fails.
    ASSERT_TRUE(file.LoadMacroFile(path));
    ::chmod(path.c_str(), 0644);
    // Macros that were not written are not counted.
    EXPECT_EQ(+glob->MacroCount, 1);
    EXPECT_EQ(boxes.size(), 1u);  // one report, not one per system macro
    EXPECT_EQ(FileRecords().size(), 1u);
}

TEST_F(PlayerMacroFileTest, SystemMacrosThatFindTheDiskFullAreNotCounted) {
    WriteFile({TestMacro("x", 1)});
    const auto before = ReadBytes(path);
    boxes.clear();
    {
        // Within this scope the system macros cannot be appended; set() must succeed for the test
        // to mean anything.
        testing::FileSizeLimit full(0);
        ASSERT_TRUE(full.set());
        ASSERT_TRUE(file.LoadMacroFile(path));
    }
    EXPECT_EQ(+glob->MacroCount, 1);
    EXPECT_EQ(boxes.size(), 1u);  // one report, not one per system macro
    EXPECT_EQ(ReadBytes(path), before);
}

TEST_F(PlayerMacroFileTest, ReadDeleteEnableWorkOnTheCurrentFile) {
    auto recs = AllSystemMacros();
    recs.insert(recs.begin(), {TestMacro("one", 1), TestMacro("two", 2)});
    WriteFile(recs);
    ASSERT_TRUE(file.LoadMacroFile(path));

    TMacroRecord buf = TestMacro("untouched", 0);
    // An index past MacroCount fails and leaves buf as it was.
    EXPECT_FALSE(file.ReadMacroRecord(99, buf));
    EXPECT_EQ(buf.Nickname, "untouched");
    ASSERT_TRUE(file.ReadMacroRecord(2, buf));
    EXPECT_EQ(buf.Nickname, "two");

    // Only the file changes; updating the glob mirrors is left to the caller.
    ASSERT_TRUE(file.SetMacroEnabled(2, false));
    EXPECT_EQ(+FileRecords()[1].Enabled, 0);
    EXPECT_EQ(+glob->Enabled[2], 1);  // mirrors are the caller's

    // Deleting record 1 shifts the rest down on reload, so slot 1 then holds "two".
    ASSERT_TRUE(file.DeleteMacroRecord(1));
    EXPECT_EQ(+glob->MacroCount, 7);  // unchanged until the caller reloads
    ASSERT_TRUE(file.ReloadMacroFile());
    EXPECT_EQ(+glob->MacroCount, 6);
    EXPECT_EQ(config->MacroNicknames[1], "two");
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
}  // namespace tessaro
