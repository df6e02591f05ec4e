/*
 * Runs the interpreter against a real macro file. The fixture writes four records to a temporary
 * file, loads it with PlayerMacroFile and wraps that in MacroFileControl with LoggingUpkeep.
 * Commands are then played through a MacroPlayer built on that host. Tests read the file back and
 * check glob data, config and the settings file. This shows that MACDEL, MACACT/MACDEACT and SWAP
 * change the records on disk and the loaded tables together.
 */
#include "player/engine/macro_file_control.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "foundation/config_record.h"
#include "foundation/settings.h"
#include "interpreter_doubles.h"
#include "player/engine/player_macro_file.h"
#include "recording_link.h"
#include "protocol/glob_data.h"
#include "macro/macro_file.h"
#include "tests/support/macro_fixtures.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unpacked.h"
#include "tests/support/sim_screen.h"

namespace tessaro {
namespace {

using testing::PopupMenuMacro;
using testing::TypingMacro;

// Macro control over a real macro file loaded by the player's own loader; the shell's
// upkeep is logged.
class LoggingUpkeep : public MacroFileUpkeep {
public:
    std::vector<std::string> log;
    // The file is always reported free, so the commands here never stop at the lock.
    bool FileInUse() override { return false; }
    void ReleaseSyncFile(int changes) override { log.push_back("release" + std::to_string(changes)); }
    void UseLockFileOf(const std::string&) override {}
    void GetSwapFile() override { log.push_back("swapkeys"); }
    void SetHotKeys() override { log.push_back("hotkeys"); }
    void CheckAndSetTime() override {}
    void ClearMenuTaskIcon() override {}
    void DoMenuTaskIcon() override {}
    void TellOtherPlayers() override {}
    void PostEditor(std::uint32_t code, std::int32_t value) override {
        log.push_back("editor" + std::to_string(code) + ":" + std::to_string(value));
    }
};

class MacroFileControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A popup menu listing macros 2 to 4 comes first, followed by gone, the disabled sleepy
        // and last, in that order.
        TMacroRecord menu = PopupMenuMacro("menu", acNone, false, {2, 3, 4});
        TMacroRecord sleepy = TypingMacro("sleepy", acNone, "zz");
        sleepy.Enabled = 0;
        ASSERT_TRUE(CreateEmptyMacroFile(win::FsPath::FromOs(path)).ok());
        for (const TMacroRecord& rec :
             {menu, TypingMacro("gone", acNone, "g<TAB>"), sleepy, TypingMacro("last", acNone, "l")}) {
            // Index -1 adds each record after the last one, giving numbers 1 to 4 in list order;
            // the tests read records back by these numbers.
            ASSERT_TRUE(WriteMacroRecordAt(win::FsPath::FromOs(path), -1, rec).ok());
        }
        // The swap test checks that this slot changes to the new file.
        config->RecentFiles[0] = path;
        ASSERT_TRUE(file.LoadMacroFile(path));  // and the five system macros after them
    }

