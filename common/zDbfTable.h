#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <vector>

// A read-only dBase or FoxPro table: dBase III and IV, FoxPro 2 and Visual FoxPro ".dbf"
// files with their memo files (".dbt", ".fpt"). Deleted records are left out. Text is read in
// the code page the header names, Windows-1252 when it names none. Every count, length and
// memo block is checked against the size of its file, so a damaged table is refused with a
// reason instead of being read past its end.
namespace vantu {

class TDbfTable {
public:
    // One column of the table as the header describes it.
    struct TField {
        QString Name;
        char Type = 'C'; // the header's letter: C, N, F, L, D, M, G, P, B, I, Y, T, W, V, Q, 0
        int32_t Length = 0;
        int32_t Decimals = 0;
    };

    // False with Error set when the file is missing or not a dBase or FoxPro table, or when it
    // or its memo file is damaged; nothing is kept then.
    bool Open(const QString& Path, QString& Error);

    // The visible fields (FoxPro's hidden null flags are left out), in file order.
    const std::vector<TField>& Fields() const { return m_fields; }
    const QStringList& FieldNames() const { return FNames; }
    int32_t FieldIndex(const QString& Name) const;
    int32_t RecordCount() const { return static_cast<int32_t>(FRows.size()); }
    // The version byte of the header (0x03 dBase III, 0x8B dBase IV with memo, 0x30 Visual
    // FoxPro...) and the code page its text was read in.
    uint8_t Version() const { return m_version; }
    QString CodePage() const { return m_codePage; }

    // The field's text without its padding; empty for an unknown field. Dates read as
    // "yyyymmdd" and logicals as their letter, as the file holds them.
    QString Value(int32_t Record, const QString& Field) const;
    // The field's number, its fraction cut; 0 for a text that is no number of the int range.
    int32_t IntValue(int32_t Record, const QString& Field) const;
    // The field's value in its own type: text (QString), whole numbers (qlonglong), other
    // numbers (double), logicals (bool), dates (QDate), date-times (QDateTime), memos (QString)
    // and binary memos (QByteArray); a blank value is null.
    QVariant Variant(int32_t Record, int32_t Field) const;

private:
    QStringList FNames;
    std::vector<TField> m_fields;
    // Per record the visible fields' values: the text for the fields the file holds as text,
    // the decoded value for binary fields and memos.
    std::vector<std::vector<QVariant>> FRows;
    uint8_t m_version = 0;
    QString m_codePage;
};

} // namespace vantu
