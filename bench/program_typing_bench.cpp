// Typing the mixed text (1,200 characters, every third a Windows-1252 character of the upper
// half) into real programs installed here, under the US, German, French and US international
// layouts, on a private X server with a window manager: by this build's player, by the build
// named by TESSARO_BEFORE_BIN (its bin folder) and by xdotool. An editor is given a file to
// save with Ctrl+S once typing is over (kwrite with its closing of brackets and quotes and
// its word completion off); a terminal runs `cat` into a file, raw; a browser shows a page
// with an input field that reports its text (typing_browser_reader.sh).
// Rate: characters per second from the hot key's release (xdotool's start) until the program
// read the last key (a browser: until its field last changed). "errors": characters that did not arrive as
// sent (edit distance). "core", "xkb": keyboard-map changes every client was told of (core notices, the
// keyboard extension's map notices) from the hot key until the program read the last key. "wm ms": the window
// manager's CPU meanwhile; "wm after ms": its CPU in the 10 s after; "wm busy s": from the end until its CPU
// last moved in those 10 s. "front ms", "front after ms": the time to bring another window to the front
// (asked of the window manager, until it names that window active and the window has the focus) right before
// the macro and right after the program read the last key; the window manager's CPU after the macro includes
// what the second one cost it.
#include <QString>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/process_cpu.h"
#include "bench/typing_compare.h"
#include "bench/typing_player.h"
#include "platform/cp1252.h"
#include "tests/e2e/player_process.h"
#include "tests/e2e/shared_glob.h"
#include "tests/e2e/text_field.h"
#include "tests/support/child_process.h"
#include "tests/support/saved_text_file.h"
#include "tests/support/window_manager.h"
// Xlib's macros last.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>

#include "platform/x11/xlib_memory.h"

#include "tests/support/key_target.h"
#include "tests/support/typed_characters.h"
#include "tests/support/x_windows.h"
#include "tests/support/xkb_layout.h"
#include "tests/support/xvfb.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const char* const kLayouts[] = {"us", "de", "fr", "us(intl)"};
enum Kind {
    kEditor,    // edits the file and saves it
    kTerminal,  // runs `cat` into the file
    kBrowser,   // shows the field of typing_browser_reader.sh
};
struct Program {
    const char* name;
    Kind kind;
};
const Program kPrograms[] = {{"mousepad", kEditor},  {"geany", kEditor},       {"featherpad", kEditor},
                             {"kwrite", kEditor},    {"xterm", kTerminal},     {"qterminal", kTerminal},
                             {"chromium", kBrowser}, {"firefox-esr", kBrowser}};
enum Typist { kThisBuild, kBeforeBuild, kXdotool };

using tessaro::bench::Chars;
using tessaro::bench::EditDistance;

using tessaro::testing::SavedText;
using tessaro::testing::WrittenAt;

// kwrite's editing component closes a bracket or a quote as it is opened and pops up
// completions of the word typed: off, so that the file holds only the keys sent.
void WritePlainEditing(const std::string& config) {
    std::filesystem::create_directories(config);
    std::ofstream(config + "/kwriterc") << "[KTextEditor View]\n"
                                           "Auto Brackets=false\n"
                                           "Auto Completion=false\n"
                                           "Keyword Completion=false\n";
}

// Keyboard-map changes told to `d` since the last call: core notices, the extension's.
std::pair<int, int> MapChanges(Display* d, int xkb_event) {
    std::pair<int, int> n{0, 0};
    XSync(d, False);
    while (XPending(d) > 0) {
        XEvent e;
        XNextEvent(d, &e);
        n.first += e.type == MappingNotify && e.xmapping.request == MappingKeyboard;
        n.second += e.type == xkb_event && reinterpret_cast<XkbAnyEvent&>(e).xkb_type == XkbMapNotify;
    }
    return n;
}

// The active window is one of the program's and it answers: it reads its keys from now on.
// `other` is the one window of the benchmark's own.
bool ProgramReady(Display* d, pid_t pid, Kind kind, Window other) {
    const Atom active = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    const Atom wm_pid = XInternAtom(d, "_NET_WM_PID", False);
    const auto property = [&](Window w, Atom name, Atom type) -> long {
        Atom got = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        long value = 0;
        if (XGetWindowProperty(d, w, name, 0, 1, False, type, &got, &format, &items, &after, &data) ==
                Success &&
            data && items == 1 && format == 32)
            value = *reinterpret_cast<long*>(data);
        if (data) XFree(data);
        return value;
    };
    const auto window = static_cast<Window>(property(DefaultRootWindow(d), active, XA_WINDOW));
    // A terminal may neither name its process nor answer the ping: its window is enough. A
    // browser's field told it has the focus.
    return window && window != other &&
           (kind != kEditor || (property(window, wm_pid, XA_CARDINAL) == pid &&
                                tessaro::testing::WindowOwnerCaughtUp(d, window, 2s)));
}

