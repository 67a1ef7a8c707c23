#pragma once

#include "design/CustomControls.h"
#include "tablestore/connection/STTreeViewPlus.h"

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

// The filter tree of the dialogs is the database layer's tree.
using tablestore::TTreeViewPlus;

} // namespace vantu::formulary
