/*
 * Stores string lists as named streams of a structured file and reads them back. Every list passes
 * through a value slot of the file object: writeStream fills the slot and has the file write it,
 * readStream has the file fill it and takes the content out. Both leave the slot empty when they
 * return, so one list cannot leak into the next stream. Names and values use different slots and
 * kinds, which must match between the save and the read of a stream.
 */
#include "data/DPAODataFile.h"

namespace vantu::data {

namespace {

// Opens the stream for writing, writes the value of Kind held in Slot, closes the stream; the
// slot is emptied whatever happens.
void writeStream(document::TStructuredFile& File, const QString& StreamName, int Kind,
                 QStringList& Slot, const QStringList& Values) {
    try {
        File.OpenWrite(StreamName);
        // WriteValue receives only the stream name and the kind; the data comes from the slot,
        // which must therefore be filled first.
        Slot = Values;
        File.WriteValue(StreamName, Kind);
        File.CloseStream(StreamName);
    } catch (...) {
        Slot.clear();
        throw;
    }
    Slot.clear();
}

// Reads the one value of Kind of the stream from its start; Slot is left empty.
QStringList readStream(document::TStructuredFile& File, const QString& StreamName, int Kind,
                       QStringList& Slot) {
    QStringList values;
    // Closing first makes the read start at the beginning even if the stream was still open.
    File.CloseStream(StreamName);
    File.OpenRead(StreamName);
    // When no value of this kind is read, the result stays empty and whatever the slot holds is
    // dropped below.
    if (File.ReadValue(StreamName, Kind))
        values.swap(Slot);
    Slot.clear();
    File.CloseStream(StreamName);
    return values;
}

} // namespace

void TPAODataFile::SaveHeader(const QStringList& FixedNames, const QStringList& FixedValues,
                              const QStringList& VariableNames) {
    SaveFixedNames(FixedNames);
    SaveVariableNames(VariableNames);
    SaveFixedValues(FixedValues);
}

void TPAODataFile::SaveFixedNames(const QStringList& Names) {
    writeStream(*this, QStringLiteral("FixedNames"), document::vkStringList, StringListValue,
                Names);
}

void TPAODataFile::SaveVariableNames(const QStringList& Names) {
    writeStream(*this, QStringLiteral("VariableNames"), document::vkStringList, StringListValue,
                Names);
}

void TPAODataFile::SaveFixedValues(const QStringList& Values) {
    // The doubled "d" belongs to the file format: ReadHeader asks for the same spelling, and
    // changing one side alone would make the fixed values read as empty.
    WriteWideStringStream(*this, Values, QStringLiteral("FixeddValues"));
}

void TPAODataFile::SaveLabelValues(document::TStructuredFile& File, const QStringList& Values,
                                   int32_t LabelNumber) {
    // The number is not padded: label 12 goes to "Lbl12". ReadLabel builds the name the same way.
    WriteWideStringStream(File, Values, QStringLiteral("Lbl") + QString::number(LabelNumber));
}

void TPAODataFile::WriteWideStringStream(document::TStructuredFile& File, const QStringList& Values,
                                         const QString& StreamName) {
    // The slot is that of the File passed in, since a static method has no object of its own.
    writeStream(File, StreamName, document::vkWideStringList, File.WideStringListValue, Values);
}

void TPAODataFile::ReadHeader(QStringList& FixedNames, QStringList& FixedValues,
                              QStringList& VariableNames) {
    FixedNames =
        readStream(*this, QStringLiteral("FixedNames"), document::vkStringList, StringListValue);
    FixedValues = readStream(*this, QStringLiteral("FixeddValues"), document::vkWideStringList,
                             WideStringListValue);
    VariableNames =
        readStream(*this, QStringLiteral("VariableNames"), document::vkStringList, StringListValue);
}

void TPAODataFile::ReadLabel(QStringList& Values, int32_t LabelNumber) {
    Values = readStream(*this, QStringLiteral("Lbl") + QString::number(LabelNumber),
                        document::vkWideStringList, WideStringListValue);
}

int32_t TPAODataFile::LabelCount() const {
    // The 3 is the length of "Lbl" and must change with it; "Lbl1", "Lbl2" and "Lbl10" count as
    // three labels.
    return CountElements(QStringLiteral("Lbl"), 3);
}

} // namespace vantu::data
