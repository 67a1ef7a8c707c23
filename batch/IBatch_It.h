#pragma once

#include "platform/com/Interface.h"

#include <QString>
#include <QtGui/qwindowdefs.h>
#include <cstdint>

namespace vantu {

class TPrinterVar;

// Batches of documents printed with quantities, served by the Batch plug-in. The program takes
// a fresh interface for each operation (one whole refresh of its batch list counts as one).
// A batch is named by its bare name, whose file "<name>.bth" lies in the batch folder, or by a
// path used as it is. A name whose file is missing or holds no readable batch answers empty:
// false, an empty text, 0. Operations in slot order (1 to 11 after the three of IInterface).
class IBatch_It : public IInterface {
public:
    VANTU_INTERFACE(IBatch_It, IInterface, "{E9F27806-884F-4F15-8587-1DCA37484F57}");

    // Whether a part of the batch is set up: Kind 0 or 3 the series table, 1 the printer
    // setup, 2 the extraction setup; any other Kind false.
    virtual WordBool CheckBatchKind(const QString& Name, int32_t Kind) = 0; // 1
    // The batch wizard, modal over AppHandle: Mode 0 a new batch (Name empty), 1 modify, 2 pick
    // rows and print, 3 the printing setup, 4 the database setup.
    virtual void RunBatchWizard(int32_t Mode, const QString& Name, WId AppHandle,
                                TPrinterVar* PrinterVar) = 0; // 2
    // Prints the batch on the printers of the holder, without the wizard.
    virtual void PrintBatch(const QString& Name, TPrinterVar* PrinterVar) = 0; // 3
    // Renames the batch and its tables; onto an existing batch it says so and renames nothing.
    virtual void RenameBatch(const QString& OldName, const QString& NewName) = 0; // 4
    // Copies the batch, without its jobs, under the next free name "Batch<n>" of the folder.
    virtual void DuplicateBatch(const QString& Name) = 0; // 5
    // Deletes the batch file, its tables and its job files.
    virtual void DeleteBatch(const QString& Name) = 0; // 6
    // The comment, each line followed by CR LF.
    virtual void GetBatchComment(const QString& Name, QString& Comment) = 0; // 7
    // A database batch's filter or query name; empty for any other batch.
    virtual void GetBatchParameter(const QString& Name, QString& Value) = 0; // 8
    // The document of a document batch, the table reference of a database batch.
    virtual void GetBatchReference(const QString& Name, QString& Value) = 0; // 9
    // "Document" or "DataBase", translated.
    virtual void GetBatchTypeName(const QString& Name, QString& Text) = 0; // 10
    // The date and time of the last print; 0 before the first.
    virtual double GetBatchLastPrint(const QString& Name) = 0; // 11
};

// The plug-in's factory export: stores an AddRef'd reference of a new object in *Intf.
using TGetIBatchProc = void (*)(IInterface** Intf);
inline constexpr const char* GetIBatchExportName = "GetIBatch";

} // namespace vantu
