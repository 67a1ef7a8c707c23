#pragma once

#include "platform/com/ComPtr.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace vantu {

namespace storage {
class Storage;
}

class TPrinterVar;
class TFolioInfoList;

// The list the data-entry form hands to a job (its input fields with the values entered).
// The information record owns it; freeing the list frees its records, the last one first.
class TInfoFieldList {
public:
    virtual ~TInfoFieldList() = default;
};

// The open compound file of a job's sheet work file, shared by the page loop that writes it
// and the document drawing object that reads it; its streams live as long as any holder.
class IStorage : public IInterface {
public:
    VANTU_INTERFACE(IStorage, IInterface, "{0000000B-0000-0000-C000-000000000046}");
    virtual std::shared_ptr<storage::Storage> GetStorage() = 0;
};

// The information record of one print job: its settings (document, format, printer,
// quantities, card sides), the names of its work files and its private work folder, the state
// of the label-value computation, the counters a printer-language printer runs itself and the
// mode the job is used in. Every deliverable that takes part in the job holds it. Operations
// in slot order (3 to 86).
class IInfoP_It : public IInterface {
public:
    VANTU_INTERFACE(IInfoP_It, IInterface, "{E6A89DB1-7849-11D4-A4A3-0050043EBA5C}");

    // The job's printer holder, owned by its creator.
    virtual void SetPrinterVar(TPrinterVar* Value) = 0; // 3
    virtual TPrinterVar* GetPrinterVar() = 0;           // 4
    // Clears the document-wide choices (variables, document, format, printer, quantity flags)
    // and sets the quantity to 1; the printer holder, library, work files, public store and
    // the data and session values stay.
    virtual void Reset() = 0;                               // 5
    virtual bool GetHasQuantityField() = 0;                 // 6: the data carry "@QTY"
    virtual void SetHasQuantityField(bool Value) = 0;       // 7
    virtual bool GetUnattended() = 0;                       // 8
    virtual bool SetUnattended(bool Value) = 0;             // 9: answers Value
    virtual bool GetHasVariables() = 0;                     // 10
    virtual int32_t GetQuantity() = 0;                      // 11
    virtual int32_t GetCopyCount() = 0;                     // 12: prints of the current sheet image
    virtual bool GetQuantityIsDataField() = 0;              // 13
    virtual bool GetRecordMode() = 0;                       // 14: records taken by their index
    virtual QString GetDataFile() = 0;                      // 15: ".~dat", the label values
    virtual QString GetWorkFile() = 0;                      // 16: ".~gdi", the sheet being printed
    virtual bool GetQuantityIsLimited() = 0;                // 17
    virtual TInfoFieldList* GetFieldList() = 0;             // 18
    virtual bool GetReuseData() = 0;                        // 19
    virtual void SetReuseData(bool Value) = 0;              // 20
    virtual QString GetDocumentFile() = 0;                  // 21
    virtual QString GetFormatName() = 0;                    // 22
    virtual QString GetFormatLibrary() = 0;                 // 23
    virtual QString GetPrinterName() = 0;                   // 24
    virtual QString GetOutputFile() = 0;                    // 25
    virtual QString GetPublicDataFile() = 0;                // 26
    virtual int32_t GetResolutionX() = 0;                   // 27: dots per inch
    virtual int32_t GetResolutionY() = 0;                   // 28
    virtual void SetResolutionX(int32_t Value) = 0;         // 29
    virtual void SetResolutionY(int32_t Value) = 0;         // 30
    virtual void SetHasVariables(bool Value) = 0;           // 31
    virtual void SetQuantity(int32_t Value) = 0;            // 32
    virtual void SetCopyCount(int32_t Value) = 0;           // 33
    virtual void SetQuantityIsDataField(bool Value) = 0;    // 34
    virtual void SetRecordMode(bool Value) = 0;             // 35
    virtual void SetDataFile(const QString& Value) = 0;     // 36
    virtual void SetWorkFile(const QString& Value) = 0;     // 37
    virtual void SetQuantityIsLimited(bool Value) = 0;      // 38
    virtual void SetFieldList(TInfoFieldList* Value) = 0;   // 39: the record takes it
    virtual void SetDocumentFile(const QString& Value) = 0; // 40
    virtual void SetFormatName(const QString& Value) = 0;   // 41
    virtual void SetFormatLibrary(const QString& Value) = 0; // 42
    virtual void SetPrinterName(const QString& Value) = 0;   // 43
    // The file a job printing to a file writes; the data-entry form sets it empty.
    virtual void SetOutputFile(const QString& Value) = 0;     // 44
    virtual void SetPublicDataFile(const QString& Value) = 0; // 45
    // The open work file (an IStorage); null releases it.
    virtual void SetWorkStorage(IInterface* Value) = 0; // 46
    virtual QString GetEmptyText() = 0;                 // 47: always empty
    virtual bool GetExtraFlag() = 0;                    // 48
    virtual void SetExtraFlag(bool Value) = 0;          // 49
    virtual ComPtr<IInterface> GetWorkStorage() = 0;    // 50
    // The label values of the current settings are in the data file.
    virtual bool GetWorkZoneDone() = 0;           // 51
    virtual void SetWorkZoneDone(bool Value) = 0; // 52
    virtual void SetDataCount(int32_t Value) = 0; // 53
    // 0 one-sided document, 1 front side only, 2 back side only, 3 both sides of a card.
    virtual void SetSideMode(uint8_t Value) = 0;  // 54
    virtual uint8_t GetSideMode() = 0;            // 55
    virtual int32_t GetDataCount() = 0;           // 56
    virtual void SetEncodeTracks(bool Value) = 0; // 57
    virtual bool GetEncodeTracks() = 0;           // 58
    // The card side being drawn: 0 front, 1 back.
    virtual void SetCurrentSide(uint8_t Value) = 0;         // 59
    virtual uint8_t GetCurrentSide() = 0;                   // 60
    virtual void SetPrinterCounterLimit(int32_t Value) = 0; // 61
    virtual int32_t GetPrinterCounterLimit() = 0;           // 62
    // The counter list exists between CreateCounterList and FreeCounterList only.
    virtual int32_t AddCounter(const QString& Name) = 0; // 63: index of the new entry
    // Adds, in list order, the names of the counters the printer can run (status 1).
    virtual void GetUsableCounters(QStringList& Names) = 0; // 64
    virtual TFolioInfoList* GetCounterList() = 0;           // 65
    virtual void FreeCounterList() = 0;                     // 66
    virtual void CreateCounterList() = 0;                   // 67
    virtual bool GetPrinterCounters() = 0;                  // 68
    virtual bool SetPrinterCounters(bool Value) = 0;        // 69: answers Value
    virtual bool SetWorkZonePending(bool Value) = 0;        // 70: answers Value
    virtual bool GetWorkZonePending() = 0;                  // 71
    // The label values must be computed: the document has variables, the data of the last
    // print are not reused and none were computed for the current settings.
    virtual bool NeedsWorkZone() = 0;                      // 72
    virtual void SetPrinterCounterMode(int32_t Value) = 0; // 73
    virtual int32_t GetPrinterCounterMode() = 0;           // 74
    // At most one of the three modes is set; setting one clears the others.
    virtual bool IsPreviewMode() = 0;  // 75
    virtual bool IsPrintMode() = 0;    // 76
    virtual bool IsIdleMode() = 0;     // 77
    virtual void SetPreviewMode() = 0; // 78
    virtual void SetPrintMode() = 0;   // 79
    virtual void SetIdleMode() = 0;    // 80
    // The job computes its label values and prints nothing.
    virtual void SetDataOnly(bool Value) = 0; // 81
    virtual bool GetDataOnly() = 0;           // 82
    // Kept as 8-bit text.
    virtual void SetSelection(const QString& Value) = 0; // 83
    virtual QString GetSelection() = 0;                  // 84
    // The job's private folder (mode 0700) of its work files: the data and work files and the
    // command and spool files of a printer-language driver, so two jobs never share a file;
    // empty when the job has none.
    virtual QString GetWorkFolder() = 0;                  // 85
    virtual void SetWorkFolder(const QString& Value) = 0; // 86
};

inline constexpr TGUID CLASS_InfoP = TGUID::literal("{E6A89DB2-7849-11D4-A4A3-0050043EBA5C}");

} // namespace vantu
