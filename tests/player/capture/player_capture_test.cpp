// The player's capture with the hook library's messages simulated: starts and their
// refusals, the capture file, the end, the lock and forged or stray messages.
#include "player/capture/player_capture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "macro/macro_file.h"
#include "platform/message_box.h"
#include "player/engine/network_lock.h"
#include "player/engine/player_macro_file.h"
#include "protocol/hotkey_names.h"
#include "protocol/window_messages.h"
#include "tests/player/engine/recording_link.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/finishes_in_time.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unpacked.h"

namespace tessaro {
namespace {

using testing::ReadBytes;

// Test double for both hosts the capture talks to. It counts each call, and CaptureMessage and
// LockMessage both append "caption: text" to one list, so a test sees capture and lock messages in
// the order they came.
struct Host : CaptureHost, NetworkLockHost {
    bool browse = false;
    std::vector<std::string> messages;
    std::vector<bool> icon;
    int completes = 0, hotKeys = 0, dropped = 0;
    // TopProgram answers with this. A test that changes it after StartACapture expects the new
    // value in CompleteCapture.
    std::string top = "NOTEPAD";
    std::string completedTop;
    std::string completedText;
    std::function<void(TMacroRecord&)> choose;

    bool BrowseMode() override { return browse; }
    void CaptureMessage(const std::string& c, const std::string& t) override {
        messages.push_back(c + ": " + t);
    }
    std::string TopProgram() override { return top; }
    void ShowCaptureIcon(bool shown) override { icon.push_back(shown); }
    void CompleteCapture(TMacroRecord& rec, const std::string& t) override {
        ++completes;
        completedTop = t;
        completedText = rec.MacroText;
        // choose plays the "Capture Complete" dialog: it may edit the record, which is then
        // stored, or inspect the files while the dialog is up.
        if (choose) choose(rec);
    }
    void SetHotKeys() override { ++hotKeys; }
    void DropCaptureClick() override { ++dropped; }
    // NetworkLockHost
    void ReloadEverything() override {}
    void HeartbeatTimer(bool) override {}
    void LockMessage(const std::string& c, const std::string& t) override {
        messages.push_back(c + ": " + t);
    }
    // A fixed time, equal to the time the shared-lock test writes into the other user's in-use
    // record.
    double Now() override { return 46000.0; }
    std::int64_t LocalMs() override { return 0; }
};

// Members are built in declaration order, so config, glob and link exist before the macro file
// that takes them, and file, lock and host exist before the capture. SetUp then fills in the
// options and loads the file.
class Capture : public ::testing::Test {
protected:
    void SetUp() override {
        config->RecentFiles[0] = path;
        config->CapKeys = true;
        config->CapMouse = true;
        // With these options a start is expected to copy 2, 1 and 1 into CapRelativeTo,
        // CapWindowSize and CapWindowSize2. A timed capture with CapSpeed 3 opens its file with
        // <SPEED:00.50>.
        config->CapRelativeToScreen = 2;
        config->CapWindowSize = true;
        config->CapSpeed = 3;
        ASSERT_TRUE(file.LoadMacroFile(path));
        // MacroCount is read through Unpacked. The file holds five macros, so every capture here
        // appends the sixth or later.
        ASSERT_EQ(Unpacked(glob->MacroCount), 5);
        // Unshared by default; the lock tests configure it again as shared.
        lock.Configure(false, path);
    }
    void Type(const std::string& text) {
        // One WM_CAPTURE_CHAR per byte, always naming the macro the capture opened, as the hook
        // library would. Bytes are taken unsigned so values above 127 are not sign-extended.
        for (unsigned char c : text) capture.HandleMessage(WM_CAPTURE_CHAR, glob->CaptureMacro, c);
    }
    void Done() { capture.HandleMessage(WM_CAPTURE_DONE, glob->CaptureMacro, 0); }
    // EXPECT rather than ASSERT: a failed read is reported and an empty record is returned, so the
    // test still runs its remaining checks.
    TMacroRecord Stored(int n) {
        TMacroRecord rec;
        EXPECT_TRUE(file.ReadMacroRecord(n, rec));
        return rec;
    }
    // Finds the system macro whose ScopeText is the single character id, or returns 0. '2' is the
    // one bound to "Start / Stop Capture".
    int SystemSlot(char id) {
        for (int n = 1; n <= glob->MacroCount; ++n)
            if (glob->Scope[n] == scSystem && glob->ScopeText[n].str() == std::string(1, id)) return n;
        return 0;
    }

