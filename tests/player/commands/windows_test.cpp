/*
 * Checks the window commands against a simulated desktop and window control: finding windows by
 * title, moving and sizing frames, changing window state, closing and ending programs, hiding and
 * showing windows, and laying out the desktop. Each fixture test starts with three windows.
 * Notepad has the number 10, and two Calculator windows share the number 11, with the main
 * Calculator in front. Run recognises one token at the start of its text and hands it to
 * RunWindowCommand, and it fails the test if either step refuses. The cascade and tile tests call
 * the layout functions directly, with no desktop.
 */
#include "player/commands/windows.h"

#include <gtest/gtest.h>

#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_window_control.h"

namespace tessaro::testing {
namespace {

using win::Bounds;

class WindowCommands : public ::testing::Test {
protected:
    // sim and control refer to whatever TheSimDesktop and TheSimWindowControl return, so both are
    // cleared before windows are added, which keeps windows, frames and logs from an earlier test
    // out of this one.
    void SetUp() override {
        sim.Clear();
        control.Clear();
        notepad = sim.AddWindow("Untitled - Notepad", 10, "notepad");
        calc = sim.AddWindow("Calculator", 11, "calc");
        // A second window under 11 whose title also contains "Calculator", so the title search
        // must prefer the exact title over a containing one.
        sim.AddWindow("Calculator Help", 11, "calc");
        sim.foreground = calc;
    }
    void Run(std::string_view text) {
        // An ASSERT in a void helper returns only from the helper, so a refused token stops Run
        // while the calling test's later checks still run.
        const Token token = Recognise(text, 0);
        ASSERT_NE(token.kind, TokenKind::None) << text;
        ASSERT_TRUE(RunWindowCommand(sim, control, token)) << text;
    }

    win::sim::SimDesktop& sim = win::sim::TheSimDesktop();
    win::sim::SimWindowControl& control = win::sim::TheSimWindowControl();
    win::HWND notepad = 0, calc = 0;
};

TEST_F(WindowCommands, TitleFindsExactThenContainingThenTheForegroundForCurrent) {
    EXPECT_EQ(FindWindowByTitle(sim, control, "Calculator"), calc);
    // No title equals "notepad", yet Notepad's window is found.
    EXPECT_EQ(FindWindowByTitle(sim, control, "notepad"), notepad);
    // The word CURRENT with its quotes names the foreground window, which SetUp made the main
    // Calculator; an empty title and a title no window holds both give 0.
    EXPECT_EQ(FindWindowByTitle(sim, control, "\"CURRENT\""), calc);
    EXPECT_EQ(FindWindowByTitle(sim, control, ""), 0u);
    EXPECT_EQ(FindWindowByTitle(sim, control, "Paint"), 0u);
}

TEST_F(WindowCommands, SizeAndPositionKeepTheOtherHalfOfTheFrame) {
    control.frames[notepad] = Bounds{30, 40, 300, 200};
    // WSIZE sets only the width and height to 640 by 480, so the 30,40 position stays.
    Run("<WSIZE:0640,0480Notepad>");
    EXPECT_EQ(control.frames[notepad], (Bounds{30, 40, 640, 480}));
    Run("<WPOS:0010,0020Notepad>");
    EXPECT_EQ(control.frames[notepad], (Bounds{10, 20, 640, 480}));
    // WPOS2 takes signed fields, here -50 and 7, and the size again stays.
    Run("<WPOS2:-0050,00007Notepad>");
    EXPECT_EQ(control.frames[notepad], (Bounds{-50, 7, 640, 480}));
    // Past the screen's far edges the frame ends at them; before its near edges a pixel of
    // it stays on the screen. X would wrap positions past 16 bits to the other side.
    control.screen = {1024, 768};
    // With a 1024x768 screen and a 640x480 frame, 1024-640 = 384 and 768-480 = 288, so the frame's
    // right and bottom edges sit on the screen's edges.
    Run("<WPOS2:99999,99999Notepad>");
    EXPECT_EQ(control.frames[notepad], (Bounds{384, 288, 640, 480}));
    // -9999 becomes 1-640 = -639 and 1-480 = -479, which leaves one column and one row of the
    // frame on the screen.
    Run("<WPOS2:-9999,-9999Notepad>");
    EXPECT_EQ(control.frames[notepad], (Bounds{-639, -479, 640, 480}));
    // An unknown title moves nothing and adds no frame, so frames still holds only Notepad's
    // entry.
    Run("<WPOS:0001,0002No Such Window>");
    EXPECT_EQ(control.frames.size(), 1u);
}

TEST_F(WindowCommands, StateCommandsCloseAndEndingActOnTheRightWindow) {
    Run("<WMAX:notepad>");
    EXPECT_TRUE(control.IsMaximised(notepad));
    Run("<WRES:notepad>");
    EXPECT_FALSE(control.IsMaximised(notepad));
    Run("<WMIN:\"CURRENT\">");
    EXPECT_TRUE(sim.IsIconic(calc));
    Run("<WRES:Calculator>");  // un-minimises first
    EXPECT_FALSE(sim.IsIconic(calc));

    Run("<WSHUT:Help>");  // the whole program goes, both its windows
    // The last log entry ends 11, the number both Calculator windows share, so removing Help's
    // program also removes the main Calculator.
    EXPECT_EQ(control.log.back(), "end 11");
    EXPECT_EQ(sim.TopLevelWindows(), std::vector<win::HWND>{notepad});
    Run("<WCLS:Notepad>");
    EXPECT_TRUE(sim.TopLevelWindows().empty());
    Run("<WCLS:>");  // nothing left and nothing named: no change
    // The last log entry is still the close of Notepad from the line before, which shows the empty
    // title closed nothing.
    EXPECT_EQ(control.log.back(), "close " + std::to_string(notepad));
}

TEST_F(WindowCommands, ShowFindsTheWindowItHidAfterItLeftTheWindowList) {
    // After hiding, the title search no longer sees Notepad, so WSHOW must find it among the
    // windows the control keeps hidden; the hidden list is then empty again.
    Run("<WHIDE:Notepad>");
    EXPECT_EQ(FindWindowByTitle(sim, control, "Notepad"), 0u);
    Run("<WSHOW:notepad>");
    EXPECT_EQ(FindWindowByTitle(sim, control, "Notepad"), notepad);
    EXPECT_TRUE(control.HiddenWindows().empty());
}

TEST(DesktopLayout, CascadeStepsFromTheCornerAndStartsAgainWhenItWouldLeave) {
    const Bounds area{0, 20, 300, 150};
    // Four frames in a 300x150 area whose top is at y=20; each frame is 200x100.
    const auto frames = CascadeLayout(area, 4);
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0], (Bounds{0, 20, 200, 100}));
    EXPECT_EQ(frames[1], (Bounds{kCascadeStep, 20 + kCascadeStep, 200, 100}));
    // 200 + 2 * 26 > 150 for the height: back to the corner.
    EXPECT_EQ(frames[2], (Bounds{0, 20, 200, 100}));
    // A count of zero gives no frames.
    EXPECT_TRUE(CascadeLayout(area, 0).empty());
}

