#pragma once
// A simulated desktop's pointer and screen for playing mouse moves: a SimInput bound to it
// moves the desktop's pointer across the window control's screen.
#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_window_control.h"

namespace tessaro::testing {

struct SimScreen {
    win::sim::SimDesktop desktop;
    win::sim::SimWindowControl control{desktop};
};

}  // namespace tessaro::testing
