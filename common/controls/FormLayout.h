#pragma once

#include <initializer_list>

class QHBoxLayout;
class QPushButton;

namespace vantu {

// The row of a dialog's closing buttons ("OK", "Cancel"), pushed to the right. Each button
// keeps at least the usual 75 x 23 and grows with its text; Enter in a field never presses
// one of them by itself, as the forms handle Enter where they need it.
QHBoxLayout* dialogButtonRow(std::initializer_list<QPushButton*> buttons);

} // namespace vantu
