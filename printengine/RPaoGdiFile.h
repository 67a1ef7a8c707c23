#pragma once

#include "platform/com/InterfacedObject.h"
#include "printengine/IInfoP_It.h"
#include "printengine/RScenario.h"
#include "vantu/document/ZStructuredFile.h"

#include <QList>
#include <QStringList>

// The sheet work file of a print job (".~gdi"): the positions and values of the sheet being
// printed, in the layout of the print-values file. The page loop writes it and hands its open
// storage to the document drawing object, which reads each sheet from it. Written values reach
// the shared storage when the streams are closed, and the disk when the file is freed.
namespace vantu::printengine {

class TPaoGdiFile : public document::TStructuredFile {
public:
    // Opens the file read-write, else read-only, else creates it.
    explicit TPaoGdiFile(const QString& FileName);

    // "Offsets": a list of X and Y of each position, in order.
    void WriteOffsets(const QList<TOffset>& Positions);
    // "Lbl" + N: the values of the label at position N (from 1); nothing when Values is empty.
    void WriteLabel(const QStringList& Values, int32_t N);
    // "Lbl" + N as an empty list.
    void WriteEmptyLabel(int32_t N);
    // "FixedNames" and "FixeddValues", only when there is a fixed field.
    void WriteFixed(const QStringList& Names, const QStringList& Values);
    // "VariableNames", only when there is one.
    void WriteVariableNames(const QStringList& Names);

    // The open storage as the information record carries it.
    ComPtr<IInterface> SharedStorage();
};

// The holder of an open storage that crosses to the drawing object.
class TWorkStorage : public TInterfacedObject<IStorage> {
public:
    explicit TWorkStorage(std::shared_ptr<storage::Storage> Storage) : m_storage(Storage) {}
    std::shared_ptr<storage::Storage> GetStorage() override { return m_storage; }

private:
    std::shared_ptr<storage::Storage> m_storage;
};

} // namespace vantu::printengine