    testing::TempDir dir;
    std::string path = dir.file("TESRO.QTM");
    std::unique_ptr<TConfigRecord> config = std::make_unique<TConfigRecord>();
    std::unique_ptr<TGlobData> glob = std::make_unique<TGlobData>();
    testing::RecordingLink link;
    std::vector<win::MessageBoxCall> boxes;
    // Every message box is recorded and answered Ok at once, so no path blocks waiting on a user.
    win::ScopedMessageBoxHandler boxHandler{[this](const win::MessageBoxCall& c) {
        boxes.push_back(c);
        return win::MbResult::Ok;
    }};
    // This clock differs from the capture's (45123.25), so the stored LastModified shows which of
    // the two stamped the macro.
    PlayerMacroFile file{{*config, *glob, link, dir.path(), [] { return 45000.5; }}};
    Host host;
    PlayerNetworkLock lock{host};
    PlayerCapture capture{{*config, *glob, link, file, lock, host, dir.path(), [] { return 45123.25; }}};
};

TEST_F(Capture, AStartArmsTheLibraryAndAppendsTheNewMacro) {
    // Cleared so that the Count checks below see only what the start sent.
    link.calls.clear();
    capture.StartACapture();
    ASSERT_TRUE(capture.capturing()) << (host.messages.empty() ? "" : host.messages[0]);
    // The unary plus turns packed fields into plain integers that gtest can compare and print.
    EXPECT_EQ(+glob->MacroCount, 6);
    EXPECT_EQ(+glob->CaptureMacro, 6);
    EXPECT_EQ(+glob->CaptureOn, 1);
    EXPECT_EQ(+glob->CapStarting, 1);
    EXPECT_EQ(+glob->CapRelativeTo, 2);
    EXPECT_EQ(+glob->CapWindowSize, 1);
    EXPECT_EQ(+glob->CapWindowSize2, 1);
    EXPECT_EQ(+glob->CapTime, 0);
    const TMacroRecord rec = Stored(6);
    EXPECT_EQ(rec.Nickname.str(), "Capture");
    EXPECT_EQ(rec.Abbreviation.str(), "capture");
    EXPECT_EQ(+rec.ActivationCode, acAbbreviation);
    EXPECT_EQ(+rec.TopmostOnly, 1);
    // The stop key is the current hot key of "Start / Stop Capture".
    const DecipheredKey stop = DecipherKey(glob->ActivationCode[SystemSlot('2')]);
    EXPECT_EQ(+glob->StopKeyVK, stop.vk);
    EXPECT_EQ(+glob->StopKeyCtrl, stop.ctrl);
    EXPECT_EQ(+glob->StopKeyAlt, stop.alt);
    EXPECT_EQ(+glob->StopKeyShift, stop.shift);
    EXPECT_EQ(host.icon, std::vector<bool>{true});
    // Each of these three globals is sent over the link exactly once by the start.
    EXPECT_EQ(link.Count('U', ggCaptureOn), 1);
    EXPECT_EQ(link.Count('U', ggCapture), 1);
    EXPECT_EQ(link.Count('U', ggNumKeys), 1);
    // Timing off: no speed token.
    EXPECT_TRUE(ReadBytes(dir.file("TempCap.Txt")).empty());
}

TEST_F(Capture, TheEndStoresTheTextAndAsksHowTheMacroStarts) {
    host.choose = [](TMacroRecord& rec) {
        rec.Nickname = "Greeting";
        rec.ActivationCode = 12;
    };
    capture.StartACapture();
    host.top = "FIREFOX";
    Type("Hello<ALT:060>");
    // The character passed is 0x100; its low byte is 0, and neither the stored nor the completed
    // text shows it.
    capture.HandleMessage(WM_CAPTURE_CHAR, glob->CaptureMacro, 0x100);  // only the low byte counts: 0
    Done();
    EXPECT_FALSE(capture.capturing());
    EXPECT_EQ(+glob->CaptureOn, 0);
    EXPECT_EQ(host.icon, (std::vector<bool>{true, false}));
    EXPECT_EQ(host.completes, 1);
    EXPECT_EQ(host.completedTop, "FIREFOX");
    EXPECT_EQ(host.completedText, "Hello<ALT:060>");
    const TMacroRecord rec = Stored(6);
    EXPECT_STREQ(rec.MacroText, "Hello<ALT:060>");
    EXPECT_EQ(rec.Nickname.str(), "Greeting");
    EXPECT_EQ(+rec.ActivationCode, 12);
    // The stamp comes from the capture's clock, not the macro file's.
    EXPECT_EQ(double(Unpacked(rec.LastModified)), 45123.25);
    // The hot keys are set again once after the end.
    EXPECT_EQ(host.hotKeys, 1);
    EXPECT_FALSE(std::filesystem::exists(dir.file("TempCap.Txt")));

    // A second end, or characters after it, change nothing.
    Done();
    Type("x");
    EXPECT_EQ(host.completes, 1);
}

// With CapTime on and CapSpeed 3, the speed token is written before the first typed character.
TEST_F(Capture, TimingStartsTheFileWithTheSpeedToken) {
    config->CapTime = true;
    capture.StartACapture();
    Type("a");
    const auto bytes = ReadBytes(dir.file("TempCap.Txt"));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "<SPEED:00.50>a");
    // Speeds 1 and 2 become five-digit whole numbers, 4 becomes the fraction 00.25, and 7 has no
    // token.
    EXPECT_EQ(CaptureSpeedToken(1), "<SPEED:00001>");
    EXPECT_EQ(CaptureSpeedToken(2), "<SPEED:00002>");
    EXPECT_EQ(CaptureSpeedToken(4), "<SPEED:00.25>");
    EXPECT_EQ(CaptureSpeedToken(7), "");
}

// The capture file cannot take a character (a full disk): it keeps what it had, none after
// a gap, and the recording goes on; the macro gets all of it.
TEST_F(Capture, AFileThatCannotFollowLeavesTheRecordingWhole) {
    capture.StartACapture();
    Type("ab");
    {
        // While the limit is in scope, writes past two bytes fail, so "c" and "d" never reach the
        // file.
        testing::FileSizeLimit limit(2);
        ASSERT_TRUE(limit.set());
        Type("cd");
    }
    // Written after the limit is lifted, yet still absent from the file: once a write has failed,
    // nothing more is appended.
    Type("ef");
    EXPECT_EQ(ReadBytes(dir.file("TempCap.Txt")), (std::vector<char>{'a', 'b'}));
    Done();
    EXPECT_STREQ(Stored(6).MacroText, "abcdef");
    // The operator<< argument is evaluated only when the check fails, that is, when a message
    // exists.
    EXPECT_TRUE(host.messages.empty()) << host.messages[0];
    EXPECT_FALSE(std::filesystem::exists(dir.file("TempCap.Txt")));
}

// The capture file keeps the recording until the macro holds it: while the user answers
// "Capture Complete" (a kill then loses nothing), and when the macro cannot be saved.
TEST_F(Capture, TheMacroHoldsTheRecordingBeforeItsFileGoesAndTheDialogAsks) {
    // Starts true so the check below also fails if choose never ran.
    bool fileWhileAsked = true;
    std::string savedWhileAsked;
    host.choose = [&](TMacroRecord&) {
        fileWhileAsked = std::filesystem::exists(dir.file("TempCap.Txt"));
        TMacroRecord saved;
        if (file.ReadMacroRecord(glob->CaptureMacro, saved)) savedWhileAsked = GetMacroText(saved);
    };
    capture.StartACapture();
    Type("abc");
    Done();
    EXPECT_FALSE(fileWhileAsked);
    EXPECT_EQ(savedWhileAsked, "abc");
    EXPECT_FALSE(std::filesystem::exists(dir.file("TempCap.Txt")));

    // A folder in the macro file's place: the recording stays in its file, and nothing asks.
    bool asked = false;
    host.choose = [&](TMacroRecord&) { asked = true; };
    capture.StartACapture();
    Type("de");
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    Done();
    EXPECT_FALSE(asked);
    EXPECT_EQ(ReadBytes(dir.file("TempCap.Txt")), (std::vector<char>{'d', 'e'}));
    ASSERT_FALSE(host.messages.empty());
    // The message names the capture file, which still holds "de".
    EXPECT_EQ(host.messages.back(), "Error: The recording is kept in " + dir.file("TempCap.Txt") + ".");
}

TEST_F(Capture, RefusalsSayWhyAndChangeNothing) {
    host.browse = true;
    // Refused in browse mode. The second start succeeds silently, because CapPrompt is off, and
    // the third is refused as already running.
    capture.StartACapture();
    host.browse = false;
    capture.StartACapture();
    capture.StartACapture();
    capture.EndForShutDown();
    // With this many macros there is no room for a new one.
    glob->MacroCount = 500;
    capture.StartACapture();
    EXPECT_EQ(host.messages, (std::vector<std::string>{"Error: " + std::string(kCaptureInBrowseMode),
                                                       "Error: " + std::string(kCaptureRunning),
                                                       "Error: " + std::string(kCaptureNoRoom)}));
}

TEST_F(Capture, TheStopKeyFollowsTheSystemMacrosCurrentHotKey) {
    const int slot = SystemSlot('2');
    // An activation code other than the one loaded; the stop key must be decoded from this value.
    glob->ActivationCode[slot] = 30;  // as after the user chose another key
    capture.StartACapture();
    const DecipheredKey stop = DecipherKey(30);
    EXPECT_EQ(+glob->StopKeyVK, stop.vk);
    EXPECT_EQ(+glob->StopKeyShift, stop.shift);
    EXPECT_EQ(+glob->StopKeyMouse, stop.mouse);

    config->CapPrompt = true;
    // CapPrompt is set before the end, and the end adds no message, so the one message counted
    // below comes from the new start's prompt.
    Done();
    capture.StartACapture();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "Start Capture: Tessaro 99 macro capture will now start.\r\n\r\nUse " +
                                    HotKeyNames(30) + " to stop the capture.");
}

