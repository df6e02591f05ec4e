/*
 * Tests how the player reads its start-up switches. ParseSwitch sorts one argument into a kind,
 * ApplySettingSwitch and ProcessParams apply switches to a TConfigRecord and a StartSwitches, and
 * SaveSwitchSettings writes the result to the stored settings. CountingSwitchHost counts the calls
 * ProcessParams makes back into the player for macro files and lock files. The last tests cover
 * taking a start-macro nickname from the arguments, and handing the arguments to another instance
 * either whole or packed four characters to a message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "foundation/settings.h"
#include "player/engine/command_line.h"
#include "tests/support/temp_dir.h"

namespace tessaro {
namespace {

// Counts what the switches ask of the player.
struct CountingSwitchHost : SwitchHost {
    // loads counts MacroFileSwitched calls and lockReads counts UseLockFileOf calls.
    int loads = 0, lockReads = 0;
    void UseLockFileOf(const std::string&) override { ++lockReads; }
    void MacroFileSwitched() override { ++loads; }
};
// One shared host for the tests that check only the record; its counts are never read.
CountingSwitchHost none;  // for switches that need nothing of the player

using testing::TempDir;

TEST(Switches, MatchInAnyCaseInTheirTestingOrder) {
    EXPECT_EQ(ParseSwitch("/b").kind, SwitchKind::Browse);
    // Case does not matter, since /b and /Ba both give Browse, while the longer /BAD is not one of
    // its forms.
    EXPECT_EQ(ParseSwitch("/Ba").kind, SwitchKind::Browse);
    EXPECT_EQ(ParseSwitch("/BAD").kind, SwitchKind::Ignored);  // whole-text switches
    EXPECT_EQ(ParseSwitch("/s").kind, SwitchKind::AutoSync);
    EXPECT_EQ(ParseSwitch("/n").kind, SwitchKind::NetworkMode);
    EXPECT_EQ(ParseSwitch("/NX").kind, SwitchKind::Ignored);
    EXPECT_EQ(ParseSwitch("/tray").kind, SwitchKind::ShowTray);  // prefix switches
    EXPECT_EQ(ParseSwitch("/hide").kind, SwitchKind::HideTray);
    EXPECT_EQ(ParseSwitch("/en").kind, SwitchKind::EditorOff);
    EXPECT_EQ(ParseSwitch("/Eyes").kind, SwitchKind::EditorOn);
    // /E with no letter after it is ignored, and an argument that starts with '-' is not taken as
    // a switch.
    EXPECT_EQ(ParseSwitch("/E").kind, SwitchKind::Ignored);
    EXPECT_EQ(ParseSwitch("-T").kind, SwitchKind::Ignored);
    EXPECT_EQ(ParseSwitch("").kind, SwitchKind::Ignored);
    // "/SM" with a bad number is taken by "/SM" and ignored, never by a later switch.
    EXPECT_EQ(ParseSwitch("/SMT").kind, SwitchKind::Ignored);
}

TEST(Switches, OnlyAnExactSlashSShowsTheTrayBeforeTheSwitchesRun) {
    // TraySwitchGiven looks for an argument that is exactly /S in upper case; /T does not count.
    EXPECT_TRUE(TraySwitchGiven({"/T", "/S"}));
    EXPECT_FALSE(TraySwitchGiven({"/s"}));
    // /S with a trailing space is not exact, and /SM5 is a different switch.
    EXPECT_FALSE(TraySwitchGiven({"/SM5", "/S "}));
    // The lower-case form still reaches the switch itself.
    TConfigRecord c;
    StartSwitches state;
    ProcessParams({"/s"}, c, state, none);
    EXPECT_TRUE(c.AutoSync);
    EXPECT_FALSE(c.UseTray);
}

TEST(Switches, FileNameKeepsItsCaseAndNicknameIsUpperCased) {
    const Switch f = ParseSwitch("/f/home/Al/Macros.QTM");
    EXPECT_EQ(f.kind, SwitchKind::MacroFile);
    // The text after /f keeps its case and its slashes.
    EXPECT_EQ(f.text, "/home/Al/Macros.QTM");
    const Switch a = ParseSwitch("/aMyMacro");
    EXPECT_EQ(a.kind, SwitchKind::StartMacro);
    EXPECT_EQ(a.text, "MYMACRO");
    // A nickname is cut to 50 characters.
    EXPECT_EQ(ParseSwitch("/A" + std::string(80, 'x')).text.size(), 50u);
}

TEST(Switches, SyncMinutesAcceptsOneToNinetyEightOnly) {
    // Each of these makes ApplySettingSwitch return false and leaves SyncMinutes at 10: 99 and 0
    // are out of range, and the rest are empty, signed, followed by letters, spaced or too large.
    for (const char* bad : {"/SM99", "/SM0", "/SM", "/SM-5", "/SM4x", "/SM 45", "/SM100000000000"}) {
        TConfigRecord c;
        c.SyncMinutes = 10;
        EXPECT_FALSE(ApplySettingSwitch(ParseSwitch(bad), c)) << bad;
        EXPECT_EQ(c.SyncMinutes, 10) << bad;
    }
    TConfigRecord c;
    // The switch name itself matches in any case.
    EXPECT_TRUE(ApplySettingSwitch(ParseSwitch("/sm45"), c));
    EXPECT_EQ(c.SyncMinutes, 45);
    EXPECT_TRUE(ApplySettingSwitch(ParseSwitch("/SM1"), c));
    EXPECT_EQ(c.SyncMinutes, 1);
    EXPECT_TRUE(ApplySettingSwitch(ParseSwitch("/SM98"), c));
    EXPECT_EQ(c.SyncMinutes, 98);
}

TEST(Switches, LaterTrayAndEditorSwitchesWin) {
    TConfigRecord c;
    StartSwitches state;
    // /H after /T turns the tray off again, because the last switch given wins.
    ProcessParams({"/T", "/H"}, c, state, none);
    EXPECT_FALSE(c.UseTray);
    // /EN followed by /EY leaves the editor on, and /H followed by /T leaves the tray on.
    ProcessParams({"/H", "/T", "/EN", "/EY", "/S"}, c, state, none);
    EXPECT_TRUE(c.UseTray);
    EXPECT_TRUE(c.StartEditor);
    EXPECT_TRUE(c.AutoSync);
    EXPECT_FALSE(state.browseMode);
    // /ba sets browseMode in the state, not in the record.
    ProcessParams({"/ba", "/n"}, c, state, none);
    EXPECT_TRUE(state.browseMode);
    EXPECT_TRUE(c.NetworkMode);
}

TEST(Switches, MacroFileMustExistAndIsStoredAbsolute) {
    TempDir dir;
    const std::string file = dir.file("Work.QTM");
    std::ofstream(file).put('\0');
    std::filesystem::create_directory(dir.file("folder.qtm"));

    TConfigRecord c;
    c.RecentFiles[0] = "/old/TESRO.QTM";
    StartSwitches state;
    CountingSwitchHost actions;
    int& loads = actions.loads;
    int& lockReads = actions.lockReads;
    // A missing file, a directory and an empty /F are all ignored, so the recent file stays and no
    // load is asked for.
    ProcessParams({"/F" + dir.file("missing.qtm"), "/F" + dir.file("folder.qtm"), "/F"}, c, state, actions);
    EXPECT_EQ(c.RecentFiles[0].str(), "/old/TESRO.QTM");
    EXPECT_EQ(loads, 0);

    const auto cwd = std::filesystem::current_path();
    // The relative Work.QTM is resolved against the current directory, which is restored at once
    // so later tests do not run inside the temporary one.
    std::filesystem::current_path(dir.path());
    ProcessParams({"/fWork.QTM"}, c, state, actions);
    std::filesystem::current_path(cwd);
    // The first recent file now holds the absolute path.
    EXPECT_EQ(c.RecentFiles[0].str(), file);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(lockReads, 0);  // not in network mode

    // /N comes first, so the /F after it runs in network mode.
    ProcessParams({"/N", "/F" + file}, c, state, actions);
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(lockReads, 2);  // "/N" reads the current file's lock, "/F" then the new one's
}

TEST(Switches, MacroFileNameTooLongForTheSettingsIsIgnored) {
    TempDir dir;
    std::string deep = dir.path();
    while (deep.size() < 260) deep += "/" + std::string(40, 'd');
    std::filesystem::create_directories(deep);
    std::ofstream(deep + "/m.qtm").put('\0');
    TConfigRecord c;
    c.RecentFiles[0] = "keep";
    StartSwitches state;
    ProcessParams({"/F" + deep + "/m.qtm"}, c, state, none);
    EXPECT_EQ(c.RecentFiles[0].str(), "keep");
    // One that fits the record but not what the settings read back.
    std::string name = dir.path() + "/";
    // Pads the name so the whole path is exactly 252 characters, ending in .qtm.
    name += std::string(252 - name.size() - 4, 'n') + ".qtm";
    std::ofstream(name).put('\0');
    ProcessParams({"/F" + name}, c, state, none);
    EXPECT_EQ(c.RecentFiles[0].str(), "keep");
}

class SavedSwitches : public ::testing::Test {
protected:
    void SetUp() override {
        // The record is filled from the stored settings using the default screen size.
        record_ = std::make_unique<TConfigRecord>();
        LoadAllSettings(*record_, win::kDefaultScreenSize);
    }
    // Loads a fresh record from the stored settings, so a test sees what SaveSwitchSettings
    // actually wrote.
    TConfigRecord Reread() {
        TConfigRecord fresh;
        LoadAllSettings(fresh, win::kDefaultScreenSize);
        return fresh;
    }
    TempDir dir_;
    std::unique_ptr<TConfigRecord> record_;
};

TEST_F(SavedSwitches, SwitchesPersistAndIgnoredOnesLeaveTheStoredValue) {
    const std::string file = dir_.file("Other.qtm");
    std::ofstream(file).put('\0');
    const std::uint16_t before = record_->SyncMinutes;
    StartSwitches state;
    // /SM99 and /SM0 are ignored, so the stored SyncMinutes keeps its earlier value, and /H after
    // /T leaves the tray off.
    ProcessParams({"/SM99", "/SM0", "/T", "/H", "/EY", "/N", "/F" + file}, *record_, state, none);
    ASSERT_TRUE(SaveSwitchSettings(*record_));
    TConfigRecord saved = Reread();
    EXPECT_EQ(saved.SyncMinutes, before);
    EXPECT_FALSE(saved.UseTray);
    EXPECT_TRUE(saved.StartEditor);
    EXPECT_TRUE(saved.NetworkMode);
    EXPECT_EQ(saved.RecentFiles[0].str(), file);

    // This time /SM45 is valid, and /T, given last, turns the tray on.
    ProcessParams({"/SM45", "/H", "/T"}, *record_, state, none);
    ASSERT_TRUE(SaveSwitchSettings(*record_));
    saved = Reread();
    EXPECT_EQ(saved.SyncMinutes, 45);
    EXPECT_TRUE(saved.UseTray);
}

TEST(StartMacro, NicknameRunsFromSlashAToTheNextSlash) {
    // The nickname is upper-cased.
    EXPECT_EQ(StartMacroNickname({"/Aabc"}), "ABC");
    EXPECT_EQ(StartMacroNickname({"/ANAME", "/X"}), "NAME");
    // Arguments after /a, up to the next switch, are joined with single spaces.
    EXPECT_EQ(StartMacroNickname({"/aMy", "Long", "macro"}), "MY LONG MACRO");
    // Leading and trailing spaces are dropped.
    EXPECT_EQ(StartMacroNickname({"/A  spaced  "}), "SPACED");
    EXPECT_EQ(StartMacroNickname({"/T", "/EN"}), "");
    // Cut to 50 characters, as in ParseSwitch.
    EXPECT_EQ(StartMacroNickname({"/A" + std::string(70, 'q')}), std::string(50, 'Q'));
    // A path before the switch holds "/a" but names no macro.
    EXPECT_EQ(StartMacroNickname({"/F/home/al/apps.qtm", "/Ago"}), "GO");
}

TEST(HandOver, TextIsBoundedAndNicknameFollowsSlashA) {
    // Arguments are joined with one space.
    EXPECT_EQ(HandOverText({"/Aabc", "/T"}), "/Aabc /T");
    // Longer text is cut to kHandOverCapacity.
    EXPECT_EQ(HandOverText({std::string(300, 'z')}).size(), kHandOverCapacity);
    EXPECT_EQ(NicknameFromHandOver("/Aabc"), "ABC");
    EXPECT_EQ(NicknameFromHandOver("/ANAME /X"), "NAME");
    EXPECT_EQ(NicknameFromHandOver("/t /en"), "");  // no switch, no nickname
    EXPECT_EQ(NicknameFromHandOver("/F/home/al/x.qtm /Aabc"), "ABC");
    // The /a inside the path belongs to the /F argument, so no nickname is taken.
    EXPECT_EQ(NicknameFromHandOver("/F/tmp/a/b"), "");
}

TEST(HandOver, PackedMessagesRebuildTheTextPerSender) {
    std::string text;
    for (int c = 1; c < 256; ++c) text += static_cast<char>(c);  // every byte value but NUL
    HandOverCollector collector;
    const auto a = PackHandOver(text);
    const auto b = PackHandOver("/Axyz");
    EXPECT_EQ(a.size(), 65u);  // 255 / 4 rounded up, and the end
    // The last packed value is 0, which ends one sender's text.
    EXPECT_EQ(a.back(), 0);
    // Two senders interleave; neither sees the other's characters.
    std::optional<std::string> gotA, gotB;
    // The two senders' messages alternate; each optional ends up holding the result of its
    // sender's final, ending message.
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        if (i < b.size()) gotB = collector.Receive(200, b[i]);
        if (i < a.size()) gotA = collector.Receive(100, a[i]);
    }
    ASSERT_TRUE(gotA && gotB);
    EXPECT_EQ(*gotA, text);
    EXPECT_EQ(*gotB, "/Axyz");
    // No sender is left pending once both have ended.
    EXPECT_EQ(collector.pending(), 0u);
    EXPECT_EQ(collector.Receive(7, 0), "");  // an end without text
}

TEST(HandOver, ReceiverNeverHoldsMoreThanItsCapacity) {
    HandOverCollector collector;
    for (int i = 0; i < 200; ++i) collector.Receive(1, 0x41414141);  // 800 characters
    // 800 characters arrive, but the text returned at the end is cut to kHandOverCapacity.
    EXPECT_EQ(collector.Receive(1, 0)->size(), kHandOverCapacity);
    // Forty senders each start a text that none of them ends, and the collector keeps at most 16
    // of them pending.
    for (std::uint32_t sender = 1; sender <= 40; ++sender) collector.Receive(sender, 'x');
    EXPECT_LE(collector.pending(), 16u);
}

}  // namespace
}  // namespace tessaro
