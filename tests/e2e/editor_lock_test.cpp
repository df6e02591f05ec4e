// Two users share one macro file in network mode, each with a player and an editor on
// their own display: one user's open Delete question keeps the other out; after a change
// by the other, the first editor reloads and its player stops playing the changed macro.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "foundation/settings.h"
#include "foundation/start_gate.h"
#include "foundation/sync_record.h"
#include "macro/macro_file.h"
#include "macro/macro_record.h"
#include "platform/messages.h"
#include "platform/profile.h"
#include "platform/single_instance.h"
#include "player_process.h"
#include "protocol/window_messages.h"
#include "tests/support/window_manager.h"
#include "tests/support/xvfb.h"
#include "editor_keys.h"
#include "lock_desk.h"
#include "shared_glob.h"
#include "typed_marker.h"

namespace tessaro::testing {
namespace {

TEST(EditorLock, ASecondUserWaitsForTheLockAndTheFirstReloadsAfterTheirChange) {
    Desk a, b;
    if (!a.Up() || !b.Up()) GTEST_SKIP() << "no Xvfb or window manager";
    const std::string shared = a.box->file("SHARED.QTM");
    ASSERT_TRUE(WriteHelloMacro(shared));
    auto enabled = [&] {
        TMacroRecord r{};
        return ReadMacroRecordAt(win::FsPath::FromOs(shared), 1, r).ok() && r.Enabled == 1;
    };

    ASSERT_TRUE(a.Start(shared)) << a.player->Log();
    ASSERT_TRUE(b.Start(shared)) << b.player->Log();
    ASSERT_TRUE(WaitFor([&] { return a.Grabbed() && b.Grabbed(); }, 10s));

    // A asks to remove the macro and leaves the question open: A holds the file.
    a.MacrosMenu(XK_r);
    ASSERT_TRUE(a.Box("Delete"));
    // B is told the file is in use and changes nothing.
    b.MacrosMenu(XK_v);
    ASSERT_TRUE(AnswerBox(b.keyboard, "Error", XK_Return));
    EXPECT_TRUE(enabled());
    // A says No; now B deactivates the macro.
    ASSERT_TRUE(AnswerBox(a.keyboard, "Delete", XK_Escape));
    b.MacrosMenu(XK_v);
    ASSERT_TRUE(WaitFor([&] { return !enabled(); }, 10s)) << b.player->Log();

    // A's next command reports the change and reloads instead of acting; A's player follows.
    a.MacrosMenu(XK_v);
    ASSERT_TRUE(AnswerBox(a.keyboard, "Notice", XK_Return));
    EXPECT_FALSE(enabled());
    ASSERT_TRUE(WaitFor([&] { return !a.Grabbed(); }, 10s)) << a.player->Log();
    a.Use();
    KeyTarget target(a.xvfb.Open(), "Lock Target");
    ASSERT_TRUE(target.ok());
    ASSERT_TRUE(target.Focus());
    // A player that still took the key would have typed by the time it caught up.
    const Window player = win::RunningInstanceWindow(kPlayerInstanceName);
    EXPECT_EQ(TypedForHotKey(a.keyboard, target, player, XK_k, {XK_Control_L, XK_Alt_L}).find("hello"),
              std::string::npos);
    EXPECT_TRUE(target.Pressed("k"));
}

}  // namespace
}  // namespace tessaro::testing

