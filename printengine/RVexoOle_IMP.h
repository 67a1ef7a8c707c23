/*
 * Declares the session object whose state lasts across many client calls. Simple properties are
 * answered inline from members, while calls about a document go through active(), which yields an
 * object even when nothing is open. The Set flags record which parts of a record selection the
 * client has supplied since the last activation or reset, and applyDataSelection reads them
 * together with the stored values. The document list, the name list and the active index must
 * change together.
 */
#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/InterfacedObject.h"
#include "printengine/IVexo_It.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace vantu {
class IData_IT;
class IFormat_It;
class IGDIOle_It;
class ITablestore_It;
} // namespace vantu

// The document printing session "VexoOle_It" that outside programs drive through the
// automation object: the documents it holds open (in the same order as the drawing service's
// list), the active one, the record selection of its data source and the service mode.
namespace vantu::printengine {

class TOleDocElementGe;

class TVexoOle_IMP : public TInterfacedObject<IVexoOle_It> {
public:
    TVexoOle_IMP();
    // Defined in the source file because the unique_ptr members need the complete TOleDocElementGe
    // to delete it, and here it is only declared.
    ~TVexoOle_IMP() override;

    QString GetActiveDocument() override;
    QString GetCurrentFormat() override;
    int32_t GetDataCount() override;
    int32_t GetDataFilter() override { return m_dataFilter; }
    // Counts the list loaded by the last activation that found data; 0 before that.
    int32_t GetDataFiltersCount() override { return int32_t(m_filters.size()); }
    int32_t GetPrintMethod() override { return m_printMethod; }
    QString GetPrintOutPutFile() override;
    QString GetPrintParam() override { return m_printParam; }
    int32_t GetPrintParamType() override { return m_printParamType; }
    // Fixed answer: SetPrintPreview ignores its value, and previews run through PreviewStart and
    // the calls around it.
    bool GetPrintPreview() override { return false; }
    int32_t GetPrinterPort() override;
    int32_t GetPrintPrevMode() override { return 0; }
    int32_t GetPrintQuantity() override;
    bool GetPrintQuantityIsDataField() override;
    bool GetPrintQuantityIsLimited() override;
    int32_t Reserved18() override { return 0; }
    int32_t Reserved19() override { return 0; }
    int32_t GetDataIndex() override { return m_dataIndex; }
    int32_t GetDataIndexCount() override { return int32_t(m_indexes.size()); }
    int32_t GetOpenDocumentsCount() override { return int32_t(m_docNames.size()); }
    bool SmartPrint() override;
    // QStringList::value gives an empty string for a position outside the list, so a client's bad
    // index is harmless here; the index and document names below are read the same way.
    QString GetDataFilters(int32_t Index) override { return m_filters.value(Index); }
    QString GetDataNames(int32_t Index) override;
    QString GetDataValues(int32_t Index) override;
    int32_t Reserved27(int32_t, int32_t) override { return 0; }
    QString GetDataIndexs(int32_t Index) override { return m_indexes.value(Index); }
    QString GetDataValue(const QString& DataName) override;
    bool SetDataValue(const QString& DataName, const QString& Value) override;
    bool OpenDocument(const QString& DocName) override;
    bool CloseDocument(const QString& DocName) override;
    QString GetOpenDocuments(int32_t Index) override { return m_docNames.value(Index); }
    void Reserved34(const QString&, int32_t) override {}
    int32_t IndexOfDataName(const QString& DataName) override;
    bool GetUseInputForm() override { return m_useInputForm; }
    int32_t GetInputFormMode() override { return m_inputFormMode; }
    void CloseAll() override;
    int32_t PreviewStart() override;
    void SetDataIndex(int32_t Index) override;
    void SetActiveDocument(const QString& Name) override;
    void SetDataFilter(int32_t Index) override;
    void SetPrinterPort(int32_t Index) override;
    void SetPrintMethod(int32_t Value) override;
    void SetPrintOutPutFile(const QString& File) override;
    void SetPrintParam(const QString& Value) override;
    void SetPrintParamType(int32_t Value) override;
    void SetPrintPreview(bool) override {}
    void SetPrintPrevMode(int32_t) override {}
    void SetPrintQuantity(int32_t Quantity) override;
    void SetPrintQuantityIsDataField(bool Value) override;
    void SetPrintQuantityIsLimited(bool Value) override;
    // Read by SmartPrint only when it runs, so it can be set before or after a document is
    // activated.
    void SetUseInputForm(bool Value) override { m_useInputForm = Value; }
    void SetInputFormMode(int32_t Value) override { m_inputFormMode = Value; }
    void Reserved55(int32_t) override {}
    void Connect(TPrinterVar* PrinterVar) override;
    void PrinterSetup(int32_t Index) override;
    void SetDataValues(int32_t Index, const QString& Value) override;
    void DefaultReset() override;
    bool GetIsService() override { return m_isService; }
    void SetIsService(bool Value) override { m_isService = Value; }
    // Tells a refusal for database fields in service mode (1) from other failures of OpenDocument.
    // It returns to 0 when a later document passes that check; a file turned away earlier leaves
    // it unchanged.
    int32_t ServiceError() override { return m_serviceError; }
    void PreviewStop() override;
    bool PreviewNext() override;
    bool PreviewPrev() override;
    void PreviewFileName(const QString& FileName) override;
    void PreviewZoom(int32_t Zoom) override;
    void SetPreviewMode(int32_t Mode) override;
    void PreviewSide(int32_t Side) override;
    void BeginDataSession(int32_t Index) override;
    void EndDataSession() override;
    void SetEncodeTracks(bool Value) override;
    void SetPrintRecto(bool Value) override;
    void SetPrintVerso(bool Value) override;

private:
    // The active document, or the null document when none is.
    TOleDocElementGe& active();
    bool connected() const;
    void clearFlags();
    void applyDataSelection();
    // Index of List becomes Chosen, when the list holds it; the selection applies again.
    void choose(const char* Method, const QStringList& List, int32_t Index, int32_t& Chosen,
                bool& Set);
    // Runs a setter; a failure is logged and ends the call.
    template <class Work> void swallowed(const char* Method, Work work);

