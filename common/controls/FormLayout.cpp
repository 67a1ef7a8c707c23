#include "common/controls/FormLayout.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace vantu {

QHBoxLayout* dialogButtonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* b : buttons) {
        b->setMinimumSize(75, 23);
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    return row;
}

} // namespace vantu
