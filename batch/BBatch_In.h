#pragma once

#include "batch/BBatchDt.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace vantu {
class TPrinterVar;
}

// The worker behind one batch interface: resolves batch names to files, keeps the last batch
// read so that the queries of one listing read each file once, and runs the file operations,
// the wizard and the print.
namespace vantu::batch {

class TBatch_In {
public:
    bool CheckBatchKind(const QString& Name, int32_t Kind);
    void RunWizard(int32_t Mode, const QString& Name, TPrinterVar* PrinterVar);
    void PrintBatch(const QString& Name, TPrinterVar* PrinterVar);
    void RenameBatch(const QString& OldName, const QString& NewName);
    void DuplicateBatch(const QString& Name);
    void DeleteBatch(const QString& Name);
    QString GetComment(const QString& Name);
    QString GetParameter(const QString& Name);
    QString GetReference(const QString& Name);
    QString GetTypeName(const QString& Name);
    double GetLastPrint(const QString& Name);

    // A bare name is the file "<name>.bth" of the batch folder; a name with a folder part is a
    // path; an empty name stays empty.
    QString ResolveBatchPath(const QString& Name) const;
    // Keeps the cached batch when it bears the file's base name, else reads the file.
    void LoadBatch(const QString& Path);
    void ReadBatchFile(const QString& Path);
    void FreeBatch() { FBatch.reset(); }
    const TBatchDt* Batch() const { return FBatch.get(); }

private:
    const TBatchDt* loaded(const QString& Name);

    std::unique_ptr<TBatchDt> FBatch;
};

} // namespace vantu::batch
