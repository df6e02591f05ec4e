/*
 * Tests the explorer's command rules as pure functions, with no file involved. SelectionCheck
 * refuses an empty list before a missing selection. CheckTimeItem turns a macro's scope and
 * activation code into enabled commands, a Modify caption and a hint. The title and question
 * builders name a macro by its activation: "Timed Macro", the abbreviation, or a hot key name.
 * RemoveFromPopupMenu drops a removed macro from a menu and renumbers the entries after it.
 */
#include "editor/model/explorer/command_rules.h"

#include <gtest/gtest.h>

#include "protocol/glob_data.h"
#include "protocol/hotkey_names.h"
#include "tests/support/macro_fixtures.h"

namespace tessaro {
namespace {

using testing::PopupMenuMacro;

TEST(CommandRules, ChecksRefuseAnEmptyListThenAMissingSelection) {
    // A first argument of 1 already counts as an empty list, whatever the selection is.
    EXPECT_EQ(SelectionCheck(1, 1), kNoMacrosText);
    EXPECT_EQ(SelectionCheck(1, 0), kNoMacrosText);
    // With macros present, a selection of zero or below counts as missing.
    EXPECT_EQ(SelectionCheck(4, 0), kNoSelectionText);
    EXPECT_EQ(SelectionCheck(4, -1), kNoSelectionText);
    EXPECT_EQ(SelectionCheck(4, 3), std::nullopt);
}

TEST(CommandRules, CheckTimeItemEnablesByScopeAndActivation) {
    struct Row {
        std::uint16_t scope, code;
        bool main, recapture, scripting;
        const char* caption;
    };
    // System scope disables copy, modify, remove and activate. A popup menu changes the Modify
    // caption. Scheduled, none and window-title activations disable recapture, while code 12 and
    // abbreviations allow it.
    const Row rows[] = {
        {scSystem, 5, false, false, false, "Modify &Directly"},
        {scPopupMenu, 5, true, false, false, "Mo&dify Popup Menu"},
        {scGlobal, acScheduled, true, false, true, "Modify &Directly"},
        {scGlobal, acNone, true, false, true, "Modify &Directly"},
        {scWindow, acWindowTitle, true, false, true, "Modify &Directly"},
        {scGlobal, 12, true, true, true, "Modify &Directly"},
        {scProgram, acAbbreviation, true, true, true, "Modify &Directly"},
    };
    for (const Row& r : rows) {
        const CommandStates s = CheckTimeItem(r.scope, r.code);
        EXPECT_EQ(s.copyModifyRemoveActivate, r.main) << r.scope << "/" << r.code;
        EXPECT_EQ(s.recapture, r.recapture) << r.scope << "/" << r.code;
        EXPECT_EQ(s.scripting, r.scripting) << r.scope << "/" << r.code;
        EXPECT_EQ(s.modifyCaption, r.caption);
    }
    EXPECT_EQ(CheckTimeItem(scPopupMenu, 1).modifyHint, "Modify Macro Popup Menu");
    EXPECT_EQ(CheckTimeItem(scGlobal, 1).modifyHint, "Modify Macro Directly");
    EXPECT_EQ(ActivateCaption(true), "Deacti&vate Macro");
    EXPECT_EQ(ActivateCaption(false), "Acti&vate Macro");
    EXPECT_EQ(ActivateHint(true), "Deactivate Macro");
}

TEST(CommandRules, TitlesAndQuestionsNameTheActivation) {
    // acNone and acWindowTitle both give plain "Macro". An abbreviation shows its text, and code 0
    // falls through to its hot key name.
    EXPECT_EQ(CopyMoveTitle(true, acScheduled, ""), "COPY Timed Macro TO");
    EXPECT_EQ(CopyMoveTitle(true, acNone, ""), "COPY Macro TO");
    EXPECT_EQ(CopyMoveTitle(false, acWindowTitle, ""), "MOVE Macro TO");
    EXPECT_EQ(CopyMoveTitle(false, acAbbreviation, "brb"), "MOVE brb TO");
    EXPECT_EQ(CopyMoveTitle(true, 0, ""), "COPY " + HotKeyNames(0) + " TO");

    // acNone asks about "this macro" without quotes, and an abbreviation is called "the Snipra".
    EXPECT_EQ(DeleteQuestion(acNone, ""), "Are you sure you want to remove this macro?");
    EXPECT_EQ(DeleteQuestion(acScheduled, ""), "Are you sure you want to remove \"Timed Macro\"?");
    EXPECT_EQ(DeleteQuestion(acAbbreviation, "brb"), "Are you sure you want to remove the Snipra \"brb\"?");
    EXPECT_EQ(DeleteQuestion(0, ""), "Are you sure you want to remove \"" + HotKeyNames(0) + "\"?");
    // In the popup question the window-title case quotes "this macro".
    EXPECT_EQ(
        PopupDeleteQuestion(acWindowTitle, ""),
        "This macro is contained in a \"Popup Menu\".  It will be removed from the \"Popup Menu\".  Are you "
        "sure you want to remove \"this macro\"?");
    EXPECT_NE(PopupDeleteQuestion(acAbbreviation, "brb").find("remove \"brb\"?"), std::string::npos);
    EXPECT_NE(PopupDeleteQuestion(acScheduled, "").find("remove \"Timed Macro\"?"), std::string::npos);

    // An abbreviation is labelled "Snipra: " plus its text, and any other code by its hot key
    // name.
    EXPECT_EQ(CaptureLabel(acAbbreviation, "brb"), "Snipra: brb");
    EXPECT_EQ(CaptureLabel(3, ""), HotKeyNames(3));
    EXPECT_EQ(CaptureCompleteText(acAbbreviation, "brb"), "Tessaro 99 capture is complete for Snipra: brb.");
    EXPECT_EQ(CaptureCompleteText(3, ""), "Tessaro 99 capture is complete for " + HotKeyNames(3) + ".");
}

TEST(CommandRules, RemovingMacroThreeRenumbersEveryPopupMenu) {
    TMacroRecord first = PopupMenuMacro("menu", acNone, false, {2, 3, 4});
    TMacroRecord second = PopupMenuMacro("menu", acNone, false, {4});
    // PopupListsMacro is true only when the menu names macro 3 itself. A menu holding only 4
    // merely shifts.
    EXPECT_TRUE(PopupListsMacro(first, 3, 5));
    EXPECT_FALSE(PopupListsMacro(second, 3, 5));
    EXPECT_TRUE(RemoveFromPopupMenu(first, 3, 5));
    // The second call also returns true, because 4 is renumbered to 3 even though 3 was never
    // listed.
    EXPECT_TRUE(RemoveFromPopupMenu(second, 3, 5));
    // Removing macro 3 drops the 3 and lowers each higher number by one: {2,3,4} becomes {2,3},
    // and {4} becomes {3}.
    EXPECT_EQ(ReadPopupMenu(first, 5).items, (std::vector<std::uint16_t>{2, 3}));
    EXPECT_EQ(ReadPopupMenu(second, 5).items, (std::vector<std::uint16_t>{3}));

    // A menu that lists the macro twice loses both: a kept one would name the next macro.
    TMacroRecord twice = PopupMenuMacro("menu", acNone, false, {3, 1, 3, 5});
    EXPECT_TRUE(RemoveFromPopupMenu(twice, 3, 5));
    // In {3,1,3,5} both 3s go and 5 becomes 4, giving {1,4}.
    EXPECT_EQ(ReadPopupMenu(twice, 5).items, (std::vector<std::uint16_t>{1, 4}));
    // A menu before n and without it stays as it was.
    TMacroRecord untouched = PopupMenuMacro("menu", acNone, false, {1, 2});
    // {1,2} neither names 3 nor holds anything above it, so the call returns false.
    EXPECT_FALSE(RemoveFromPopupMenu(untouched, 3, 5));
}

}  // namespace
}  // namespace tessaro
