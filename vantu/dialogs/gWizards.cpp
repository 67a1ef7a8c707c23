/*
 * Runs the barcode wizards as modal dialogs and passes their results on as owning pointers, or
 * nullptr when a dialog is not accepted. The GS1-128 dialog reaches program data through callbacks
 * prepared here.
 */
#include "vantu/dialogs/gWizards.h"

#include "common/ProgramState.h"
#include "data/IData_IT.h"
#include "vantu/dialogs/gWizBarcode_Dg.h"
#include "vantu/document/gBarCodeData.h"

namespace vantu::dialogs {

std::unique_ptr<document::TBarCodeData> RunBarcodeWizard(QWidget* Parent) {
    TWizardBarcodeDlg dialog(Parent);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return dialog.GetResult();
}

std::unique_ptr<document::TBarCodeData> RunEAN128Wizard(QWidget* Parent,
                                                        const TEAN128DataHooks& Hooks) {
    TWizardEAN128Dlg dialog(Hooks, Parent);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return dialog.GetBarcode();
}

TEAN128DataHooks ProgramEAN128Hooks(std::function<QStringList()> VariableNames) {
    TEAN128DataHooks hooks;
    hooks.Variables.Names = std::move(VariableNames);
    // The data object is looked up on each call, not when the hooks are made, so a later
    // replacement is picked up; without one the type is 0.
    hooks.Variables.ValueType = [](const QString& Name) -> int32_t {
        const ComPtr<IData_IT>& data = programState().DataIntf;
        return data ? data->GetFieldCharType(Name) : 0;
    };
    hooks.CreateFormula = [](const QString& Formula) {
        // Stays empty when there is no data object to store the formula.
        QString name;
        if (const ComPtr<IData_IT>& data = programState().DataIntf)
            data->CreateEAN128Formula(name, 2, Formula);
        return name;
    };
    return hooks;
}

} // namespace vantu::dialogs
