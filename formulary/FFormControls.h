#pragma once

#include "design/CustomControls.h"

#include <QLabel>
#include <QTreeWidget>

// The classes a custom form file may hold are the form designer's custom controls.
namespace vantu::formulary {

using design::QtInputMask;
using design::RegisterFormClasses;
using design::TBevel;
using design::TComboBox;
using design::TCustomButton;
using design::TCustomCheckEdit;
using design::TCustomCombo;
using design::TCustomEditor;
using design::TCustomMask;
using design::TCustomSpinEdit;
using design::TdxDBGrid;
using design::TdxSpinEdit;
using design::TEdit;
using design::TExtractModePanel;
using design::TFormularyInfo;
using design::TImage;
using design::TLabel;
using design::TLabelPub;
using design::TPanel;
using design::TParamsPanel;
using design::TTntComboBox;
using design::TTntEdit;
using design::TViewPanel;

// Stand-in for the filter tree of the database connection interface (#54).
class TTreeViewPlus : public QTreeWidget {
    Q_OBJECT
public:
    explicit TTreeViewPlus(QWidget* Parent = nullptr);
};

// Stand-in for the criteria grid of "Records and filters" (#68): it shows which filter applies
// and makes it the layer's current filter; the filter's criteria cannot be edited yet.
class TFormTablestore;
class TzFilterComboGrid : public QLabel {
    Q_OBJECT
public:
    TzFilterComboGrid(TFormTablestore& Tablestore, QWidget* Parent);
    void ShowFilter(const QString& Name);

signals:
    // A criterion changed: its index and its text.
    void CriterChanged(int Index, const QString& Text);

private:
    TFormTablestore& m_tablestore;
};

} // namespace vantu::formulary
