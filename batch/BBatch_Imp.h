#pragma once

#include "batch/BBatch_In.h"
#include "batch/IBatch_It.h"
#include "platform/com/InterfacedObject.h"

#include <memory>

namespace vantu {
class TDictionary;
}

// The batch interface the program holds for one operation: it swaps the application window and
// the current printer around the calls that show windows or print, and hands every call to its
// worker. A failure inside a call is written to the error log and answers the call's empty value.
namespace vantu::batch {

class TBatch_Imp : public TInterfacedObject<IBatch_It> {
public:
    TBatch_Imp();
    ~TBatch_Imp() override;

    WordBool CheckBatchKind(const QString& Name, int32_t Kind) override;
    void RunBatchWizard(int32_t Mode, const QString& Name, WId AppHandle,
                        TPrinterVar* PrinterVar) override;
    void PrintBatch(const QString& Name, TPrinterVar* PrinterVar) override;
    void RenameBatch(const QString& OldName, const QString& NewName) override;
    void DuplicateBatch(const QString& Name) override;
    void DeleteBatch(const QString& Name) override;
    void GetBatchComment(const QString& Name, QString& Comment) override;
    void GetBatchParameter(const QString& Name, QString& Value) override;
    void GetBatchReference(const QString& Name, QString& Value) override;
    void GetBatchTypeName(const QString& Name, QString& Text) override;
    double GetBatchLastPrint(const QString& Name) override;

    void SwapAppHandle(WId Handle);
    void RestoreAppHandle();
    void RememberPrinter(TPrinterVar* PrinterVar);
    void RestorePrinter(TPrinterVar* PrinterVar);

private:
    // Lets go of the settings library when the object has gone, its members first: the library
    // of this object stays mapped after its last release, so its unloading cannot do it.
    struct TSettingsRelease {
        TSettingsRelease() = default;
        TSettingsRelease(const TSettingsRelease&) = delete;
        TSettingsRelease& operator=(const TSettingsRelease&) = delete;
        ~TSettingsRelease();
    } FSettingsRelease;
    std::unique_ptr<TBatch_In> FBatchIn;
    WId FSavedAppHandle = 0;
    std::unique_ptr<TDictionary> FDictionary;
    // The printer current when the last wizard or print of this object returned.
    QString FPrinterName;
};

} // namespace vantu::batch
