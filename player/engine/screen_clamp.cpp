/*
 * Clamps coordinates onto the screen.
 */
#include "player/engine/screen_clamp.h"

#include <algorithm>

namespace tessaro {

double PointerOnScreen(double position, int size) {
    if (!(position > 0)) return 0;
    return std::min(position, static_cast<double>(std::max(1, size) - 1));
}

int FrameOnScreen(int position, int frame, int size) {
    const int highest = std::max(0, size - frame);
    // Example: frame 300, size 1024 gives highest 724 and lowest -299, so one pixel stays visible.
    const int lowest = std::min(0, 1 - std::max(1, frame));
    return std::clamp(position, lowest, highest);
}

}  // namespace tessaro
