#pragma once
// The player's desktop with a window manager and a focused window that records what it
// receives: the desktop of the tests that press hot keys and watch what is typed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "player_desktop.h"
#include "tray_host.h"

namespace tessaro::testing {

class TypingDesktop : public PlayerDesktop {
protected:
    TypingDesktop() : PlayerDesktop("640x480x24", "TYPING.QTM", true) {}

    void Furnish() override { OpenTarget("Typing Target"); }

    // Starts the player on a file of `macros`; with `hotKey`, waits until Ctrl+Alt+K (which
    // one of them uses) is grabbed.
    void Start(const std::vector<TMacroRecord>& macros, std::vector<std::string> more = {},
               bool hotKey = true) {
        for (const TMacroRecord& rec : macros) Add(rec);
        std::vector<std::string> args{"/F" + file_, "/EN"};
        args.insert(args.end(), more.begin(), more.end());
        StartPlayer(args);
        if (hotKey && Ready()) {
            ASSERT_TRUE(CtrlAltKGrabbed()) << player_->Log();
        }
    }
    bool Typed(const std::string& text) {
        return target_->WaitUntil([&] { return target_->Typed() == text; }, std::chrono::seconds(10));
    }
};

}  // namespace tessaro::testing
