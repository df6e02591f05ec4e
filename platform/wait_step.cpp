#include "platform/wait_step.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>
#include <atomic>
#include <thread>

namespace win {
namespace {

// Set from a signal handler, so nothing but a lock-free flag will do.
std::atomic<bool> g_endRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

bool IsUserInput(const QEvent& e) {
    switch (e.type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick: return true;
        // The window manager's close button: the user asks for it, the program does not.
        case QEvent::Close: return e.spontaneous();
        default: return false;
    }
}

// While a wait runs the program's events, the user's input to its windows is dropped: a
// click or key would start a second command inside the first one's wait, on a list that
// the wait may have changed. A modal box a handler opens meanwhile runs a loop of its own
// and takes input as usual.
class InputHeldOff final : public QObject {
public:
    explicit InputHeldOff(QCoreApplication& app) : app_(app), level_(QThread::currentThread()->loopLevel()) {
        app_.installEventFilter(this);
    }
    ~InputHeldOff() override { app_.removeEventFilter(this); }
    InputHeldOff(const InputHeldOff&) = delete;
    InputHeldOff& operator=(const InputHeldOff&) = delete;

    bool eventFilter(QObject*, QEvent* e) override {
        return QThread::currentThread()->loopLevel() == level_ && IsUserInput(*e);
    }

private:
    QCoreApplication& app_;
    int level_;
};

}  // namespace

void NoteEndRequested() noexcept { g_endRequested.store(true, std::memory_order_relaxed); }

bool EndRequested() noexcept { return g_endRequested.load(std::memory_order_relaxed); }

void WaitStep(std::chrono::milliseconds step) {
    std::this_thread::sleep_for(step);
    // Last, so that a request to end that came meanwhile has been taken by the program
    // (its boxes closed) when the caller asks EndRequested().
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->thread() != QThread::currentThread()) return;
    const InputHeldOff held(*app);
    QCoreApplication::processEvents();
}

}  // namespace win
