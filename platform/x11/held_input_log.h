#pragma once
// What playback holds down, has locked and has remapped on the X server, and the session's
// held-input record of it: a press is recorded before it is sent, a release only once it has
// been sent, so the record never misses a key that may be down.
#include <memory>

#include "platform/held_input_record.h"

typedef struct _XDisplay Display;

namespace win::x11 {

class HeldInputLog {
public:
    // `display` is not owned and must outlive this object. What a dead player left in the
    // session's record is undone first.
    explicit HeldInputLog(Display* display);

    HeldInput& held() { return held_; }
    // Playback holds the keycode down.
    bool Holds(unsigned char code) const { return held_.keys.count(code) > 0; }
    // A key or button about to go down (recorded at once), or sent up (recorded later).
    void KeyDown(unsigned char code);
    void KeyUp(unsigned char code);
    void ButtonDown(unsigned button);
    void ButtonUp(unsigned button);
    // Releases were sent that the record does not show yet.
    void Released() { dirty_ = true; }
    void Record();
    // Records the releases sent since the last write.
    void RecordReleases() {
        if (dirty_) Record();
    }

private:
    HeldInput held_;
    bool dirty_ = false;  // releases sent but not yet recorded
    std::unique_ptr<HeldInputRecord> record_;
};

// Undoes what a dead player's record lists on the X server it names: releases the keys
// and buttons still down and gives the remapped keycodes that still carry the player's
// keysym back what they had. False when that server cannot be reached.
bool UndoHeldInput(const HeldInput& held);

}  // namespace win::x11
