// A dialog's frame hints written on its window, on the toolkit's own connection.
#include "widgets/dialog_hints.h"

#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xlib.h>

namespace tessaro {

FrameHints DialogFrameHints(bool resizable) {
    FrameHints h;
    h.flags = FrameHints::kFunctions | FrameHints::kDecorations;
    h.functions = FrameHints::kMove | FrameHints::kClose;
    h.decorations = FrameHints::kBorder | FrameHints::kTitle | FrameHints::kMenu;
    if (resizable) {
        h.functions |= FrameHints::kResize | FrameHints::kMaximise;
        h.decorations |= FrameHints::kResizeHandle | FrameHints::kMaximiseBox;
    }
    return h;
}

void TellFrameHints(const QWindow& window, const FrameHints& hints) {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display || !window.handle()) return;
    const Atom property = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    // flags, functions, decorations, input mode, status: five items of 32 bits (longs to Xlib).
    const long items[5] = {long(hints.flags), long(hints.functions), long(hints.decorations), 0, 0};
    XChangeProperty(display, static_cast<::Window>(window.winId()), property, property, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(items), 5);
    XFlush(display);
}

}  // namespace tessaro
