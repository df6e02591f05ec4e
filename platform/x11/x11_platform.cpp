/*
 * Builds the X11 Platform on the shared display: each service is a member made once and handed out
 * by reference, while input backends and screen-saver inhibitors are made anew on each call.
 * OpenPlatform gives nullptr whenever DisplayProblem names a reason, so callers can ask
 * DisplayProblem for the text to report.
 */
#include "platform/x11/x11_platform.h"

#include <cstdio>
#include <cstdlib>

#include "platform/cups_printers.h"
#include "platform/held_input_record.h"
#include "platform/logind_power.h"
#include "platform/sim/sim_input.h"
#include "platform/x11/display.h"
#include "platform/x11/held_input_log.h"
#include "platform/x11/x11_desktop.h"
#include "platform/x11/x11_messages.h"
#include "platform/x11/x11_screen_saver.h"
#include "platform/x11/x11_system_settings.h"
#include "platform/x11/x11_window_control.h"
#include "platform/x11/xtest_input.h"

namespace win::x11 {

namespace {

class X11Platform : public Platform {
public:
    // desktop_ is declared before windowControl_, so it is built before being passed to it;
    // reordering the members would hand over an unconstructed desktop.
    explicit X11Platform(Display* display)
        : display_(display), desktop_(display), windowControl_(display, desktop_), settings_(display) {}

    Desktop& desktop() override { return desktop_; }
    WindowControl& windowControl() override { return windowControl_; }
    // A server without the XTEST extension could type nothing: the events go into a log.
    std::unique_ptr<InputBackend> MakeInput() override {
        auto xtest = std::make_unique<XTestInput>(display_);
        // No null is returned: without XTEST the simulated backend takes the events.
        if (xtest->ok()) return xtest;
        std::fputs("tessaro: the X server lacks the XTEST extension; macros cannot type\n", stderr);
        return std::make_unique<sim::SimInput>();
    }
    SystemSettings& systemSettings() override { return settings_; }
    Power& power() override { return power_; }
    Printers& printers() override { return printers_; }
    Messages& messages() override { return messages_; }

    void Bell() override {
        XBell(display_, 0);
        XFlush(display_);
    }

    std::unique_ptr<ScreenSaverInhibitor> ScreenSaver(const std::string& application) override {
        return std::make_unique<DesktopScreenSaver>(display_, application);
    }

    bool UndoInputLeftByDeadPlayer() override {
        HeldInput leftover;
        // Held by a living process: that one is no dead player.
        const auto record = HeldInputRecord::Claim(leftover);
        // True only when the record was claimed, held input was left, undoing it succeeded and the
        // record was then cleared; if undoing fails the record is kept, since the write runs only
        // after it.
        return record && !leftover.empty() && UndoHeldInput(leftover) && record->Write({});
    }

private:
    Display* display_;
    X11Desktop desktop_;
    X11WindowControl windowControl_;
    X11SystemSettings settings_;
    CupsPrinters printers_;
    LogindPower power_;
    X11Messages messages_;
};

}  // namespace

std::optional<std::string> DisplayProblem() {
    const char* name = std::getenv("DISPLAY");
    // An unset or empty DISPLAY is reported before any connection is tried.
    if (!name || !*name) return "DISPLAY is not set";
    if (!SharedDisplay()) return "display " + std::string(name) + " cannot be opened";
    return std::nullopt;
}

std::unique_ptr<Platform> OpenPlatform() {
    if (DisplayProblem()) return nullptr;
    return std::make_unique<X11Platform>(SharedDisplay());
}

}  // namespace win::x11
