#include "platform/input.h"

#include "platform/cp1252.h"
#include "platform/virtual_keys.h"

namespace win {
namespace {

// Code page 437: the glyphs of 0x01-0x1F and 0x7F, and the upper half.
constexpr char16_t kOemLow[32] = {0,      0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
                                  0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
                                  0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
                                  0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
constexpr char16_t kOemHigh[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

constexpr struct {
    unsigned down, up;
} kButtons[] = {{MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP},
                {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP},
                {MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP}};

}  // namespace

InputBackend::~InputBackend() = default;

void InputBackend::KeyEvent(unsigned char vk, bool up) {
    if (up)
        held_keys_.erase(vk);
    else
        held_keys_.insert(vk);
    SendKey(vk, up);
}

void InputBackend::KeyTap(unsigned char vk) {
    held_keys_.erase(vk);
    SendTap(vk);
}

void InputBackend::KeyTapWith(unsigned char vk, int shift) {
    held_keys_.erase(vk);
    SendTapWith(vk, shift);
}

void InputBackend::SendTapWith(unsigned char vk, int shift) {
    constexpr struct {
        int bit;
        unsigned char vk;
    } kModifiers[] = {{kScanShift, VK_SHIFT}, {kScanCtrl, VK_CONTROL}, {kScanAlt, VK_MENU}};
    for (const auto& m : kModifiers)
        if (shift & m.bit) SendKey(m.vk, false);
    SendTap(vk);
    for (const auto& m : kModifiers)
        if (shift & m.bit) SendKey(m.vk, true);
}

void InputBackend::MouseEvent(unsigned flags, int dx, int dy, int data) {
    for (const auto& b : kButtons) {
        if (flags & b.down) held_buttons_ |= b.down;
        if (flags & b.up) held_buttons_ &= ~b.down;
    }
    SendMouse(flags, dx, dy, data);
}

void InputBackend::TypeAltCodeOnKeypad(std::string_view digits) {
    KeyEvent(VK_MENU, false);
    for (char d : digits) {
        if (d < '0' || d > '9') continue;
        auto key = static_cast<unsigned char>(VK_NUMPAD0 + (d - '0'));
        KeyEvent(key, false);
        KeyEvent(key, true);
    }
    KeyEvent(VK_MENU, true);
}

void InputBackend::ReleaseAll() {
    while (!held_keys_.empty()) KeyEvent(*held_keys_.rbegin(), true);
    for (const auto& b : kButtons)
        if (held_buttons_ & b.down) MouseEvent(b.up, 0, 0, 0);
}

char32_t AltCodeToChar(std::string_view digits) {
    unsigned value = 0;
    bool any = false;
    for (char d : digits) {
        if (d < '0' || d > '9') continue;
        value = (value * 10 + static_cast<unsigned>(d - '0')) % 256;
        any = true;
    }
    if (!any) return 0;
    if (digits.front() == '0') return Cp1252ToUnicode(static_cast<unsigned char>(value));
    if (value < 32) return kOemLow[value];
    if (value == 0x7F) return 0x2302;
    if (value < 128) return value;
    return kOemHigh[value - 128];
}

}  // namespace win
