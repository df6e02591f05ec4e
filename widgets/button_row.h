#pragma once
// The row of buttons at the foot of a window: pushed to the right, in the order given.
#include <initializer_list>

class QHBoxLayout;
class QPushButton;
class QString;
class QWidget;

namespace tessaro {

QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> buttons);

// A push button the tests and the dialog's code find by `name`.
QPushButton* NamedButton(QWidget* owner, const char* name, const QString& caption);

}  // namespace tessaro
