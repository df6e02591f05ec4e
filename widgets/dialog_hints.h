#pragma once
// What a dialog's frame offers, told to the window manager in the hints every manager reads
// (_MOTIF_WM_HINTS): the functions and the decorations of its frame.
#include <cstdint>

class QWindow;

namespace tessaro {

// The hints' fields and their bits (functions, decorations) as managers read them.
struct FrameHints {
    static constexpr std::uint32_t kFunctions = 1u << 0, kDecorations = 1u << 1;  // flags
    static constexpr std::uint32_t kResize = 1u << 1, kMove = 1u << 2, kMinimise = 1u << 3,
                                   kMaximise = 1u << 4, kClose = 1u << 5;  // functions
    static constexpr std::uint32_t kBorder = 1u << 1, kResizeHandle = 1u << 2, kTitle = 1u << 3,
                                   kMenu = 1u << 4, kMinimiseBox = 1u << 5, kMaximiseBox = 1u << 6;
    std::uint32_t flags = 0, functions = 0, decorations = 0;
};

// A dialog's frame: moved and closed, never minimised; resized and maximised only when
// `resizable` (an editor that asks for a maximise box).
FrameHints DialogFrameHints(bool resizable);

// Writes `hints` on the window (made, not necessarily shown); nothing off X11.
void TellFrameHints(const QWindow& window, const FrameHints& hints);

}  // namespace tessaro
