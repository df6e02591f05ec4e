// The mixed text of 1,200 characters played by the real player into a Qt 5 editor while the
// second group of a two-layout keyboard is locked. A Qt 5 program fetches the keyboard map
// again after each change and starts over from the first group until it hears of the state
// again: every character must still arrive as sent, the first lent spare keycode's change
// included, and so must a key the hand types once the spares are given back.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

#include "keys_desktop.h"
#include "platform/cp1252.h"
#include "tests/support/child_process.h"
#include "tests/support/saved_text_file.h"
#include "tests/support/macro_fixtures.h"
#include "tests/support/wait_for.h"
#include "typed_marker.h"
// Xlib's macros last.
#include <X11/XKBlib.h>

#include "tests/support/typed_characters.h"
#include "tests/support/x_windows.h"

namespace tessaro::testing {
namespace {

using namespace std::chrono_literals;

class SecondGroupQt5Typing : public KeysDesktop, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        KeysDesktop::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(UseLayout(GetParam()));
        ASSERT_NO_FATAL_FAILURE(LockSecondGroup());
    }
};

TEST_P(SecondGroupQt5Typing, EveryCharacterAsSent) {
    const std::string text = MixedAbsentText(1200);
    const std::string want = win::Cp1252ToUtf8(text);
    const QTemporaryDir dir;
    const std::string home = dir.path().toStdString();
    const std::string file = home + "/typed.txt";
    std::ofstream(file).close();
    ChildProcess editor({"featherpad", file},
                        ChildOptions()
                            .Env({"DISPLAY=" + xvfb_.name(), "HOME=" + home, "LC_ALL=C.UTF-8",
                                  "XDG_CONFIG_HOME=" + home + "/config", "QT_QPA_PLATFORM=xcb"})
                            .OwnGroup());
    ASSERT_TRUE(WaitFor(
        [&] {
            return FocusedProcess(keyboard_) == editor.pid() && ProcessCaughtUp(keyboard_, editor.pid(), 2s);
        },
        30s))
        << "featherpad did not take the focus";
    Start({TypingMacro("Mixed", kCtrlAltK, text)});
    PressWithModifiers(keyboard_, XK_k, {XK_Control_L, XK_Alt_L});
    WaitFor([] { return !PlaybackCaughtUp(); }, 5s);
    ASSERT_TRUE(WaitFor(PlaybackCaughtUp, 300s)) << player_->Log();
    // Saved once it read every key before the Ctrl+S.
    const auto saved = [&](std::size_t size) {
        const long before = WrittenAt(file);
        PressWithModifiers(keyboard_, XK_s, {XK_Control_L});
        EXPECT_TRUE(WaitFor([&] { return WrittenAt(file) != before; }, 60s)) << "featherpad did not save";
        WaitFor([&] { return SavedText(file).size() >= size; }, 5s);
        return SavedText(file);
    };
    const std::string got = saved(want.size());
    const auto at = std::mismatch(got.begin(), got.end(), want.begin(), want.end()).first - got.begin();
    EXPECT_TRUE(got == want) << "first difference at byte " << at << ": sent \"" << want.substr(at, 12)
                             << "\", arrived \"" << got.substr(at, 12) << "\"\n"
                             << player_->Log();
    // The player's end gives the spare keycodes back: a key the hand types afterwards is
    // still read in the locked group.
    ExpectCleanStop();
    PressKeycode(keyboard_, XKeysymToKeycode(keyboard_, XK_0));
    std::string after = saved(want.size() + 1);
    after.erase(0, std::min(after.size(), want.size()));
    // The editor may have ended the saved text with a line of its own.
    after.erase(0, after.find_first_not_of('\n'));
    EXPECT_EQ(after, "0") << "typed by hand after the player's end";
}

INSTANTIATE_TEST_SUITE_P(Layouts, SecondGroupQt5Typing, ::testing::Values("fr,us"), [](const auto& info) {
    std::string name = info.param;
    name.erase(name.find(','), 1);
    return name;
});

}  // namespace
}  // namespace tessaro::testing