TEST_F(Capture, LongCapturesGoToNumberedFiles) {
    capture.StartACapture();
    // 5000 characters are still stored inline in the macro.
    Type(std::string(5000, 'a'));
    Done();
    EXPECT_EQ(std::string(Stored(6).MacroText), std::string(5000, 'a'));
    capture.StartACapture();
    // At 5001 characters and more, the text goes to QT<n>.TXT files numbered from 0, and the macro
    // holds a <TFILE:...> token naming the file.
    Type(std::string(5001, 'b'));
    Done();
    capture.StartACapture();
    Type(std::string(6000, 'c'));
    Done();
    EXPECT_EQ(std::string(Stored(7).MacroText), "<TFILE:" + dir.file("QT0.TXT") + ">");
    EXPECT_EQ(std::string(Stored(8).MacroText), "<TFILE:" + dir.file("QT1.TXT") + ">");
    EXPECT_EQ(ReadBytes(dir.file("QT1.TXT")).size(), 6000u);
}

TEST_F(Capture, ForgedAndStrayMessagesAreIgnored) {
    // No capture is running, so both messages are ignored.
    Type("x");
    Done();
    EXPECT_EQ(host.completes, 0);
    capture.StartACapture();
    // Another client naming another macro cannot make the capture overwrite it.
    capture.HandleMessage(WM_CAPTURE_CHAR, 2, 'z');
    capture.HandleMessage(WM_CAPTURE_DONE, 2, 0);
    EXPECT_TRUE(capture.capturing());
    Type("ok");
    Done();
    EXPECT_STREQ(Stored(6).MacroText, "ok");
    // Macro 2 on disk still matches the loaded copy.
    EXPECT_EQ(+Stored(2).ActivationCode, +glob->ActivationCode[2]);
    // HandleMessage returns false for a message that is not a capture message.
    EXPECT_FALSE(capture.HandleMessage(WM_ABORT_MACRO, 0, 0));
}

