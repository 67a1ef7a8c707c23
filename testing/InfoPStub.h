/*
 * Implements the job record interface without holding any state. A value handed to a setter is
 * dropped, and the matching getter goes on answering its fixed value, so calls may come in any
 * order and none affects a later one. Tests derive from it and override the pairs they need;
 * TInfoPValues does this with plain fields.
 */
#pragma once

#include "platform/com/InterfacedObject.h"
#include "printengine/IInfoP_It.h"

// An information record for tests of its readers: every operation does nothing and answers a
// neutral value (false, 0, nothing), so a fake overrides only what its test looks at.
namespace vantu::testing {

// A fake that wants a value to come back has to override both halves of a pair: with only the
// setter overridden, the getter still answers the neutral value.
class TInfoPStub : public TInterfacedObject<IInfoP_It> {
public:
    void SetPrinterVar(TPrinterVar*) override {}
    // The empty braces make a null pointer here, so a reader that follows it without a test needs
    // a fake that answers a real object.
    TPrinterVar* GetPrinterVar() override { return {}; }
    void Reset() override {}
    bool GetHasQuantityField() override { return false; }
    void SetHasQuantityField(bool) override {}
    bool GetUnattended() override { return false; }
    // The answer is false for either argument, and GetUnattended stays false after
    // SetUnattended(true).
    bool SetUnattended(bool) override { return false; }
    bool GetHasVariables() override { return false; }
    // A loop over this quantity runs zero times; TInfoPValues answers 1 by default instead.
    int32_t GetQuantity() override { return 0; }
    int32_t GetCopyCount() override { return 0; }
    bool GetQuantityIsDataField() override { return false; }
    bool GetRecordMode() override { return false; }
    QString GetDataFile() override { return {}; }
    QString GetWorkFile() override { return {}; }
    bool GetQuantityIsLimited() override { return false; }
    // Null, not an empty list: a caller that asks for its count has to test the pointer first.
    TInfoFieldList* GetFieldList() override { return {}; }
    bool GetReuseData() override { return false; }
    void SetReuseData(bool) override {}
    QString GetDocumentFile() override { return {}; }
    QString GetFormatName() override { return {}; }
    QString GetFormatLibrary() override { return {}; }
    QString GetPrinterName() override { return {}; }
    QString GetOutputFile() override { return {}; }
    QString GetPublicDataFile() override { return {}; }
    int32_t GetResolutionX() override { return 0; }
    int32_t GetResolutionY() override { return 0; }
    void SetResolutionX(int32_t) override {}
    void SetResolutionY(int32_t) override {}
    void SetHasVariables(bool) override {}
    void SetQuantity(int32_t) override {}
    void SetCopyCount(int32_t) override {}
    void SetQuantityIsDataField(bool) override {}
    void SetRecordMode(bool) override {}
    void SetDataFile(const QString&) override {}
    void SetWorkFile(const QString&) override {}
    void SetQuantityIsLimited(bool) override {}
    void SetFieldList(TInfoFieldList*) override {}
    void SetDocumentFile(const QString&) override {}
    void SetFormatName(const QString&) override {}
    void SetFormatLibrary(const QString&) override {}
    void SetPrinterName(const QString&) override {}
    void SetOutputFile(const QString&) override {}
    void SetPublicDataFile(const QString&) override {}
    void SetWorkStorage(IInterface*) override {}
    QString GetEmptyText() override { return {}; }
    bool GetExtraFlag() override { return false; }
    void SetExtraFlag(bool) override {}
    // An empty ComPtr, also after SetWorkStorage, which keeps no reference to what it is given.
    ComPtr<IInterface> GetWorkStorage() override { return {}; }
    bool GetWorkZoneDone() override { return false; }
    void SetWorkZoneDone(bool) override {}
    void SetDataCount(int32_t) override {}
    void SetSideMode(uint8_t) override {}
    uint8_t GetSideMode() override { return 0; }
    int32_t GetDataCount() override { return 0; }
    void SetEncodeTracks(bool) override {}
    bool GetEncodeTracks() override { return false; }
    void SetCurrentSide(uint8_t) override {}
    uint8_t GetCurrentSide() override { return 0; }
    void SetPrinterCounterLimit(int32_t) override {}
    int32_t GetPrinterCounterLimit() override { return 0; }
    int32_t AddCounter(const QString&) override { return 0; }
    // The caller's list is left as it came: names already in it stay, so start with an empty list
    // to see that nothing was added.
    void GetUsableCounters(QStringList&) override {}
    // Stays null after CreateCounterList too, since that makes nothing; FreeCounterList therefore
    // has nothing to release.
    TFolioInfoList* GetCounterList() override { return {}; }
    void FreeCounterList() override {}
    void CreateCounterList() override {}
    bool GetPrinterCounters() override { return false; }
    bool SetPrinterCounters(bool) override { return false; }
    bool SetWorkZonePending(bool) override { return false; }
    bool GetWorkZonePending() override { return false; }
    bool NeedsWorkZone() override { return false; }
    void SetPrinterCounterMode(int32_t) override {}
    int32_t GetPrinterCounterMode() override { return 0; }
    // The three mode questions all answer false, even right after SetPrintMode, so this record is
    // in no mode at all. A test of code that branches on the mode has to override the question it
    // asks.
    bool IsPreviewMode() override { return false; }
    bool IsPrintMode() override { return false; }
    bool IsIdleMode() override { return false; }
    void SetPreviewMode() override {}
    void SetPrintMode() override {}
    void SetIdleMode() override {}
    void SetDataOnly(bool) override {}
    bool GetDataOnly() override { return false; }
    void SetSelection(const QString&) override {}
    QString GetSelection() override { return {}; }
    QString GetWorkFolder() override { return {}; }
    void SetWorkFolder(const QString&) override {}
};

} // namespace vantu::testing
