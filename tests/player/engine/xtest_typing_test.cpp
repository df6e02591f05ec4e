// Types every printable Windows-1252 character through XTest into a real text field in
// another process (the tests' own Qt reader) on a private X server, and reads the field back.
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <functional>
#include <thread>
#include <string>
#include <vector>

#include "platform/cp1252.h"
#include "platform/x11/xtest_input.h"
#include "player/engine/input_synthesis.h"

// After the macro language: Xlib defines None.
#include "platform/x11/x11_desktop.h"
#include "platform/x11/x11_window_control.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_for.h"
// Last: Xlib's macros would clash with names above.
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "tests/support/xvfb.h"

namespace tessaro {
namespace {

std::string PrintableCp1252() {
    std::string text;
    for (int c = 0x20; c <= 0xFF; ++c) {
        if (c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) continue;
        text += static_cast<char>(c);
    }
    return text;
}

// The text the reader's last whole TEXT line shows, as UTF-8.
std::string LastText(const QByteArray& out) {
    const qsizetype end = out.lastIndexOf('\n');
    const qsizetype at = end < 0 ? -1 : out.lastIndexOf("TEXT:", end);
    if (at < 0) return "";
    return QByteArray::fromHex(out.mid(at + 5, end - at - 5)).toStdString();
}

// The tests' own Qt reader, without a stall, on a private X server. It writes a line at every
// change, more than a pipe holds while this program types: into a file, so that it never
// waits on it.
class XTestTyping : public ::testing::Test {
protected:
    void SetUp() override {
        if (server_.name().empty()) GTEST_SKIP() << "Xvfb could not start";
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", QString::fromStdString(server_.name()));
        env.insert("QT_QPA_PLATFORM", "xcb");
        child_.setProcessEnvironment(env);
        child_.setStandardOutputFile(QString::fromStdString(said_));
        child_.start(QString::fromStdString(std::string(TESSARO_TEST_BIN_DIR) + "/qt_stall_reader"),
                     {"0", "1"});
        ASSERT_TRUE(testing::WaitFor([&] { return Out().contains("READY"); }, std::chrono::seconds(15)))
            << Out().toStdString();
        display_ = server_.Open();
        ASSERT_NE(display_, nullptr);
    }
    void TearDown() override {
        child_.kill();
        child_.waitForFinished(5000);
        if (display_) XCloseDisplay(display_);
    }
    QByteArray Out() const {
        const std::vector<char> bytes = testing::ReadBytes(said_);
        return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    // Types `text` and Return in one macro; `started` runs once the macro began.
    void Type(
        const std::string& text, const std::function<void()>& started = [] {}) {
        win::x11::XTestInput input(display_);
        ASSERT_TRUE(input.ok());
        win::x11::X11Desktop desktop(display_);
        win::x11::X11WindowControl control(display_, desktop);
        InputSynthesis synth(input, desktop, control,
                             {[] {}, [] { return false; }, nullptr, nullptr, nullptr});
        synth.BeginMacro();
        // Without a window manager the focus follows the pointer: keep it on the field.
        synth.PlayToken(Recognise("<MMS:00020,00020>", 0));
        started();
        for (char c : text) synth.TypeChar(static_cast<unsigned char>(c));
        synth.TypeChar('\r');
        synth.EndMacro();
    }
    // What the field shows once it is `want`, or once the limit passed, in Windows-1252.
    std::string Typed(const std::string& want) {
        std::string typed;
        testing::WaitFor(
            [&] {
                typed = win::Utf8ToCp1252(LastText(Out()));
                return typed == want;
            },
            std::chrono::seconds(20));
        return typed;
    }

    testing::Xvfb server_{"640x480x24"};
    testing::TempDir dir_;
    std::string said_ = dir_.file("said");
    QProcess child_;
    Display* display_ = nullptr;
};

TEST_F(XTestTyping, EveryPrintableWindows1252CharacterArrivesInATextField) {
    Type(PrintableCp1252());
    EXPECT_EQ(Typed(PrintableCp1252()), PrintableCp1252());
}

// Another key's press starts a grab that holds the keyboard frozen (a hot key's, pressed while
// the macro plays) until its holder lets go: the keys typed meanwhile wait in the server, while
// the keycodes lent and the locks set around them would change at once. Every character
// arrives as sent.
TEST_F(XTestTyping, KeysTypedWhileAGrabHoldsTheKeyboardFrozenArriveAsSent) {
    Display* holder = server_.Open();
    Display* hand = server_.Open();
    ASSERT_TRUE(holder && hand);
    const KeyCode k = XKeysymToKeycode(hand, XK_k);
    XGrabKey(holder, k, AnyModifier, DefaultRootWindow(holder), False, GrabModeAsync, GrabModeSync);
    XSync(holder, False);
    std::thread thaw;
    Type(PrintableCp1252(), [&] {
        // Tapped: its release waits in the server behind the press.
        XTestFakeKeyEvent(hand, k, True, CurrentTime);
        XTestFakeKeyEvent(hand, k, False, CurrentTime);
        XSync(hand, False);
        thaw = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            // The key's grab given up first (the text's own K is no hot key), then the press
            // kept.
            XUngrabKey(holder, k, AnyModifier, DefaultRootWindow(holder));
            XUngrabKeyboard(holder, CurrentTime);
            XSync(holder, False);
        });
    });
    thaw.join();
    EXPECT_EQ(Typed(PrintableCp1252()), PrintableCp1252());
    XCloseDisplay(holder);
    XCloseDisplay(hand);
}

// The hand holds Ctrl and Alt while a grab's press holds the keyboard frozen: each key of the
// macro lets them go and gives them back, behind the frozen press, and once the keyboard
// thaws the hand holds them still.
TEST_F(XTestTyping, ModifiersTheHandHoldsThroughAFrozenKeyboardAreItsOwnAfterTheMacro) {
    Display* holder = server_.Open();
    Display* hand = server_.Open();
    ASSERT_TRUE(holder && hand);
    const KeyCode k = XKeysymToKeycode(hand, XK_k);
    const KeyCode mods[] = {XKeysymToKeycode(hand, XK_Control_L), XKeysymToKeycode(hand, XK_Alt_L)};
    XGrabKey(holder, k, AnyModifier, DefaultRootWindow(holder), False, GrabModeAsync, GrabModeSync);
    XSync(holder, False);
    for (const KeyCode code : mods) XTestFakeKeyEvent(hand, code, True, CurrentTime);
    XTestFakeKeyEvent(hand, k, True, CurrentTime);  // the grab's press: the keyboard freezes
    XSync(hand, False);
    Type("ab");
    XUngrabKey(holder, k, AnyModifier, DefaultRootWindow(holder));
    XUngrabKeyboard(holder, CurrentTime);
    XSync(holder, False);
    EXPECT_EQ(Typed("ab"), "ab");
    XTestFakeKeyEvent(hand, k, False, CurrentTime);
    XSync(hand, False);
    const auto held = [&] {
        char keys[32];
        XQueryKeymap(hand, keys);
        return std::all_of(std::begin(mods), std::end(mods),
                           [&](KeyCode c) { return (keys[c / 8] & (1 << (c % 8))) != 0; });
    };
    EXPECT_TRUE(testing::WaitFor(held, std::chrono::seconds(5)));
    for (const KeyCode code : mods) XTestFakeKeyEvent(hand, code, False, CurrentTime);
    XCloseDisplay(holder);
    XCloseDisplay(hand);
}

}  // namespace
}  // namespace tessaro
