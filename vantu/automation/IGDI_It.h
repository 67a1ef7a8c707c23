#pragma once

#include "platform/com/Interface.h"

#include <QString>
#include <QStringList>

namespace vantu {

class IInfoP_It;
class TFormatData;
class TPrinterVar;

// What the document drawing service shares with the automation documents service: drawing
// the sheets of a print job. Slots 3 to 7. The system gives this base no identifier; it has one
// only because every interface here declares one.
class IGDI_ItGe : public IInterface {
public:
    VANTU_INTERFACE(IGDI_ItGe, IInterface, "{3C0E9A52-6D41-4B8F-A1E7-2F5D8C94B610}");

    // Opens the job's document and its print view over the job's work storage.
    virtual void BeginPrint(IInfoP_It* Info) = 0; // 3
    // Draws the current sheet of the work file (its "Offsets" and label streams) on the
    // printer of the holder; once per sheet, after the printer began the document or a page.
    virtual void PrintPage(TPrinterVar* PrinterVar) = 0; // 4
    virtual void EndPrint() = 0;                         // 5
    // Marks which counters of the job's counter list the printer can run itself; true when
    // at least one can.
    virtual bool CheckNativeObjects(IInfoP_It* Info) = 0; // 6
    // Fills Target, the caller's, from the job document's own format record.
    virtual void LoadFormatData(IInfoP_It* Info, TFormatData* Target) = 0; // 7
};

// The document drawing service of the main program: queries about label documents and the
// drawing of a print job's sheets. Failures raise to the caller. Lists are views of the
// service's own list, showing the latest query, valid while the service lives.
class IGDI_It : public IGDI_ItGe {
public:
    VANTU_INTERFACE(IGDI_It, IGDI_ItGe, "{44C69620-780A-11D4-A4A3-0050043EBA5C}");

    virtual QString GetFormatName(IInfoP_It* Info) = 0;                        // 8
    virtual QString GetFormatNameOf(const QString& DocFile) = 0;               // 9
    virtual const QStringList* GetVariableNames(IInfoP_It* Info) = 0;          // 10
    virtual const QStringList* GetVariableNamesOf(const QString& DocFile) = 0; // 11
    virtual QString GetPrinterNameOf(const QString& DocFile) = 0;              // 12
    virtual const QStringList* GetLinkedFilesOf(const QString& DocFile) = 0;   // 13
    virtual bool HasAcquireImageOf(const QString& DocFile) = 0;                // 14
    virtual bool HasStripeDataOf(const QString& DocFile) = 0;                  // 15
};

// The automation documents service of the main program: the documents a printing session
// keeps open, each with its own print view; the drawing operations act on the current one
// (none: they do nothing and the queries answer empty). LoadFormatData fills Target from the
// current document's format record, as the drawing service does.
class IGDIOle_It : public IGDI_ItGe {
public:
    VANTU_INTERFACE(IGDIOle_It, IGDI_ItGe, "{7E2D3F12-934D-4BAF-AEA7-F865FEE31898}");

    virtual QString GetFormatName() = 0; // 8
    // A view of the current document's variable names; null when none is current.
    virtual const QStringList* GetVariableNames() = 0; // 9
    virtual QString GetPrinterName() = 0;              // 10
    virtual QString GetDocumentName() = 0;             // 11
    // Opens the document Info names, not current; false when it is open or cannot be read.
    virtual bool OpenDocument(IInfoP_It* Info) = 0;      // 12
    virtual bool CloseDocument(const QString& Name) = 0; // 13
    // Makes the document current; its position, -1 when it is not open.
    virtual int32_t SelectDocument(const QString& Name) = 0; // 14
    virtual int32_t CloseAllDocuments() = 0;                 // 15
};

inline constexpr TGUID CLASS_GDIOle = TGUID::literal("{8EA02C7D-E0B2-41FB-A492-1FA38CBCD1E9}");
inline constexpr TGUID CLASS_GDI = TGUID::literal("{44C69621-780A-11D4-A4A3-0050043EBA5C}");

} // namespace vantu
