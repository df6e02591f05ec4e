#pragma once
// Where the keyboard goes once the player's windows are gone: the window that had the
// focus before the first of them opened. A window manager gives it back a moment after the
// last one closes; keys typed before then would land in no window or in the closing one.
#include <QObject>
#include <chrono>
#include <cstdint>
#include <optional>

namespace win {
class Desktop;
}

namespace tessaro {

class FocusReturn : public QObject {
public:
    // How long after the close the focus is waited for at most; the macro then types into
    // whatever has it.
    static constexpr std::chrono::milliseconds kMostWait{2000};

    // Watches every window of the application from now on.
    explicit FocusReturn(win::Desktop& desktop);
    ~FocusReturn() override;

    // After the last window closed (within kMostWait): returns once the window that had the
    // focus before has it again, turning the event loop meanwhile; true then. False at once
    // when none closed since the last call.
    bool AwaitFocusBack();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Clock = std::chrono::steady_clock;

    win::Desktop& desktop_;
    bool open_ = false;                        // a window of the player is shown
    std::uint64_t before_ = 0;                 // the foreground window when the first of them opened
    std::optional<Clock::time_point> closed_;  // when the last of them closed
};

}  // namespace tessaro
