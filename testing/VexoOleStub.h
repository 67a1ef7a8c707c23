/*
 * Gives test fakes a base that already implements the operations of a printing session, so a fake
 * compiles with just the overrides its test needs. No state is held: setters drop their argument
 * and getters return constants, so the order of calls makes no difference and nothing that was set
 * can be read back. The answers agree with one another, as from a session without documents or
 * data: counts are 0, indexed lookups give empty texts and opening a document fails.
 */
#pragma once

#include "platform/com/InterfacedObject.h"
#include "printengine/IVexo_It.h"

// A document printing session for tests of its callers: every operation does nothing and
// answers empty, 0 or false, so a fake overrides only what its test looks at.
namespace vantu::testing {

template <ComInterface I = IVexoOle_It> class TVexoOleStub : public TInterfacedObject<I> {
public:
    QString GetActiveDocument() override { return {}; }
    QString GetCurrentFormat() override { return {}; }
    int32_t GetDataCount() override { return 0; }
    int32_t GetDataFilter() override { return 0; }
    int32_t GetDataFiltersCount() override { return 0; }
    int32_t GetPrintMethod() override { return 0; }
    QString GetPrintOutPutFile() override { return {}; }
    QString GetPrintParam() override { return {}; }
    int32_t GetPrintParamType() override { return 0; }
    bool GetPrintPreview() override { return false; }
    int32_t GetPrinterPort() override { return 0; }
    int32_t GetPrintPrevMode() override { return 0; }
    int32_t GetPrintQuantity() override { return 0; }
    bool GetPrintQuantityIsDataField() override { return false; }
    bool GetPrintQuantityIsLimited() override { return false; }
    int32_t Reserved18() override { return 0; }
    int32_t Reserved19() override { return 0; }
    int32_t GetDataIndex() override { return 0; }
    int32_t GetDataIndexCount() override { return 0; }
    int32_t GetOpenDocumentsCount() override { return 0; }
    bool SmartPrint() override { return false; }
    // The index is ignored, so a negative or too large one gives an empty text as well.
    QString GetDataFilters(int32_t) override { return {}; }
    QString GetDataNames(int32_t) override { return {}; }
    QString GetDataValues(int32_t) override { return {}; }
    int32_t Reserved27(int32_t, int32_t) override { return 0; }
    QString GetDataIndexs(int32_t) override { return {}; }
    QString GetDataValue(const QString&) override { return {}; }
    bool SetDataValue(const QString&, const QString&) override { return false; }
    bool OpenDocument(const QString&) override { return false; }
    bool CloseDocument(const QString&) override { return false; }
    QString GetOpenDocuments(int32_t) override { return {}; }
    void Reserved34(const QString&, int32_t) override {}
    // -1 rather than 0, because 0 would read as a match at the first position.
    int32_t IndexOfDataName(const QString&) override { return -1; }
    bool GetUseInputForm() override { return false; }
    int32_t GetInputFormMode() override { return 0; }
    void CloseAll() override {}
    int32_t PreviewStart() override { return 0; }
    void SetDataIndex(int32_t) override {}
    void SetActiveDocument(const QString&) override {}
    void SetDataFilter(int32_t) override {}
    void SetPrinterPort(int32_t) override {}
    void SetPrintMethod(int32_t) override {}
    void SetPrintOutPutFile(const QString&) override {}
    void SetPrintParam(const QString&) override {}
    void SetPrintParamType(int32_t) override {}
    void SetPrintPreview(bool) override {}
    void SetPrintPrevMode(int32_t) override {}
    // After SetPrintQuantity(5), GetPrintQuantity still answers 0; a fake whose caller reads its
    // settings back must override both.
    void SetPrintQuantity(int32_t) override {}
    void SetPrintQuantityIsDataField(bool) override {}
    void SetPrintQuantityIsLimited(bool) override {}
    void SetUseInputForm(bool) override {}
    void SetInputFormMode(int32_t) override {}
    void Reserved55(int32_t) override {}
    // The pointer is neither kept nor read, so a test can pass null.
    void Connect(TPrinterVar*) override {}
    void PrinterSetup(int32_t) override {}
    void SetDataValues(int32_t, const QString&) override {}
    void DefaultReset() override {}
    bool GetIsService() override { return false; }
    void SetIsService(bool) override {}
    int32_t ServiceError() override { return 0; }
    void PreviewStop() override {}
    // False ends a caller's "while there is a next" loop at once; an override that answers true
    // must turn false at some point.
    bool PreviewNext() override { return false; }
    bool PreviewPrev() override { return false; }
    void PreviewFileName(const QString&) override {}
    void PreviewZoom(int32_t) override {}
    void SetPreviewMode(int32_t) override {}
    void PreviewSide(int32_t) override {}
    void BeginDataSession(int32_t) override {}
    void EndDataSession() override {}
    void SetEncodeTracks(bool) override {}
    void SetPrintRecto(bool) override {}
    void SetPrintVerso(bool) override {}
};

} // namespace vantu::testing
