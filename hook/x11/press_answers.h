#pragma once
// What the keeper of the hot keys' grabs does with the press that froze the keyboard: the
// player answers for each press of a grabbed key whether it took it as a hot key, and the
// keeper keeps the press from the focused window or passes it on accordingly. An answer
// that does not come in time is not waited for: the keyboard is the user's.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace tessaro::hook {

// How long the keyboard waits for the player's answer, from the moment the keeper reads the
// press: a player that answers at all answers within a few milliseconds.
inline constexpr std::chrono::milliseconds kAnswerWait{50};

class PressAnswers {
public:
    using Clock = std::chrono::steady_clock;

    // The player's answer for the press of `keycode` at server time `time`; it may come
    // before the keeper reads the press or after.
    void Answer(unsigned keycode, std::uint32_t time, bool taken);
    // A press started a grab and froze the keyboard; it was read at `now`.
    void Press(unsigned keycode, std::uint32_t time, Clock::time_point now);
    // Whether the frozen press is kept from the focused window (true) or passed on (false);
    // nothing while its answer may still come, or when no press waits. Without an answer
    // in time a press is kept, unless `typedLately` says the player itself typed that key
    // (its own keys reach the window). The press is then done with.
    std::optional<bool> Decide(Clock::time_point now, const std::function<bool(unsigned)>& typedLately);
    // When the press that waits is decided without its answer.
    std::optional<Clock::time_point> Deadline() const;
    // The grab ended otherwise: no press waits.
    void Drop() { frozen_.reset(); }

private:
    struct Frozen {
        unsigned keycode;
        std::uint32_t time;
        Clock::time_point until;
    };
    struct Given {
        unsigned keycode;
        std::uint32_t time;
        bool taken;
    };
    // A few answers are kept: the player answers for every press of a grabbed key, most of
    // which never freeze the keyboard (the modifiers differ).
    static constexpr std::size_t kKept = 32;
    std::vector<Given> answers_;
    std::optional<Frozen> frozen_;
};

}  // namespace tessaro::hook
