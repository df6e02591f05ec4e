// Typing the mixed text (1,200 characters, every third a Windows-1252 character of the
// upper half, among characters on Shift and AltGr) through the real player on a private X
// server with a window manager, into text fields of the toolkits programs are built on: a
// Qt line edit and a GTK entry, each reading at once ("prompt") or stalling 300 ms inside
// its key handler every 25 keys ("stalling"), under the US and the German layout. With
// TESSARO_BEFORE_BIN naming the program folder of another build, each case runs with that
// build's player too, in the same run; xdotool types the same text into the same field
// when it is installed. A browser's input field is typed into as well, at its own pace, 20
// runs a layout, where a browser is installed (TESSARO_CHROMIUM names it, else chromium).
// Rate: characters per second from the hot key's release to the field's last change.
// "errors": characters the field did not get as sent (the edit distance, in characters);
// "map changes": keyboard-map changes the desktop was told of during the macro.
#include <QString>
#include <QTemporaryDir>
#include <unistd.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/typing_compare.h"
#include "bench/typing_player.h"
#include "platform/cp1252.h"
#include "tests/e2e/player_process.h"
#include "tests/e2e/text_field.h"
#include "tests/support/window_manager.h"
// Xlib's macros last.
#include <X11/XKBlib.h>

#include "tests/support/key_target.h"
#include "tests/support/typed_characters.h"
#include "tests/support/xkb_layout.h"
#include "tests/support/xvfb.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const char* const kLayouts[] = {"us", "de"};
const char* const kReaders[] = {"qt_stall_reader", "gtk_stall_reader", "typing_browser_reader.sh"};
constexpr int kBrowser = 2;
constexpr int kBrowserRuns = 20;
enum Typist { kThisBuild, kBeforeBuild, kXdotool };

const char* BeforeBin() {
    const char* bin = std::getenv("TESSARO_BEFORE_BIN");
    return bin && *bin ? bin : nullptr;
}

// The browser, or empty where there is none.
std::string Browser() {
    const char* named = std::getenv("TESSARO_CHROMIUM");
    const std::string browser = named && *named ? named : "/usr/bin/chromium";
    return ::access(browser.c_str(), X_OK) == 0 ? browser : std::string();
}

using tessaro::bench::Chars;
using tessaro::bench::EditDistance;

// The first characters the field did not get as sent, with the one before each, on stderr.
void TellWrong(const std::u32string& got, const std::u32string& want) {
    const auto utf8 = [](const std::u32string& s) {
        return QString::fromUcs4(s.data(), static_cast<qsizetype>(s.size())).toStdString();
    };
    int told = 0;
    for (std::size_t i = 0; i < std::min(got.size(), want.size()) && told < 3; ++i)
        if (got[i] != want[i]) {
            const std::size_t from = i > 0 ? i - 1 : 0;
            std::fprintf(stderr, "at %zu: sent \"%s\", got \"%s\"\n", i, utf8(want.substr(from, 2)).c_str(),
                         utf8(got.substr(from, 2)).c_str());
            ++told;
        }
}

// Keyboard-map changes told to `d` since the last call: the keyboard extension's notices,
// one a change (Xlib would pass each on as a core notice as well).
int MapChanges(Display* d, int xkb_event) {
    int n = 0;
    XSync(d, False);
    while (XPending(d) > 0) {
        XEvent e;
        XNextEvent(d, &e);
        n += e.type == xkb_event && reinterpret_cast<XkbAnyEvent&>(e).xkb_type == XkbMapNotify;
    }
    return n;
}

