#pragma once

#include "vantu/document/ZStructuredFile.h"

namespace vantu::data {

class TListField;

// The private fields of a label document, kept in the document file itself as the stream
// "Variable Field": a list of the fields, each a root component with the fields and counting
// rules its decorators wrap.
class TStorageStructured : public document::TStructuredFile {
public:
    using document::TStructuredFile::TStructuredFile;

    // Appends the stored fields in order (the caller owns them); nothing when the document has
    // no such stream, and the file gains none. False, and nothing appended, when the stream is
    // there but holds no list that can be read.
    bool ReadFieldList(TListField& Fields);
    // The stream holds exactly these fields, in order; it reaches the file with Commit or when
    // this object is freed.
    void WriteFieldList(const TListField& Fields);

    // Opens a stream for reading only when it exists. A use of it for writing is closed first;
    // false when it is already open for reading.
    bool OpenReadExisting(const QString& StreamName);
    // Opens an existing child stream, read-write or else read-only; never creates one.
    bool OpenExistingStream(const QString& StreamName);
};

inline const QString VariableFieldStream = QStringLiteral("Variable Field");

} // namespace vantu::data
