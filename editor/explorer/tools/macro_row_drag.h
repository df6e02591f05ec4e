#pragma once
// Dragging a macro row of the list onto a category: the drag starts once the pressed mouse
// has moved 15 pixels, and letting go counts only on a category item. Both lists are in one
// window, so the drag follows the pointer itself: no drag-and-drop transfer, no drag window,
// and a button let go at once after the last move still drops where the pointer is.
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

class QListWidget;
class QListWidgetItem;

namespace tessaro {

class TMyDrawGrid;

// The main window's side: files the selected macro under the dropped-on category.
class CategoryDropHost {
public:
    virtual ~CategoryDropHost() = default;
    virtual void CatListDragDrop(QListWidgetItem* category) = 0;
};

class MacroRowDrag : public QObject {
    Q_OBJECT
public:
    MacroRowDrag(TMyDrawGrid& grid, QListWidget& categories, CategoryDropHost& host);
    ~MacroRowDrag() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool GridEvent(QEvent* event);
    // The category item under a point of the screen, when the list is what shows there.
    QListWidgetItem* CategoryAt(const QPoint& global) const;
    // The drag cursor over an item, the refusing one elsewhere.
    void ShowCursor(bool onItem);
    void End();

    TMyDrawGrid& grid_;
    QListWidget& categories_;
    CategoryDropHost& host_;
    // Taken once: while a list is being destroyed its viewport still sends events, and
    // asking the half-destroyed list for it is undefined.
    QPointer<QWidget> gridViewport_;
    QPointer<QWidget> categoriesViewport_;
    QPoint pressedAt_;
    bool pressed_ = false;
    bool dragging_ = false;
    bool cursorShown_ = false;
};

}  // namespace tessaro
