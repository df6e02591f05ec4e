#include "platform/x11/key_strokes.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include "platform/synthetic_input.h"
#include "platform/virtual_keys.h"
#include "platform/x11/hand_modifiers.h"
#include "platform/x11/held_back_keys.h"
#include "platform/x11/held_input_log.h"
#include "platform/x11/xkb_levels.h"
#include "platform/x11/xlib_buffer.h"

namespace win::x11 {

KeyStrokes::KeyStrokes(Display* display, const KeyLevels& levels, HeldInputLog& log, HandModifiers& hand,
                       Hooks hooks)
    : display_(display), levels_(levels), log_(log), hand_(hand), hooks_(std::move(hooks)) {}

void KeyStrokes::HandKey(unsigned char code, bool press, bool own) {
    const unsigned vk = VkFromKeysym(levels_.SymAt(code, 0, 0));
    if (own) {
        Key(code, press, vk);
        return;
    }
    // The hand's key, not playback's: not in the record of keys to undo.
    const HeldBackKeys::Pass pass(hooks_.held_back());
    NoteSyntheticInput(press ? SyntheticKind::KeyDown : SyntheticKind::KeyUp, code, vk);
    XTestFakeKeyEvent(display_, code, press, CurrentTime);
}

// Modifier keys go down in bit order and up in the reverse; the key's group and locks are
// set around them. The server applies each request in turn, so the key meets exactly
// this state whenever its reader reads it.
void KeyStrokes::Prepare(const Stroke& stroke) {
    if (stroke.Plain()) return;
    const LevelState state = hooks_.state();
    HeldInput& held = log_.held();
    if (stroke.group >= 0)
        held.locks = {stroke.group, state.locked_group, stroke.lock, stroke.unlock};
    else
        held.locks = {-1, 0, stroke.lock, stroke.unlock};
    for (unsigned bits = stroke.press; bits; bits &= bits - 1) held.keys.insert(levels_.KeyFor(bits & -bits));
    held.keys.insert(stroke.code);
    log_.Record();
    if (stroke.group >= 0) LockGroup(display_, stroke.group);
    if (stroke.lock | stroke.unlock) LockModifiers(display_, stroke.lock | stroke.unlock, stroke.lock);
    for (unsigned bits = stroke.press; bits; bits &= bits - 1) {
        const KeyCode code = levels_.KeyFor(bits & -bits);
        Key(code, true, VkFromKeysym(levels_.SymAt(code, 0, 0)));
    }
}

void KeyStrokes::Undo(const Stroke& stroke) {
    if (stroke.Plain()) return;
    for (int bit = 7; bit >= 0; --bit) {
        if (!(stroke.press & (1u << bit))) continue;
        const KeyCode code = levels_.KeyFor(1u << bit);
        Key(code, false, VkFromKeysym(levels_.SymAt(code, 0, 0)));
    }
    if (stroke.lock | stroke.unlock) LockModifiers(display_, stroke.lock | stroke.unlock, stroke.unlock);
    if (stroke.group >= 0) LockGroup(display_, log_.held().locks.group_before);
    log_.held().locks = {};
    log_.Released();
}

// Every injected event is noted right before it goes out: the hook library must not
// take playback for the user. A press is recorded before it is sent, a release only once
// it has been sent (the next flush): the record never misses a key that may be down.
void KeyStrokes::Key(unsigned char code, bool press, unsigned vk) {
    if (!press) hand_.OwnRelease(code);
    if (press)
        log_.KeyDown(code);
    else
        log_.KeyUp(code);
    const HeldBackKeys::Pass pass(hooks_.held_back());
    NoteSyntheticInput(press ? SyntheticKind::KeyDown : SyntheticKind::KeyUp, code, vk);
    XTestFakeKeyEvent(display_, code, press, CurrentTime);
}

// Both events go out in one write: no flush comes between them (the buffer has room for
// both), so a killed player never leaves the key down and the record of held keys is
// neither written for it nor needs a write when it is let go.
void KeyStrokes::Tap(unsigned char code, unsigned vk) {
    const HeldBackKeys::Pass pass(hooks_.held_back());
    if (XBufferRoom(display_) < 2 * kFakeInputBytes) XFlush(display_);
    hand_.OwnRelease(code);
    NoteSyntheticInput(SyntheticKind::KeyDown, code, vk);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    NoteSyntheticInput(SyntheticKind::KeyUp, code, vk);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
}

}  // namespace win::x11
