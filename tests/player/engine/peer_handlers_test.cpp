/*
 * Checks how the player's peer-update handlers, registered on a dispatcher, answer each update
 * code. Depending on the code they reread a macro record, switch or reload the macro file, pull
 * groups from the master copy, reread INI sections, install or remove hooks, or do nothing. The
 * fixture keeps the swap table real, logs the other upkeep steps in order and records each link
 * call. SetUp loads a macro file and then clears both logs, so each test sees only what its own
 * dispatch caused.
 */
#include "player/engine/peer_handlers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "foundation/strings.h"
#include "platform/message_box.h"
#include "macro/macro_file.h"
#include "player/engine/player_macro_file.h"
#include "player/engine/macro_control.h"
#include "player/engine/swap_table.h"
#include "platform/sim/sim_window_control.h"
#include "tests/support/sim_platform_test.h"
#include "tests/support/macro_fixtures.h"
#include "recording_link.h"
#include "tests/support/temp_dir.h"

namespace tessaro {
namespace {

using testing::TestMacro;

using testing::RecordingLink;
using testing::TempDir;

// The shell's upkeep: the remap table for real, the rest logged.
class StepUpkeep : public MacroFileUpkeep {
public:
    // Holds the real swap table so the remap step runs with its real effects, while every other
    // upkeep step is only logged by name so tests can compare the order.
    explicit StepUpkeep(PlayerSwapKeys& swaps) : swaps_(swaps) {}
    std::vector<std::string> steps;

    // The lock never reports the file as in use and release does nothing, so no handler is ever
    // held back by another user.
    bool FileInUse() override { return false; }
    void ReleaseSyncFile(int) override {}
    void UseLockFileOf(const std::string&) override { steps.push_back("lock"); }
    void GetSwapFile() override {
        swaps_.GetSwapFile();
        steps.push_back("remap");
    }
    void SetHotKeys() override { steps.push_back("hotkeys"); }
    void CheckAndSetTime() override { steps.push_back("schedules"); }
    void ClearMenuTaskIcon() override { steps.push_back("removeTray"); }
    void DoMenuTaskIcon() override { steps.push_back("rebuildTray"); }
    void TellOtherPlayers() override { steps.push_back("others"); }
    void PostEditor(std::uint32_t, std::int32_t) override { steps.push_back("editor"); }

private:
    PlayerSwapKeys& swaps_;
};

class PeerHandlersTest : public testing::SimPlatformTest {
protected:
    TempDir dir;
    std::unique_ptr<TConfigRecord> config = std::make_unique<TConfigRecord>();
    std::unique_ptr<TGlobData> glob = std::make_unique<TGlobData>();
    std::unique_ptr<TGlobData> master = std::make_unique<TGlobData>();
    RecordingLink link;
    // Every message box is answered Ok at once, so a handler that warns never waits on a dialog.
    win::ScopedMessageBoxHandler boxes{[](const win::MessageBoxCall&) { return win::MbResult::Ok; }};
    PlayerMacroFile macros{{*config, *glob, link, dir.path(), [] { return 1.0; }}};
    std::unique_ptr<SwapKeysBlock> block = SwapKeysBlock::Create();
    PlayerSwapKeys swaps{*block, *config};
    StepUpkeep upkeep{swaps};
    std::vector<std::string>& steps = upkeep.steps;
    // Ties the records, link, macro file, logging upkeep and the simulated window control into the
    // one context every handler is registered with.
    PlayerPeerContext context{*config, *glob, link, macros, upkeep, platform.windowControl()};
    PeerUpdateDispatcher dispatcher;
    std::uint32_t hookSerial = 0;
    std::vector<std::uint32_t> unhooked;

    void SetUp() override {
        link.master = master.get();
        // The keyboard installer returns the next serial and the mouse installer returns 100 plus
        // it, so the test can tell the two handles apart. Unhooking records each handle it is
        // given.
        context.hooks = {[this] { return ++hookSerial; }, [this] { return 100 + ++hookSerial; },
                         [this](std::uint32_t h) { unhooked.push_back(h); }};
        RegisterPlayerPeerHandlers(dispatcher, context);
        config->RecentFiles[0] = dir.file("TESRO.QTM");
        // Loading already runs upkeep steps and link calls, which the next two lines clear so they
        // are not counted against the dispatch under test.
        ASSERT_TRUE(macros.LoadMacroFile(config->RecentFiles[0].str()));  // the five system macros
        steps.clear();
        link.calls.clear();
    }
    // Clears the shared simulated window control so a screen size set in one test does not carry
    // into the next.
    void TearDown() override { win::sim::TheSimWindowControl().Clear(); }

