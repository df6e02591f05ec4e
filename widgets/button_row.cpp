#include "widgets/button_row.h"

#include <QHBoxLayout>
#include <QWidget>

namespace tessaro {

QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* button : buttons) row->addWidget(button);
    return row;
}

}  // namespace tessaro
