#pragma once
// The desk of the recapture tests: the real editor started by the player on a macro file of
// one macro, "AAA recapture" on Ctrl+Alt+K typing "old", with captures of keys only, and a
// window of the test's own to type into.
#include <string>

#include "foundation/settings.h"
#include "foundation/start_gate.h"
#include "platform/profile.h"
#include "tests/support/macro_fixtures.h"
#include "managed_desktop.h"
// Xlib's macros last.
#include "editor_keys.h"

namespace tessaro::testing {

class CaptureDesk : public ManagedDesktop {
protected:
    static constexpr int kCtrlAltK = 154;

    CaptureDesk() : ManagedDesktop("800x600x24", "CAPTURE.QTM") {}

    void Furnish() override {
        Add(TypingMacro("AAA recapture", kCtrlAltK, "old"));  // sorted by nickname: the first row
        ASSERT_TRUE(win::WritePrivateProfileStrings("Misc", {{"Primary Sort", "213"}}, kSettingsFile));
        for (const auto& [key, value] :
             {std::pair{"Keys", "Yes"}, {"Mouse", "No"}, {"Time", "No"}, {"Global", "Yes"}})
            ASSERT_TRUE(win::WritePrivateProfileStrings("Capture", {{key, value}}, kSettingsFile));
        OpenTarget("Capture Target", false);
    }
    void TearDown() override {
        StopWithEditor();
        ManagedDesktop::TearDown();
    }

    // The player with its editor, up with the macro's hot key taken.
    void StartEditor() {
        StartWithEditor({"/F" + file_, "/EY"});
        if (!Ready()) return;
        ASSERT_TRUE(CtrlAltKGrabbed());
    }
    // "Recapture Macro" from the editor's Macro menu, up with the focus.
    void OpenCaptureDialog() {
        ASSERT_TRUE(PickFromMenu(keyboard_, editor_, XK_m, XK_c)) << player_->Log();
        ASSERT_NE(FocusedBox(keyboard_, "Capture Macro"), 0u)
            << "no capture dialog with the focus" << player_->Log();
    }
};

}  // namespace tessaro::testing