namespace tessaro::testing {
namespace {

// The shared file of a team: macros in name order, in a folder every user may write.
std::string TeamFile(Desk& desk, std::initializer_list<const char*> names) {
    const std::string file = SharedFolder(desk.box->dir()) + "/TEAM.QTM";
    if (!CreateEmptyMacroFile(win::FsPath::FromOs(file)).ok()) return {};
    for (const char* name : names)
        if (!WriteMacroRecordAt(win::FsPath::FromOs(file), -1, TypingMacro(name, acNone, "x")).ok())
            return {};
    return file;
}

std::vector<std::string> Nicknames(const std::string& file) {
    std::vector<TMacroRecord> all;
    std::vector<std::string> names;
    if (ReadMacroRecords(win::FsPath::FromOs(file), kMaxMacros, all).ok())
        for (const TMacroRecord& r : all) names.push_back(r.Nickname.str());
    return names;
}

// Yes in the focused "Delete" question; true once it is gone.
bool AnswerYes(Display* d) {
    const Window box = FocusedBox(d, "Delete");
    if (!box) return false;
    PressWithModifiers(d, XK_y, {XK_Alt_L});
    return WaitFor([&] { return ClientWindowTitled(d, "Delete") != box; }, 10s);
}

bool Holds(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(EditorLock, NoSecondCommandStartsWhileTheFirstWaitsForAnotherUsersLock) {
    Desk a;
    if (!a.Up()) GTEST_SKIP() << "no Xvfb or window manager";
    const std::string file = TeamFile(a, {"AAA None", "BBB Win", "CCC Other"});
    ASSERT_FALSE(file.empty());
    ASSERT_TRUE(a.Start(file)) << a.player->Log();
    ASSERT_TRUE(WaitFor([&] { return Nicknames(file).size() == 8; }, 10s));  // with the system macros

    OtherUsersLock other(file, false);
    if (!other.ok()) GTEST_SKIP() << "no second user (needs root and setpriv)";
    // Remove "AAA None", Yes: the removal waits for the other user's lock.
    a.MacrosMenu(XK_r);
    ASSERT_TRUE(AnswerYes(a.keyboard));
    // Remove and Yes again while it waits: the editor takes no input until the wait ends.
    PressWithModifiers(a.keyboard, XK_m, {XK_Alt_L});
    PressWithModifiers(a.keyboard, XK_r, {});
    PressWithModifiers(a.keyboard, XK_y, {XK_Alt_L});
    ASSERT_TRUE(WindowOwnerCaughtUp(a.keyboard, a.editor));
    EXPECT_FALSE(MenuOpen(a.keyboard));
    EXPECT_FALSE(ClientTitled(a.keyboard, "Delete"));
    EXPECT_FALSE(ClientTitled(a.keyboard, "Error"));

    other.Drop();
    ASSERT_TRUE(WaitFor([&] { return !Holds(Nicknames(file), "AAA None"); }, 10s)) << a.player->Log();
    ASSERT_TRUE(WindowOwnerCaughtUp(a.keyboard, a.editor));
    EXPECT_FALSE(ClientTitled(a.keyboard, "Delete"));
    EXPECT_FALSE(ClientTitled(a.keyboard, "Error"));
    const std::vector<std::string> names = Nicknames(file);
    EXPECT_EQ(names.size(), 7u) << ::testing::PrintToString(names);
    EXPECT_TRUE(Holds(names, "BBB Win")) << ::testing::PrintToString(names);
}

// Adds "newone" on Ctrl+Alt+J through the Add Macro dialog, as a hand does: the hot key
// pressed in its box, then the nickname typed in the properties.
void AddNewOne(Desk& desk) {
    desk.Use();
    desk.MacrosMenu(XK_a);
    ASSERT_TRUE(desk.Box("Add Macro")) << desk.player->Log();
    ASSERT_TRUE(WaitFor([] { return SharedGlob().SecWndOn == 1; }, 10s)) << desk.player->Log();
    ASSERT_TRUE(PressTakenInByTheHook(desk.keyboard, XK_j, {XK_Control_L, XK_Alt_L})) << desk.player->Log();
    PressWithModifiers(desk.keyboard, XK_Tab, {});
    ASSERT_TRUE(WaitFor([] { return SharedGlob().SecWndOn == 0; }, 10s)) << desk.player->Log();
    PressWithModifiers(desk.keyboard, XK_e, {XK_Alt_L});  // "&Enter Directly"
    ASSERT_TRUE(desk.Box("Modify Hot Key  (GLOBAL)")) << desk.player->Log();
    for (KeySym key : {XK_n, XK_e, XK_w, XK_o, XK_n, XK_e}) PressWithModifiers(desk.keyboard, key, {});
    PressWithModifiers(desk.keyboard, XK_u, {XK_Alt_L});  // "&Update"
}

TEST(EditorLock, AReloadThatFailedOnAnotherUsersLockKeepsTheListAndWritesToTheRightMacros) {
    Desk a;
    if (!a.Up()) GTEST_SKIP() << "no Xvfb or window manager";
    const std::string file = TeamFile(a, {"AAA One", "BBB Two", "CCC Three"});
    ASSERT_FALSE(file.empty());
    ASSERT_TRUE(a.Start(file)) << a.player->Log();
    ASSERT_TRUE(WaitFor([&] { return Nicknames(file).size() == 8; }, 10s));

    // Another user added a macro and released the file after the change, and then holds it
    // locked: any command tells of the change, and the reload waits for the lock and fails.
    ASSERT_TRUE(WriteMacroRecordAt(win::FsPath::FromOs(file), -1, TypingMacro("DDD Four", acNone, "x")).ok());
    TSyncRecord sync{};
    ASSERT_EQ(ReadSyncRecord(win::FsPath::FromOs(CompanionFileName(file, "MAS")), sync),
              SyncReadResult::Read);
    sync.ChangeCount = sync.ChangeCount + 1;
    WriteSyncRecord(win::FsPath::FromOs(CompanionFileName(file, "MAS")), sync);
    OtherUsersLock other(file, true);
    if (!other.ok()) GTEST_SKIP() << "no second user (needs root and setpriv)";
    a.MacrosMenu(XK_v);
    ASSERT_TRUE(AnswerBox(a.keyboard, "Notice", XK_Return));
    ASSERT_TRUE(FocusedBox(a.keyboard, "Error", 90s)) << a.player->Log();
    ASSERT_TRUE(AnswerBox(a.keyboard, "Error", XK_Return));
    other.Drop();

    // The list still holds the file's macros: the next command reads the file first and
    // says so; then the macro added is the file's tenth.
    a.MacrosMenu(XK_a);
    ASSERT_TRUE(AnswerBox(a.keyboard, "Notice", XK_Return)) << a.player->Log();
    ASSERT_NO_FATAL_FAILURE(AddNewOne(a));
    ASSERT_TRUE(WaitFor([&] { return Nicknames(file).size() == 10; }, 10s)) << a.player->Log();
    EXPECT_EQ(Nicknames(file).back(), "newone");

    // The list selects it as that number: Remove asks about the macro selected and removes
    // that one alone.
    ASSERT_TRUE(WindowOwnerCaughtUp(a.keyboard, a.editor));
    a.MacrosMenu(XK_r);
    ASSERT_TRUE(AnswerYes(a.keyboard)) << a.player->Log();
    ASSERT_TRUE(WaitFor([&] { return Nicknames(file).size() == 9; }, 10s)) << a.player->Log();
    const std::vector<std::string> names = Nicknames(file);
    EXPECT_FALSE(Holds(names, "newone")) << ::testing::PrintToString(names);
    for (const char* kept : {"AAA One", "BBB Two", "CCC Three", "DDD Four"})
        EXPECT_TRUE(Holds(names, kept)) << kept << ::testing::PrintToString(names);
}

}  // namespace
}  // namespace tessaro::testing
