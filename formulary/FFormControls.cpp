/*
 * Sets up a filter tree without header or root decoration, and a label that passes a filter's name
 * to the tablestore and then shows it as its text.
 */
#include "formulary/FFormControls.h"

#include "formulary/FTablestore.h"

namespace vantu::formulary {

TTreeViewPlus::TTreeViewPlus(QWidget* Parent) : QTreeWidget(Parent) {
    setHeaderHidden(true);
    setRootIsDecorated(false);
}

TzFilterComboGrid::TzFilterComboGrid(TFormTablestore& Tablestore, QWidget* Parent)
    : QLabel(Parent), m_tablestore(Tablestore) {
    setObjectName(QStringLiteral("fcgCriters"));
}

void TzFilterComboGrid::ShowFilter(const QString& Name) {
    m_tablestore.ShowFilter(Name);
    setText(Name);
}

} // namespace vantu::formulary
