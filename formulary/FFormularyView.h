#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The view the controllers of the data-entry form drive: the controllers never touch a
// control, they name it by its component name or ask for a whole layout, and the view finds
// it in its dialog. An operation that names a control the dialog lacks does nothing.
namespace vantu {
class IData_IT;
class TInfoField_Gen;
} // namespace vantu

namespace vantu::modules {
class TCommonsDM;
}

namespace vantu::formulary {

using modules::TCommonsDM;
class TFormTablestore;
class TFormulCtrl;

// The record grid's layouts (RefreshGrid).
enum TGridMode { gmFullTable = 1, gmIndex = 2, gmFilter = 3 };

class TFormularyView {
public:
    virtual ~TFormularyView() = default;

    // Creates the dialog for Controller: the standard one, or the custom one read from the form
    // file Name (which raises when the file cannot be read).
    virtual void Open(const QString& Name, TFormulCtrl& Controller) = 0;
    // Back to the state of a dialog without document: no input controls, every selection
    // method, no limit, no "@QTY", printing allowed, the grid unbound.
    virtual void Reset() = 0;
    virtual int ShowModal() = 0;
    virtual void Close() = 0;
    virtual void SelectDocument(const QString& Name) = 0;
    virtual void SetDocumentChoice(bool Enabled) = 0;
    virtual void SetDocuments(const QStringList& Names) = 0;
    // The documents of the list, then the current document as a last line.
    virtual void GetDocuments(QStringList& Names) = 0;
    virtual void SetPrinters(const QStringList& Names) = 0;
    virtual void SelectPrinter(const QString& Name) = 0;
    // One control per input field, or the form's own controls bound to them.
    virtual void ShowInputFields(const QList<TInfoField_Gen*>& Fields) = 0;
    // One "name=value" line per enabled input control, in the order of the controls.
    virtual void GetInputValues(QStringList& Strings) = 0;
    virtual void FocusInputField(const QString& Name) = 0;
    virtual void SetIndexFields(const QStringList& Names) = 0;
    virtual void GetIndexValues(QStringList& Values) = 0;
    // Focuses value box Index; past the last box, changes nothing and answers the count.
    virtual int FocusIndexValue(int Index) = 0;
    virtual void FillIndexValuesFromGrid() = 0;
    // Moves to the first record whose first shown column begins with Text (any letter case);
    // the first record when there is none, or no text.
    virtual void Search(const QString& Text, TCommonsDM& DataSet) = 0;
    virtual void SetReprint(bool Reprint) = 0;
    virtual void SetDataSource(TCommonsDM* Source) = 0;
    virtual void ShowMessage(const QString& Text) = 0;
    virtual void HideSheets() = 0;
    virtual void ShowInputSheet() = 0;
    virtual void ShowDatabaseSheet() = 0;
    virtual void HideInputSheet() = 0;
    virtual void HideDatabaseSheet() = 0;
    virtual void LayoutFullTable() = 0;
    virtual void LayoutFilter(const QStringList& Filters, const QString& Default) = 0;
    virtual void LayoutIndex(const QStringList& Indexes) = 0;
    virtual void LayoutQuery() = 0;
    virtual void RefreshGrid(int Mode) = 0;
    virtual void CreateCriteriaGrid(TCommonsDM& DataModule, IData_IT* Data,
                                    TFormTablestore& Tablestore) = 0;
    virtual void SetQuantity(int Value) = 0;
    // 1 without a quantity box.
    virtual int GetQuantity() = 0;
    virtual void ApplyPicking(const QString& Text) = 0;
    // "Full table", "From filter", "From index"; empty for none.
    virtual QString GetDefaultMethod() = 0;
    virtual QString GetDefaultIndex() = 0;
    virtual bool UsesFixedQuantity() = 0;
    virtual int GetFixedQuantity() = 0;
    virtual void ShowControl(const QString& Name) = 0;
    virtual void HideControl(const QString& Name) = 0;
    virtual void EnableControl(const QString& Name) = 0;
    virtual void DisableControl(const QString& Name) = 0;
    // Only a visible and enabled box changes; a change runs its handler as a click would.
    virtual void CheckControl(const QString& Name) = 0;
    virtual void UncheckControl(const QString& Name) = 0;
    virtual void SetControlCaption(const QString& Name, const QString& Text) = 0;
    // Selects Item (translated in a plain combo box) when present, running the change handler.
    virtual void SelectComboItem(const QString& Name, const QString& Item) = 0;
    virtual void RemoveComboItem(const QString& Name, const QString& Item) = 0;
    virtual QString GetEditText(const QString& Name) = 0;
};

} // namespace vantu::formulary
