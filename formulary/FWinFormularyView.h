#pragma once

#include "formulary/FFormulDg.h"
#include "formulary/FFormularyView.h"

#include <QPointer>
#include <QStringList>

#include <memory>

class QWidget;

// The views over the data-entry dialogs: they find the controls the controllers name in their
// dialog, and build the layouts the controllers ask for.
namespace vantu::design {
class TFormularyInfo;
}

namespace vantu::formulary {

using design::TFormularyInfo;

// The standard dialog's view.
class TWinFormularyView : public TFormularyView {
public:
    TWinFormularyView();
    ~TWinFormularyView() override;

    TFormulDg* Dialog() const { return m_dialog.data(); }

    void Open(const QString& Name, TFormulCtrl& Controller) override;
    void Reset() override;
    int ShowModal() override;
    void Close() override;
    void SelectDocument(const QString& Name) override;
    void SetDocumentChoice(bool Enabled) override;
    void SetDocuments(const QStringList& Names) override;
    void GetDocuments(QStringList& Names) override;
    void SetPrinters(const QStringList& Names) override;
    void SelectPrinter(const QString& Name) override;
    void ShowInputFields(const QList<TInfoField_Gen*>& Fields) override;
    void GetInputValues(QStringList& Strings) override;
    void FocusInputField(const QString& Name) override;
    void SetIndexFields(const QStringList& Names) override;
    void GetIndexValues(QStringList& Values) override;
    int FocusIndexValue(int Index) override;
    void FillIndexValuesFromGrid() override;
    void Search(const QString& Text, TCommonsDM& DataSet) override;
    void SetReprint(bool Reprint) override;
    void SetDataSource(TCommonsDM* Source) override;
    void ShowMessage(const QString& Text) override;
    void HideSheets() override;
    void ShowInputSheet() override;
    void ShowDatabaseSheet() override;
    void HideInputSheet() override;
    void HideDatabaseSheet() override;
    void LayoutFullTable() override;
    void LayoutFilter(const QStringList& Filters, const QString& Default) override;
    void LayoutIndex(const QStringList& Indexes) override;
    void LayoutQuery() override;
    void RefreshGrid(int Mode) override;
    void CreateCriteriaGrid(TCommonsDM& DataModule, IData_IT* Data,
                            TFormTablestore& Tablestore) override;
    void SetQuantity(int Value) override;
    int GetQuantity() override;
    void ApplyPicking(const QString& Text) override;
    QString GetDefaultMethod() override;
    QString GetDefaultIndex() override;
    bool UsesFixedQuantity() override;
    int GetFixedQuantity() override;
    void ShowControl(const QString& Name) override;
    void HideControl(const QString& Name) override;
    void EnableControl(const QString& Name) override;
    void DisableControl(const QString& Name) override;
    void CheckControl(const QString& Name) override;
    void UncheckControl(const QString& Name) override;
    void SetControlCaption(const QString& Name, const QString& Text) override;
    void SelectComboItem(const QString& Name, const QString& Item) override;
    void RemoveComboItem(const QString& Name, const QString& Item) override;
    QString GetEditText(const QString& Name) override;

protected:
    QWidget* control(const QString& Name) const;
    template <class T> T* control(const QString& Name) const;
    void setShown(std::initializer_list<const char*> Names, bool Shown);
    void setEnabled(std::initializer_list<const char*> Names, bool Enabled);
    void fillFilterTree(const QStringList& Filters, const QString& Default);
    void fillIndexes(const QStringList& Indexes, const QString& Selected);
    void refillMethods();
    // Fits the dialog to what it shows, centred on the screen.
    void fitDialog();
    void setChecked(const QString& Name, bool Checked);

    QPointer<TFormulDg> m_dialog;
    TFormularyInfo* m_info = nullptr;
    // The index names of the record source, then the selected index's fields.
    QStringList m_names;
    QList<QPointer<QWidget>> m_indexEdits;
    QList<QPointer<QWidget>> m_indexLabels;
};

// A custom dialog's view: it binds the form's own controls instead of building them, enables
// and disables what the standard view shows and hides, and keeps the document panel its own.
class TPersoWinFormulary : public TWinFormularyView {
public:
    void Open(const QString& Name, TFormulCtrl& Controller) override;
    void Reset() override;
    void SelectDocument(const QString&) override {}
    void SetDocumentChoice(bool) override {}
    void SetDocuments(const QStringList&) override {}
    void ShowInputFields(const QList<TInfoField_Gen*>& Fields) override;
    void SetReprint(bool) override {}
    void HideSheets() override;
    void ShowInputSheet() override {}
    void ShowDatabaseSheet() override;
    void HideInputSheet() override {}
    void HideDatabaseSheet() override;
    void LayoutFullTable() override;
    void LayoutFilter(const QStringList& Filters, const QString& Default) override;
    void LayoutIndex(const QStringList& Indexes) override;
    void LayoutQuery() override;
    QString GetDefaultMethod() override;
    QString GetDefaultIndex() override;
};

// Kind vkStandard gives the standard view, vkCustom the custom one, any other none.
std::unique_ptr<TFormularyView> CreateFormularyView(int Kind);

// The name of the control of an input field: "_Q_T_Y_" for "@QTY", which no component name may
// hold, the field's own name otherwise.
QString InputControlName(const QString& Field);

} // namespace vantu::formulary
