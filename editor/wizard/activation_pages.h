#pragma once
// The pages that say how and where the new macro starts (1-3, 7-10, 37): the function's
// description, the activation and its hot key, Snipra name or schedule, the scope, the
// popup menu, the nickname and the icon.
#include <QStyledItemDelegate>

namespace tessaro {

// Draws a list row in two columns: the text before its tab at the left, the rest from
// three fifths of the width on.
class TwoColumnDelegate : public QStyledItemDelegate {
public:
    explicit TwoColumnDelegate(QObject* parent) : QStyledItemDelegate(parent) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

}  // namespace tessaro
