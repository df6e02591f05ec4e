// The mixed text of 1,200 characters (every third a Latin-1 or Windows character, far more
// distinct ones than there are spare keycodes, among characters on Shift and AltGr) played
// by the real player under the German, the French and the US international layout into
// text fields of the toolkits programs are built on, each stalling inside its key handler
// every 25 keys, and into a plain X window and a terminal whose whole processes are stopped
// 300 ms every 500 ms and 2.5 s every 5 s, and into a window that turns its keys into
// characters on a second connection of its own, as a browser does through its toolkit's.
// A layout the user picks while the text is typed is the one every character from then on
// goes through. The hot key pressed again while its text plays is refused and changes none of it.
// A program translates a key with the keyboard map
// it holds when it reaches the key: a spare keycode lent to another character while keys of
// its old one are still queued turns them into the new one. Every character arrives as sent.
#include <QStandardPaths>
#include <QString>
#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <tuple>

#include "platform/cp1252.h"
#include "tests/support/macro_fixtures.h"
#include "tests/support/wait_for.h"
#include "text_field.h"
#include "hot_key_grab.h"
#include "keys_desktop.h"
#include "typed_marker.h"
// Xlib's macros last.
#include "tests/support/typed_characters.h"
#include "tests/support/xkb_layout.h"

