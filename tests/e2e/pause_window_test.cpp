// The player's pause window and the window-relative mouse move, on a real X server with
// the real player and a window manager: the pause window has the keyboard, so Enter
// resumes and Esc aborts without a key reaching the macro's window, and the rest of the
// macro types there; "<MMW:" moves from the corner of the window's frame.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "protocol/hotkey_names.h"
#include "tests/support/macro_fixtures.h"
#include "text_field.h"
// Xlib from here on.
#include "keys_desktop.h"
// Xlib's macros last.
#include "hot_key_press.h"

namespace tessaro::testing {
namespace {

using namespace std::chrono_literals;

constexpr int kCtrlAltL = 155;

class PauseAndMove : public KeysDesktop {
protected:
    Window Focused() {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(keyboard_, &focus, &revert);
        return focus;
    }
    // Waits for the window titled `caption`, with the keyboard focus in it.
    Window FocusedTitled(const std::string& caption) {
        Window window = 0;
        WaitFor([&] { return (window = FindTitled(keyboard_, caption)) != 0 && Focused() == window; }, 10s);
        return window != 0 && Focused() == window ? window : 0;
    }
    // Waits for the pause window of the macro on `hotKey`, with the keyboard focus in it.
    Window FocusedPause(int hotKey) { return FocusedTitled("Pause (" + HotKeyNames(hotKey) + ")"); }
};

TEST_F(PauseAndMove, ThePauseWindowTakesTheKeyboardAndTheMacroTypesOnInItsWindow) {
    Start(
        {TypingMacro("Resumed", kCtrlAltJ, "ab<PAUSE>cd"), TypingMacro("Aborted", kCtrlAltK, "ef<PAUSE>gh")});

    PressHotKey(keyboard_, kCtrlAltJ);
    ASSERT_TRUE(Typed("ab")) << target_->Typed() << player_->Log();
    const Window pause = FocusedPause(kCtrlAltJ);
    ASSERT_NE(pause, 0u) << "the pause window does not have the keyboard\n" << player_->Log();
    // A letter goes to the pause window, Enter resumes: the rest types in the target.
    Tap(XK_x);
    Tap(XK_Return);
    EXPECT_TRUE(Typed("abcd")) << target_->Typed() << player_->Log();
    EXPECT_TRUE(
        WaitFor([&] { return FindTitled(keyboard_, "Pause (" + HotKeyNames(kCtrlAltJ) + ")") == 0; }, 5s));
    EXPECT_TRUE(target_->HasFocus());

    // Esc aborts.
    target_->keys.clear();
    PressHotKey(keyboard_, kCtrlAltK);
    ASSERT_TRUE(Typed("ef")) << target_->Typed() << player_->Log();
    ASSERT_NE(FocusedPause(kCtrlAltK), 0u) << player_->Log();
    Tap(XK_Escape);
    EXPECT_TRUE(
        WaitFor([&] { return FindTitled(keyboard_, "Pause (" + HotKeyNames(kCtrlAltK) + ")") == 0; }, 5s));
    // Played on, the macro would type its rest at once.
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(target_->Typed(), "ef") << player_->Log();
    EXPECT_FALSE(target_->Pressed("Escape")) << "the Esc went to the macro's window";
}

// The player's windows close at the press of Enter (or Space's release) while the window
// manager gives the focus back a moment later; the macro types on only once it has.
TEST_F(PauseAndMove, AfterThePlayersWindowsCloseEveryCharacterReachesTheMacrosWindow) {
    Start({TypingMacro("Box", kCtrlAltK, "a<SCREEN:-01>fghij<ENTER>"),
           TypingMacro("Prompt", kCtrlAltJ, "<PROMPTREP>r<ENDREP>st")});
    // A toolkit's field, with the pointer away from it: a key typed before the field has the
    // focus again is lost.
    TextField field(xvfb_.name());
    ASSERT_TRUE(field.ready());
    XWarpPointer(keyboard_, None, DefaultRootWindow(keyboard_), 0, 0, 0, 0, 630, 470);
    XSync(keyboard_, False);
    std::string expected;
    const struct {
        KeySym key;
        std::chrono::milliseconds hold;
    } kClosings[] = {{XK_Return, 5ms}, {XK_Return, 80ms}, {XK_space, 5ms},
                     {XK_Return, 5ms}, {XK_Return, 80ms}, {XK_space, 5ms}};
    for (const auto& closing : kClosings) {
        const std::string how = std::string(XKeysymToString(closing.key)) + " held " +
                                std::to_string(closing.hold.count()) + " ms\n";
        PressHotKey(keyboard_, kCtrlAltK);
        ASSERT_NE(FocusedTitled("Macro Execution Error"), 0u) << how << player_->Log();
        PressKeycode(keyboard_, XKeysymToKeycode(keyboard_, closing.key), closing.hold);
        expected += "afghij";
        EXPECT_TRUE(field.WaitFor(expected, 10s)) << how << field.Text() << player_->Log();
        expected = field.Text();
    }
    for (int run = 0; run < 3; ++run) {
        PressHotKey(keyboard_, kCtrlAltJ);
        ASSERT_NE(FocusedTitled("Macro Repeat"), 0u) << player_->Log();
        Tap(XK_2);
        Tap(XK_Return);
        expected += "rrst";
        EXPECT_TRUE(field.WaitFor(expected, 10s)) << field.Text() << player_->Log();
        expected = field.Text();
    }
}

TEST_F(PauseAndMove, AWindowRelativeMoveMeasuresFromTheFrame) {
    Start({TypingMacro("Move", kCtrlAltL, "<MMW:00010,00010>moved"), TypingMacro("Other", kCtrlAltK, "k")});
    // The frame's corner: the client's less the manager's left and top extents.
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    long extents[4] = {};
    ASSERT_TRUE(WaitFor(
        [&] {
            if (XGetWindowProperty(keyboard_, target_->window(),
                                   XInternAtom(keyboard_, "_NET_FRAME_EXTENTS", False), 0, 4, False,
                                   XA_CARDINAL, &type, &format, &n, &after, &data) == Success &&
                data && n == 4)
                for (int i = 0; i < 4; ++i) extents[i] = reinterpret_cast<long*>(data)[i];
            if (data) XFree(data);
            data = nullptr;
            return extents[2] > 0;
        },
        5s))
        << "the window manager gave the window no title bar";
    const XRectangle client = ScreenRect(keyboard_, target_->window());
    PressHotKey(keyboard_, kCtrlAltL);
    ASSERT_TRUE(Typed("moved")) << player_->Log();
    Window root = 0, child = 0;
    int x = 0, y = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    XQueryPointer(keyboard_, DefaultRootWindow(keyboard_), &root, &child, &x, &y, &wx, &wy, &mask);
    EXPECT_EQ(x, client.x - extents[0] + 10);
    EXPECT_EQ(y, client.y - extents[2] + 10);
}

// The Pause key stops a macro that types as fast as it can into a field that reads slowly:
// typing never runs far ahead of what the field has read, so the characters stop showing a
// moment after the key, not seconds later.
TEST_F(PauseAndMove, ThePauseKeyStopsFastTypingAtOnce) {
    std::string text;
    for (int i = 0; i < 5000; ++i) text += static_cast<char>('a' + i % 26);
    Start({TypingMacro("Long", kCtrlAltK, text)});
    // 2 ms for each key it reads, as a field that redraws a long line does.
    TextField field(xvfb_.name(), std::string(TESSARO_TEST_BIN_DIR) + "/qt_stall_reader", {"2", "1"});
    ASSERT_TRUE(field.ready());
    std::size_t before = 0;
    for (int run = 0; run < 3; ++run) {
        // A press while the last run still ends is refused: pressed again until it types.
        for (int press = 0; press < 3 && field.Text().size() == before; ++press) {
            PressHotKey(keyboard_, kCtrlAltK);
            WaitFor([&] { return field.Text().size() > before; }, 5s);
        }
        ASSERT_TRUE(WaitFor([&] { return field.Text().size() >= before + 300; }, 20s)) << player_->Log();
        const std::size_t atPress = field.Text().size();
        Tap(XK_Pause);
        ASSERT_NE(FocusedTitled("Macro Abort"), 0u) << player_->Log();
        // Whatever was sent and not read yet shows from here on, until the field is quiet.
        std::size_t shown = field.Text().size();
        for (const auto until = std::chrono::steady_clock::now() + 10s;
             std::chrono::steady_clock::now() < until &&
             WaitFor([&] { return field.Text().size() != shown; }, 500ms);)
            shown = field.Text().size();
        EXPECT_LT(shown - before, 5000u) << "the macro ran to its end";
        // Typing runs a few dozen keys ahead of its reader at most; without that bound the
        // field went on for hundreds of keys after the Pause key.
        EXPECT_LE(shown - atPress, 160u) << "typing went on after the Pause key";
        Tap(XK_Return);
        ASSERT_TRUE(WaitFor([&] { return FindTitled(keyboard_, "Macro Abort") == 0; }, 10s));
        const std::string typed = field.Text().substr(before);
        EXPECT_EQ(typed, text.substr(0, typed.size()));
        before = field.Text().size();
    }
}

// X carries positions in 16 bits: past the screen the pointer and a window stop at its edges
// instead of wrapping around to the other side.
TEST_F(PauseAndMove, PositionsPastTheScreenStopAtItsEdges) {
    Start({TypingMacro("Far", kCtrlAltK, "<MMS:-0050,99999><WPOS2:99999,99999\"CURRENT\">far")});
    PressHotKey(keyboard_, kCtrlAltK);
    ASSERT_TRUE(Typed("far")) << player_->Log();
    Window root = 0, child = 0;
    int x = -1, y = -1, wx = 0, wy = 0;
    unsigned mask = 0;
    XQueryPointer(keyboard_, DefaultRootWindow(keyboard_), &root, &child, &x, &y, &wx, &wy, &mask);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, DisplayHeight(keyboard_, DefaultScreen(keyboard_)) - 1);
    // The frame ends at the screen's corner: the client a border's width inside it.
    const int width = DisplayWidth(keyboard_, DefaultScreen(keyboard_));
    const int height = DisplayHeight(keyboard_, DefaultScreen(keyboard_));
    XRectangle client{};
    EXPECT_TRUE(WaitFor(
        [&] {
            client = ScreenRect(keyboard_, target_->window());
            const int right = client.x + client.width, bottom = client.y + client.height;
            return right <= width && right > width - 20 && bottom <= height && bottom > height - 20;
        },
        5s))
        << client.x << "," << client.y << " " << client.width << "x" << client.height;
}

}  // namespace
}  // namespace tessaro::testing