    // Obtained in the constructor and released in the destructor, independent of Connect.
    ComPtr<IFormat_It> m_format;
    // Stands in for the active document; created by active() when first needed.
    std::unique_ptr<TOleDocElementGe> m_nullDocument;
    // The three services are null until Connect succeeds in creating them; connected() tests them
    // together.
    ComPtr<IGDIOle_It> m_drawing;
    ComPtr<IData_IT> m_data;
    ComPtr<ITablestore_It> m_tablestore;
    // Not owned: the session never deletes it, so the holder must outlive the session or be
    // replaced through Connect. Opened documents are given the same pointer.
    TPrinterVar* m_printerVar = nullptr;
    // Owns the open documents. Position i here, in m_docNames and in the drawing service's list is
    // the same document.
    std::vector<std::unique_ptr<TOleDocElementGe>> m_documents;
    // Position in m_documents, or -1 when none is active; adjusted when an earlier document is
    // closed.
    int32_t m_activeIndex = -1;
    // Positions in m_filters and m_indexes. They are kept when those lists are reloaded, so they
    // must be checked against the current size before use.
    int32_t m_dataFilter = 0;
    int32_t m_dataIndex = 0;
    QStringList m_filters;
    QStringList m_indexes;
    // Names as the client gave them to OpenDocument; lookups ignore case.
    QStringList m_docNames;
    bool m_printMethodSet = false;
    bool m_printParamTypeSet = false;
    bool m_printParamSet = false;
    bool m_dataIndexSet = false;
    bool m_dataFilterSet = false;
    // True once SetActiveDocument has activated a document's data and loaded both lists. While it
    // is false no selection reaches the table service.
    bool m_dataReady = false;
    // For an index selection this holds the key values in field order, divided by the separator
    // character 0x00A8.
    QString m_printParam;
    int32_t m_printParamType = 0;
    int32_t m_printMethod = 0;
    int32_t m_inputFormMode = 0;
    bool m_useInputForm = false;
    int32_t m_serviceError = 0;
    // Read at the time of each call: it sends messages to the log and makes OpenDocument refuse
    // documents with database fields.
    bool m_isService = false;
    // The printer the client last chose by position was refused: nothing prints until it
    // chooses one that is there, rather than on the printer chosen before.
    bool m_printerRefused = false;
};

} // namespace vantu::printengine
