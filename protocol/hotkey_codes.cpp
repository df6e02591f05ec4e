/*
 * Numbers every hot-key combination the trigger table can name. Table builds, once, a list of
 * definitions whose index is the code, in a fixed order that yields codes 0 to 720. It also fills
 * two lookup arrays that map a key or button plus modifier bits to the first code naming that
 * combination. HotKeyDefinition maps a code to its definition, and the two lookup functions map a
 * pressed combination back to its code or to -1. The order of the Add calls in Build is the
 * numbering itself, so inserting or reordering a call shifts every later code.
 */
#include "protocol/hotkey_codes.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace tessaro::hook {

namespace {

struct Key {
    const char* name;
    std::uint16_t vk;
};

// Modifier sets as they are spelled in the names; the spelling fixes the order.
using ModSet = const char*;
constexpr ModSet kNone = "";

// Finds each modifier by substring, so the spelling's order does not matter: "Ctrl+Alt+Shift" and
// "Shift+Alt" both set the Alt and Shift bits, and the empty set gives 0.
std::uint8_t ModsOf(std::string_view set) {
    std::uint8_t m = 0;
    if (set.find("Ctrl") != std::string_view::npos) m |= kModCtrl;
    if (set.find("Alt") != std::string_view::npos) m |= kModAlt;
    if (set.find("Shift") != std::string_view::npos) m |= kModShift;
    if (set.find("Win") != std::string_view::npos) m |= kModWin;
    return m;
}

// Every virtual key (0..255) and button (1..3) with every set of the four modifiers.
constexpr int kModSets = 16;
constexpr int kVirtualKeys = 256;

class Table {
public:
    Table() {
        byKey.fill(-1);
        byMouse.fill(-1);
        Build();
    }
    std::vector<HotKeyDef> defs;
    // The code of each key or button with each modifier set, -1 for none: looked up at
    // every key the user presses.
    std::array<std::int16_t, kVirtualKeys * kModSets> byKey;
    // Indexed by button * kModSets + mods with buttons 1..3, so row 0 stays -1; RMouse with Ctrl
    // sits at 2 * 16 + kModCtrl.
    std::array<std::int16_t, 4 * kModSets> byMouse;

private:
    // Each call appends one definition, so its code is the number of definitions added before it;
    // the name is the set and the key joined by "+", or the key alone for the empty set.
    void Add(std::string_view set, std::string key, std::uint16_t vk, std::uint8_t mouse = 0) {
        HotKeyDef d;
        d.vk = vk;
        d.mouse = mouse;
        d.mods = ModsOf(set);
        d.name = set.empty() ? key : std::string(set) + "+" + key;
        // For example "Ctrl+Alt+Shift+Right Arrow" (26 characters) is stored as
        // "Ctrl+Alt+Shift+Right Arr".
        if (d.name.size() > 24) d.name.resize(24);
        const auto code = static_cast<std::int16_t>(defs.size());
        std::int16_t& slot = mouse ? byMouse[mouse * kModSets + d.mods] : byKey[vk * kModSets + d.mods];
        // A later code with the same key and modifiers still gets its definition but is never
        // returned by a lookup.
        if (slot < 0) slot = code;  // the first code that names a combination keeps it
        defs.push_back(std::move(d));
    }

    // Every set applied to one key before the next key.
    void KeyMajor(const std::vector<Key>& keys, const std::vector<ModSet>& sets) {
        for (const Key& k : keys)
            for (ModSet s : sets) Add(s, k.name, k.vk);
    }
    // Every key with one set before the next set.
    void SetMajor(const std::vector<ModSet>& sets, const std::vector<Key>& keys) {
        for (ModSet s : sets)
            for (const Key& k : keys) Add(s, k.name, k.vk);
    }

    void Build() {
        static const char* const kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                               "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                               "S", "T", "U", "V", "W", "X", "Y", "Z"};
        static const char* const kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
        static const char* const kFKeys[] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                             "F7", "F8", "F9", "F10", "F11", "F12"};
        std::vector<Key> fkeys, keys48;
        // Letters and digits use their ASCII codes as virtual keys (A = 65, 0 = 48), and F1..F12
        // use 112..123; keys48 ends with the twelve function keys, 26 + 10 + 12 = 48.
        for (int i = 0; i < 26; ++i) keys48.push_back({kLetters[i], std::uint16_t(65 + i)});
        for (int i = 0; i < 10; ++i) keys48.push_back({kDigits[i], std::uint16_t(48 + i)});
        for (int i = 0; i < 12; ++i) fkeys.push_back({kFKeys[i], std::uint16_t(112 + i)});
        keys48.insert(keys48.end(), fkeys.begin(), fkeys.end());

        const std::vector<ModSet> seven = {"Ctrl",      "Alt",      "Shift",         "Ctrl+Shift",
                                           "Alt+Shift", "Ctrl+Alt", "Ctrl+Alt+Shift"};

