#pragma once

#include "formulary/FTablestore.h"
#include "platform/com/ComPtr.h"
#include "vantu/modules/MCommonsDM.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// The logic of one data-entry form: it holds the job's interfaces, decides what the form
// offers (input values, record selection, card sides, quantity options, the scanner source)
// and turns the operator's Print, Preview and Cancel into calls of the job's dispatcher. It
// drives the form through its view only.
namespace vantu {
class IData_IT;
class IDispatch_It;
class IGDI_It;
class IInfoP_It;
class ITablestore_It;
class TPrinterVar;
} // namespace vantu

namespace vantu::formulary {

using modules::TCommonsDM;
class TBDFieldCtrl;
class TCardCtrl;
class TDynamicFieldCtrl;
class TFormularyView;

// The standard form's recent documents in the data root: the list, then the current document.
inline constexpr char RecentDocumentsFile[] = "FormulFileNames.sav";

// View kinds: the standard dialog, a custom dialog read from a form file.
enum TViewKind { vkStandard = 0, vkCustom = 1 };
using TViewFactory = std::function<std::unique_ptr<TFormularyView>(int Kind)>;

class TFormulCtrl {
public:
    explicit TFormulCtrl(TViewFactory CreateView);
    // Keeps the standard form's document list (a form opened on one document keeps none).
    ~TFormulCtrl();
    TFormulCtrl(const TFormulCtrl&) = delete;
    TFormulCtrl& operator=(const TFormulCtrl&) = delete;

    // The form of the job's document; returns once the form has closed.
    void OpenStandardForm(IInfoP_It* Info, IData_IT* Data, TPrinterVar* PrinterVar,
                          IGDI_It* Drawing, IDispatch_It* Dispatch, ITablestore_It* Tablestore);
    // The custom form of FormFile, or the standard form with a list of documents when it is
    // empty. A form file that cannot be read raises.
    void OpenCustomForm(const QString& FormFile, IInfoP_It* Info, TPrinterVar* PrinterVar,
                        IGDI_It* Drawing, IDispatch_It* Dispatch, ITablestore_It* Tablestore,
                        IData_IT* Data);
    // The job printed: the values on the form are those just printed.
    void AfterPrint();
    void CloseForm();
    void ShowForm();
    // A print or preview failed: the job's work files go and the job ends.
    void AbortJob();

    void ChangeDocument(const QString& Name);
    void SetPrinter(const QString& Name);
    void SetQuantity(int Value);
    void SetUseQtyField(bool Value);
    void SetLimitQuantity(bool Value);
    void Print() { execute(true); }
    void Preview() { execute(false); }
    void RequestEnd();
    // Whether the dialog may close now; a close while nothing prints ends the job.
    bool CanClose();
    void ShowPrinterProperties();
    void SelectTwainSource();
    void SelectFullTable();
    void SelectFromFilter();
    void SelectFromIndex();
    void ApplyFilter();
    // The filter the criteria grid shows becomes the one ApplyFilter applies.
    void ShowFilter(const QString& Name);
    void SetCriterValue(int Index, const QString& Text);
    void SelectIndex(const QString& Name);
    void FillIndexValues();
    void Search(const QString& Text);
    void SetPrintFront(bool Value);
    void SetPrintBack(bool Value);
    void SetEncodeTracks(bool Value);
    void MarkChanged();
    bool HasRecords() const { return m_hasRecords; }
    bool IsIndexSelection() const;

    // What the form holds, for its windows and tests.
    bool Printed() const { return m_printed; }
    bool Printing() const { return m_printing; }
    bool EndRequested() const { return m_endRequested; }
    bool UseQtyField() const { return m_useQtyField; }
    bool LimitQuantity() const { return m_limitQuantity; }
    int Quantity() const { return m_quantity; }
    bool HasQtyField() const { return m_hasQtyField; }
    bool CustomForm() const { return m_customForm; }
    const QString& PrinterName() const { return m_printerName; }
    TFormularyView* View() const { return m_view.get(); }
    TBDFieldCtrl* RecordCtrl() const { return m_recordCtrl.get(); }
    TDynamicFieldCtrl* InputCtrl() const { return m_inputCtrl.get(); }
    TCardCtrl* CardCtrl() const { return m_cardCtrl.get(); }
    TCommonsDM& DataModule() { return *m_dataModule; }

private:
    void bindJob(IInfoP_It* Info, IData_IT* Data, TPrinterVar* PrinterVar, IGDI_It* Drawing,
                 IDispatch_It* Dispatch, ITablestore_It* Tablestore);
    void buildControllers();
    void freeControllers();
    void collectFields(QStringList& Names, bool& HasInput);
    void loadOptions();
    void saveOptions();
    void fillPrinters();
    void applyFixedQuantity();
    void deleteWorkFiles();
    void execute(bool Print);
    void selectionChanged(const QString& PrintingCaption, bool LimitShown);

    TViewFactory m_createView;
    ComPtr<IInfoP_It> m_info;
    ComPtr<IData_IT> m_data;
    TFormTablestore m_tablestore{nullptr};
    ComPtr<IGDI_It> m_drawing;
    ComPtr<IDispatch_It> m_dispatch;
    TPrinterVar* m_printerVar = nullptr;
    bool m_printed = false;
    bool m_useQtyField = false;
    bool m_limitQuantity = false;
    int m_quantity = 1;
    std::unique_ptr<TDynamicFieldCtrl> m_inputCtrl;
    std::unique_ptr<TBDFieldCtrl> m_recordCtrl;
    std::unique_ptr<TCardCtrl> m_cardCtrl;
    std::unique_ptr<TFormularyView> m_view;
    bool m_printing = false;
    bool m_endRequested = false;
    bool m_hasQtyField = false;
    bool m_hasRecords = false;
    QString m_printerName;
    bool m_documentForm = false;
    bool m_customForm = false;
    // The form's browsing module, on the job's database layer once the form is bound to it.
    std::unique_ptr<TCommonsDM> m_dataModule;
};

// The recent-document file of a form (Name in the data root): its lines, the current document
// last; empty when it is missing. Written beside and renamed over, with CR LF lines.
QStringList ReadRecentDocuments(const QString& Name);
bool WriteRecentDocuments(const QString& Name, const QStringList& Lines);
// Whether the file is a label document the form can print (the document check, silent).
bool IsLabelDocument(const QString& Path);
// Drops from the list the entries that are no readable label documents.
void DropMissingDocuments(QStringList& List);

} // namespace vantu::formulary