// Milliseconds until `other` is in front with the focus, asked through `d`; -1 when it never
// came there.
double BringToFront(Display* d, tessaro::testing::KeyTarget& other) {
    const auto start = Clock::now();
    tessaro::testing::AskToActivate(d, other.window());
    if (!other.WaitUntil([&] { return other.HasFocus() && other.ActiveWindow() == other.window(); }, 120s))
        return -1;
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// args: program, layout, typist.
void ProgramTyping(benchmark::State& state) {
    const Program& program = kPrograms[state.range(0)];
    const char* layout = kLayouts[state.range(1)];
    const auto typist = static_cast<Typist>(state.range(2));
    const std::string text = tessaro::testing::MixedAbsentText(1200);
    const std::string utf8 = win::Cp1252ToUtf8(text);
    const std::u32string want = Chars(utf8);
    tessaro::testing::Xvfb xvfb("1024x768x24");
    if (xvfb.name().empty() || !tessaro::testing::SetKeyboardLayout(xvfb.name(), layout)) {
        state.SkipWithError("no Xvfb or setxkbmap");
        return;
    }
    const win::x11::OwnedDisplay owned_keyboard(xvfb.Open());
    Display* keyboard = owned_keyboard.get();
    // A window looked at may be gone by then: no error ends the benchmark.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    tessaro::testing::WindowManager wm(xvfb.name());
    if (!tessaro::testing::WindowManager::Managing(keyboard, 20s)) {
        state.SkipWithError("no window manager");
        return;
    }
    int xkb_event = 0, xkb_error = 0, major = XkbMajorVersion, minor = XkbMinorVersion, opcode = 0;
    XkbQueryExtension(keyboard, &opcode, &xkb_event, &xkb_error, &major, &minor);
    XkbSelectEvents(keyboard, XkbUseCoreKbd, XkbMapNotifyMask, XkbMapNotifyMask);
    XKeysymToKeycode(keyboard, XK_a);  // told of core changes from now on
    tessaro::testing::PlayerSandbox box(xvfb.name());
    std::unique_ptr<tessaro::testing::PlayerProcess> player;
    if (typist != kXdotool) {
        const char* before = std::getenv("TESSARO_BEFORE_BIN");
        player = tessaro::bench::StartTypingPlayer(
            state, box, keyboard, text, typist == kBeforeBuild ? std::string(before) + "/tesrun" : "");
        if (!player) return;
    }
    const QTemporaryDir dir;
    const std::string file = dir.path().toStdString() + "/typed.txt";
    std::ofstream(file).close();
    WritePlainEditing(dir.path().toStdString() + "/config");
    const std::vector<std::string> env{"HOME=" + dir.path().toStdString(), "LC_ALL=C.UTF-8",
                                       "XDG_CONFIG_HOME=" + dir.path().toStdString() + "/config"};
    std::vector<std::string> argv{program.name, file};
    if (program.kind == kTerminal)
        argv = {program.name, "-e", "sh", "-c", "stty raw -echo; exec cat > '" + file + "'"};
    // The window brought to the front before and after the macro.
    tessaro::testing::KeyTarget other(xvfb.Open(), "Other window");
    if (!other.ok()) {
        state.SkipWithError("no window of our own");
        return;
    }
    double rate = 0, wm_during = 0, wm_after = 0, busy = 0, front_before = 0, front_after = 0;
    std::int64_t errors = 0;
    std::pair<int, int> changes{0, 0};
    for (auto _ : state) {
        std::optional<tessaro::testing::ChildProcess> reader;
        std::optional<tessaro::testing::TextField> field;
        const QTemporaryDir profile;
        if (program.kind == kBrowser) {
            field.emplace(xvfb.name(), std::string(TESSARO_BENCH_BIN_DIR) + "/typing_browser_reader.sh",
                          QStringList{QString::fromStdString(program.name), profile.path()});
            if (!field->ready()) {
                state.SkipWithError("the browser's field did not take the focus");
                return;
            }
        } else {
            reader.emplace(argv, tessaro::testing::ChildOptions().Env(env).OwnGroup());
        }
        const pid_t pid = reader ? reader->pid() : static_cast<pid_t>(field->pid());
        if (!tessaro::testing::WaitFor(
                [&] { return ProgramReady(keyboard, pid, program.kind, other.window()); }, 30s)) {
            state.SkipWithError("the program did not take the focus");
            return;
        }
        const Window program_window = other.ActiveWindow();
        front_before = BringToFront(keyboard, other);
        tessaro::testing::AskToActivate(keyboard, program_window);
        if (!tessaro::testing::WaitFor(
                [&] { return ProgramReady(keyboard, pid, program.kind, other.window()); }, 30s)) {
            state.SkipWithError("the program did not take the focus back");
            return;
        }
        MapChanges(keyboard, xkb_event);
        const double wm_start = ProcessCpuMs(wm.pid());
        Clock::time_point start;
        if (typist == kXdotool) {
            start = Clock::now();
            tessaro::bench::Xdotool(xvfb.name(), utf8);
        } else {
            tessaro::testing::HeldKeys held(keyboard, {XK_Control_L, XK_Alt_L, XK_k});
            std::this_thread::sleep_for(tessaro::testing::kHold);
            held.Release(XK_k);
            start = Clock::now();
            held.Release();
            tessaro::testing::WaitFor([] { return tessaro::testing::CurrentGlob().InUse != 0; }, 5s);
            tessaro::testing::WaitFor([] { return tessaro::testing::CurrentGlob().InUse == 0; }, 600s);
        }
        // The program read the last key once a terminal's file stops growing, once an editor
        // saves the file for Ctrl+S pressed after the text, or once a browser's field stops
        // changing.
        auto end = Clock::now();
        std::string typed;
        if (field) {
            std::string before;
            auto changed = Clock::now();
            tessaro::testing::WaitFor(
                [&] {
                    typed = field->Text();
                    if (typed != before) changed = Clock::now();
                    before = typed;
                    return Chars(typed).size() >= want.size() || Clock::now() - changed > 8s;
                },
                600s);
            end = changed;
        } else if (program.kind == kTerminal) {
            std::size_t size = 0;
            auto grew = Clock::now();
            tessaro::testing::WaitFor(
                [&] {
                    const std::size_t now = std::filesystem::file_size(file);
                    if (now != size) grew = Clock::now();
                    size = now;
                    return Chars(SavedText(file)).size() >= want.size() || Clock::now() - grew > 8s;
                },
                600s);
            end = grew;
        } else {
            const long saved = WrittenAt(file);
            tessaro::testing::HeldKeys save(keyboard, {XK_Control_L, XK_s});
            save.Release();
            // A program the map changes overwhelmed may have lost its connection and ended.
            tessaro::testing::WaitFor([&] { return WrittenAt(file) != saved || reader->Exited(); }, 120s);
            end = Clock::now();
            // The save may take more than one write.
            tessaro::testing::WaitFor([&] { return Chars(SavedText(file)).size() >= want.size(); }, 2s);
        }
        rate = static_cast<double>(want.size()) / std::chrono::duration<double>(end - start).count();
        changes = MapChanges(keyboard, xkb_event);
        const double wm_end = ProcessCpuMs(wm.pid());
        front_after = BringToFront(keyboard, other);
        wm_during = wm_end - wm_start;
        // The window manager for 10 s after: its CPU, and when it last used any.
        double last = wm_end;
        auto moved = end;
        for (const auto until = Clock::now() + 10s; Clock::now() < until;) {
            std::this_thread::sleep_for(50ms);
            const double now = ProcessCpuMs(wm.pid());
            if (now - last > 1.0) moved = Clock::now();
            last = now;
        }
        wm_after = last - wm_end;
        busy = std::chrono::duration<double>(moved - end).count();
        const std::u32string got = Chars(field ? typed : SavedText(file));
        errors = static_cast<std::int64_t>(EditDistance(got, want));
        for (std::size_t i = 0, told = 0; i < std::min(got.size(), want.size()) && told < 3; ++i)
            if (got[i] != want[i] && ++told)
                std::fprintf(stderr, "%s %s: at %zu sent U+%04X, got U+%04X\n", program.name, layout, i,
                             static_cast<unsigned>(want[i]), static_cast<unsigned>(got[i]));
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["chars/s"] = rate;
    state.counters["errors"] = static_cast<double>(errors);
    state.counters["core"] = changes.first;
    state.counters["xkb"] = changes.second;
    state.counters["wm ms"] = wm_during;
    state.counters["wm after ms"] = wm_after;
    state.counters["wm busy s"] = busy;
    state.counters["front ms"] = front_before;
    state.counters["front after ms"] = front_after;
    static const char* const kTypists[] = {"this build", "before", "xdotool"};
    state.SetLabel(std::string(program.name) + " " + layout + " " + kTypists[typist]);
}

void Cases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"program", "layout", "typist"});
    for (int program = 0; program < static_cast<int>(std::size(kPrograms)); ++program) {
        if (!tessaro::bench::Installed(kPrograms[program].name)) continue;
        for (int layout = 0; layout < static_cast<int>(std::size(kLayouts)); ++layout)
            for (int typist = kThisBuild; typist <= kXdotool; ++typist) {
                if (typist == kBeforeBuild && !std::getenv("TESSARO_BEFORE_BIN")) continue;
                if (typist == kXdotool && !tessaro::bench::XdotoolInstalled()) continue;
                b->Args({program, layout, typist});
            }
    }
    b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
}
BENCHMARK(ProgramTyping)->Apply(Cases);

}  // namespace
