// A hot key pressed again and again while its macro plays, as an automation tool presses it
// through the XTEST keyboard: Ctrl+Alt+K every 20 ms, each press 5 ms long, on a macro that
// types "A~B@C" and Enter into a plain X window. Every press is typed whole or refused: each
// line the window gets is the macro's text. Counters: the lines, and the stray ones (any
// other text, such as the hot key's letter reaching the window). Too rare a fault for a test:
// it takes thousands of presses to see one. With TESSARO_BEFORE_BIN naming the program folder
// of another build, that build's player runs the same presses after this one's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/latency_report.h"
#include "bench/typing_player.h"
#include "tests/e2e/player_process.h"
// Xlib's macros last.
#include <X11/extensions/XTest.h>

#include "tests/support/key_target.h"
#include "tests/support/xvfb.h"

namespace {

using namespace std::chrono_literals;
using tessaro::testing::KeyTarget;

constexpr std::string_view kLine = "A~B@C";

std::string Hex(unsigned value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%x", value);
    return buf;
}

// "A~\x11B@C" at 2, keycode 24 state 0x4 as q: the line with its bytes outside ASCII shown
// in hex, and the key that typed its first byte other than the macro's.
std::string StrayLine(const std::string& line, const std::vector<const KeyTarget::Key*>& pressed) {
    std::string shown;
    for (unsigned char b : line)
        shown += b >= 0x20 && b < 0x7F ? std::string(1, static_cast<char>(b)) : "\\x" + Hex(b).substr(2);
    std::size_t at = 0;
    while (at < line.size() && at < kLine.size() && line[at] == kLine[at]) ++at;
    std::string where = "\"" + shown + "\" at " + std::to_string(at);
    if (at < pressed.size()) {
        const KeyTarget::Key& key = *pressed[at];
        where += ", keycode " + std::to_string(key.code) + " state " + Hex(key.state) + " as " + key.keysym;
    } else {
        where += " (the line ends there)";
    }
    return where;
}

const char* BeforeBin() {
    const char* bin = std::getenv("TESSARO_BEFORE_BIN");
    return bin && *bin ? bin : nullptr;
}

// args: presses, player (0 this build's, 1 the build TESSARO_BEFORE_BIN names: its program folder).
void HotKeyFlood(benchmark::State& state) {
    const int presses = static_cast<int>(state.range(0));
    const bool before = state.range(1) != 0;
    tessaro::testing::Xvfb xvfb("640x480x24");
    if (xvfb.name().empty()) {
        state.SkipWithError("no Xvfb");
        return;
    }
    Display* keyboard = xvfb.Open();
    KeyTarget target(xvfb.Open(), "Flood Target");
    if (!ReadyToType(state, keyboard, target)) return;
    tessaro::testing::PlayerSandbox box(xvfb.name());
    const auto player = tessaro::bench::StartTypingPlayer(state, box, keyboard, "A~B@C<ENTER>",
                                                          before ? std::string(BeforeBin()) + "/tesrun" : "");
    if (!player) return;
    const KeyCode ctrl = XKeysymToKeycode(keyboard, XK_Control_L), alt = XKeysymToKeycode(keyboard, XK_Alt_L),
                  k = XKeysymToKeycode(keyboard, XK_k);
    const auto send = [&](std::initializer_list<KeyCode> codes, bool press) {
        for (KeyCode code : codes) XTestFakeKeyEvent(keyboard, code, press, CurrentTime);
        XFlush(keyboard);
    };
    std::string typed;
    for (auto _ : state) {
        for (int i = 0; i < presses; ++i) {
            const auto next = std::chrono::steady_clock::now() + 20ms;
            send({ctrl, alt, k}, true);
            std::this_thread::sleep_for(5ms);
            send({k, alt, ctrl}, false);
            std::this_thread::sleep_until(next);
        }
        // Done once nothing more comes for a while.
        for (std::string before;; before = typed) {
            std::this_thread::sleep_for(2s);
            typed = target.Typed();
            if (typed == before) break;
        }
    }
    // Each stray line whole, where it first differs from the macro's text, and the key event
    // that typed the byte there: its keycode, its state (modifiers and group) and the keysym
    // the window read it as through the keyboard map it held then.
    int lines = 0, stray = 0;
    std::string line, label;
    std::vector<const KeyTarget::Key*> pressed;  // the presses that typed `line`, one a byte
    std::size_t first = 0;                       // the line's first event
    const auto end_line = [&](std::size_t next) {
        lines += !line.empty();
        if (!line.empty() && line != kLine) {
            const std::string seen = StrayLine(line, pressed);
            std::fprintf(stderr, "stray line %d: %s; its events:", lines, seen.c_str());
            for (std::size_t i = first; i < next; ++i) {
                const KeyTarget::Key& key = target.keys[i];
                std::fprintf(stderr, " %c%u/%s/%s", key.press ? '+' : '-', key.code, Hex(key.state).c_str(),
                             key.keysym.c_str());
            }
            std::fprintf(stderr, "\n");
            if (++stray == 1) label = "first stray line: " + seen;
        }
        line.clear();
        pressed.clear();
        first = next;
    };
    for (std::size_t i = 0; i < target.keys.size(); ++i) {
        const KeyTarget::Key& key = target.keys[i];
        if (!key.press || key.text.empty()) continue;
        if (key.text == "\r" || key.text == "\n") {
            end_line(i + 1);
            continue;
        }
        line += key.text;
        pressed.insert(pressed.end(), key.text.size(), &key);
    }
    end_line(target.keys.size());
    if (!label.empty()) state.SetLabel(label);
    state.counters["lines"] = lines;
    state.counters["stray_lines"] = stray;
}

void Cases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"presses", "before"});
    b->Args({2800, 0});
    if (BeforeBin()) b->Args({2800, 1});
    b->Iterations(1)->Unit(benchmark::kSecond);
}
BENCHMARK(HotKeyFlood)->Apply(Cases);

}  // namespace
