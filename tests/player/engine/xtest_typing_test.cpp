// Types every printable Windows-1252 character through XTest into a real text field in
// another process (the tests' own Qt reader) on a private X server, and reads the field back.
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <chrono>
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

TEST(XTestTyping, EveryPrintableWindows1252CharacterArrivesInATextField) {
    testing::Xvfb server("640x480x24");
    if (server.name().empty()) GTEST_SKIP() << "Xvfb could not start";

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", QString::fromStdString(server.name()));
    env.insert("QT_QPA_PLATFORM", "xcb");
    // The tests' own Qt reader, without a stall. It writes a line at every change, more than
    // a pipe holds while this program types: into a file, so that it never waits on it.
    testing::TempDir dir;
    const std::string said = dir.file("said");
    const auto out = [&] {
        const std::vector<char> bytes = testing::ReadBytes(said);
        return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    };
    QProcess child;
    child.setProcessEnvironment(env);
    child.setStandardOutputFile(QString::fromStdString(said));
    child.start(QString::fromStdString(std::string(TESSARO_TEST_BIN_DIR) + "/qt_stall_reader"), {"0", "1"});
    ASSERT_TRUE(testing::WaitFor([&] { return out().contains("READY"); }, std::chrono::seconds(15)))
        << out().toStdString();

    Display* display = server.Open();
    ASSERT_NE(display, nullptr);
    {
        win::x11::XTestInput input(display);
        ASSERT_TRUE(input.ok());
        win::x11::X11Desktop desktop(display);
        win::x11::X11WindowControl control(display, desktop);
        InputSynthesis synth(input, desktop, control,
                             {[] {}, [] { return false; }, nullptr, nullptr, nullptr});
        synth.BeginMacro();
        // Without a window manager the focus follows the pointer: keep it on the field.
        synth.PlayToken(Recognise("<MMS:00020,00020>", 0));
        for (char c : PrintableCp1252()) synth.TypeChar(static_cast<unsigned char>(c));
        synth.TypeChar('\r');
        synth.EndMacro();
    }
    // The field shows the whole text, or the limit passes with what it has.
    std::string typed;
    testing::WaitFor(
        [&] {
            typed = LastText(out());
            return win::Utf8ToCp1252(typed) == PrintableCp1252();
        },
        std::chrono::seconds(20));
    child.kill();
    child.waitForFinished(5000);
    XCloseDisplay(display);
    EXPECT_EQ(win::Utf8ToCp1252(typed), PrintableCp1252());
}

}  // namespace
}  // namespace tessaro
