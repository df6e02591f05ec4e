// How the player ends: SIGTERM ends it cleanly whatever box is open, the editors it
// started end with it, and a display that goes away leaves nothing of it behind (no record
// of held keys either).
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "foundation/start_gate.h"
#include "platform/held_input_record.h"
#include "platform/profile.h"
#include "platform/single_instance.h"
#include "player/engine/single_start.h"
#include "player_process.h"
#include "tests/support/macro_fixtures.h"
#include "player_desktop.h"
#include "tray_host.h"

namespace tessaro::testing {
namespace {

using namespace std::chrono_literals;

// Bytes left in the player's single-instance guard: a window recorded there is what a
// player that did not end properly leaves.
std::uintmax_t GuardBytes() {
    std::error_code ec;
    const auto size = std::filesystem::file_size(win::SingleInstancePath(kPlayerInstanceName), ec);
    return ec ? 0 : size;
}

// On a server a test may stop.
class PlayerEnd : public PlayerDesk {
protected:
    void SetUpDesktop() override {
        if (xvfb_->name().empty()) GTEST_SKIP() << "no Xvfb";
        SetUpOn(xvfb_->name(), "END.QTM");
    }
    void ExpectNothingLeft() {
        EXPECT_EQ(box_->SharedObjects(), std::vector<std::string>{});
        EXPECT_FALSE(win::InstanceRunning(kPlayerInstanceName));
        EXPECT_FALSE(win::InstanceRunning(kEditorInstanceName));
        EXPECT_FALSE(std::filesystem::exists(win::HeldInputRecordPath())) << win::HeldInputRecordPath();
    }

    std::optional<Xvfb> xvfb_{std::in_place, "640x480x24"};
};

TEST_F(PlayerEnd, TermWithTheRepeatErrorBoxOpenEndsThePlayerCleanly) {
    // 200 repeats inside one another, the outermost without its end: "Repeat Error".
    std::string text;
    for (int i = 0; i < 200; ++i) text += "<REPEAT:0002>";
    text += "x";
    for (int i = 0; i < 199; ++i) text += "<ENDREP>";
    Add(TypingMacro("NEST", acNone, text));
    PlayerProcess player(*box_, {"/F" + file_, "/EN", "/ANEST"}, "player.log");
    ASSERT_TRUE(WaitFor([&] { return FindTitled(keyboard_, "Repeat Error") != 0; }, 20s)) << player.Log();
    EXPECT_EQ(player.Stop(SIGTERM), 0) << player.Log();
    ExpectNothingLeft();
}

TEST_F(PlayerEnd, TermEndsTheEditorThePlayerStarted) {
    PlayerProcess player(*box_, {"/F" + file_, "/EY"}, "player.log");
    ASSERT_TRUE(WaitFor([] { return win::RunningInstanceWindow(kEditorInstanceName) != 0; }, 30s))
        << player.Log();
    EXPECT_EQ(player.Stop(SIGTERM), 0) << player.Log();
    EXPECT_TRUE(WaitFor([] { return !win::InstanceRunning(kEditorInstanceName); }, 15s))
        << "the editor runs on after the player ended";
    ExpectNothingLeft();
}

// The editor ends with its player, however the player ends and whatever the editor shows
// (here the first-use wizard); the next player's editor then starts.
TEST_F(PlayerEnd, TheEditorEndsWithItsPlayerWhateverItShows) {
    for (const int signal : {SIGKILL, SIGTERM}) {
        SCOPED_TRACE(signal);
        ASSERT_TRUE(win::WritePrivateProfileStrings("Misc", {{"First Use", "Yes"}}, kSettingsFile));
        PlayerProcess player(*box_, {"/F" + file_, "/EY"}, "player.log");
        ASSERT_TRUE(WaitFor([] { return win::RunningInstanceWindow(kEditorInstanceName) != 0; }, 30s))
            << player.Log();
        const auto wizardShown = [&] {
            std::vector<Window> all;
            ViewableWindows(keyboard_, DefaultRootWindow(keyboard_), all);
            return std::any_of(all.begin(), all.end(), [&](Window w) {
                return WindowTitle(keyboard_, w).starts_with("Quick Wizard");
            });
        };
        ASSERT_TRUE(WaitFor(wizardShown, 20s)) << player.Log();
        ::kill(player.pid(), signal);
        EXPECT_GE(player.WaitExit(10s), 0) << player.Log();
        EXPECT_TRUE(WaitFor([] { return !win::InstanceRunning(kEditorInstanceName); }, 15s))
            << "the editor runs on after its player ended\n"
            << player.Log();
    }
    PlayerProcess next(*box_, {"/F" + file_, "/EY"}, "next.log");
    EXPECT_TRUE(WaitFor([] { return win::RunningInstanceWindow(kEditorInstanceName) != 0; }, 30s))
        << "the next player's editor did not start\n"
        << next.Log();
    EXPECT_EQ(next.Stop(SIGTERM), 0) << next.Log();
    EXPECT_TRUE(WaitFor([] { return !win::InstanceRunning(kEditorInstanceName); }, 15s));
}

TEST_F(PlayerEnd, ALostDisplayLeavesNoSharedMemoryNorGuard) {
    PlayerProcess player(*box_, {"/F" + file_, "/EN"}, "player.log");
    ASSERT_NE(WaitForPlayerWindow(), 0u) << player.Log();
    ASSERT_FALSE(box_->SharedObjects().empty());
    ASSERT_TRUE(std::filesystem::exists(win::HeldInputRecordPath())) << player.Log();
    XCloseDisplay(keyboard_);  // the test's own connection goes first
    keyboard_ = nullptr;
    xvfb_.reset();  // the X server goes away
    EXPECT_NE(player.WaitExit(20s), -1) << player.Log();
    ExpectNothingLeft();
    EXPECT_EQ(GuardBytes(), 0u) << player.Log();
}

}  // namespace
}  // namespace tessaro::testing
