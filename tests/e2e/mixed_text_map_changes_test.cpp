// A macro of 1,200 characters in which every third is a Latin-1 or Windows character, played
// by the real player into a window that answers the window manager's ping, under each
// layout: the characters no key has are lent spare keycodes in batches, so the whole
// desktop is told of a handful of keyboard-map changes, not one a character, and every
// character arrives as sent.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/macro_fixtures.h"
#include "keys_desktop.h"
#include "typed_marker.h"
// Xlib's macros last.
#include <X11/XKBlib.h>

#include "tests/support/typed_characters.h"
#include "tests/support/xkb_layout.h"

namespace tessaro::testing {
namespace {

using namespace std::chrono_literals;

// Every client fetches the map again at each change it is told of.
constexpr int kMostChanges = 20;

class MixedTextMapChanges : public KeysDesktop, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        KeysDesktop::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(UseLayout(GetParam()));
        target_->AnswerPings();
    }
    void TearDown() override {
        if (watcher_) XCloseDisplay(watcher_);
        KeysDesktop::TearDown();
    }
    // Starts counting the changes of the keyboard map every client is told of.
    void Watch() {
        watcher_ = xvfb_.Open();
        ASSERT_NE(watcher_, nullptr);
        int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
        ASSERT_TRUE(XkbQueryExtension(watcher_, &opcode, &xkb_event_, &error, &major, &minor));
        XkbSelectEvents(watcher_, XkbUseCoreKbd, XkbMapNotifyMask, XkbMapNotifyMask);
        XKeysymToKeycode(watcher_, XK_a);  // told of core changes from now on
        Changes();
    }
    // The core and the keyboard extension's notices of changes since the last call.
    std::pair<int, int> Changes() {
        XSync(watcher_, False);
        std::pair<int, int> n{0, 0};
        while (XPending(watcher_)) {
            XEvent e;
            XNextEvent(watcher_, &e);
            n.first += e.type == MappingNotify && e.xmapping.request == MappingKeyboard;
            n.second += e.type == xkb_event_ && reinterpret_cast<XkbAnyEvent&>(e).xkb_type == XkbMapNotify;
        }
        return n;
    }
    Display* watcher_ = nullptr;
    int xkb_event_ = 0;
};

TEST_P(MixedTextMapChanges, AHandfulOfChangesAndEveryCharacterAsSent) {
    const std::string text = MixedAbsentText(1200);
    Start({TypingMacro("Mixed", kCtrlAltK, text)});
    ASSERT_NO_FATAL_FAILURE(Watch());
    target_->keys.clear();
    PressWithModifiers(keyboard_, XK_k, {XK_Control_L, XK_Alt_L});
    ReadUntilDoneOrQuiet(
        *target_, [&] { return TypedCharacters(*target_).size() >= text.size(); }, 10s, 300s);
    TypedWhenCaughtUp(keyboard_, *target_);
    const auto [core, xkb] = Changes();
    const std::string typed = TypedCharacters(*target_);
    const auto first = std::mismatch(typed.begin(), typed.end(), text.begin(), text.end());
    EXPECT_EQ(typed, text) << "first difference at " << std::distance(typed.begin(), first.first)
                           << player_->Log();
    EXPECT_LE(core, kMostChanges) << "core notices";
    EXPECT_LE(xkb, kMostChanges) << "keyboard extension notices";
    EXPECT_GT(core, 0) << "nothing lent: the text no longer tests lending";
}

INSTANTIATE_TEST_SUITE_P(Layouts, MixedTextMapChanges, ::testing::Values("us", "de", "fr", "us(intl)"),
                         [](const auto& info) {
                             std::string name = info.param;
                             return name == "us(intl)" ? std::string("usIntl") : name;
                         });

}  // namespace
}  // namespace tessaro::testing
