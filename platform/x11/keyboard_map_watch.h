#pragma once
// The XTEST keyboard's map (the one fake events go through) and the notices of its changes:
// a new layout, a changed keycode, a lock or group changed by the user or another program.
// Each change read counts (`changes`): a key planned through the keyboard as it was before
// is planned again.
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/x11/key_levels.h"
#include "platform/x11/xkb_levels.h"

typedef union _XEvent XEvent;

namespace win::x11 {

// The keys of a layout a hand may hold that change what a key types.
struct LayoutKeys {
    std::vector<unsigned char> modifiers;  // each once
    std::vector<unsigned char> controls;
    std::vector<unsigned char> masking;  // Control and Shift
};
LayoutKeys KeysOf(const KeyLevels& levels);

class KeyboardMapWatch {
public:
    struct Hooks {
        std::function<void()> pump;     // reads the events queued on the connection
        std::function<bool()> playing;  // a macro plays
        // A new layout, before it replaces the one in use, and once it has.
        std::function<void(XkbLayout& fresh)> relayout;
        std::function<void()> loaded;
    };
    // `display` is not owned and must outlive this object. Locks and group changes are
    // watched from now on; the map once it has been loaded (Load, WatchMap).
    KeyboardMapWatch(Display* display, Hooks hooks);

    void Load();
    void WatchMap();
    XkbLayout& layout() { return layout_; }
    const KeyLevels& levels() const { return layout_.levels; }
    unsigned device() const { return device_.value_or(0); }
    int changes() const { return changes_; }
    // The server's keyboard map may have changed since it was read.
    bool stale() const { return map_stale_; }

    // Reads the notices queued and the keyboard map again when it changed: what is planned
    // from now on goes through the layout in force.
    void Refresh(bool now = false);
    // Reads the notices queued on the connection. During playback only when `now`: the look
    // under the server hold before each key reads every notice sent before it, and a key
    // planned through a keyboard changed meanwhile is planned again there. A look of its own
    // before every plan cost typing a read of the connection per character.
    void ReadNotices(bool now = false);
    // The locks and the group in force (read again after a change).
    LevelState Locks();
    // The locks may have changed: read again when next needed.
    void ForgetLocks() { state_.reset(); }
    // Whether playback's key `code` changes the locks or the group: the state is read again.
    void NoteLockKey(unsigned char code);
    // Waits for our change of keycodes `first`..`last` to reach the server; its notices, read
    // meanwhile, are not taken for a change of the layout.
    void AwaitOwnChange(unsigned char first, unsigned char last);
    // Takes a notice of the keyboard among the events read.
    void Take(XEvent& e);

private:
    Display* display_;
    Hooks hooks_;
    XkbLayout layout_;
    int xkb_event_ = -1;
    std::optional<unsigned> device_;   // the XTEST keyboard
    int changes_ = 0;                  // how many changes of the keyboard map were read
    std::optional<LevelState> state_;  // nullopt: to be read again
    bool map_stale_ = false;           // the server's keyboard map may have changed since it was read
    // The keycodes whose change of ours is told now (0: none).
    std::pair<unsigned char, unsigned char> own_change_{0, 0};
};

}  // namespace win::x11