        // Six sets times 48 keys give codes 0-287; the range comments on these calls must stay in
        // step with the calls.
        SetMajor({"Ctrl", "Alt", "Ctrl+Shift", "Ctrl+Alt", "Alt+Shift", "Ctrl+Alt+Shift"},
                 keys48);                   // 0-287
        SetMajor({kNone, "Shift"}, fkeys);  // 288-311
        KeyMajor({{"Enter", 13}}, seven);   // 312-318
        KeyMajor({{"Tab", 9}}, {"Ctrl", "Shift", "Ctrl+Shift", "Ctrl+Alt", "Ctrl+Alt+Shift"});
        KeyMajor({{"Backspace", 8}, {"Space", 32}, {"Insert", 45}}, seven);  // 324-344
        KeyMajor({{"Delete", 46}}, {"Ctrl", "Alt", "Shift", "Ctrl+Shift", "Alt+Shift"});
        KeyMajor({{"Home", 36}, {"End", 35}}, seven);  // 350-363
        // Eleven punctuation keys times six sets give codes 364-429.
        KeyMajor({{".", 190},
                  {",", 188},
                  {"/", 191},
                  {";", 186},
                  {"'", 222},
                  {"\\", 220},
                  {"[", 219},
                  {"]", 221},
                  {"-", 189},
                  {"=", 187},
                  {"`", 192}},
                 {"Ctrl", "Alt", "Ctrl+Shift", "Alt+Shift", "Ctrl+Alt", "Ctrl+Alt+Shift"});
        // Keypad names: "KeyPad" alone or with Shift alone, "Keypad" otherwise.
        const auto keypad = [this](const std::vector<Key>& ks, const std::vector<ModSet>& sets) {
            for (const Key& k : ks)
                for (ModSet s : sets) {
                    const std::string_view sv = s;
                    // The empty set gives "KeyPad /", while Ctrl gives "Ctrl+Keypad /".
                    const bool capital = sv.empty() || sv == "Shift";
                    Add(s, std::string(capital ? "KeyPad " : "Keypad ") + k.name, k.vk);
                }
        };
        keypad({{"/", 111}, {"*", 106}, {"-", 109}, {"+", 107}},
               {kNone, "Ctrl", "Alt", "Shift", "Ctrl+Shift", "Alt+Shift", "Ctrl+Alt",
                "Ctrl+Alt+Shift"});  // 430-461
        const std::vector<Key> paging = {{"Page Up", 33},     {"Page Down", 34}, {"Left Arrow", 37},
                                         {"Right Arrow", 39}, {"Up Arrow", 38},  {"Down Arrow", 40}};
        std::vector<Key> plain = {{"Insert", 45}, {"Delete", 46}, {"Home", 36}, {"End", 35}};
        plain.insert(plain.end(), paging.begin(), paging.end());
        SetMajor({kNone}, plain);  // 462-471
        KeyMajor(paging, seven);   // 472-513
        std::vector<Key> padDigits;
        for (int i = 0; i < 10; ++i) padDigits.push_back({kDigits[i], std::uint16_t(96 + i)});
        keypad(padDigits, {kNone, "Ctrl", "Alt", "Ctrl+Alt"});  // 514-553
        SetMajor({"Win", "Win+Ctrl", "Win+Alt"}, keys48);       // 554-697
        Add(kNone, "ESC", 27);                                  // 698
        const std::vector<ModSet> mouseSets = {kNone,        "Shift",    "Ctrl",     "Alt",
                                               "Ctrl+Shift", "Ctrl+Alt", "Shift+Alt"};
        const char* const buttons[] = {"LMouse", "RMouse", "MMouse"};
        for (int b = 0; b < 3; ++b)
            for (ModSet s : mouseSets) Add(s, buttons[b], 0, std::uint8_t(b + 1));  // 699-719
        Add("Win", "Space", 32);                                                    // 720
    }
};

const Table& TheTable() {
    // A function-local static, so the table is built on the first call and its construction runs
    // only once even when threads race.
    static const Table table;
    return table;
}

}  // namespace

const HotKeyDef* HotKeyDefinition(int code) {
    const auto& defs = TheTable().defs;
    // A negative code or one past the last definition gives nullptr.
    if (code < 0 || code >= static_cast<int>(defs.size())) return nullptr;
    return &defs[static_cast<std::size_t>(code)];
}

int HotKeyCodeForKey(std::uint16_t vk, std::uint8_t mods) {
    // A virtual key above 255 or a modifier value of 16 or more gives -1, as does any combination
    // Build never added.
    if (vk >= kVirtualKeys || mods >= kModSets) return -1;
    return TheTable().byKey[vk * kModSets + mods];
}

int HotKeyCodeForMouse(int button, std::uint8_t mods) {
    if (button < 1 || button > 3 || mods >= kModSets) return -1;
    return TheTable().byMouse[static_cast<std::size_t>(button * kModSets + mods)];
}

}  // namespace tessaro::hook
