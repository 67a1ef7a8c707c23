/*
 * Writes a sheet's positions and label values into named streams of a structured file. A value
 * passes through a slot inherited from TStructuredFile: the slot is set, WriteValue stores it
 * under the given kind, and the slot is reset afterwards. SharedStorage lets another object read
 * the same open storage.
 */
#include "printengine/RPaoGdiFile.h"

namespace vantu::printengine {

using namespace document;

namespace {

// Writes one value from the slot, which is emptied afterwards whatever happens.
void writeList(TStructuredFile& File, const QString& Stream, int Kind, QStringList& Slot,
               const QStringList& Values) {
    File.OpenWrite(Stream);
    Slot = Values;
    try {
        File.WriteValue(Stream, Kind);
    } catch (...) {
        Slot.clear();
        throw;
    }
    Slot.clear();
}

QString labelStream(int32_t N) {
    return QStringLiteral("Lbl") + QString::number(N);
}

} // namespace

TPaoGdiFile::TPaoGdiFile(const QString& FileName) : TStructuredFile(FileName) {}

void TPaoGdiFile::WriteOffsets(const QList<TOffset>& Positions) {
    const QString stream = QStringLiteral("Offsets");
    OpenWrite(stream);
    // Positions (10, 20) and (30, 20) become list begin, 10, 20, 30, 20, list end; without
    // positions the list is empty but still present.
    WriteValue(stream, vkListBegin);
    for (const TOffset& position : Positions) {
        IntegerValue = position.x();
        WriteValue(stream, vkInteger);
        IntegerValue = position.y();
        WriteValue(stream, vkInteger);
    }
    WriteValue(stream, vkListEnd);
    IntegerValue = 0;
}

void TPaoGdiFile::WriteLabel(const QStringList& Values, int32_t N) {
    // An empty list leaves the stream as it was; WriteEmptyLabel is the way to blank a position.
    if (!Values.isEmpty())
        writeList(*this, labelStream(N), vkWideStringList, WideStringListValue, Values);
}

void TPaoGdiFile::WriteEmptyLabel(int32_t N) {
    writeList(*this, labelStream(N), vkWideStringList, WideStringListValue, {});
}

void TPaoGdiFile::WriteFixed(const QStringList& Names, const QStringList& Values) {
    if (Names.isEmpty())
        return;
    writeList(*this, QStringLiteral("FixedNames"), vkStringList, StringListValue, Names);
    // The doubled d is part of the stream's name, so a reader must spell it the same way.
    writeList(*this, QStringLiteral("FixeddValues"), vkWideStringList, WideStringListValue, Values);
}

void TPaoGdiFile::WriteVariableNames(const QStringList& Names) {
    if (!Names.isEmpty())
        writeList(*this, QStringLiteral("VariableNames"), vkStringList, StringListValue, Names);
}

ComPtr<IInterface> TPaoGdiFile::SharedStorage() {
    // The holder takes a share of the storage, which stays open until the holder too is released.
    return ComPtr<IInterface>(new TWorkStorage(Storage));
}

} // namespace vantu::printengine
