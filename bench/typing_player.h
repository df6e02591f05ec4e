#pragma once
// The player the typing benchmarks type with: one macro typing the benchmark's text from
// Ctrl+Alt+K (the macro of the end-to-end tests, tests/support/macro_fixtures.h), started in
// the sandbox and ready once it holds the hot key. The program is this build's player when
// `program` is empty.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "macro/macro_file.h"
#include "tests/e2e/player_process.h"
#include "tests/support/macro_fixtures.h"
// Xlib's macros last.
#include "tests/support/key_target.h"
#include "tests/support/wait_for.h"

namespace tessaro::bench {

inline constexpr int kCtrlAltK = 154;

// The player, or nothing with the benchmark skipped and told why.
inline std::unique_ptr<testing::PlayerProcess> StartTypingPlayer(benchmark::State& state,
                                                                 testing::PlayerSandbox& box,
                                                                 Display* keyboard, const std::string& text,
                                                                 const std::string& program) {
    const std::string file = box.file("TYPING.QTM");
    if (!CreateEmptyMacroFile(win::FsPath::FromOs(file)).ok() ||
        !WriteMacroRecordAt(win::FsPath::FromOs(file), 1, testing::TypingMacro("Typing", kCtrlAltK, text))
             .ok()) {
        state.SkipWithError("cannot write the macro file");
        return nullptr;
    }
    auto player = std::make_unique<testing::PlayerProcess>(box, std::vector<std::string>{"/F" + file, "/EN"},
                                                           "player.log", program);
    if (!testing::WaitFor([&] { return testing::HotKeyGrabbed(keyboard, XK_k, ControlMask | Mod1Mask); },
                          std::chrono::seconds(15))) {
        state.SkipWithError("the player never grabbed the hot key");
        return nullptr;
    }
    return player;
}

}  // namespace tessaro::bench