    // Plays through the interpreter with the file-backed host in place of the fake.
    std::string Play(std::string_view text) {
        testing::SimScreen screen;
        // Screen, input and clock are fresh on each call, while windows and host come from the
        // fixture. The file, its tables and any shown messages therefore carry over between calls.
        win::sim::SimInput input;
        testing::FakeClock clock;
        testing::FakeClipboard clipboard;
        testing::FakeDesktop desktop;
        CommandFamilies families;
        MacroPlayer player{PlayerServices{input, clock, windows, clipboard, desktop, host, families,
                                          screen.desktop, screen.control}};
        player.BeginMacro(false);
        player.DoMacro(text, 1, 1, 1, true);
        return testing::Typed(input.log);
    }
    std::string Settings() {
        // Reads TESRO.INI from the test directory whole, so a test can search it.
        std::ifstream in(dir.file("TESRO.INI"));
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Declaration order is construction order. path needs dir; file needs config, glob, link and
    // dir; host needs glob, config, file and upkeep.
    testing::TempDir dir;
    std::string path = dir.file("TESRO.QTM");
    std::unique_ptr<TGlobData> glob = std::make_unique<TGlobData>();
    std::unique_ptr<TConfigRecord> config = std::make_unique<TConfigRecord>();
    testing::RecordingLink link;
    PlayerMacroFile file{{*config, *glob, link, dir.path(), [] { return 1.0; }}};
    LoggingUpkeep upkeep;
    MacroFileControl host{*glob, *config, file, upkeep};
    testing::FakeWindows windows;
};

TEST_F(MacroFileControlTest, DeleteRemovesTheRecordAndRenumbersPopupMenusInTheFile) {
    // The first run types g and Tab. After the delete, the same MACRUN finds no gone and types
    // nothing.
    EXPECT_EQ(Play("<MACRUN:gone>|<MACDEL:gone><MACRUN:gone>|"), "g\t||");
    // There were nine records before: four written plus five system macros. After the delete there
    // are eight.
    ASSERT_EQ(CountMacroRecords(win::FsPath::FromOs(path)), 8);
    TMacroRecord menu, second;
    ASSERT_TRUE(ReadMacroRecordAt(win::FsPath::FromOs(path), 1, menu).ok());
    ASSERT_TRUE(ReadMacroRecordAt(win::FsPath::FromOs(path), 2, second).ok());
    EXPECT_EQ(ReadPopupMenu(menu, 3).items, (std::vector<std::uint16_t>{2, 3}));
    // sleepy has moved up from number 3 to number 2.
    EXPECT_EQ(second.Nickname.str(), "sleepy");
    EXPECT_EQ(Unpacked(glob->MacroCount), 8);
    EXPECT_EQ(upkeep.log.back(), "editor21:0");
}

TEST_F(MacroFileControlTest, ActivateWritesTheFlagToFileAndTriggerTable) {
    Play("<MACACT:sleepy><MACDEACT:last>");
    TMacroRecord sleepy, last;
    ASSERT_TRUE(ReadMacroRecordAt(win::FsPath::FromOs(path), 3, sleepy).ok());
    ASSERT_TRUE(ReadMacroRecordAt(win::FsPath::FromOs(path), 4, last).ok());
    EXPECT_EQ(sleepy.Enabled, 1);
    EXPECT_EQ(last.Enabled, 0);
    // The trigger table is indexed by macro number, like the file.
    EXPECT_EQ(glob->Enabled[3], 1);
    EXPECT_EQ(glob->Enabled[4], 0);
    // Each command logs the same five steps, with its own macro number in the editor8 post.
    EXPECT_EQ(upkeep.log,
              (std::vector<std::string>{"release0", "editor8:3", "hotkeys", "editor1:0", "release1",
                                        "release0", "editor8:4", "hotkeys", "editor1:0", "release1"}));
    EXPECT_TRUE(windows.messages.empty());
}

TEST_F(MacroFileControlTest, SwapMakesTheNewFileCurrentForRecordsSettingsAndReloads) {
    const std::string other = dir.file("OTHER.QTM");
    ASSERT_TRUE(CreateEmptyMacroFile(win::FsPath::FromOs(other)).ok());
    ASSERT_TRUE(
        WriteMacroRecordAt(win::FsPath::FromOs(other), -1, TypingMacro("gone", acNone, "from other")).ok());

    // After the swap, MACRUN finds gone in the new file and types that file's text.
    EXPECT_EQ(Play("<SWAP:" + other + "><MACRUN:gone>"), "from other");
    EXPECT_EQ(config->RecentFiles[0].str(), other);
    EXPECT_NE(Settings().find("Current File=" + other), std::string::npos) << Settings();
    // Slot 1 holds the first macro of the new file.
    EXPECT_EQ(config->MacroNicknames[1], "gone");
    // Records are read from the new file, and a reload stays on it.
    EXPECT_EQ(host.MacroText(1), "from other");
    host.ReloadMacroFile();
    EXPECT_EQ(config->MacroNicknames[1], "gone");
    EXPECT_EQ(host.MacroText(1), "from other");
    // One record plus the five system macros.
    EXPECT_EQ(Unpacked(glob->MacroCount), 6);
}

}  // namespace
}  // namespace tessaro
