#include "drivers/engine/dialogs/RadioGroup.h"

#include <QGridLayout>
#include <QRadioButton>

namespace vantu::drvdialogs {

TRadioGroup::TRadioGroup(QWidget* Parent) : QGroupBox(Parent), m_grid(new QGridLayout(this)) {
    m_buttons.setExclusive(true);
    connect(&m_buttons, &QButtonGroup::idToggled, this, [this](int Id, bool Checked) {
        if (Checked) {
            m_wanted = Id;
            emit itemIndexChanged(Id);
        }
    });
}

void TRadioGroup::setItems(const QStringList& Items) {
    m_items = Items;
    rebuild();
}

void TRadioGroup::setColumns(int Columns) {
    m_columns = Columns < 1 ? 1 : Columns;
    rebuild();
}

void TRadioGroup::setItemIndex(int Index) {
    m_wanted = Index;
    check(Index);
}

void TRadioGroup::check(int Index) {
    if (QAbstractButton* button = m_buttons.button(Index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group never lets go of its last choice by itself.
    if (QAbstractButton* checked = m_buttons.checkedButton()) {
        m_buttons.setExclusive(false);
        checked->setChecked(false);
        m_buttons.setExclusive(true);
    }
}

void TRadioGroup::rebuild() {
    const int wanted = m_wanted;
    const bool held = wanted >= 0 && m_buttons.checkedId() == wanted;
    for (QAbstractButton* button : m_buttons.buttons()) {
        m_buttons.removeButton(button);
        delete button;
    }
    // Items run down the first column, then the next, as the groups show them.
    const int total = count();
    const int rows = (total + m_columns - 1) / m_columns;
    for (int i = 0; i < total; ++i) {
        auto* button = new QRadioButton(m_items[i], this);
        m_buttons.addButton(button, i);
        m_grid->addWidget(button, i % rows, i / rows);
    }
    m_wanted = wanted;
    // A group cut below its choice keeps one: left with none, an OK would store -1.
    if (held && wanted >= total && total > 0)
        check(total - 1);
    else
        check(wanted);
}

} // namespace vantu::drvdialogs
