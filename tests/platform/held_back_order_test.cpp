// How keys held back while an abbreviation's text plays go on: a key typed meanwhile as one,
// one still down or down before alone, and a press whose release the shared XTEST keyboard
// lost (playback let go of the same keycode first) pressed and let go of.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/x11/held_back_order.h"

namespace win::x11 {
namespace {

constexpr int kHand = 8, kXTest = 4;

std::string Plan(const std::vector<HeldKey>& keys, std::set<unsigned char> held = {}) {
    std::string out;
    for (HandOnAs as : PlanHandOn(keys, [&](const HeldKey& k) { return held.count(k.code) > 0; }))
        out += as == HandOnAs::kWhole ? 'W' : as == HandOnAs::kAlone ? 'A' : 'T';
    return out;
}

TEST(HeldBackOrder, EachKeyGoesOnWholeAloneOrWithTheReleaseItsKeyboardLost) {
    struct Case {
        const char* what;
        std::vector<HeldKey> keys;
        std::set<unsigned char> held;
        const char* plan;
    };
    const Case cases[] = {
        {"typed meanwhile, rolled over",
         {{kHand, 10, true}, {kHand, 11, true}, {kHand, 10, false}, {kHand, 11, false}},
         {},
         "WWWW"},
        {"still down", {{kHand, 10, true}}, {10}, "A"},
        {"the same keycode on two keyboards pairs on each alone",
         {{kHand, 65, true}, {kXTest, 65, true}, {kXTest, 65, false}},
         {65},
         "AWW"},
        {"its release lost: up with none seen", {{kXTest, 65, true}}, {}, "T"},
        {"its release lost, then typed again",
         {{kXTest, 65, true}, {kXTest, 65, true}, {kXTest, 65, false}},
         {},
         "TWW"},
    };
    for (const Case& c : cases) EXPECT_EQ(Plan(c.keys, c.held), c.plan) << c.what;
}

}  // namespace
}  // namespace win::x11
