// Hot-key latency on private X servers: from the press of Ctrl+Alt+K on the server's own
// keyboard, as a hand's (the key let go at once), to the first key typed into the focused
// window, with presses 150 ms and 20 ms apart: the median, the 99th percentile and the
// player's CPU time per press. This build's player, the build TESSARO_BEFORE_BIN names (its
// program folder), when named, and the floor (hotkey_floor: a grab and one XTest key per
// press) each run on a server of their own, all started first; then they take turns, four
// rounds of 200 presses each, so that whatever the machine does meanwhile falls on all of
// them alike.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/compared_players.h"
#include "bench/latency_report.h"
#include "bench/process_cpu.h"
#include "macro/macro_file.h"
#include "macro/macro_record.h"
#include "platform/paths.h"
#include "tests/e2e/player_process.h"
#include "tests/support/key_target.h"
#include "tests/support/xvfb.h"
// Xlib's macros last.
#include "platform/x11/xlib_memory.h"

namespace {

using namespace std::chrono_literals;
using tessaro::testing::KeyTarget;

constexpr int kRounds = 4;
constexpr int kPressesPerRound = 200;
constexpr int kCtrlAltK = 154;
using namespace tessaro::bench;

// One program on its server, its hot key taken, the target window focused; `state` holds
// the error when something is missing.
class Rig {
public:
    Rig(benchmark::State& state, int program) : program_(program) {
        if (xvfb_.name().empty()) {
            state.SkipWithError("no Xvfb");
            return;
        }
        box_.emplace(xvfb_.name());
        const std::string file = box_->file("LATENCY.QTM");
        tessaro::TMacroRecord rec{};
        rec.ActivationCode = kCtrlAltK;
        if (!WriteLatencyMacro(state, file, rec)) return;
        keyboard_.reset(xvfb_.Open());
        target_.emplace(xvfb_.Open(), "Latency Target");
        if (!ReadyToType(state, keyboard_.get(), *target_)) return;
        const std::vector<std::string> args =
            program == kFloor ? std::vector<std::string>{} : std::vector<std::string>{"/F" + file, "/EN"};
        player_.emplace(*box_, args, "player.log", ProgramOf(program));
        if (!tessaro::testing::WaitFor(
                [&] {
                    return tessaro::testing::HotKeyGrabbed(keyboard_.get(), XK_k, ControlMask | Mod1Mask);
                },
                15s)) {
            state.SkipWithError("the player never grabbed the hot key");
            return;
        }
        // The hand's keyboard is not the one the player types through, as on a desktop.
        hand_.emplace(keyboard_.get());
        if (!hand_->ok()) state.SkipWithError("the server has no keyboard of its own");
    }
    void Measure(std::chrono::milliseconds gap, int presses) {
        const double cpuBefore = ProcessCpuMs(player_->pid());
        for (int i = 0; i < presses; ++i) {
            std::this_thread::sleep_for(gap);
            // The key is let go at once; its modifiers only once the first key came.
            const auto latency = TimeToFirstPress(*target_, "x", [&] {
                for (const KeySym key : {XK_Control_L, XK_Alt_L, XK_k}) hand_->Key(key, true);
                hand_->Key(XK_k, false);
            });
            hand_->Key(XK_Alt_L, false);
            hand_->Key(XK_Control_L, false);
            if (latency)
                fromPress_.push_back(*latency);
            else
                ++lost_;
        }
        cpuMs_ += ProcessCpuMs(player_->pid()) - cpuBefore;
        presses_ += presses;
    }

    void Report(benchmark::State& state) const {
        static const char* const kNames[] = {"this_", "before_", "floor_"};
        const std::string prefix = kNames[program_];
        state.counters[prefix + "cpu_per_press_ms"] = cpuMs_ / presses_;
        ReportLatencies(state, fromPress_, lost_, "presses", prefix);
    }

private:
    int program_;
    tessaro::testing::Xvfb xvfb_{"640x480x24"};
    std::optional<tessaro::testing::PlayerSandbox> box_;
    win::x11::OwnedDisplay keyboard_;  // closed after the hand's keyboard that uses it
    std::optional<KeyTarget> target_;
    std::optional<tessaro::testing::PlayerProcess> player_;
    std::optional<tessaro::testing::HandKeyboard> hand_;
    std::vector<double> fromPress_;
    int lost_ = 0;
    int presses_ = 0;
    double cpuMs_ = 0;
};

void HotKeyLatency(benchmark::State& state) {
    const auto gap = std::chrono::milliseconds(state.range(0));
    std::vector<std::unique_ptr<Rig>> rigs;
    for (const int program : {kThisBuild, kBuildBefore, kFloor}) {
        if (program == kBuildBefore && !BeforeBin()) continue;
        rigs.push_back(std::make_unique<Rig>(state, program));
        if (state.error_occurred()) return;
    }
    std::this_thread::sleep_for(1s);  // the start-ups' own work is done
    for (auto _ : state)
        for (int round = 0; round < kRounds; ++round)
            for (const auto& rig : rigs) rig->Measure(gap, kPressesPerRound);
    for (const auto& rig : rigs) rig->Report(state);
}

BENCHMARK(HotKeyLatency)->ArgName("gap_ms")->Arg(150)->Arg(20)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