TEST(DesktopLayout, TilesShareTheAreaWithoutGapsStackedOrSideBySide) {
    const Bounds area{10, 0, 1000, 700};
    const auto stacked = TileLayout(area, 3, true);
    ASSERT_EQ(stacked.size(), 3u);
    // 700/3 = 233 rows per tile, and the last tile takes the rest, 700-2*233 = 234, so the tiles
    // reach the area's bottom with no gap.
    EXPECT_EQ(stacked[0], (Bounds{10, 0, 1000, 233}));
    EXPECT_EQ(stacked[1], (Bounds{10, 233, 1000, 233}));
    EXPECT_EQ(stacked[2], (Bounds{10, 466, 1000, 234}));
    const auto side = TileLayout(area, 2, false);
    // Side by side, each tile is 1000/2 = 500 wide, and the second starts at 10+500 = 510, which
    // keeps the area's left offset.
    EXPECT_EQ(side[0], (Bounds{10, 0, 500, 700}));
    EXPECT_EQ(side[1], (Bounds{510, 0, 500, 700}));
    EXPECT_TRUE(TileLayout(area, 0, true).empty());
}

TEST_F(WindowCommands, DesktopTokensArrangeOnlyVisibleWindowsBackToFront) {
    control.workArea = Bounds{0, 0, 900, 600};
    // The main Calculator is minimised, so only the help window and Notepad are visible and tiled.
    control.Minimise(calc);
    Run("<TILVDESK>");
    // Two windows stay: the back one (the help window) left, Notepad on its right.
    EXPECT_EQ(control.frames.size(), 2u);
    // Half of 900 is 450, so Notepad, the front window, takes the right half from x=450.
    EXPECT_EQ(control.frames[notepad], (Bounds{450, 0, 450, 600}));
    Run("<MINIDESK>");
    // MINIDESK sets showingDesktop and RESTDESK clears it.
    EXPECT_TRUE(control.showingDesktop);
    Run("<RESTDESK>");
    EXPECT_FALSE(control.showingDesktop);
}

}  // namespace
}  // namespace tessaro::testing
