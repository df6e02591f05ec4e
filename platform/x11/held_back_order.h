#pragma once
// How the keys held back while an abbreviation's text plays go on afterwards. No X here.
#include <functional>
#include <vector>

namespace win::x11 {

struct HeldKey {
    int device;
    unsigned char code;
    bool press;
};

enum class HandOnAs {
    kWhole,  // pressed and let go of meanwhile: the pair goes on as a key typed
    kAlone,  // down before the hold, or still down: goes on through its own keyboard
    kTap,    // a press whose release its keyboard lost: goes on pressed and let go of
};

// One entry per key of `keys`, in their order. `holds`: whether a key's keyboard holds it down
// now. A keyboard programs share (XTEST) loses a release when playback's own key on the same
// keycode let go of it first.
std::vector<HandOnAs> PlanHandOn(const std::vector<HeldKey>& keys,
                                 const std::function<bool(const HeldKey&)>& holds);

}  // namespace win::x11
