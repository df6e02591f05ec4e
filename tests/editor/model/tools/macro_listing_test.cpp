/*
 * Tests the plain-text listing of macros. For each record, MacroListing writes the ticked lines in
 * a fixed order, each ended by CRLF, and then one empty line. Schedule text comes from the
 * callback passed in, ListingChoice picks the lines, and Any reports whether at least one is
 * ticked.
 */
#include "editor/model/tools/macro_listing.h"

#include <gtest/gtest.h>

#include "protocol/glob_data.h"
#include "protocol/hotkey_names.h"
#include "tests/support/macro_fixtures.h"

namespace tessaro {
namespace {

using testing::TypingMacro;

using testing::TestMacro;

// The schedule callback echoes the nickname, which shows which macro each Schedule line came from.
std::string Sched(const TMacroRecord& m) { return "every " + std::string(m.Nickname.view()); }

TEST(MacroListing, WritesTheTickedLinesInTheirOrderForEachMacro) {
    TMacroRecord hot = TypingMacro("Greeting", 3, "Hello\r\nWorld", scWindow);
    hot.ScopeText.assign("Untitled - Editor");
    hot.TopmostOnly = 1;
    hot.IconName.assign("ABCDEFGH.ICO");
    TMacroRecord timed = TypingMacro("Backup", acScheduled, "<BEEP>", scProgram);
    timed.ScopeText.assign("gedit");
    TMacroRecord abbr = TypingMacro("brb", acAbbreviation, "be right back", scGlobal);
    abbr.Abbreviation.assign("brb");
    abbr.IconName.assign("MENU");
    TMacroRecord system = TypingMacro("Activate Tessaro", 4, "x", scSystem);
    TMacroRecord menu = TypingMacro("Menu", acNone, "\x02", scPopupMenu);

    // With the default choice every kind of line appears where it applies. Default icon names are
    // replaced by words in parentheses, the system macro gets no Text line, and the popup menu's
    // item bytes are not written as text.
    const std::string out = MacroListing({hot, timed, abbr, system, menu}, ListingChoice{}, Sched);
    const std::string expected =
        "Icon: ABCDEFGH.ICO\r\nHot Key: " + HotKeyNames(3) +
        "\r\nName: Greeting\r\nWindow: Untitled - Editor, Topmost Only\r\nText: Hello\r\nWorld\r\n\r\n"
        "Icon: (Default Icon)\r\nTimed Macro\r\nName: Backup\r\nProgram: gedit, If Active\r\n"
        "Schedule: every Backup\r\nText: <BEEP>\r\n\r\n"
        "Icon: (Default Menu Icon)\r\nSnipra: brb\r\nName: brb\r\nScope: GLOBAL\r\nText: be right "
        "back\r\n\r\n"
        "Icon: (None)\r\nHot Key: " +
        HotKeyNames(4) +
        "\r\nName: Activate Tessaro\r\nScope: SYSTEM\r\n\r\n"
        "Icon: (Default Icon)\r\nNone\r\nName: Menu\r\nScope: Popup Menu\r\n\r\n";
    EXPECT_EQ(out, expected);
}

TEST(MacroListing, OnlyScheduleTickedGivesScheduleLinesAndOneEmptyLineEach) {
    // Only the fifth field, the schedule, is ticked, so macros that are not timed write just their
    // empty line.
    ListingChoice only{false, false, false, false, true, false};
    EXPECT_TRUE(only.Any());
    const std::string out = MacroListing({TestMacro("a", 3, scGlobal), TestMacro("t", acScheduled, scGlobal),
                                          TestMacro("w", acWindowTitle, 9)},
                                         only, Sched);
    EXPECT_EQ(out, "\r\nSchedule: every t\r\n\r\n\r\n");
    EXPECT_EQ(MacroListing({}, ListingChoice{}, Sched), "");
    EXPECT_FALSE((ListingChoice{false, false, false, false, false, false}.Any()));
    // A scope the listing has no words for writes no line.
    ListingChoice window{false, false, true, false, false, false};
    // Scope 9 has no caption, so the only output is the empty line.
    EXPECT_EQ(MacroListing({TestMacro("w", 3, 9)}, window, Sched), "\r\n");
}

}  // namespace
}  // namespace tessaro
