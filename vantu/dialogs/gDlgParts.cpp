#include "vantu/dialogs/gDlgParts.h"

#include "common/zConvert.h"

namespace vantu::dialogs {

TSpinPub* dotSpin(const char* Name, double Min, double Max) {
    auto* spin = named(new TSpinPub, Name);
    SpinPubCore& c = spin->core();
    c.setUnitValue(suDot);
    c.setUnitEdit(suDot);
    c.setUnitLimit(suDot);
    c.setValueType(vtInt);
    c.setIncrement(1);
    c.setPrefix(QStringLiteral(" dt"));
    c.setMinValue(Min);
    c.setMaxValue(Max);
    spin->LayoutParts();
    spin->setMinimumWidth(90);
    return spin;
}

TMorviColor* colourPicker(const char* Name, const char* DefaultText) {
    auto* picker = named(new TMorviColor, Name);
    picker->core().setTexts(tr_(DefaultText), tr_("Customize..."));
    picker->core().setIniFileName(QStringLiteral("Vantu"));
    picker->setMinimumSize(60, 23);
    return picker;
}

TPageGrid::TPageGrid(QWidget* Page) : m_grid(new QGridLayout(Page)) {
    m_grid->setContentsMargins(4, 8, 4, 8);
    m_grid->setColumnMinimumWidth(0, 8);
    m_grid->setColumnStretch(3, 1);
}

void TPageGrid::heading(QWidget* Heading) {
    m_grid->addWidget(Heading, m_row++, 0, 1, 4);
}

void TPageGrid::row(QWidget* Caption, QWidget* Control, QWidget* Extra) {
    if (Control) {
        m_grid->addWidget(Caption, m_row, 1);
        m_grid->addWidget(Control, m_row, 2);
        if (Extra)
            m_grid->addWidget(Extra, m_row, 3);
    } else {
        m_grid->addWidget(Caption, m_row, 1, 1, 3);
    }
    ++m_row;
}

void TPageGrid::end() {
    m_grid->setRowStretch(m_row, 1);
}

} // namespace vantu::dialogs
