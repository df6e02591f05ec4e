// Recording keeps up with typing: 2,000 keys typed through XTest at full speed on a
// private X server, recorded by the hook library in this process and sent back as capture
// characters to a message window here. Reports keys per second and how many were lost.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

#include "hook/qtmhook.h"
#include "platform/x11/x11_messages.h"
#include "platform/messages.h"
#include "protocol/glob_data.h"
#include "protocol/window_messages.h"
// Last: Xlib's macros would clash with names above.
#include <X11/extensions/XTest.h>

#include "tests/support/xvfb.h"

namespace {

using Clock = std::chrono::steady_clock;
// Each of the 2,000 keys is pressed and released, so one iteration sends 4,000 XTest events;
// keys_per_second divides this count by the seconds from the first event to the last character or
// the timeout.
constexpr int kKeys = 2000;

void BM_RecordXTestTyping(benchmark::State& state) {
    // Static, so one Xvfb is started once and shared by every run of this benchmark in the
    // process; an empty name means it could not be started.
    static tessaro::testing::Xvfb xvfb("640x480x24");
    if (xvfb.name().empty()) {
        state.SkipWithError("no Xvfb");
        return;
    }
    ::setenv("DISPLAY", xvfb.name().c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::setenv("TESSARO_NS", ("capbench" + std::to_string(::getpid())).c_str(), 1);
    // QGuiApplication keeps argc and argv by reference, so they must outlive it; all four are
    // static, and the one application is never deleted.
    static int argc = 1;
    static char name[] = "capture_recording_bench";
    static char* argv[] = {name, nullptr};
    static auto* app = new QGuiApplication(argc, argv);
    (void)app;
    win::x11::X11Messages messages;

    // Declared before the window whose callback writes to it, so it is destroyed after that
    // window.
    std::string received;
    // Only WM_CAPTURE_CHAR is kept: the low byte of its lparam is appended as one character, and
    // every message returns 0.
    win::MessageWindow capture(messages, [&](std::uint32_t msg, std::uint32_t, std::int32_t l) {
        if (msg == tessaro::WM_CAPTURE_CHAR) received += static_cast<char>(l);
        return 0;
    });
    auto g = std::make_unique<tessaro::TGlobData>();
    // The capture window's handle is set before QtmUpWindow hands the data to the hook library.
    g->PlayerWnd = capture.hwnd();
    QtmUpWindow(g.get());
    // The X11 source is chosen before the keyboard hook is taken; a null hook skips the benchmark.
    QtmUseX11Source();
    g->KeyboardHook = QtmHookKeyboard();
    if (!g->KeyboardHook) {
        state.SkipWithError("the keyboard cannot be observed");
        return;
    }
    QtmUpKeyHook(g.get());

    Display* d = xvfb.Open();
    std::string typed;
    std::vector<KeyCode> codes;
    for (int i = 0; i < kKeys; ++i) {
        // The characters cycle through 36 letters and digits, so i = 37 gives 'b'; for these
        // characters the keysym equals the character code, which makes the cast valid.
        const char c = "abcdefghijklmnopqrstuvwxyz0123456789"[i % 36];
        typed += c;
        codes.push_back(XKeysymToKeycode(d, static_cast<KeySym>(c)));
    }
    double seconds = 0;
    std::size_t lost = 0;
    for (auto _ : state) {
        received.clear();
        // The four capture flags are set again in each iteration, because the previous iteration
        // turned capture off.
        g->CaptureOn = 1;
        g->CaptureMacro = 1;
        g->CapKeys = 1;
        g->CapStarting = 1;
        QtmUpCapture(g.get());
        QtmUpCaptureOn(g.get());
        // Pending events are handled before the clock starts, so they do not count toward the
        // measured time.
        QCoreApplication::processEvents();
        const auto start = Clock::now();
        for (KeyCode k : codes) {
            XTestFakeKeyEvent(d, k, True, CurrentTime);
            XTestFakeKeyEvent(d, k, False, CurrentTime);
        }
        XFlush(d);
        const auto limit = start + std::chrono::seconds(30);
        // Waits in 50 ms slices, for at most 30 s, until as many characters have arrived as were
        // typed.
        while (received.size() < typed.size() && Clock::now() < limit)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        // Clamped at zero: 1,990 received gives 10 lost, and a surplus gives 0.
        lost = typed.size() - std::min(typed.size(), received.size());
        // What arrived must be a prefix of what was typed; a changed or reordered character skips
        // the benchmark.
        if (received != typed.substr(0, received.size())) state.SkipWithError("characters arrived changed");
        g->CaptureOn = 0;
        QtmUpCaptureOn(g.get());
    }
    // Both counters come from the last of the three iterations only, because seconds and lost are
    // overwritten in each one.
    state.counters["keys_per_second"] = kKeys / seconds;
    state.counters["lost"] = static_cast<double>(lost);
    QtmUnHook(g->KeyboardHook);
    XCloseDisplay(d);
}
// Real time is used because the work happens in the X server and the hook library, not in this
// thread.
BENCHMARK(BM_RecordXTestTyping)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