namespace tessaro::testing {
namespace {

using namespace std::chrono_literals;

std::string Utf8Of(const std::string& cp1252) {
    QString text;
    for (unsigned char c : cp1252) {
        const char32_t cp = win::Cp1252ToUnicode(c);
        text += QString::fromUcs4(&cp, 1);
    }
    return text.toStdString();
}

// Where `typed` differs from `sent` (both UTF-8); empty when it does not.
std::string Differences(const std::string& typed, const std::string& sent) {
    const QString got = QString::fromStdString(typed), want = QString::fromStdString(sent);
    int wrong = 0, first = -1;
    for (qsizetype i = 0; i < std::max(got.size(), want.size()); ++i)
        if (i >= got.size() || i >= want.size() || got[i] != want[i]) {
            ++wrong;
            if (first < 0) first = static_cast<int>(i);
        }
    if (wrong == 0) return {};
    return std::to_string(wrong) + " wrong, the first at " + std::to_string(first) + " of " +
           std::to_string(want.size()) + ": sent \"" + want.mid(first, 20).toStdString() + "\", arrived \"" +
           got.mid(first, 20).toStdString() + "\"";
}

class LateToolkitReader : public KeysDesktop,
                          public ::testing::WithParamInterface<std::tuple<const char*, const char*>> {
protected:
    void SetUp() override {
        KeysDesktop::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const std::string program = std::string(TESSARO_TEST_BIN_DIR) + "/" + std::get<1>(GetParam());
        if (!std::filesystem::exists(program)) GTEST_SKIP() << program << " was not built";
        if (Reader() == "xterm_reader" && QStandardPaths::findExecutable("xterm").isEmpty())
            GTEST_SKIP() << "no xterm";
        ASSERT_TRUE(SetKeyboardLayout(xvfb_.name(), std::get<0>(GetParam()))) << "setxkbmap";
        // Two layouts: typed with the second locked.
        if (std::strchr(std::get<0>(GetParam()), ',')) {
            ASSERT_NO_FATAL_FAILURE(LockSecondGroup());
        }
        field_ = std::make_unique<TextField>(xvfb_.name(), program, QStringList{"300", "25"});
        ASSERT_TRUE(field_->ready()) << "the reader did not take the focus";
        if (Stopped()) StopNowAndThen(field_->pid());
    }
    void TearDown() override {
        stopping_ = false;
        if (stopper_.joinable()) stopper_.join();
        KeysDesktop::TearDown();
    }
    std::string Reader() const { return std::get<1>(GetParam()); }
    bool Stopped() const { return Reader() == "xlib_reader" || Reader() == "xterm_reader"; }
    // Stops the reader's whole process group 300 ms every 500 ms, and 2.5 s every 5 s.
    void StopNowAndThen(qint64 pid) {
        stopping_ = true;
        stopper_ = std::thread([this, pid] {
            for (int round = 1; stopping_; ++round) {
                ::kill(-static_cast<pid_t>(pid), SIGSTOP);
                std::this_thread::sleep_for(round % 10 == 0 ? 2500ms : 300ms);
                ::kill(-static_cast<pid_t>(pid), SIGCONT);
                std::this_thread::sleep_for(500ms);
            }
        });
    }
    std::unique_ptr<TextField> field_;
    std::atomic<bool> stopping_{false};
    std::thread stopper_;
};

TEST_P(LateToolkitReader, EveryCharacterArrivesAsSent) {
    const std::string text = MixedAbsentText(1200);
    const std::string want = Utf8Of(text);
    Start({TypingMacro("Mixed", kCtrlAltK, text)});
    PressWithModifiers(keyboard_, XK_k, {XK_Control_L, XK_Alt_L});
    // Done when it all arrived, or nothing more came for a while (some was lost).
    std::string typed, before;
    auto changed = std::chrono::steady_clock::now();
    WaitFor(
        [&] {
            typed = field_->Text();
            if (typed != before) changed = std::chrono::steady_clock::now();
            before = typed;
            return typed.size() >= want.size() || std::chrono::steady_clock::now() - changed > 15s;
        },
        180s);
    EXPECT_EQ(Differences(typed, want), "") << player_->Log();
}

// The layout the text starts under, and the one the user picks a while into it.
class LayoutChangedMidMacro : public KeysDesktop,
                              public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

// `typed` is `sent`, but for at most `inFlight` characters lost or changed in one run: those
// whose keys were sent before the layout changed and read only after (no typist can tell).
// What came before them and everything after them arrived as sent.
bool RightButThoseInFlight(const std::string& typed, const std::string& sent, qsizetype inFlight) {
    const QString got = QString::fromStdString(typed), want = QString::fromStdString(sent);
    qsizetype head = 0, tail = 0;
    while (head < got.size() && head < want.size() && got[head] == want[head]) ++head;
    while (tail < got.size() - head && tail < want.size() - head &&
           got[got.size() - 1 - tail] == want[want.size() - 1 - tail])
        ++tail;
    return got.size() - head - tail <= inFlight && want.size() - head - tail <= inFlight;
}

TEST_P(LayoutChangedMidMacro, EveryCharacterGoesThroughTheLayoutOfItsMoment) {
    ASSERT_TRUE(SetKeyboardLayout(xvfb_.name(), GetParam().first)) << "setxkbmap";
    TextField field(xvfb_.name());
    ASSERT_TRUE(field.ready()) << "the reader did not take the focus";
    const std::string text = MixedAbsentText(1200);
    const std::string want = Utf8Of(text);
    Start({TypingMacro("Mixed", kCtrlAltK, text)});
    PressWithModifiers(keyboard_, XK_k, {XK_Control_L, XK_Alt_L});
    ASSERT_TRUE(WaitFor([&] { return field.Text().size() >= 60; }, 60s)) << field.Text() << player_->Log();
    ASSERT_TRUE(SetKeyboardLayout(xvfb_.name(), GetParam().second)) << "setxkbmap";
    ASSERT_LT(field.Text().size(), want.size() / 2) << "the text was done before the layout changed";
    // Done when it all arrived, or nothing more came for a while (some was lost).
    std::string typed, before;
    auto changed = std::chrono::steady_clock::now();
    WaitFor(
        [&] {
            typed = field.Text();
            if (typed != before) changed = std::chrono::steady_clock::now();
            before = typed;
            return typed.size() >= want.size() || std::chrono::steady_clock::now() - changed > 5s;
        },
        120s);
    // Typing runs a few dozen keys ahead of its reader at most (more when the reader cannot
    // answer in time): only those can meet the change in flight.
    EXPECT_TRUE(RightButThoseInFlight(typed, want, 100)) << Differences(typed, want) << player_->Log();
}

// The reader program, with a menu bar as an editor has (a lone Alt tap would take the focus
// there), stalling nowhere.
class HotKeyAgainMidMacro : public KeysDesktop, public ::testing::WithParamInterface<const char*> {};

// An impatient hand presses Ctrl+Alt+J again 0.25 to 0.3 s after the first press, while
// the text plays: its Ctrl and Alt meet the spare keycodes and the hand's modifiers given back
// between keys; the press is refused and every character arrives as sent, once.
TEST_P(HotKeyAgainMidMacro, IsRefusedAndChangesNoCharacter) {
    const std::string program = std::string(TESSARO_TEST_BIN_DIR) + "/" + GetParam();
    if (!std::filesystem::exists(program)) GTEST_SKIP() << program << " was not built";
    TextField field(xvfb_.name(), program, QStringList{"0", "1", "menu"});
    ASSERT_TRUE(field.ready()) << "the reader did not take the focus";
    const std::string text = MixedAbsentText(1200);
    const std::string want = Utf8Of(text);
    Start({TypingMacro("Mixed", kCtrlAltJ, text)}, {}, false);
    ASSERT_TRUE(WaitFor([&] { return HotKeyCodeGrabbed(keyboard_, kCtrlAltJ); }, 10s)) << player_->Log();
    for (const auto again : {250ms, 275ms, 300ms}) {
        SCOPED_TRACE("again after " + std::to_string(again.count()) + " ms");
        const auto first = std::chrono::steady_clock::now();
        PressWithModifiers(keyboard_, XK_j, {XK_Control_L, XK_Alt_L});
        std::this_thread::sleep_until(first + again);
        PressWithModifiers(keyboard_, XK_j, {XK_Control_L, XK_Alt_L});
        ASSERT_LT(field.Text().size(), want.size() / 2) << "the text was done before the second press";
        // Done when the text played and its player is back (a second run would show by then).
        EXPECT_TRUE(WaitFor([&] { return field.Text().size() >= want.size(); }, 120s)) << player_->Log();
        EXPECT_TRUE(WaitFor(PlaybackCaughtUp, 30s)) << player_->Log();
        EXPECT_EQ(Differences(field.Text(), want), "") << player_->Log();
        // The next round starts from an empty field.
        PressWithModifiers(keyboard_, XK_a, {XK_Control_L});
        PressKeycode(keyboard_, XKeysymToKeycode(keyboard_, XK_BackSpace));
        ASSERT_TRUE(field.WaitFor("", 10s)) << field.Text();
    }
}

INSTANTIATE_TEST_SUITE_P(Toolkits, HotKeyAgainMidMacro,
                         ::testing::Values("qt_stall_reader", "gtk_stall_reader"), [](const auto& info) {
                             return std::string(info.param) == "qt_stall_reader" ? "Qt" : "Gtk";
                         });

INSTANTIATE_TEST_SUITE_P(Layouts, LayoutChangedMidMacro,
                         ::testing::Values(std::pair{"us", "de"}, std::pair{"de", "fr"}),
                         [](const auto& info) {
                             return std::string(info.param.first) + "To" + info.param.second;
                         });

// The second group of two layouts locked, into a Qt 6 field (a Qt 5 editor: second_group_qt5).
INSTANTIATE_TEST_SUITE_P(SecondGroup, LateToolkitReader,
                         ::testing::Combine(::testing::Values("fr,us"), ::testing::Values("qt_stall_reader")),
                         [](const auto&) { return std::string("frusQt"); });

INSTANTIATE_TEST_SUITE_P(LayoutsAndToolkits, LateToolkitReader,
                         ::testing::Combine(::testing::Values("de", "fr", "us(intl)"),
                                            ::testing::Values("qt_stall_reader", "gtk_stall_reader",
                                                              "xlib_reader", "xterm_reader",
                                                              "split_xlib_reader")),
                         [](const auto& info) {
                             std::string layout = std::get<0>(info.param);
                             if (layout == "us(intl)") layout = "usIntl";
                             const std::string reader = std::get<1>(info.param);
                             return layout + (reader == "qt_stall_reader"    ? "Qt"
                                              : reader == "gtk_stall_reader" ? "Gtk"
                                              : reader == "xlib_reader"      ? "StoppedXlib"
                                              : reader == "xterm_reader"     ? "StoppedXterm"
                                                                             : "SplitXlib");
                         });

}  // namespace
}  // namespace tessaro::testing