    void WriteIni(const std::string& text) { std::ofstream(dir.file("TESRO.INI")) << text; }
};

TEST_F(PeerHandlersTest, MacroChangedRereadsTheRecordIntoItsMirrors) {
    TMacroRecord rec = TestMacro("Edited by the editor", 77);
    rec.ScopeText = "1";
    rec.Scope = scSystem;
    rec.AbbrevCase = 0;  // as stored, no default rule
    rec.IconName = "missing.ico";
    ASSERT_TRUE(WriteMacroRecordAt(win::FsPath::FromStored(config->RecentFiles[0].str()), 2, rec).ok());

    ASSERT_TRUE(dispatcher.Dispatch(puMacroChanged, 2));
    EXPECT_EQ(config->MacroNicknames[2], "Edited by the editor");
    EXPECT_EQ(config->MacroAbbrevCases[2], 0);
    // An icon name that is not found is expected to read back as "MAIN".
    EXPECT_EQ(config->MacroIcons[2].Name, "MAIN");
    // Unary plus turns the field into a plain value before EXPECT_EQ takes it by reference.
    EXPECT_EQ(+glob->ActivationCode[2], 77);
    EXPECT_TRUE(link.calls.empty());  // the editor has pushed it already

    // Numbers that are no macro change nothing.
    const auto nicknames = config->MacroNicknames;
    for (std::int32_t n : {0, -3, 6, 501, 100000}) dispatcher.Dispatch(puMacroChanged, n);
    EXPECT_EQ(config->MacroNicknames, nicknames);
}

TEST_F(PeerHandlersTest, MacroFileSwitchReadsTheSettingAndReloadsInOrder) {
    const std::string other = dir.file("Other.QTM");
    ASSERT_TRUE(CreateEmptyMacroFile(win::FsPath::FromOs(other)).ok());
    ASSERT_TRUE(WriteMacroRecordAt(win::FsPath::FromOs(other), -1, TestMacro("first of other", 5)).ok());
    // The switch handler takes the new file from this INI setting, not from the dispatch argument,
    // which is 0.
    WriteIni("[Misc]\nCurrent File=" + other + "\n");

    ASSERT_TRUE(dispatcher.Dispatch(puMacroFile, 0));
    EXPECT_EQ(config->RecentFiles[0].str(), other);
    EXPECT_EQ(config->MacroNicknames[1], "first of other");
    EXPECT_EQ(+glob->MacroCount, 6);
    // The tray is removed first and rebuilt last. The lock moves to the new file before hot keys
    // and schedules are set.
    EXPECT_EQ(steps, (std::vector<std::string>{"removeTray", "lock", "hotkeys", "schedules", "remap",
                                               "rebuildTray"}));
    EXPECT_TRUE(std::filesystem::exists(dir.file("Other.QTS")));
}

TEST_F(PeerHandlersTest, ReloadAllTouchesTheTrayOnlyWhenAsked) {
    ASSERT_TRUE(
        WriteMacroRecordAt(win::FsPath::FromStored(config->RecentFiles[0].str()), -1, TestMacro("new", 9))
            .ok());
    // Argument 0 reloads without touching the tray. Unlike a file switch, the remap comes before
    // hot keys here.
    ASSERT_TRUE(dispatcher.Dispatch(puReloadAll, 0));
    EXPECT_EQ(+glob->MacroCount, 6);
    // The macro appended at -1 joins the five loaded, so the count read back is 6.
    EXPECT_EQ(steps, (std::vector<std::string>{"remap", "hotkeys", "schedules"}));

    steps.clear();
    ASSERT_TRUE(dispatcher.Dispatch(puReloadAll, 1));
    EXPECT_EQ(steps,
              (std::vector<std::string>{"removeTray", "remap", "hotkeys", "schedules", "rebuildTray"}));
}

TEST_F(PeerHandlersTest, PullsForgetAndSettingsReach) {
    master->MacroCount = 42;
    master->ActivationCode[3] = 321;
    ASSERT_TRUE(dispatcher.Dispatch(puPullGroup, ggNumKeys));
    ASSERT_TRUE(dispatcher.Dispatch(puPullMacro, 3));
    EXPECT_EQ(+glob->MacroCount, 42);
    EXPECT_EQ(+glob->ActivationCode[3], 321);
    // Each pull is one 'G' call: a whole group goes with item 0, and a single macro goes as ggItem
    // with its number.
    EXPECT_EQ(link.calls, (std::vector<RecordingLink::Call>{{'G', ggNumKeys, 0}, {'G', ggItem, 3}}));

    ASSERT_TRUE(dispatcher.Dispatch(puEditorClosed, 0));
    EXPECT_EQ(link.forgets, 1);

    // The handler reads only its own section, so the [Main Window] width waits for the next
    // dispatch.
    WriteIni("[Snipra]\nCase Sensative=1\n[Main Window]\nWidth=100\n");
    config->SnipraCaseMode = 3;
    ASSERT_TRUE(dispatcher.Dispatch(puSettingsSnipra, 0));
    EXPECT_EQ(config->SnipraCaseMode, 1);
    ASSERT_TRUE(dispatcher.Dispatch(puSettingsMainWindow, 0));
    // A stored width of 100 is expected to read back as 150.
    EXPECT_EQ(config->MainWidth, 150);
}

// The editor's bounds are kept on the screen of the desktop the player was handed, as it is
// when they are read again.
TEST_F(PeerHandlersTest, ReloadedMainWindowBoundsAreKeptOnThePlatformsScreen) {
    win::sim::SimWindowControl& control = win::sim::TheSimWindowControl();
    WriteIni("[Main Window]\nWidth=1000\nHeight=700\nLeft=700\nTop=100\nCol 1 Width=900\n");
    // On 640x480, width 1000 becomes 640 and height 700 becomes 480. Left 700 lies past the right
    // edge, so it becomes 0, while top 100 is kept and column width 900 becomes 640.
    control.screen = {640, 480};
    ASSERT_TRUE(dispatcher.Dispatch(puSettingsMainWindow, 0));
    EXPECT_EQ(config->MainWidth, 640);
    EXPECT_EQ(config->MainHeight, 480);
    EXPECT_EQ(config->MainLeft, 0);  // beyond the right edge of this screen
    EXPECT_EQ(config->MainTop, 100);
    EXPECT_EQ(config->Col1Width, 640);
    // A larger mode later: the same file keeps what fits.
    control.screen = {1280, 1024};
    // The file is unchanged, so on 1280x1024 everything fits and the stored values come back as
    // written.
    ASSERT_TRUE(dispatcher.Dispatch(puSettingsMainWindow, 0));
    EXPECT_EQ(config->MainWidth, 1000);
    EXPECT_EQ(config->MainHeight, 700);
    EXPECT_EQ(config->MainLeft, 700);
    EXPECT_EQ(config->Col1Width, 900);
}

TEST_F(PeerHandlersTest, PulledHotKeysArePushedBackSoTheyAreGrabbedAtOnce) {
    master->HotKeyUsed[77] = 1;
    ASSERT_TRUE(dispatcher.Dispatch(puPullGroup, ggKeys));
    EXPECT_EQ(+glob->HotKeyUsed[77], 1);
    // The pulled keys group is pushed back at once as a 'U' call for the same group.
    EXPECT_EQ(link.calls, (std::vector<RecordingLink::Call>{{'G', ggKeys, 0}, {'U', ggKeys, 0}}));
}

TEST_F(PeerHandlersTest, HookRequestsInstallStoreAndRemoveTheHandles) {
    ASSERT_TRUE(dispatcher.Dispatch(puHooks, 1));
    ASSERT_TRUE(dispatcher.Dispatch(puHooks, 3));
    // Request 1 installs the keyboard hook and gets serial 1. Request 3 installs the mouse hook
    // and gets 100 + 2 = 102. Each install is pushed as a 'U' call.
    EXPECT_EQ(+glob->KeyboardHook, 1u);
    EXPECT_EQ(+glob->MouseHook, 102u);
    EXPECT_EQ(link.calls, (std::vector<RecordingLink::Call>{{'U', ggKeyHook, 0}, {'U', ggMouseHook, 0}}));

    ASSERT_TRUE(dispatcher.Dispatch(puHooks, 4));
    ASSERT_TRUE(dispatcher.Dispatch(puHooks, 2));
    ASSERT_TRUE(dispatcher.Dispatch(puHooks, 9));  // no such request
    // Request 4 removes the mouse handle 102 and request 2 removes the keyboard handle 1. Request
    // 9 removes nothing, and the call count staying at 2 shows removals push nothing.
    EXPECT_EQ(unhooked, (std::vector<std::uint32_t>{102, 1}));
    EXPECT_EQ(link.calls.size(), 2u);
}

TEST_F(PeerHandlersTest, IgnoredCodesAndClosingChangeNothing) {
    ASSERT_TRUE(
        WriteMacroRecordAt(win::FsPath::FromStored(config->RecentFiles[0].str()), 1, TestMacro("renamed", 1))
            .ok());
    const auto nicknames = config->MacroNicknames;
    // These codes have no handler, so the dispatch returns false and the renamed record on disk is
    // not read.
    for (std::uint32_t code : {0u, 18u, 19u, 22u}) EXPECT_FALSE(dispatcher.Dispatch(code, 1));
    // While closing, the dispatcher refuses even handled codes: no record is reread, no upkeep
    // runs and no link call is made.
    dispatcher.SetClosing(true);
    EXPECT_FALSE(dispatcher.Dispatch(puMacroChanged, 1));
    EXPECT_FALSE(dispatcher.Dispatch(puReloadAll, 1));
    EXPECT_EQ(config->MacroNicknames, nicknames);
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(link.calls.empty());
}

}  // namespace
}  // namespace tessaro
