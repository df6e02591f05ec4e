/*
 * Implements the simulated input backend: keys and mouse events go into the log in order, and each
 * playback service is noted with the log size at that moment. When the backend is bound to a
 * desktop and a window control, absolute moves also set the desktop's cursor in screen pixels.
 */
#include "platform/sim/sim_input.h"

#include <cmath>

#include "platform/virtual_keys.h"

namespace win::sim {

short SimInput::KeyScan(unsigned char ch) { return VkKeyScanUs(ch); }

void SimInput::AwaitRelease(unsigned char vk, const std::function<bool()>& pump) {
    awaited.push_back(vk);
    // A simulated user who never lets go would hang the test: give up after a while.
    for (int turn = 0; held.count(vk) && turn < 10000; ++turn)
        if (pump()) break;
}

void SimInput::LetGoOfUserModifiers() {
    for (unsigned char vk : {VK_SHIFT, VK_CONTROL, VK_MENU, VK_LWIN, VK_RWIN}) {
        // The insert fails for a modifier that was already let go, so its release is logged only
        // once per playback.
        if (!held.count(vk) || !let_go.insert(vk).second) continue;
        log.push_back({InputEvent::Key, vk, true});
    }
}

void SimInput::EndPlayback() {
    Note(ServiceCall::EndPlayback);
    // Only modifiers the simulated user still holds go down again, and let_go is cleared for the
    // next playback.
    for (unsigned char vk : let_go)
        if (held.count(vk)) log.push_back({InputEvent::Key, vk, false});
    let_go.clear();
}

void SimInput::SendKey(unsigned char vk, bool up) { log.push_back({InputEvent::Key, vk, up}); }

void SimInput::SendMouse(unsigned flags, int dx, int dy, int data) {
    log.push_back({InputEvent::Mouse, 0, false, flags, dx, dy, data});
    if (desktop_ && control_ && (flags & MOUSEEVENTF_MOVE) && (flags & MOUSEEVENTF_ABSOLUTE)) {
        const ScreenSize screen = control_->screen;
        // Absolute coordinates run from 0 to 65535 across the screen: on a 1024-pixel width, dx
        // 32768 gives lround(512.008) = 512, and dx 65535 gives 1024.
        desktop_->cursor.x = static_cast<int>(std::lround(dx * static_cast<double>(screen.width) / 65535.0));
        desktop_->cursor.y = static_cast<int>(std::lround(dy * static_cast<double>(screen.height) / 65535.0));
    }
}

}  // namespace win::sim
