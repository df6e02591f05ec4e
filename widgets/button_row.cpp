/*
 * Builds footer button rows and named push buttons; the stretch added first takes the spare width,
 * pushing the buttons right in the order given.
 */
#include "widgets/button_row.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace tessaro {

QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* button : buttons) row->addWidget(button);
    return row;
}

QPushButton* NamedButton(QWidget* owner, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, owner);
    button->setObjectName(name);
    return button;
}

}  // namespace tessaro