TEST_F(Capture, EndingFromTheIconDropsItsClickAndShutDownStoresTheRecording) {
    capture.StartACapture();
    Type("ab");
    // Ends as Done would, and also asks the host once to drop the tray-icon click.
    capture.EndFromTrayIcon();
    EXPECT_EQ(host.dropped, 1);
    EXPECT_EQ(host.completes, 1);
    EXPECT_STREQ(Stored(6).MacroText, "ab");

    capture.StartACapture();
    Type("cd");
    // Stores without the dialog, so the record keeps the start's abbreviation "capture".
    capture.EndForShutDown();
    EXPECT_EQ(host.completes, 1) << "no dialog while the player ends";
    EXPECT_FALSE(capture.capturing());
    const TMacroRecord rec = Stored(7);
    EXPECT_STREQ(rec.MacroText, "cd");
    EXPECT_EQ(rec.Abbreviation.str(), "capture");
}

TEST_F(Capture, ACaptureFileThatCannotBeMadeStartsNothing) {
    // The folder passed is the macro file itself, a regular file, so the capture file cannot be
    // made inside it.
    PlayerCapture elsewhere{{*config, *glob, link, file, lock, host, dir.file("TESRO.QTM"), {}}};
    elsewhere.StartACapture();
    EXPECT_FALSE(elsewhere.capturing());
    EXPECT_EQ(+glob->MacroCount, 5);
    EXPECT_EQ(+glob->CaptureOn, 0);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find("could not be created"), std::string::npos);
}

