#pragma once

#include "common/zEnumDefs.h"

#include <QList>
#include <QPair>
#include <QString>

#include <cstdint>

namespace vantu {
class TIniFileLock;
}

namespace vantu::data {

class TField_Gen;
class TListField;
class TFolioField;
class TInterpretationField;

// Field definitions in a settings file, as "Public.dat" keeps the public fields. One field
// takes up to three sections named after it: Name_F (common keys, then those of its kind),
// Name_Folio (its counter) and Name_Inter (its interpretation). The file is reached through the
// settings accessors; both list operations leave it the current file.
class TStorageIni {
public:
    virtual ~TStorageIni() = default;
    virtual QString ClassName() const { return QStringLiteral("TStorageIni"); }

    // Replaces the whole file with the definitions of the fields, in list order, under the
    // file's lock (Held, when the caller holds it already). False when the lock could not be
    // had, two fields have names the file takes for one section (letter case ignored in every
    // script: "été" and "ÉTÉ") or anything failed: the file keeps its previous content, the
    // shared settings object is read again from disk and nothing is written.
    bool WritePublicList(const TListField& Fields, const QString& FileName,
                         const TIniFileLock* Held = nullptr);
    // Appends one new field (with its decorators) per definition of the file as the disk holds
    // it now; the caller owns them. Every field read is public. Of two definitions whose names
    // the file takes for one, the first is read.
    void ReadPublicList(TListField& Fields, const QString& FileName);
    // The current value of every counter the file defines as the disk holds it now, by the
    // name of its field.
    QList<QPair<QString, QString>> ReadCounterValues(const QString& FileName);
    // Writes the current values of counters (name, value) into the file as the disk holds it
    // now, leaving every other field as another writer may have left it. Under the file's lock
    // (Held, when the caller holds it already); false when the lock could not be had, the file
    // no longer defines one of the counters or the write failed, logged, the file as it was.
    bool MergeCounterValues(const QList<QPair<QString, QString>>& Values, const QString& FileName,
                            const TIniFileLock* Held = nullptr);

    // The sections of one field; failures are logged and end the section at the failing key.
    void WriteCommonField(TField_Gen& Field);
    void WriteStandardField(TField_Gen& Field);
    void WriteValueListField(TField_Gen& Field);
    void WriteCustomField(TField_Gen& Field);
    void WriteDateField(TField_Gen& Field);
    void WriteTimeField(TField_Gen& Field);
    void WriteRecordField(TField_Gen& Field);
    void WriteCalculatedField(TField_Gen& Field);
    void WriteFolioField(TField_Gen& Field);
    void WriteInterpretationField(TField_Gen& Field);
    void ReadCommonField(TField_Gen& Field, const QString& Section);
    void ReadStandardField(TField_Gen& Field, const QString& Section);
    void ReadValueListField(TField_Gen& Field, const QString& Section);
    void ReadCustomField(TField_Gen& Field, const QString& Section);
    void ReadDateField(TField_Gen& Field, const QString& Section);
    void ReadTimeField(TField_Gen& Field, const QString& Section);
    void ReadRecordField(TField_Gen& Field, const QString& Section);
    void ReadCalculatedField(TField_Gen& Field, const QString& Section);
    void ReadFolioField(TField_Gen& Field, const QString& Section);
    void ReadInterpretationField(TField_Gen& Field, const QString& Section);

private:
    // Runs one section operation, logging a failure under its method name.
    template <class Operation> void guarded(const char* MethodName, bool Writing, Operation&& Run);

    bool m_failed = false;
};

// The "Type" code of a kind in a settings file: 1 standard ... 7 formula, 0 any other.
int32_t kindCode(TCtxtType Kind);

} // namespace vantu::data
