#pragma once
// The connection that holds the hot keys' passive grabs, kept apart from the player's
// threads. A hot key's press freezes the keyboard until the grab's holder lets it go, so
// that the keys after it wait while the player decides (they reach the focused window or
// their own hot keys in order, none comes to the player to be lost). The holder lets go as
// soon as the player answers for the press, and by itself within kAnswerWait when the
// player cannot answer (stopped, or busy in a wait): the user's keyboard never waits on the
// player. The holder is a process of its own (a stopped player stops all of its threads),
// or, when its program cannot be found, a thread.
#include <sys/types.h>

#include <compare>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/file_io.h"

namespace tessaro::hook {

// One passive grab: a key or button with an exact modifier mask.
struct Grab {
    bool button = false;
    unsigned detail = 0;  // keycode or button
    unsigned mask = 0;
    auto operator<=>(const Grab&) const = default;
};

// The holder's side: serves the player at `fd` until it closes; 0 when it did, else 1.
int RunGrabKeeper(int fd);

// The player's side.
class GrabKeeper {
public:
    GrabKeeper() = default;
    ~GrabKeeper();
    GrabKeeper(const GrabKeeper&) = delete;
    GrabKeeper& operator=(const GrabKeeper&) = delete;

    // Takes `grabs` all or none: false when another program holds one of them (or no
    // holder could be started).
    bool GrabAll(const std::vector<Grab>& grabs);
    void Ungrab(const Grab& g);
    // Whether this process took the press of `keycode` at server time `time` as a hot key
    // (it is kept from the focused window) or not (it goes on to it).
    void Answer(unsigned keycode, std::uint32_t time, bool taken);
    // Ends the keyboard and pointer grab a held hot key started, in force on return.
    void EndHotKeyGrab();
    // Lets go of every grab: the holder ends.
    void Stop();
    // False once stopped, or once the holder was found gone (its grabs with it).
    bool Running() const { return link_.valid(); }
    // The link to the holder, readable when the holder ends (-1 while none runs).
    int LinkFd() const { return link_.get(); }
    // The holder ended by itself (it closed the link): stopped here too; true when it had.
    bool StopIfGone();

private:
    bool Started();
    bool Send(const void* message, std::size_t size);
    bool Reply();

    win::UniqueFd link_;
    pid_t holder_ = -1;
    std::thread thread_;  // the holder, when it runs in this process
};

}  // namespace tessaro::hook
