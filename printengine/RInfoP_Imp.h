/*
 * Exposes the values held by the worker through the interface of the job's information record.
 * Most members read or write one stored value without checking it, while resets, mode changes,
 * counter work and the work zone test go to the worker, which holds the rules. The object owns the
 * field list and the counter list, so the raw pointers it hands out are borrowed and end with the
 * list behind them.
 */
#pragma once

#include "platform/com/InterfacedObject.h"
#include "printengine/IInfoP_It.h"
#include "printengine/RInfoP_In.h"

// The information record "InfoP_It" of a print job: storage, a reset, one derived test and the
// counter list, forwarded to its worker. It raises nothing of its own; the counter operations
// outside the list's life are logged and answer nothing.
namespace vantu::printengine {

class TInfoP_Imp : public TInterfacedObject<IInfoP_It> {
public:
    // Gives direct access to the stored values without the interface; the reference is valid only
    // while this object lives.
    TInfoP_In& Worker() { return m_in; }

    // Only the pointer is kept, so the caller's object must outlive its use through this record.
    void SetPrinterVar(TPrinterVar* Value) override { g().PrinterVar = Value; }
    TPrinterVar* GetPrinterVar() override { return g().PrinterVar; }
    // This does not restore the state at creation: the quantity becomes 1 instead of 0, and the
    // field list, the counter list and the mode survive.
    void Reset() override { m_in.Reset(); }
    bool GetHasQuantityField() override { return g().HasQuantityField; }
    void SetHasQuantityField(bool Value) override { g().HasQuantityField = Value; }
    bool GetUnattended() override { return m_in.Unattended; }
    // The answer is the value just stored, not the previous one; SetPrinterCounters and
    // SetWorkZonePending answer the same way.
    bool SetUnattended(bool Value) override { return m_in.Unattended = Value; }
    bool GetHasVariables() override { return g().HasVariables; }
    int32_t GetQuantity() override { return g().Quantity; }
    int32_t GetCopyCount() override { return g().CopyCount; }
    bool GetQuantityIsDataField() override { return g().QuantityIsDataField; }
    bool GetRecordMode() override { return g().RecordMode; }
    QString GetDataFile() override { return g().DataFile; }
    QString GetWorkFile() override { return g().WorkFile; }
    bool GetQuantityIsLimited() override { return g().QuantityIsLimited; }
    // Null until a list is set. The pointer stays owned by the record and dangles after the next
    // SetFieldList.
    TInfoFieldList* GetFieldList() override { return d().FieldList.get(); }
    bool GetReuseData() override { return d().ReuseData; }
    void SetReuseData(bool Value) override { d().ReuseData = Value; }
    QString GetDocumentFile() override { return g().DocumentFile; }
    QString GetFormatName() override { return g().FormatName; }
    QString GetFormatLibrary() override { return g().FormatLibrary; }
    QString GetPrinterName() override { return g().PrinterName; }
    QString GetOutputFile() override { return g().OutputFile; }
    QString GetPublicDataFile() override { return g().PublicDataFile; }
    int32_t GetResolutionX() override { return g().ResolutionX; }
    int32_t GetResolutionY() override { return g().ResolutionY; }
    void SetResolutionX(int32_t Value) override { g().ResolutionX = Value; }
    void SetResolutionY(int32_t Value) override { g().ResolutionY = Value; }
    void SetHasVariables(bool Value) override { g().HasVariables = Value; }
    // Stored without a range check; zero or a negative number is accepted.
    void SetQuantity(int32_t Value) override { g().Quantity = Value; }
    void SetCopyCount(int32_t Value) override { g().CopyCount = Value; }
    void SetQuantityIsDataField(bool Value) override { g().QuantityIsDataField = Value; }
    void SetRecordMode(bool Value) override { g().RecordMode = Value; }
    void SetDataFile(const QString& Value) override { g().DataFile = Value; }
    void SetWorkFile(const QString& Value) override { g().WorkFile = Value; }
    void SetQuantityIsLimited(bool Value) override { g().QuantityIsLimited = Value; }
    // Takes ownership and deletes the list held before, so pointers to that one become invalid.
    // Never pass back the pointer from GetFieldList, since the list would be deleted while still
    // stored. Null leaves the record without a list.
    void SetFieldList(TInfoFieldList* Value) override { d().FieldList.reset(Value); }
    void SetDocumentFile(const QString& Value) override { g().DocumentFile = Value; }
    void SetFormatName(const QString& Value) override { g().FormatName = Value; }
    void SetFormatLibrary(const QString& Value) override { g().FormatLibrary = Value; }
    void SetPrinterName(const QString& Value) override { g().PrinterName = Value; }
    void SetOutputFile(const QString& Value) override { g().OutputFile = Value; }
    void SetPublicDataFile(const QString& Value) override { g().PublicDataFile = Value; }
    void SetWorkStorage(IInterface* Value) override { g().WorkStorage = Value; }
    // Answers an empty text whatever the record holds.
    QString GetEmptyText() override { return QString(); }
    bool GetExtraFlag() override { return g().ExtraFlag; }
    void SetExtraFlag(bool Value) override { g().ExtraFlag = Value; }
    // Answers a ComPtr, unlike the list getters, which hand out raw pointers.
    ComPtr<IInterface> GetWorkStorage() override { return g().WorkStorage; }
    bool GetWorkZoneDone() override { return g().WorkZoneDone; }
    // True makes NeedsWorkZone answer false until someone clears it again, so it must be cleared
    // after a change that affects the label values.
    void SetWorkZoneDone(bool Value) override { g().WorkZoneDone = Value; }
    void SetDataCount(int32_t Value) override { d().DataCount = Value; }
    void SetSideMode(uint8_t Value) override { g().SideMode = Value; }
    uint8_t GetSideMode() override { return g().SideMode; }
    int32_t GetDataCount() override { return d().DataCount; }
    void SetEncodeTracks(bool Value) override { g().EncodeTracks = Value; }
    bool GetEncodeTracks() override { return g().EncodeTracks; }
    void SetCurrentSide(uint8_t Value) override { g().CurrentSide = Value; }
    uint8_t GetCurrentSide() override { return g().CurrentSide; }
    void SetPrinterCounterLimit(int32_t Value) override { d().PrinterCounterLimit = Value; }
    int32_t GetPrinterCounterLimit() override { return d().PrinterCounterLimit; }
    int32_t AddCounter(const QString& Name) override;
    void GetUsableCounters(QStringList& Names) override;
    // Null before CreateCounterList and after FreeCounterList; the caller must not delete it.
    TFolioInfoList* GetCounterList() override { return m_in.Session.CounterList.get(); }
    // Destroys the counters too, so no pointer from GetCounterList may be used afterwards. Freeing
    // an absent list does nothing.
    void FreeCounterList() override { m_in.Session.CounterList.reset(); }
    // A second call replaces the list with an empty one, and the counters gathered so far are
    // lost.
    void CreateCounterList() override {
        m_in.Session.CounterList = std::make_unique<TFolioInfoList>();
    }
    bool GetPrinterCounters() override { return d().PrinterCounters; }
    bool SetPrinterCounters(bool Value) override { return d().PrinterCounters = Value; }
    bool SetWorkZonePending(bool Value) override { return d().WorkZonePending = Value; }
    bool GetWorkZonePending() override { return d().WorkZonePending; }
    // Derived at each call from three flags rather than stored, so it follows their latest values.
    bool NeedsWorkZone() override { return m_in.NeedsWorkZone(); }
    void SetPrinterCounterMode(int32_t Value) override { d().PrinterCounterMode = Value; }
    int32_t GetPrinterCounterMode() override { return d().PrinterCounterMode; }
    // The three mode tests are all false until a mode is first set.
    bool IsPreviewMode() override { return m_in.Session.PreviewMode; }
    bool IsPrintMode() override { return m_in.Session.PrintMode; }
    bool IsIdleMode() override { return m_in.Session.IdleMode; }
    // Each of the three mode setters passes one true and two false, which ends the mode set
    // before.
    void SetPreviewMode() override { m_in.SetMode(true, false, false); }
    void SetPrintMode() override { m_in.SetMode(false, true, false); }
    void SetIdleMode() override { m_in.SetMode(false, false, true); }
    void SetDataOnly(bool Value) override { g().DataOnly = Value; }
    bool GetDataOnly() override { return g().DataOnly; }
    void SetSelection(const QString& Value) override;
    QString GetSelection() override;
    QString GetWorkFolder() override { return g().WorkFolder; }
    void SetWorkFolder(const QString& Value) override { g().WorkFolder = Value; }

private:
    // These return references into the worker, so the setters above write straight to its values.
    TInfoG& g() { return m_in.General; }
    TInfoD& d() { return m_in.Data; }

    // Held by value, so the lists and texts it owns are released together with this object.
    TInfoP_In m_in;
};

} // namespace vantu::printengine
