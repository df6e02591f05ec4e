#include "platform/x11/held_back_order.h"

namespace win::x11 {

std::vector<HandOnAs> PlanHandOn(const std::vector<HeldKey>& keys,
                                 const std::function<bool(const HeldKey&)>& holds) {
    std::vector<HandOnAs> plan(keys.size(), HandOnAs::kAlone);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!keys[i].press || plan[i] != HandOnAs::kAlone) continue;
        std::size_t next = i + 1;
        while (next < keys.size() && (keys[next].device != keys[i].device || keys[next].code != keys[i].code))
            ++next;
        if (next < keys.size() && !keys[next].press)
            plan[i] = plan[next] = HandOnAs::kWhole;
        else if (next < keys.size() || !holds(keys[i]))
            // Pressed again without a release between, or up with none seen: the release was lost.
            plan[i] = HandOnAs::kTap;
    }
    return plan;
}

}  // namespace win::x11