// args: layout, stalling, reader, typist.
void ToolkitTyping(benchmark::State& state) {
    const char* layout = kLayouts[state.range(0)];
    const bool stalling = state.range(1) != 0;
    const char* reader = kReaders[state.range(2)];
    const auto typist = static_cast<Typist>(state.range(3));
    const std::string program = std::string(TESSARO_BENCH_BIN_DIR) + "/" + reader;
    if (!std::filesystem::exists(program)) {
        state.SkipWithError("the reader was not built");
        return;
    }
    const std::string text = tessaro::testing::MixedAbsentText(1200);
    const std::u32string want = Chars(win::Cp1252ToUtf8(text));
    tessaro::testing::Xvfb xvfb("640x480x24");
    if (xvfb.name().empty() || !tessaro::testing::SetKeyboardLayout(xvfb.name(), layout)) {
        state.SkipWithError("no Xvfb or setxkbmap");
        return;
    }
    Display* keyboard = xvfb.Open();
    tessaro::testing::WindowManager wm(xvfb.name());
    if (!tessaro::testing::WaitFor([&] { return tessaro::testing::WindowManager::Running(keyboard); }, 10s)) {
        state.SkipWithError("no window manager");
        return;
    }
    int xkb_event = 0, xkb_error = 0, major = XkbMajorVersion, minor = XkbMinorVersion, opcode = 0;
    XkbQueryExtension(keyboard, &opcode, &xkb_event, &xkb_error, &major, &minor);
    XkbSelectEvents(keyboard, XkbUseCoreKbd, XkbMapNotifyMask, XkbMapNotifyMask);
    tessaro::testing::PlayerSandbox box(xvfb.name());
    std::unique_ptr<tessaro::testing::PlayerProcess> player;
    if (typist != kXdotool) {
        player = tessaro::bench::StartTypingPlayer(
            state, box, keyboard, text, typist == kBeforeBuild ? std::string(BeforeBin()) + "/tesrun" : "");
        if (!player) return;
    }
    std::int64_t errors = 0, changes = 0;
    for (auto _ : state) {
        // The window manager fetches the whole keyboard map at every change of it, and may
        // still be at those of the last run (xdotool makes two a character it lacks): a field
        // shown before it catches up gets the focus late or never.
        if (!tessaro::testing::WindowManager::Managing(keyboard, 120s)) {
            state.SkipWithError("the window manager did not catch up");
            return;
        }
        // A browser of its own each run: one still ending would take the next one's window.
        const QTemporaryDir profile;
        const QStringList args = state.range(2) == kBrowser
                                     ? QStringList{QString::fromStdString(Browser()), profile.path()}
                                 : stalling ? QStringList{"300", "25"}
                                            : QStringList{"0", "1"};
        tessaro::testing::TextField field(xvfb.name(), program, args);
        if (!field.ready()) {
            state.SkipWithError("the reader did not take the focus");
            return;
        }
        MapChanges(keyboard, xkb_event);
        Clock::time_point start;
        if (typist == kXdotool) {
            start = Clock::now();
            if (!tessaro::bench::Xdotool(xvfb.name(), win::Cp1252ToUtf8(text))) {
                state.SkipWithError("xdotool failed");
                return;
            }
        } else {
            tessaro::testing::HeldKeys held(keyboard, {XK_Control_L, XK_Alt_L, XK_k});
            std::this_thread::sleep_for(tessaro::testing::kHold);
            held.Release(XK_k);
            start = Clock::now();
        }
        // Until the whole text is in, or nothing more comes for a while.
        std::string typed, before;
        auto changed = Clock::now();
        tessaro::testing::WaitFor(
            [&] {
                typed = field.Text();
                if (typed != before) changed = Clock::now();
                before = typed;
                return Chars(typed).size() >= want.size() || Clock::now() - changed > 8s;
            },
            600s);
        state.SetIterationTime(std::max(std::chrono::duration<double>(changed - start).count(), 1e-6));
        const std::size_t wrong = EditDistance(Chars(typed), want);
        if (wrong) TellWrong(Chars(typed), want);
        errors += static_cast<std::int64_t>(wrong);
        changes += MapChanges(keyboard, xkb_event);
    }
    XCloseDisplay(keyboard);
    state.counters["errors"] =
        benchmark::Counter(static_cast<double>(errors), benchmark::Counter::kAvgIterations);
    state.counters["map changes"] =
        benchmark::Counter(static_cast<double>(changes), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    static const char* const kTypists[] = {"this build", "before", "xdotool"};
    state.SetLabel(std::string(layout) + (stalling ? " stalling " : " prompt ") + reader + " " +
                   kTypists[typist]);
}

void Cases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"layout", "stalling", "reader", "typist"});
    for (int reader = 0; reader < 2; ++reader)
        for (int layout = 0; layout < 2; ++layout)
            for (int stalling = 0; stalling < 2; ++stalling)
                for (int typist = kThisBuild; typist <= kXdotool; ++typist) {
                    if (typist == kBeforeBuild && !BeforeBin()) continue;
                    if (typist == kXdotool && !tessaro::bench::XdotoolInstalled()) continue;
                    b->Args({layout, stalling, reader, typist});
                }
    b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
}
BENCHMARK(ToolkitTyping)->Apply(Cases);

// A browser reads at its own pace: never stalled by the benchmark.
void BrowserCases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"layout", "stalling", "reader", "typist"});
    if (Browser().empty()) return;
    for (int layout = 0; layout < 2; ++layout)
        for (int typist = kThisBuild; typist <= kXdotool; ++typist) {
            if (typist == kBeforeBuild && !BeforeBin()) continue;
            if (typist == kXdotool && !tessaro::bench::XdotoolInstalled()) continue;
            b->Args({layout, 0, kBrowser, typist});
        }
    b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kBrowserRuns);
}
BENCHMARK(ToolkitTyping)->Name("BrowserTyping")->Apply(BrowserCases);

}  // namespace
