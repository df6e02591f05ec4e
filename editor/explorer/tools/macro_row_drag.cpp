/*
 * Lets a user drag a macro row from the draw grid onto a category item without Qt's drag-and-drop,
 * through an event filter on the grid's viewport. A left press arms the drag, and a move of 15
 * pixels (Manhattan distance) starts it. During the drag an override cursor shows whether the
 * pointer is over a category item. A release over an item calls host_.CatListDragDrop. End clears
 * the state and pops the cursor; it runs on every new press, double click, move without the left
 * button, release and destruction, so each pushed cursor is restored once.
 */
#include "editor/explorer/tools/macro_row_drag.h"

#include <QApplication>
#include <QGuiApplication>
#include <QListWidget>
#include <QMouseEvent>

#include "widgets/draw_grid.h"

namespace tessaro {

namespace {

// Measured as a Manhattan distance from the press point.
constexpr int kDragDistance = 15;

}  // namespace

// The grid is the parent, so the filter is destroyed with it.
MacroRowDrag::MacroRowDrag(TMyDrawGrid& grid, QListWidget& categories, CategoryDropHost& host)
    : QObject(&grid),
      grid_(grid),
      categories_(categories),
      host_(host),
      gridViewport_(grid.viewport()),
      categoriesViewport_(categories.viewport()) {
    // Only the grid's viewport is watched; the category list is found by position under the
    // pointer.
    gridViewport_->installEventFilter(this);
}

MacroRowDrag::~MacroRowDrag() { End(); }

bool MacroRowDrag::eventFilter(QObject* watched, QEvent* event) {
    if (watched == gridViewport_) return GridEvent(event);
    return QObject::eventFilter(watched, event);
}

bool MacroRowDrag::GridEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            // Clears any leftover drag before the new press; only the left button arms a drag.
            End();
            pressed_ = e->button() == Qt::LeftButton;
            pressedAt_ = e->position().toPoint();
            return false;
        }
        case QEvent::MouseButtonDblClick:
            // A double click may open a modal editor; its press must not start a drag later.
            End();
            return false;
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (!pressed_ || !(e->buttons() & Qt::LeftButton)) {
                End();
                return false;
            }
            // Short moves pass through to the grid; once dragging has started, every move is
            // consumed so the grid does not act on it.
            if (!dragging_ && (e->position().toPoint() - pressedAt_).manhattanLength() < kDragDistance)
                return false;
            dragging_ = true;
            ShowCursor(CategoryAt(e->globalPosition().toPoint()) != nullptr);
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* e = static_cast<QMouseEvent*>(event);
            // A release that ends a drag is consumed; any other release passes to the grid.
            const bool dropped = dragging_ && e->button() == Qt::LeftButton;
            QListWidgetItem* category = dropped ? CategoryAt(e->globalPosition().toPoint()) : nullptr;
            // The cursor is restored and the state cleared before the host's handler runs.
            End();
            if (category != nullptr) host_.CatListDragDrop(category);
            return dropped;
        }
        default: return false;
    }
}

QListWidgetItem* MacroRowDrag::CategoryAt(const QPoint& global) const {
    // Another window over the list, or a hidden panel, takes nothing.
    if (!categoriesViewport_ || !categories_.isVisible() ||
        QApplication::widgetAt(global) != categoriesViewport_)
        return nullptr;
    // Empty space below the last item gives nullptr, which counts as no target.
    return categories_.itemAt(categoriesViewport_->mapFromGlobal(global));
}

void MacroRowDrag::ShowCursor(bool onItem) {
    const Qt::CursorShape shape = onItem ? Qt::DragMoveCursor : Qt::ForbiddenCursor;
    // Qt stacks override cursors: set pushes one and change replaces the top one. cursorShown_
    // keeps this to a single push, so End's single restore balances it.
    if (cursorShown_)
        QGuiApplication::changeOverrideCursor(shape);
    else
        QGuiApplication::setOverrideCursor(shape);
    cursorShown_ = true;
}

void MacroRowDrag::End() {
    pressed_ = false;
    dragging_ = false;
    if (cursorShown_) QGuiApplication::restoreOverrideCursor();
    cursorShown_ = false;
}

}  // namespace tessaro
