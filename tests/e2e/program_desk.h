#pragma once
// The player's desk on an X server kept for the whole test program, for the tests whose Qt
// application stays connected to it.
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "tests/e2e/player_desktop.h"

namespace tessaro::testing {

// An X server, with openbox when `managed`, kept for the whole test program: for the tests
// whose Qt application stays connected to it. Both stop at exit, after the application's
// connection closed (a server gone first would make that close end the program with an I/O
// error). The first call decides the size; null without Xvfb or window manager, or when a
// later call asks for another size.
class ProgramServer {
public:
    static const ProgramServer* Get(const std::string& geometry, bool managed) {
        static ProgramServer* server = nullptr;
        if (!server) {
            server = new ProgramServer(geometry, managed);
            std::atexit([] { delete server; });
        }
        return server->geometry_ == geometry && server->ok_ ? server : nullptr;
    }
    const std::string& name() const { return xvfb_.name(); }
    Display* Open() const { return xvfb_.Open(); }
    // The window manager, when asked for.
    const WindowManager* manager() const { return wm_.get(); }

private:
    ProgramServer(const std::string& geometry, bool managed) : geometry_(geometry), xvfb_(geometry.c_str()) {
        if (xvfb_.name().empty()) return;
        ok_ = !managed;
        if (!managed) return;
        wm_ = std::make_unique<WindowManager>(xvfb_.name());
        Display* d = xvfb_.Open();
        ok_ = d && WindowManager::Managing(d, std::chrono::seconds(10));
        if (d) XCloseDisplay(d);
    }
    std::string geometry_;
    Xvfb xvfb_;
    std::unique_ptr<WindowManager> wm_;
    bool ok_ = false;
};

// The desk on the test program's own server (ProgramServer).
class ProgramDesk : public PlayerDesk {
protected:
    ProgramDesk(const char* geometry, std::string macroFile, bool managed)
        : geometry_(geometry), macroFile_(std::move(macroFile)), managed_(managed) {}

    void SetUpDesktop() override {
        xserver_ = ProgramServer::Get(geometry_, managed_);
        if (!xserver_) GTEST_SKIP() << "no Xvfb" << (managed_ ? " with a window manager" : "");
        SetUpOn(xserver_->name(), macroFile_);
    }

    const ProgramServer* xserver_ = nullptr;

private:
    std::string geometry_;
    std::string macroFile_;
    bool managed_;
};

}  // namespace tessaro::testing
