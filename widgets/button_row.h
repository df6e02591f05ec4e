#pragma once
// The row of buttons at the foot of a window: pushed to the right, in the order given.
#include <initializer_list>

class QHBoxLayout;
class QWidget;

namespace tessaro {

QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> buttons);

}  // namespace tessaro
