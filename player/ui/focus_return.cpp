#include "player/ui/focus_return.h"

#include <QApplication>
#include <QWidget>
#include <thread>

#include "platform/desktop.h"

namespace tessaro {
namespace {

constexpr auto kFocusPoll = std::chrono::milliseconds(5);

// A window the user sees and may close with a key; a tray icon is none.
bool Counts(const QWidget& w) {
    const Qt::WindowType type = w.windowType();
    return w.isWindow() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop &&
           !w.inherits("QSystemTrayIconSys");
}

bool AnyShown() {
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && Counts(*w)) return true;
    return false;
}

}  // namespace

FocusReturn::FocusReturn(win::Desktop& desktop) : desktop_(desktop) {
    if (qApp) qApp->installEventFilter(this);
}

FocusReturn::~FocusReturn() {
    if (qApp) qApp->removeEventFilter(this);
}

bool FocusReturn::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Hide) || !watched->isWidgetType()) return false;
    const auto* widget = static_cast<const QWidget*>(watched);
    if (!Counts(*widget)) return false;
    if (type == QEvent::Show && !open_) {
        // Not mapped yet: the focus is still where the user (or the macro) left it.
        open_ = true;
        before_ = static_cast<std::uint64_t>(desktop_.ForegroundWindow());
        closed_.reset();
    } else if (type == QEvent::Hide && open_ && !AnyShown()) {
        open_ = false;
        closed_ = Clock::now();
    }
    return false;
}

bool FocusReturn::AwaitFocusBack() {
    if (!closed_) return false;
    const Clock::time_point until = *closed_ + kMostWait;
    closed_.reset();
    if (Clock::now() >= until) return false;  // long ago: the focus is where the user put it
    while (before_ && static_cast<std::uint64_t>(desktop_.ForegroundWindow()) != before_ &&
           Clock::now() < until) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(kFocusPoll);
    }
    return true;
}

}  // namespace tessaro
