/*
 * Turns the tables "TOPIC" and "Topic_Line" of an Access file into topic and line rows. The served
 * object reads both tables and hands them to PhraseRowsOf, which finds the columns by name first
 * and then converts row by row, stopping at the first failure with its message in Error. The
 * object is reached through the class table, where the register and revoke functions add and
 * remove its factory entry.
 */
#include "vantu/PhraseImport.h"

#include "platform/com/ComServer.h"
#include "tablestore/STFileReaders.h"

#include <cmath>

namespace vantu {

namespace {

using tablestore::TTableData;

// The column Name of Table, or -1 with Error.
int columnOf(const TTableData& Table, const QString& TableName, const QString& Name,
             QString& Error) {
    // The first match wins when two names differ only in letter case.
    for (size_t i = 0; i < Table.Columns.size(); ++i)
        if (Table.Columns[i].Name.compare(Name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    Error = QStringLiteral("The table %1 has no column %2").arg(TableName, Name);
    return -1;
}

// A row shorter than the column list gives a null value here instead of reading past its end, so
// numberAt treats a missing cell like a blank one.
QVariant valueAt(const std::vector<QVariant>& Row, int Column) {
    return Column >= 0 && static_cast<size_t>(Column) < Row.size() ? Row[size_t(Column)]
                                                                   : QVariant();
}

// A whole number of the row; a blank one is 0 (a topic at the root, a line without order).
bool numberAt(const std::vector<QVariant>& Row, int Column, const QString& TableName,
              const QString& Name, int32_t& Value, QString& Error) {
    const QVariant value = valueAt(Row, Column);
    if (value.isNull()) {
        Value = 0;
        return true;
    }
    bool ok = false;
    qlonglong number = 0;
    if (value.typeId() == QMetaType::Double) {
        // A Double column: a whole value only, never rounded into another topic's number.
        const double d = value.toDouble();
        // The size limit is tested before the cast, since casting a double outside the 64-bit
        // range is undefined. 3.0 gives 3 and 3.5 is refused; 3e9 passes here but fails the 32-bit
        // check below.
        ok = std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 1e15;
        number = ok ? static_cast<qlonglong>(d) : 0;
    } else {
        // A text cell converts too: "12" gives 12, while "12a" leaves ok false.
        number = value.toLongLong(&ok);
    }
    // Compared while still 64 bits wide, so 3000000000 is refused instead of wrapping to a
    // negative identifier.
    if (!ok || number < INT32_MIN || number > INT32_MAX) {
        Error = QStringLiteral("The value \"%1\" of %2.%3 is not a whole number")
                    .arg(value.toString(), TableName, Name);
        return false;
    }
    Value = static_cast<int32_t>(number);
    return true;
}

class TPhraseImport_Imp : public TInterfacedObject<IPhraseImport_It> {
public:
    bool ReadPhraseLibrary(const QString& MdbPath, std::vector<TPhraseTopicRow>& Topics,
                           std::vector<TPhraseLineRow>& Lines, QString& Error) override {
        TTableData topics;
        TTableData lines;
        // The && chain stops at the first step that fails. Topics and Lines are cleared only in
        // PhraseRowsOf, so a failed table read leaves their earlier contents in place.
        return tablestore::ReadAccessTable(MdbPath, QStringLiteral("TOPIC"), topics, Error) &&
               tablestore::ReadAccessTable(MdbPath, QStringLiteral("Topic_Line"), lines, Error) &&
               PhraseRowsOf(topics, lines, Topics, Lines, Error);
    }
};

// Built on the first call and kept until the program ends, so the reference handed to the class
// table stays valid.
const TComFactoryEntry& importClass() {
    static const TComObjectFactory<TPhraseImport_Imp> entry(CLASS_PhraseImport, "PhraseImport",
                                                            "PhraseImport");
    return entry;
}

} // namespace

// On failure the rows converted before the bad one stay in the outputs; use them only after true.
bool PhraseRowsOf(const TTableData& Topics, const TTableData& Lines,
                  std::vector<TPhraseTopicRow>& TopicRows, std::vector<TPhraseLineRow>& LineRows,
                  QString& Error) {
    TopicRows.clear();
    LineRows.clear();
    const QString topic = QStringLiteral("TOPIC");
    const QString line = QStringLiteral("Topic_Line");
    const int id = columnOf(Topics, topic, QStringLiteral("ID_TOPIC"), Error);
    // Each lookup runs only if the one before succeeded, so Error keeps the first missing column
    // and testing order alone covers all seven. Without "NAME_TOPIC", name is -1 and so is
    // everything after it.
    const int parent =
        id < 0 ? -1 : columnOf(Topics, topic, QStringLiteral("ID_EVEN_TOPIC"), Error);
    const int name = parent < 0 ? -1 : columnOf(Topics, topic, QStringLiteral("NAME_TOPIC"), Error);
    const int lineTopic = name < 0 ? -1 : columnOf(Lines, line, QStringLiteral("ID_TOPIC"), Error);
    const int key = lineTopic < 0 ? -1 : columnOf(Lines, line, QStringLiteral("ID_LINE"), Error);
    const int text = key < 0 ? -1 : columnOf(Lines, line, QStringLiteral("TEXT"), Error);
    const int order = text < 0 ? -1 : columnOf(Lines, line, QStringLiteral("num_in_topic"), Error);
    if (order < 0)
        return false;
    for (const auto& row : Topics.Rows) {
        TPhraseTopicRow r;
        if (!numberAt(row, id, topic, QStringLiteral("ID_TOPIC"), r.Id, Error) ||
            !numberAt(row, parent, topic, QStringLiteral("ID_EVEN_TOPIC"), r.Parent, Error))
            return false;
        r.Name = valueAt(row, name).toString();
        TopicRows.push_back(std::move(r));
    }
    for (const auto& row : Lines.Rows) {
        TPhraseLineRow r;
        if (!numberAt(row, lineTopic, line, QStringLiteral("ID_TOPIC"), r.TopicId, Error) ||
            !numberAt(row, order, line, QStringLiteral("num_in_topic"), r.Order, Error))
            return false;
        r.Key = valueAt(row, key).toString();
        const QVariant value = valueAt(row, text);
        // A null text stays a null variant, distinct from an empty text; other values become
        // strings.
        r.Text = value.isNull() ? QVariant() : QVariant(value.toString());
        // Rows keep the table's sequence; Order is stored, not sorted by, and TopicId is not
        // checked against the topics.
        LineRows.push_back(std::move(r));
    }
    return true;
}

void RegisterPhraseImportClass() {
    RegisterLocalClass(importClass());
}

// Removes by class identifier; the static entry itself survives, so registering again reuses it.
void RevokePhraseImportClass() {
    RevokeLocalClass(CLASS_PhraseImport);
}

} // namespace vantu
