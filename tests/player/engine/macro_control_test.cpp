/*
 * Plays MACDEL, MACACT, MACDEACT and SWAP through Rig and checks their effect on FakeMacros. From
 * the fake's call log it also checks the exact order of host calls, including the error messages
 * shown when the file is locked elsewhere or a path is too long. Each macro-changing command first
 * logs a lock and release0, and this happens even when nothing matches. It takes a second lock
 * only when a matching macro is found, and ends with release1 after its one change.
 */
#include "player/engine/macro_control.h"

#include <gtest/gtest.h>

#include "interpreter_doubles.h"
#include "macro/macro_record.h"
#include "protocol/glob_data.h"

namespace tessaro {
namespace {

using testing::Rig;
using Log = std::vector<std::string>;

TEST(MacroControlDelete, DeletesTheFirstMatchAndRenumbersPopupMenus) {
    Rig rig;
    rig.macros.Add("menu", "").scope = scPopupMenu;
    // The popup menu lists macros 2, 3 and 4. Deleting macro 2 drops it and moves 3 and 4 down by
    // one, leaving {2, 3}.
    rig.macros.macros[0].items = {2, 3, 4};
    // This deleted macro is scheduled, and schedule appears in its log. The popup deletion below
    // has tray steps instead.
    rig.macros.Add("gone", "x").activation = acScheduled;
    rig.macros.Add("gone", "y");
    rig.macros.Add("last", "z");
    rig.Play("<MACDEL:gone>");

    ASSERT_EQ(rig.macros.macros.size(), 3u);
    EXPECT_EQ(rig.macros.macros[1].text, "y");  // the lower-numbered "gone" went
    EXPECT_EQ(rig.macros.macros[0].items, (std::vector<std::uint16_t>{2, 3}));
    // The log reads as the check, the second lock, the menu saved, record 2 deleted, reload and
    // upkeep, release with one change, then other players and the editor told.
    EXPECT_EQ(rig.macros.log, (Log{"lock", "release0", "lock", "save1", "delete2", "reload", "swapkeys",
                                   "hotkeys", "schedule", "release1", "others", "editor21:0"}));
}

TEST(MacroControlDelete, PopupMacroDeletionRebuildsTheTrayIconAndNoMatchChangesNothing) {
    Rig rig;
    rig.macros.Add("m", "").scope = scPopupMenu;
    rig.Play("<MACDEL:m>");
    EXPECT_TRUE(rig.macros.macros.empty());
    EXPECT_EQ(rig.macros.log, (Log{"lock", "release0", "lock", "delete1", "trayoff", "reload", "swapkeys",
                                   "hotkeys", "trayon", "release1", "others", "editor21:0"}));

    Rig none;
    none.macros.Add("a", "");
    // Nickname matching is case-sensitive, so A finds nothing and only the first check is logged.
    none.Play("<MACDEL:A>");
    EXPECT_EQ(none.macros.macros.size(), 1u);
    EXPECT_EQ(none.macros.log, (Log{"lock", "release0"}));
}

TEST(MacroControlDelete, FileHeldByAnotherUserIsReportedPerMatch) {
    Rig rig;
    rig.macros.Add("busy", "");
    rig.macros.Add("busy", "");
    rig.macros.lockHeldElsewhere = true;
    // Each match gets its own message, nothing is deleted, and the macro goes on to type go.
    rig.Play("<MACDEL:busy>go");
    EXPECT_EQ(testing::Typed(rig.input.log), "go");
    EXPECT_EQ(rig.macros.macros.size(), 2u);
    ASSERT_EQ(rig.windows.messages.size(), 2u);
    EXPECT_EQ(rig.windows.messages[0].caption, "Macro Delete Error");
    EXPECT_EQ(rig.windows.messages[0].text,
              "Cannot delete macro \"busy\" because the macro file is in use by another user.");
}

TEST(MacroControlEnable, ActivateAndDeactivateTouchOnlyMacrosInTheOtherState) {
    Rig rig;
    rig.macros.Add("t", "").enabledInTable = true;
    // The second t is disabled in both places and scheduled. Activation touches only this macro,
    // because the first is already on.
    auto& off = rig.macros.Add("t", "");
    off.enabledInTable = false;
    off.enabledInFile = false;
    off.activation = acScheduled;
    rig.Play("<MACACT:t>");
    EXPECT_TRUE(rig.macros.macros[1].enabledInTable);
    EXPECT_TRUE(rig.macros.macros[1].enabledInFile);
    EXPECT_EQ(rig.macros.log, (Log{"lock", "release0", "lock", "table2on", "others", "editor8:2", "file2on",
                                   "schedule", "hotkeys", "editor1:0", "release1"}));

    rig.macros.log.clear();
    rig.Play("<MACDEACT:t>");
    EXPECT_FALSE(rig.macros.macros[0].enabledInTable);
    EXPECT_TRUE(rig.macros.macros[1].enabledInTable);  // stops after the first change
    EXPECT_EQ(rig.macros.log, (Log{"lock", "release0", "lock", "table1off", "others", "editor8:1", "file1off",
                                   "hotkeys", "editor1:0", "release1"}));

    Rig busy;
    busy.macros.Add("t", "").enabledInTable = false;
    busy.macros.lockHeldElsewhere = true;
    // With the lock held elsewhere, one message is shown and the macro stays off.
    busy.Play("<MACACT:t>");
    EXPECT_EQ(busy.windows.Shown(),
              (std::vector<std::string>{"Macro Activate Error|Cannot activate macro \"t\" because the macro "
                                        "file is in use by another user."}));
    EXPECT_FALSE(busy.macros.macros[0].enabledInTable);
}

TEST(MacroControlSwap, SwitchesTheMacroFileAndTellsEveryone) {
    Rig rig;
    // SWAP sets the name and lock file first, then reloads, rebuilds hotkeys, schedule and tray,
    // and tells the other players and the editor.
    rig.Play("<SWAP:/data/other.QTM>");
    EXPECT_EQ(rig.macros.macroFileName, "/data/other.QTM");
    EXPECT_EQ(rig.macros.log,
              (Log{"name /data/other.QTM", "lockfile /data/other.QTM", "trayoff", "load /data/other.QTM",
                   "hotkeys", "schedule", "trayon", "swapkeys", "others", "editor3:0"}));

    // A name the settings cannot hold is refused and changes nothing.
    Rig tooLong;
    // A path of over 300 characters is refused before any host call, and the macro still types go.
    tooLong.Play("<SWAP:/" + std::string(300, 'x') + ".QTM>go");
    EXPECT_TRUE(tooLong.macros.log.empty());
    ASSERT_EQ(tooLong.windows.messages.size(), 1u);
    EXPECT_EQ(tooLong.windows.messages[0].caption, "Error");
    EXPECT_EQ(testing::Typed(tooLong.input.log), "go");
}

}  // namespace
}  // namespace tessaro
