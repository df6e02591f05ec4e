#pragma once
// The player's desktop with a window manager, and the editor's window on it: what the
// editor's end-to-end fixtures start from.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "foundation/start_gate.h"
#include "platform/single_instance.h"
#include "player_desktop.h"
// Xlib's macros last: they clash with names above.
#include "editor_desk.h"

namespace tessaro::testing {

class ManagedDesktop : public PlayerDesktop {
protected:
    // With the empty macro file `macroFile`, when named.
    explicit ManagedDesktop(const char* geometry, std::string macroFile = {})
        : PlayerDesktop(geometry, std::move(macroFile), true) {}

    // The player started with `args` and the editor it opens (/EY), both up.
    void StartWithEditor(const std::vector<std::string>& args) {
        StartPlayer(args);
        if (!Ready()) return;
        ASSERT_TRUE(WaitFor([&] { return (editor_ = win::RunningInstanceWindow(kEditorInstanceName)) != 0; },
                            std::chrono::seconds(20)))
            << player_->Log();
    }
    // The player ended cleanly, and the editor it closes as it ends gone.
    void StopWithEditor() {
        if (!player_ || !player_->started()) return;
        ExpectCleanStop();
        WaitFor([] { return !win::InstanceRunning(kEditorInstanceName); }, std::chrono::seconds(10));
    }
    // The editor's window `editor_` in front with the keyboard focus.
    void ToEditor() {
        Activate(keyboard_, editor_);
        ASSERT_TRUE(WaitFor([&] { return FocusWithin(keyboard_, editor_); }, std::chrono::seconds(5)));
        // The toolkit takes the focus on its own time after the server gave it.
        ASSERT_TRUE(ProcessCaughtUp(keyboard_, FocusedProcess(keyboard_)));
    }
    // True once the window titled `title` has the keyboard focus, so keys typed next reach it.
    bool WindowShown(const std::string& title) {
        return WaitFor([&] { return FocusTitled(title); }, std::chrono::seconds(10));
    }
    bool FocusTitled(const std::string& title) {
        const Window w = ClientWindowTitled(keyboard_, title);
        return w != 0 && FocusWithin(keyboard_, w);
    }
    // Opens "&Macros" and picks the item by its underlined letter.
    void MacrosMenu(KeySym item) {
        ToEditor();
        Press(keyboard_, XK_m, {XK_Alt_L});
        Press(keyboard_, item);
    }

    Window editor_ = 0;
};

}  // namespace tessaro::testing
