#pragma once
// The simulated input backend: every event goes into an ordered log that tests read;
// the layout is US; bound to a simulated desktop, it moves that desktop's pointer.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_window_control.h"

namespace win::sim {

struct InputEvent {
    enum Type { Key, Mouse } type = Key;
    unsigned char vk = 0;  // Key
    bool up = false;       // Key
    unsigned flags = 0;    // Mouse
    int dx = 0, dy = 0, data = 0;
    bool operator==(const InputEvent&) const = default;
};

// A playback service asked of the backend, and how many events the log held then.
struct ServiceCall {
    enum Service { BeginPlayback, EndPlayback, HoldBackUserKeys, HandOnUserKeys, AwaitKeysRead } service;
    std::size_t at = 0;
    bool operator==(const ServiceCall&) const = default;
};

class SimInput : public InputBackend {
public:
    SimInput() = default;
    // Absolute moves move the pointer of `desktop` across the screen of `control`, as the real
    // pointer would.
    SimInput(SimDesktop& desktop, const SimWindowControl& control) : desktop_(&desktop), control_(&control) {}

    short KeyScan(unsigned char ch) override;
    // The keypad sequence of the other system.
    void TypeAltCode(std::string_view digits) override { TypeAltCodeOnKeypad(digits); }
    void TextAhead(std::string_view text) override { ahead = text; }
    // Pumps until the simulated user has let go of `vk` (the pump may release it).
    void AwaitRelease(unsigned char vk, const std::function<bool()>& pump) override;
    // The modifiers in `held` go up in the log; those the simulated user still holds when
    // playback ends go down again then.
    void LetGoOfUserModifiers() override;
    void BeginPlayback() override { Note(ServiceCall::BeginPlayback); }
    // Every reader has read at once.
    void AwaitKeysRead(int, const std::function<bool()>&) override { Note(ServiceCall::AwaitKeysRead); }
    void EndPlayback() override;
    void HoldBackUserKeys() override { Note(ServiceCall::HoldBackUserKeys); }
    void HandOnUserKeys() override { Note(ServiceCall::HandOnUserKeys); }

    std::vector<InputEvent> log;
    std::set<unsigned char> held;        // keys and buttons the simulated user holds
    std::vector<unsigned char> awaited;  // every AwaitRelease, in order
    std::set<unsigned char> let_go;      // the user's modifiers let go of for playback
    std::vector<ServiceCall> services;   // every playback service asked, in order
    std::string ahead;                   // the text ahead as last told

protected:
    void Note(ServiceCall::Service service) { services.push_back({service, log.size()}); }
    void SendKey(unsigned char vk, bool up) override;
    void SendMouse(unsigned flags, int dx, int dy, int data) override;

private:
    SimDesktop* desktop_ = nullptr;
    const SimWindowControl* control_ = nullptr;
};

}  // namespace win::sim
