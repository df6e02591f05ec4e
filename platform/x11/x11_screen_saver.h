#pragma once
// Keeps the X desktop's screen saver from starting: the server's own (MIT-SCREEN-SAVER
// suspension, which ends with the program's connection) and, when the session bus offers
// it, the desktop's org.freedesktop.ScreenSaver inhibition.
#include <cstdint>
#include <string>

#include "platform/screen_saver.h"

typedef struct _XDisplay Display;

namespace win::x11 {

class DesktopScreenSaver : public ScreenSaverInhibitor {
public:
    // `display` is the program's own, used on the same thread.
    DesktopScreenSaver(Display* display, std::string application);
    ~DesktopScreenSaver() override;
    DesktopScreenSaver(const DesktopScreenSaver&) = delete;
    DesktopScreenSaver& operator=(const DesktopScreenSaver&) = delete;

    void SetInhibited(bool inhibited) override;

private:
    void Suspend(bool on);

    Display* display_;
    bool extension_ = false;
    std::string application_;
    bool inhibited_ = false;
    std::uint32_t cookie_ = 0;  // of the session bus inhibition; 0 for none
};

}  // namespace win::x11
