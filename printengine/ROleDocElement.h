#pragma once

#include "platform/com/ComPtr.h"
#include "printengine/IPreviewPrn_It.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace vantu {
class IData_IT;
class IGDIOle_It;
class IInfoP_It;
class IPreview_It;
class ITablestore_It;
class TInfoFieldValues;
class TPrinterVar;
} // namespace vantu

// The documents a printing session holds open. The base class stands for no document: its
// queries answer empty, 0 or false and its changes, prints and previews do nothing.
namespace vantu::printengine {

class TDataFileMg;

class TOleDocElementGe {
public:
    virtual ~TOleDocElementGe() = default;

    virtual bool GetEncodeTracks() { return false; }
    virtual bool GetPrintRecto() { return false; }
    virtual bool GetPrintVerso() { return false; }
    virtual void SetEncodeTracks(bool) {}
    virtual void SetPrintRecto(bool) {}
    virtual void SetPrintVerso(bool) {}
    virtual int32_t GetDataCount() { return 0; }
    virtual QString GetDocumentName() { return {}; }
    virtual int32_t GetQuantity() { return 0; }
    virtual QString GetOutputFile() { return {}; }
    virtual bool GetQuantityIsDataField() { return false; }
    virtual bool GetQuantityIsLimited() { return false; }
    virtual bool GetRecordMode() { return false; }
    virtual QString GetDataName(int32_t) { return {}; }
    virtual QString GetDataValue(int32_t) { return {}; }
    virtual int32_t IndexOfDataName(const QString&) { return 0; }
    virtual void SetQuantity(int32_t) {}
    virtual void SetOutputFile(const QString&) {}
    virtual void SetQuantityIsDataField(bool) {}
    virtual void SetQuantityIsLimited(bool) {}
    virtual void SetRecordMode(bool) {}
    virtual void SetDataValue(int32_t, const QString&) {}
    virtual bool Print(IGDIOle_It*, IData_IT*) { return false; }
    virtual QString GetDataValueByName(const QString&) { return {}; }
    // The null document takes every value and keeps none.
    virtual bool SetDataValueByName(const QString&, const QString&) { return true; }
    // True when the document's data source opened.
    virtual bool ActivateData(IGDIOle_It*, IData_IT*, ITablestore_It*) { return false; }
    // False when the print must not go on (cancelled, or a value refused unattended).
    virtual bool ShowInputForm(int32_t, IData_IT*, bool) { return true; }
    virtual int32_t PreviewStart(IData_IT*) { return 0; }
    virtual void PreviewStop() {}
    // True at the end (start) of the list, and when no preview runs.
    virtual bool PreviewNext() { return true; }
    virtual bool PreviewPrev() { return true; }
    virtual void SetPreviewFileName(const QString&) {}
    virtual void SetPreviewZoom(int32_t) {}
    virtual void SetPreviewMode(int32_t) {}
    virtual void SetPreviewSide(int32_t) {}
    virtual void BeginDataSession() {}
    virtual void EndDataSession(IGDIOle_It*, IData_IT*) {}
};

// One open document: its job information in a work folder of its own (label values, sheet
// work file, data-session labels), its input fields and its preview.
class TOleDocElement : public TOleDocElementGe {
public:
    // Opens DocName in Drawing (where it stays not current). Raises when the document's
    // format is not in the format library or a collaborator is missing; the caller then
    // closes the document in Drawing again.
    TOleDocElement(const QString& DocName, TPrinterVar* PrinterVar, ITablestore_It* Tablestore,
                   IData_IT* Data, IGDIOle_It* Drawing, const QString& PublicFile);
    // Deletes the work folder with every work file of the document.
    ~TOleDocElement() override;

    bool GetEncodeTracks() override { return m_encodeTracks; }
    bool GetPrintRecto() override { return m_printRecto; }
    bool GetPrintVerso() override { return m_printVerso; }
    void SetEncodeTracks(bool Value) override { m_encodeTracks = Value; }
    void SetPrintRecto(bool Value) override { m_printRecto = Value; }
    void SetPrintVerso(bool Value) override { m_printVerso = Value; }
    int32_t GetDataCount() override;
    QString GetDocumentName() override;
    int32_t GetQuantity() override;
    QString GetOutputFile() override;
    bool GetQuantityIsDataField() override;
    bool GetQuantityIsLimited() override;
    bool GetRecordMode() override;
    QString GetDataName(int32_t Index) override;
    QString GetDataValue(int32_t Index) override;
    // The first field of that name in any letter case; -1 when none.
    int32_t IndexOfDataName(const QString& Name) override;
    void SetQuantity(int32_t Value) override;
    void SetOutputFile(const QString& Name) override;
    void SetQuantityIsDataField(bool Value) override;
    void SetQuantityIsLimited(bool Value) override;
    void SetRecordMode(bool Value) override;
    void SetDataValue(int32_t Index, const QString& Value) override;
    bool Print(IGDIOle_It* Drawing, IData_IT* Data) override;
    QString GetDataValueByName(const QString& Name) override;
    bool SetDataValueByName(const QString& Name, const QString& Value) override;
    bool ActivateData(IGDIOle_It* Drawing, IData_IT* Data, ITablestore_It* Tablestore) override;
    bool ShowInputForm(int32_t Mode, IData_IT* Data, bool Unattended) override;
    int32_t PreviewStart(IData_IT* Data) override;
    void PreviewStop() override;
    bool PreviewNext() override;
    bool PreviewPrev() override;
    void SetPreviewFileName(const QString& Name) override;
    void SetPreviewZoom(int32_t Percent) override;
    void SetPreviewMode(int32_t Mode) override { m_previewMode = Mode; }
    void SetPreviewSide(int32_t Side) override;
    void BeginDataSession() override;
    void EndDataSession(IGDIOle_It* Drawing, IData_IT* Data) override;

    IInfoP_It* Info() const { return m_info.get(); }
    // The data-session labels collected so far; none before the first print.
    const TDataFileMg* WorkFile() const { return m_workFile.get(); }

private:
    void loadFields(IGDIOle_It* Drawing, IData_IT* Data, bool WithQuantityField);
    // Changes of the job's settings make the next print compute its values again.
    void changed();

    ComPtr<IInfoP_It> m_info;
    TInfoFieldValues* m_fields = nullptr; // owned by m_info
    int32_t m_previewMode = 0;
    ComPtr<IPreview_It> m_preview;
    TPreviewHandlers m_previewHandlers;
    int32_t m_previewZoom = 100;
    QString m_previewFile;
    int32_t m_firstLabel = 0;
    int32_t m_lastLabel = 0;
    std::unique_ptr<TDataFileMg> m_workFile;
    bool m_printRecto = false;
    bool m_printVerso = false;
    bool m_encodeTracks = false;
};

} // namespace vantu::printengine
