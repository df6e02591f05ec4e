// How a keysym is typed from the layout's own keys (levels, groups, locks), and when a
// lent spare keycode may change: pure logic, no X server.
#include "platform/x11/key_levels.h"

#include <gtest/gtest.h>

#include "platform/x11/spare_batch.h"
#include "platform/x11/spare_keys.h"

namespace win::x11 {
namespace {

constexpr unsigned kShift = 0x01, kLock = 0x02, kControl = 0x04, kNumLock = 0x10, kLevel3 = 0x80;
constexpr unsigned long kQ = 'q', kBigQ = 'Q', kAt = '@', kOmega = 0x7d9, kKpEnd = 0xff9c, kKp1 = 0xffb1;
constexpr unsigned long kY = 'y', kZ = 'z', kUe = 0xfc, kSwitch = 0x1008fe01;
constexpr unsigned char kShiftKey = 50, kLevel3Key = 92, kCtrlKey = 37;

// A piece of a German-like layout with a second group, a keypad key and a function key
// whose last level needs Control.
KeyLevels Layout() {
    enum { kOne, kTwo, kFour, kKeypad, kCtrlAlt };
    KeyLevels k;
    k.Reset({{0, {}},
             {kShift, {{kShift, 1}}},
             {kShift | kLevel3, {{kShift, 1}, {kLevel3, 2}, {kShift | kLevel3, 3}}},
             {kShift | kNumLock, {{kNumLock, 1}}},
             {kControl, {{kControl, 1}}}},
            kControl);
    k.SetKey(24, {{kFour, {kQ, kBigQ, kAt, kOmega}}});
    k.SetKey(29, {{kTwo, {kY, 'Y'}}, {kTwo, {kZ, 'Z'}}});
    k.SetKey(52, {{kTwo, {kZ, 'Z'}}, {kTwo, {kY, 'Y'}}});
    k.SetKey(30, {{kTwo, {'u', 'U'}}, {kTwo, {kUe, 0xdc}}});
    k.SetKey(87, {{kKeypad, {kKpEnd, kKp1}}});
    k.SetKey(67, {{kCtrlAlt, {0xffbe, kSwitch}}});
    k.SetKey(kShiftKey, {{kOne, {0xffe1}}});
    k.SetModifierKey(kShiftKey, kShift);
    k.SetKey(kLevel3Key, {{kOne, {0xfe03}}});
    k.SetModifierKey(kLevel3Key, kLevel3);
    k.SetKey(kCtrlKey, {{kOne, {0xffe3}}});
    k.SetModifierKey(kCtrlKey, kControl);
    return k;
}

struct Case {
    const char* what;
    unsigned long sym;
    LevelState state;
    bool typed;
    Stroke stroke;
};

TEST(KeyLevelsPlan, EachKeysymTakesTheCheapestWayTheLayoutOffers) {
    const KeyLevels k = Layout();
    const LevelState none{};
    const LevelState de{1, 1, false, 0, 0};
    const LevelState numLock{0, 0, false, kNumLock, 0};
    const LevelState shiftHeld{0, 0, false, 0, kShift};
    const LevelState groupKeyDown{0, 0, true, 0, 0};
    const Case cases[] = {
        {"plain", kQ, none, true, {24}},
        {"shifted", kBigQ, none, true, {24, -1, kShift}},
        {"AltGr", kAt, none, true, {24, -1, kLevel3}},
        {"Shift and AltGr", kOmega, none, true, {24, -1, kShift | kLevel3}},
        {"AltGr with Shift held: no way but its level", kOmega, shiftHeld, true, {24, -1, kLevel3}},
        {"plain with Shift held cannot be had", kQ, shiftHeld, false, {}},
        {"the first group's y", kY, none, true, {29}},
        {"the second group's y while it is on", kY, de, true, {52}},
        {"the second group's z while it is on", kZ, de, true, {29}},
        {"a key of one group serves every group", kQ, de, true, {24}},
        {"a keysym of the second group only: locked for the key", kUe, none, true, {30, 1}},
        {"and no locking needed while it is on", kUe, de, true, {30}},
        {"no other group while a group key is down", kUe, groupKeyDown, false, {}},
        {"keypad digit without NumLock: locked for the key", kKp1, none, true, {87, -1, 0, kNumLock}},
        {"keypad digit with NumLock", kKp1, numLock, true, {87}},
        {"keypad End with NumLock: Shift cancels it", kKpEnd, numLock, true, {87, -1, kShift}},
        {"a level behind Control is no character", kSwitch, none, false, {}},
        {"a keysym the layout lacks", 0xe9, none, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto stroke = k.Plan(c.sym, c.state);
        ASSERT_EQ(stroke.has_value(), c.typed);
        if (!stroke) continue;
        EXPECT_EQ(stroke->code, c.stroke.code);
        EXPECT_EQ(stroke->group, c.stroke.group);
        EXPECT_EQ(stroke->press, c.stroke.press);
        EXPECT_EQ(stroke->lock, c.stroke.lock);
        EXPECT_EQ(stroke->unlock, c.stroke.unlock);
    }
}

TEST(KeyLevelsPlan, ASpareTypesItsKeysymWhateverIsHeldAndTheLayoutsOwnKeyComesFirst) {
    KeyLevels k = Layout();
    k.SetSpare(200, 0xe9);
    auto stroke = k.Plan(0xe9, {0, 0, false, kLock | kNumLock, kShift | kLevel3});
    ASSERT_TRUE(stroke);
    EXPECT_TRUE(stroke->Plain());
    EXPECT_EQ(stroke->code, 200);
    EXPECT_FALSE(k.Primary(0xe9)) << "a spare is no key of the layout";

    // '@' lent to a spare as well: the AltGr key still types it.
    k.SetSpare(201, kAt);
    stroke = k.Plan(kAt, {});
    ASSERT_TRUE(stroke);
    EXPECT_EQ(stroke->code, 24);
    // With Shift held its level is out of reach: the spare serves.
    stroke = k.Plan(kAt, {0, 0, false, 0, kShift});
    ASSERT_TRUE(stroke);
    EXPECT_EQ(stroke->code, 201);

    // A spare with four levels: Shift and the level-3 modifier choose them, locked for the
    // key (no key event more), and a level is typed on its own spare even where the layout
    // has the keysym too.
    const int four = k.TypeChoosing({0, kShift, kLevel3, kShift | kLevel3});
    EXPECT_EQ(four, 2);
    EXPECT_EQ(k.TypeChoosing({0, kShift}), 1);
    EXPECT_EQ(k.TypeChoosing({0, kNumLock}), -1) << "the keypad's type looks at Shift too";
    k.SetSpare(202, four, {0xe0, 0xe1, 0, kQ});
    EXPECT_TRUE(k.Carries(202, {0xe0, 0xe1, 0, kQ}));
    EXPECT_FALSE(k.Carries(202, {0xe0, 0xe1}));
    EXPECT_FALSE(k.Primary(0xe1));
    stroke = k.Plan(0xe1, {});
    ASSERT_TRUE(stroke);
    EXPECT_EQ(stroke->code, 202);
    EXPECT_EQ(stroke->press, 0u);
    EXPECT_EQ(stroke->lock, kShift);
    EXPECT_EQ(k.Plan(kQ, {})->code, 24);
    stroke = k.Plan(kQ, {}, 202);
    ASSERT_TRUE(stroke);
    EXPECT_EQ(stroke->lock, kShift | kLevel3);

    k.SetSpare(200, 0);
    EXPECT_FALSE(k.Plan(0xe9, {}));
    EXPECT_TRUE(k.PlacesOf(0xe9).empty());
    EXPECT_TRUE(k.Carries(201, kAt));
    EXPECT_FALSE(k.Carries(24, kAt));
}

using Clock = SpareKeys::Clock;
using namespace std::chrono_literals;

TEST(SpareKeysLending, FreeKeycodesFirstThenTheOneNeededLastOnceRead) {
    SpareKeys spares;
    spares.SetCodes({200, 201});
    const Clock::time_point t0 = Clock::now();
    SpareKeys::Spare* a = spares.Next();
    spares.Lend(*a, 0xe9);
    spares.Used(*a, 7, t0);
    SpareKeys::Spare* b = spares.Next();
    ASSERT_NE(a, b) << "a free keycode comes before a lent one";
    spares.Lend(*b, 0xe8);
    spares.Used(*b, 7, t0 + 10ms);
    EXPECT_EQ(spares.Carrying(0xe9), a);

    // All lent: the least recently used goes, and not before its keys were read.
    spares.Used(*a, 7, t0 + 20ms);
    EXPECT_EQ(spares.Next(), b);
    // With the text ahead known, the one typed again latest goes, or one not typed again.
    EXPECT_EQ(spares.Next({'x', 0xe8, 0xe9, 0xe8}), a);
    EXPECT_EQ(spares.Next({0xe9, 'x'}), b);
    EXPECT_EQ(spares.Next({'x', 'y'}), b) << "neither used again: the least recently used";
    EXPECT_EQ(SpareKeys::FreeAt(*b, SpareKeys::Reading::kSilent), t0 + 10ms + SpareKeys::kReadCap);
    // A reader that answered before is only busy: it is waited for far longer.
    EXPECT_EQ(SpareKeys::FreeAt(*b, SpareKeys::Reading::kAnswers), t0 + 10ms + SpareKeys::kAnsweredCap);
    EXPECT_GE(SpareKeys::kAnsweredCap, std::chrono::seconds(20));
    EXPECT_EQ(SpareKeys::FreeAt(*b, SpareKeys::Reading::kUnknown), t0 + 10ms + SpareKeys::kFreshCap);
    // Asked long after its keys (a stopped reader), one that may answer has its time from the
    // question; one that left a question unanswered has none.
    EXPECT_EQ(SpareKeys::FreeAt(*b, SpareKeys::Reading::kAnswers, t0 + 60s),
              t0 + 60s + SpareKeys::kAnsweredCap);
    EXPECT_EQ(SpareKeys::FreeAt(*b, SpareKeys::Reading::kUnknown, t0 + 60s), t0 + 60s + SpareKeys::kFreshCap);
    EXPECT_EQ(SpareKeys::FreeAt(*b, SpareKeys::Reading::kSilent, t0 + 60s), t0 + 10ms + SpareKeys::kReadCap);
    // Another window's answer says nothing of these keys; one asked before them neither.
    spares.Answered(8, t0 + 30ms, t0 + 40ms);
    spares.Answered(7, t0 + 5ms, t0 + 40ms);
    EXPECT_EQ(SpareKeys::FreeAt(*b, SpareKeys::Reading::kAnswers), t0 + 10ms + SpareKeys::kAnsweredCap);
    spares.Answered(7, t0 + 15ms, t0 + 50ms);
    EXPECT_EQ(SpareKeys::FreeAt(*b, SpareKeys::Reading::kAnswers), t0 + 50ms);
    EXPECT_EQ(spares.Next({0xe8, 'x'}, t0 + 40ms), a);
    EXPECT_EQ(spares.Next({0xe8, 'x'}, t0 + 50ms), b) << "one shown read goes first: no question";
    EXPECT_EQ(SpareKeys::FreeAt(*a, SpareKeys::Reading::kSilent), t0 + 20ms + SpareKeys::kReadCap)
        << "used after the question";
    // A key typed after the answer needs an answer of its own.
    spares.Used(*b, 7, t0 + 60ms);
    EXPECT_EQ(SpareKeys::FreeAt(*b, SpareKeys::Reading::kAnswers), t0 + 60ms + SpareKeys::kAnsweredCap);

    // A new layout keeps the lent keycodes it still has.
    spares.SetCodes({201, 202});
    ASSERT_EQ(spares.spares().size(), 2u);
    EXPECT_EQ(spares.Carrying(0xe8)->code, 201);
    EXPECT_FALSE(spares.Carrying(0xe9));
    EXPECT_EQ(spares.Next()->code, 202);
}

TEST(SpareKeysLending, AFreeLevelOfAReadKeycodeBeforeChangingALentOne) {
    SpareKeys spares;
    spares.SetCodes({200, 201}, 4);
    const Clock::time_point t0 = Clock::now();
    using Slot = std::pair<int, int>;  // keycode, level
    const auto slot = [](const SpareKeys::Spare* s) { return s ? Slot(s->code, s->level) : Slot(0, -1); };
    const auto lend = [&](SpareKeys::Sym sym, Clock::time_point at, int levels) {
        SpareKeys::Spare* s = spares.Next({}, at, levels);
        spares.Lend(*s, sym);
        spares.Used(*s, 7, at);
        return slot(s);
    };
    EXPECT_EQ(lend(0xe9, t0, 4), Slot(200, 0));
    EXPECT_EQ(lend(0xe8, t0 + 10ms, 4), Slot(201, 0)) << "a free keycode before a free level";
    EXPECT_EQ(lend(0xea, t0 + 11ms, 4), Slot(200, 1));
    EXPECT_EQ(lend(0xeb, t0 + 12ms, 2), Slot(201, 1)) << "a free level before a lent one";
    EXPECT_EQ(spares.SymsOf(200), (std::vector<SpareKeys::Sym>{0xe9, 0xea}));
    // The reader shows every key read; then a key goes to 201 again.
    spares.Answered(7, t0 + 15ms, t0 + 16ms);
    spares.Used(*spares.Carrying(0xe8), 7, t0 + 30ms);
    EXPECT_TRUE(spares.ReadBy(200, t0 + 40ms));
    EXPECT_FALSE(spares.ReadBy(201, t0 + 40ms));

    const struct {
        const char* what;
        std::vector<SpareKeys::Sym> ahead;
        Clock::time_point now;
        int levels;
        Slot slot;
    } cases[] = {
        {"a free level of a read keycode", {}, t0 + 40ms, 4, {200, 2}},
        {"none read yet: a free level all the same", {}, t0 + 12ms, 4, {200, 2}},
        {"one level for the reader: the read keycode's", {0xe8}, t0 + 40ms, 1, {200, 0}},
        {"two levels, both lent: the one typed latest", {0xe9, 0xea}, t0 + 40ms, 2, {200, 1}},
        {"two levels, the other typed latest", {0xea, 0xe9}, t0 + 40ms, 2, {200, 0}},
        {"none read: the one not typed again", {0xe9, 0xea}, t0 + 12ms, 1, {201, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(slot(spares.Next(c.ahead, c.now, c.levels)), c.slot) << c.what;
    spares.SetCodes({200, 201, 202}, 4);
    EXPECT_EQ(slot(spares.Next({}, t0 + 40ms, 4)), Slot(202, 0));
    spares.Free(200);
    EXPECT_TRUE(spares.SymsOf(200).empty());
    EXPECT_EQ(spares.Carrying(0xea), nullptr);
}

// One change lends the keysym typed now and the next ones the text lacks, on every slot that
// may change: free ones first, then ones needed again only after the new keysym.
TEST(SpareKeysLending, ABatchFillsEverySlotThatMayChangeInTheOrderTheTextNeedsThem) {
    using Sym = SpareKeys::Sym;
    using Lends = std::vector<SpareLend>;
    const Clock::time_point t0 = Clock::now();
    SpareKeys spares;
    spares.SetCodes({201, 200}, 2);
    const SpareKeys::Spare first = *spares.Next({}, t0, 2);
    ASSERT_EQ(first.code, 201);
    EXPECT_EQ(PlanSpareBatch(spares, first, 0xe9, {0xe8, 0xea, 0xeb, 0xec}, {}, t0, 2),
              (Lends{{201, 0, 0xe9}, {201, 1, 0xe8}, {200, 0, 0xea}, {200, 1, 0xeb}}))
        << "more wanted than slots: the rest waits for the next change";
    EXPECT_EQ(PlanSpareBatch(spares, first, 0xe9, {0xe8, 0xea}, {}, t0, 1),
              (Lends{{201, 0, 0xe9}, {200, 0, 0xe8}}))
        << "one level for the reader";

    // 201 carries e9 and e8, 200 carries ea; the reader showed 201's keys read, not 200's.
    for (const SpareLend& l : Lends{{201, 0, 0xe9}, {201, 1, 0xe8}, {200, 0, 0xea}}) {
        SpareKeys::Spare* s = spares.Find(l.code, l.level);
        spares.Lend(*s, l.sym);
        spares.Used(*s, 7, t0);
    }
    spares.Answered(7, t0 + 1ms, t0 + 2ms);
    spares.Used(*spares.Find(200, 0), 7, t0 + 3ms);
    const std::vector<Sym> ahead = {0xf1, 'x', 0xe8, 0xf2, 0xf3, 0xe9};
    const struct {
        const char* what;
        std::vector<Sym> wanted;
        Lends lends;
    } cases[] = {
        {"e9 is needed after f2: its slot takes f2; none is left for f3",
         {0xf2, 0xf3},
         {{201, 1, 0xf1}, {201, 0, 0xf2}}},
        {"nothing more wanted: one slot", {}, {{201, 1, 0xf1}}},
    };
    // f1 typed now takes e8's slot (chosen before); the unread keycode 200 is left alone,
    // its free level too.
    const SpareKeys::Spare chosen = *spares.Find(201, 1);
    for (const auto& c : cases)
        EXPECT_EQ(PlanSpareBatch(spares, chosen, 0xf1, c.wanted, ahead, t0 + 10ms, 2), c.lends) << c.what;
    // Once 200's keys are read its free level comes before any lent slot.
    spares.Answered(7, t0 + 4ms, t0 + 5ms);
    EXPECT_EQ(PlanSpareBatch(spares, chosen, 0xf1, {0xf2, 0xf3}, ahead, t0 + 10ms, 2),
              (Lends{{201, 1, 0xf1}, {200, 1, 0xf2}, {200, 0, 0xf3}}))
        << "ea, not needed again, goes before e9";

    // What each changed keycode carries then, lowest first, trailing free levels cut.
    spares.Free(200);
    EXPECT_EQ(
        SymsAfter(spares, {{201, 1, 0xf1}, {200, 1, 0xf2}}),
        (std::vector<std::pair<unsigned char, std::vector<Sym>>>{{200, {0, 0xf2}}, {201, {0xe9, 0xf1}}}));
}

}  // namespace
}  // namespace win::x11
