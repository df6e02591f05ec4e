#include "widgets/window_policy.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "widgets/dialog_hints.h"
#include "widgets/screen_fit.h"

namespace tessaro {

namespace {

bool IsDialog(const QWidget& window) { return window.isWindow() && window.windowType() == Qt::Dialog; }

// A dialog whose own code asks for a maximise box is meant to be resized by its user.
bool Resizable(const QWidget& dialog) { return dialog.windowFlags().testFlag(Qt::WindowMaximizeButtonHint); }

void TakeDialogFrame(QWidget& dialog) {
    const bool resizable = Resizable(dialog);
    Qt::WindowFlags flags =
        dialog.windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowContextHelpButtonHint);
    if (!resizable) flags &= ~Qt::WindowMaximizeButtonHint;
    // It is about to be mapped.
    SetShownWindowFlags(dialog, flags);
    // A message box fits itself to its text.
    if (resizable || qobject_cast<QMessageBox*>(&dialog)) return;
    if (dialog.minimumSize() != dialog.maximumSize()) dialog.setFixedSize(dialog.size());
    // Its layout no longer sets its least size (a hint that would let it be resized): the
    // dialog takes what its controls need through FitToLayout.
    if (QLayout* layout = dialog.layout()) layout->setSizeConstraint(QLayout::SetNoConstraint);
}

// Once the change is handled, so that the window manager hears the new state.
void UndoMinimise(QWidget& dialog) {
    QTimer::singleShot(0, &dialog, [d = QPointer<QWidget>(&dialog)] {
        if (!d || !(d->windowState() & Qt::WindowMinimized)) return;
        d->setWindowState(d->windowState() & ~Qt::WindowMinimized);
        d->show();
        d->raise();
        d->activateWindow();
    });
}

// A shown dialog of one size takes what its controls need each time its layout asks to be
// laid out again (a control shown, hidden or given another text), growing or shrinking: once
// the layout has been, and once for every request the event loop holds.
constexpr const char* kFollowQueued = "tessaroFollowQueued";

void FollowControls(QWidget& dialog) {
    if (dialog.property(kFollowQueued).toBool()) return;
    dialog.setProperty(kFollowQueued, true);
    QTimer::singleShot(0, &dialog, [d = QPointer<QWidget>(&dialog)] {
        if (!d) return;
        d->setProperty(kFollowQueued, false);
        if (d->isVisible() && HasDialogFrame(*d) && d->layout()) FollowLayout(*d);
    });
}

// A dialog of one size that the window system held at another size for a moment (a loaded
// manager may tell a size it read before the program sized the window: the toolkit's first
// one) has had its controls laid out at that size. Once it is back at its own, every layout in
// it is laid out anew: a nested layout that was given the same place as before keeps its
// controls where the stray size put them, cut or with no height at all.
constexpr const char* kStrayed = "tessaroStrayed";

void NoteStraySize(QWidget& dialog, const QSize& heard) {
    if (HasDialogFrame(dialog) && heard != dialog.minimumSize()) dialog.setProperty(kStrayed, true);
}

void LayOutAgainWhenBack(QWidget& dialog) {
    if (!dialog.property(kStrayed).toBool() || dialog.size() != dialog.minimumSize()) return;
    dialog.setProperty(kStrayed, false);
    QTimer::singleShot(0, &dialog, [d = QPointer<QWidget>(&dialog)] {
        if (!d || !d->layout()) return;
        for (QLayout* layout : d->findChildren<QLayout*>()) layout->invalidate();
        d->layout()->activate();
    });
}

// A control shown or hidden while a shown dialog is not up yet (its manager has yet to frame
// it): the dialog is fitted at once, with the frame guessed, and so goes up at its new size. A
// fit later, while the manager is framing it, would go by a place the manager has it in on the
// way.
void FitBeforeFramed(QWidget& dialog) {
    if (!IsDialog(dialog) || !dialog.isVisible() || !HasDialogFrame(dialog) || !dialog.layout() ||
        qobject_cast<QMessageBox*>(&dialog))
        return;
    if (const QWindow* window = dialog.windowHandle(); window && !window->isExposed()) FitToLayout(dialog);
}

}  // namespace

bool HasDialogFrame(const QWidget& window) { return window.minimumSize() == window.maximumSize(); }

void SetShownWindowFlags(QWidget& window, Qt::WindowFlags flags) {
    if (flags != window.windowFlags()) {
        window.overrideWindowFlags(flags);
        if (QWindow* native = window.windowHandle()) native->setFlags(flags);
    }
    // In the words every manager reads, after the toolkit wrote its own (which leave a dialog's
    // minimise and maximise to the manager, and its size to its size hints).
    if (!IsDialog(window)) return;
    if (const QWindow* native = window.windowHandle())
        TellFrameHints(*native, DialogFrameHints(Resizable(window)));
}

WindowPolicy::WindowPolicy() { qApp->installEventFilter(this); }

WindowPolicy::~WindowPolicy() {
    if (qApp) qApp->removeEventFilter(this);
}

bool WindowPolicy::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::ShowToParent || type == QEvent::HideToParent) {
        if (auto* control = qobject_cast<QWidget*>(watched); control && !control->isWindow())
            FitBeforeFramed(*control->window());
        return false;
    }
    if (type != QEvent::Show && type != QEvent::WindowStateChange && type != QEvent::LayoutRequest &&
        type != QEvent::Resize && type != QEvent::Move)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !IsDialog(*widget)) return false;
    if (type == QEvent::Resize && event->spontaneous())
        NoteStraySize(*widget, static_cast<QResizeEvent*>(event)->size());
    if (type == QEvent::Resize || type == QEvent::Move || type == QEvent::LayoutRequest)
        LayOutAgainWhenBack(*widget);
    if (type == QEvent::Resize || type == QEvent::Move) return false;
    switch (type) {
        case QEvent::Show: TakeDialogFrame(*widget); break;
        case QEvent::WindowStateChange:
            // A minimise the manager made; one the program asks for itself stands.
            if (event->spontaneous() && (widget->windowState() & Qt::WindowMinimized)) UndoMinimise(*widget);
            break;
        default:
            if (widget->isVisible() && !qobject_cast<QMessageBox*>(widget)) FollowControls(*widget);
            break;
    }
    return false;
}

}  // namespace tessaro
