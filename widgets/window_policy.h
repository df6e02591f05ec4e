#pragma once
// One rule for the frame of every top-level window of a program, applied to each as it is
// shown, whatever its own code asked for:
// - a dialog (a window of the dialog type) has a dialog's frame: one size (what its layout
//   needs, wide enough for its whole caption, set again, larger or smaller, each time its
//   layout asks) and no minimise or maximise box, told in its size hints and in the hints every
//   manager reads, so no window manager offers to resize, minimise or maximise it;
// - a dialog that asks for a maximise box (a resizable editor) keeps its own size hints;
// - no dialog is minimised: some managers offer it on every dialog whatever the window asks
//   for (openbox does), and minimising a modal dialog takes the stack of windows under it off
//   the screen with nothing left to bring it back by, so a minimise is undone at once;
// - a main window keeps its own frame.
#include <QObject>
#include <Qt>

class QWidget;

namespace tessaro {

// True for a window of one size: FitToLayout keeps it so.
bool HasDialogFrame(const QWidget& window);

// Gives a window that may be shown other flags without making it anew (QWidget::setWindowFlags
// hides a shown window, and hiding a modal dialog ends its loop). The toolkit writes its own
// frame hints as it tells the window system: a dialog's are told again after them.
void SetShownWindowFlags(QWidget& window, Qt::WindowFlags flags);

// Watches every top-level window of the application while it lives; one per program.
class WindowPolicy final : public QObject {
public:
    WindowPolicy();
    ~WindowPolicy() override;
    WindowPolicy(const WindowPolicy&) = delete;
    WindowPolicy& operator=(const WindowPolicy&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tessaro