// A FIFO in the capture file's place: the capture does not start, and the player neither
// waits on it nor replaces it.
TEST_F(Capture, AFifoAsTheCaptureFileStartsNothingWithoutWaiting) {
    const std::string fifo = dir.file("TempCap.Txt");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The lambda's result is taken as the exit code. A code of -1 means the start did not return
    // within 10 seconds.
    const int code = testing::ExitCodeWithin(
        [&] {
            capture.StartACapture();
            return !capture.capturing() && host.messages.size() == 1 &&
                           host.messages[0].find("it is a named pipe, not a regular file") !=
                               std::string::npos
                       ? 0
                       : 1;
        },
        std::chrono::seconds(10));
    EXPECT_EQ(code, 0) << "-1: the player hung on the FIFO";
    // The FIFO is still there, not replaced by a regular file.
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

TEST_F(Capture, AFailedAppendIsUndone) {
    // A folder took the macro file's place: the new record cannot be added.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    capture.StartACapture();
    EXPECT_FALSE(capture.capturing());
    EXPECT_EQ(+glob->MacroCount, 5);
    EXPECT_EQ(+glob->CaptureOn, 0);
    EXPECT_TRUE(host.icon.empty());
    EXPECT_FALSE(std::filesystem::exists(dir.file("TempCap.Txt")));
    // This failure reaches the user as a message box captioned Error, not as a host message.
    ASSERT_EQ(boxes.size(), 1u) << "the failure is told";
    EXPECT_EQ(boxes[0].caption, "Error");
}

TEST_F(Capture, OnASharedFileAnotherUsersLockIsNeverReleased) {
    // Shared: the capture must hold the lock file while it runs.
    lock.Configure(true, path);
    lock.NoteLoaded();
    // In use, with change count 3 and the same time the host reports as now.
    WriteSyncRecord(lock.lockFileName(), TSyncRecord{3, kSyncInUse, 46000.0});
    capture.StartACapture();
    EXPECT_FALSE(capture.capturing());
    TSyncRecord r;
    ReadSyncRecord(lock.lockFileName(), r);
    EXPECT_EQ(+r.State, kSyncInUse) << "the other user's lock stands";
    EXPECT_EQ(+r.ChangeCount, 3);

    // Free: the capture holds it and gives it back counting its one change.
    WriteSyncRecord(lock.lockFileName(), TSyncRecord{3, kSyncReleased, 0});
    capture.StartACapture();
    ASSERT_TRUE(capture.capturing());
    ReadSyncRecord(lock.lockFileName(), r);
    EXPECT_EQ(+r.State, kSyncInUse);
    // Released with its change count raised from 3 to 4, for the one macro the capture appended.
    Done();
    ReadSyncRecord(lock.lockFileName(), r);
    EXPECT_EQ(+r.State, kSyncReleased);
    EXPECT_EQ(+r.ChangeCount, 4);
}

// A long recording that cannot be stored (no room for its text file): the user is told, the
// macro stays as the start added it, and the lock is given back counting that macro.
TEST_F(Capture, ARecordingThatCannotBeStoredStillCountsTheMacroItAdded) {
    lock.Configure(true, path);
    lock.NoteLoaded();
    WriteSyncRecord(lock.lockFileName(), TSyncRecord{3, kSyncReleased, 0});
    capture.StartACapture();
    ASSERT_TRUE(capture.capturing());
    // Longer than 5000, so storing it needs a QT<n>.TXT file.
    Type(std::string(6000, 'w'));
    {
        // 100 bytes is too little for the 6000-character file, so storing fails inside this scope.
        testing::FileSizeLimit limit(100);
        ASSERT_TRUE(limit.set());
        Done();
    }
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find("could not be saved"), std::string::npos) << host.messages[0];
    EXPECT_EQ(Stored(6).Nickname.str(), "Capture");
    TSyncRecord r;
    ReadSyncRecord(lock.lockFileName(), r);
    // Released anyway, and still counting the macro the start appended.
    EXPECT_EQ(+r.State, kSyncReleased);
    EXPECT_EQ(+r.ChangeCount, 4);
}

}  // namespace
}  // namespace tessaro
