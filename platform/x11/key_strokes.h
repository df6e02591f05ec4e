#pragma once
// Playback's key events on the XTEST keyboard. Each is noted right before it goes out (the
// hook library must not take playback for the user), passes the user's keys held back, and
// is in the held-input record while down; a stroke's modifiers, group and locks are set
// around its key.
#include <functional>

#include "platform/x11/key_levels.h"

typedef struct _XDisplay Display;

namespace win::x11 {

class HandModifiers;
class HeldBackKeys;
class HeldInputLog;

class KeyStrokes {
public:
    struct Hooks {
        std::function<LevelState()> state;         // the keyboard as the next key meets it
        std::function<HeldBackKeys*()> held_back;  // the user's keys held back; nullptr: none
    };
    // Not owned, all must outlive this object; `levels` is the layout in use, whenever it
    // changes.
    KeyStrokes(Display* display, const KeyLevels& levels, HeldInputLog& log, HandModifiers& hand,
               Hooks hooks);

    // One key event of playback's; `vk` is the virtual key noted for it (0: none).
    void Key(unsigned char code, bool press, unsigned vk);
    // A press and release in one write.
    void Tap(unsigned char code, unsigned vk);
    // A key event for the hand's modifiers; `own`: playback's, in the record.
    void HandKey(unsigned char code, bool press, bool own);
    // The stroke's changes before its key goes down (recorded first), and undone after.
    void Prepare(const Stroke& stroke);
    void Undo(const Stroke& stroke);

private:
    Display* display_;
    const KeyLevels& levels_;
    HeldInputLog& log_;
    HandModifiers& hand_;
    Hooks hooks_;
};

}  // namespace win::x11
