#pragma once
// What every end-to-end test of the real player starts from: a private X server, the
// player's sandbox on it, the connection the test's keyboard types through, a window manager
// when the test needs one, an empty macro file of the test's own and the player once started.
// The folders' fixtures build on it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "macro/macro_file.h"
#include "macro/macro_record.h"
#include "tests/e2e/player_process.h"
#include "tests/support/temp_dir.h"
// Xlib's macros last: they clash with names above.
#include "tests/support/key_target.h"
#include "tests/support/window_manager.h"
#include "tests/support/xvfb.h"

namespace tessaro::testing {

// The desk on a server the fixture chose (a server of the test's own, of the whole test
// program, or another kind of server).
class PlayerDesk : public ::testing::Test {
protected:
    void SetUp() override {
        SetUpDesktop();
        if (Ready()) Furnish();
    }
    // The server and the desk on it; a fixture that picks its server in the test leaves it out.
    virtual void SetUpDesktop() {}
    // What the fixture adds once the desktop is up.
    virtual void Furnish() {}

    // From SetUp: the sandbox on `display`, the keyboard and, when `macroFile` is named, that
    // file empty in the sandbox as `file_`.
    void SetUpOn(const std::string& display, const std::string& macroFile) {
        box_ = std::make_unique<PlayerSandbox>(display);
        keyboard_ = XOpenDisplay(display.c_str());
        ASSERT_NE(keyboard_, nullptr);
        if (macroFile.empty()) return;
        file_ = box_->file(macroFile);
        ASSERT_TRUE(CreateEmptyMacroFile(win::FsPath::FromOs(file_)).ok());
    }
    // Openbox on the server, framing the windows shown from now on.
    void Manage(const std::string& display) {
        wm_ = std::make_unique<WindowManager>(display);
        ASSERT_TRUE(WindowManager::Managing(keyboard_, std::chrono::seconds(10))) << "openbox did not start";
    }
    // False once a step of the set-up skipped or failed the test.
    bool Ready() const { return !IsSkipped() && !HasFatalFailure(); }
    void TearDown() override {
        player_.reset();
        target_.reset();
        wm_.reset();
        if (keyboard_) XCloseDisplay(keyboard_);
        keyboard_ = nullptr;
    }

    // A window of the test's own, `target_`, that records the keys it receives; with the
    // keyboard focus when `focus`.
    void OpenTarget(const std::string& title, bool focus = true) {
        target_ = std::make_unique<KeyTarget>(XOpenDisplay(DisplayString(keyboard_)), title);
        ASSERT_TRUE(target_->ok());
        if (focus) {
            ASSERT_TRUE(target_->Focus());
        }
    }

    // Appends `rec` to the macro file.
    void Add(const TMacroRecord& rec) {
        ASSERT_TRUE(WriteMacroRecordAt(win::FsPath::FromOs(file_), -1, rec).ok());
    }
    // The player started with `args`, once its window is up.
    void StartPlayer(const std::vector<std::string>& args) {
        player_ = std::make_unique<PlayerProcess>(*box_, args, "player.log");
        ASSERT_TRUE(player_->started());
        ASSERT_NE(playerWindow_ = WaitForPlayerWindow(), 0u) << player_->Log();
    }
    // True once the player holds Ctrl+Alt+K, the hot key of most tests' macros.
    bool CtrlAltKGrabbed() {
        return WaitFor([&] { return HotKeyGrabbed(keyboard_, XK_k, ControlMask | Mod1Mask); },
                       std::chrono::seconds(10));
    }
    // The player's settings file as it stands.
    std::string Settings() const { return ReadText(box_->file("TESRO.INI")); }
    // The player asked to end, and ending cleanly.
    void ExpectCleanStop() {
        if (player_ && player_->started()) {
            EXPECT_EQ(player_->Stop(SIGTERM), 0) << player_->Log();
        }
    }

    std::unique_ptr<PlayerSandbox> box_;
    Display* keyboard_ = nullptr;
    std::unique_ptr<WindowManager> wm_;
    std::string file_;
    std::unique_ptr<PlayerProcess> player_;
    std::uint64_t playerWindow_ = 0;
    std::unique_ptr<KeyTarget> target_;
};

// The desk on an Xvfb of the test's own; the test skips without one.
class PlayerDesktop : public PlayerDesk {
protected:
    explicit PlayerDesktop(const char* geometry = "640x480x24", std::string macroFile = "MACROS.QTM",
                           bool managed = false)
        : xvfb_(geometry), macroFile_(std::move(macroFile)), managed_(managed) {}

    void SetUpDesktop() override {
        if (xvfb_.name().empty()) GTEST_SKIP() << "no Xvfb";
        SetUpOn(xvfb_.name(), macroFile_);
        if (Ready() && managed_) Manage(xvfb_.name());
    }

    Xvfb xvfb_;

private:
    std::string macroFile_;
    bool managed_;
};

}  // namespace tessaro::testing
