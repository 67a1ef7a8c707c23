/*
 * Lists the user tables of an Access file, or reads one table's columns, indexes and rows into a
 * TTableData, by decoding the tagged records of a reader process. Both ways check the file header,
 * start a run and take the opening records with readTables. A table read then sends the table's
 * position in that list and passes the rest to readTable, where indexes and rows are decoded
 * against the columns before them. The Jet 3 flag from the first record is carried along to size
 * text columns. A result counts only once its closing record has arrived and Finish agrees.
 */
#include "tablestore/STAccessReader.h"

#include "common/zErrorMg.h"
#include "platform/path/Path.h"
#include "tablestore/STAccessStream.h"
#include "tablestore/STHelpers.h"
#include "tablestore/STReaderRun.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <string_view>

// libmdb reads the file in the program "AccessReader" (STAccessProgram.cpp), never in this
// process: a damaged file makes libmdb overrun its buffers, allocate without end and loop for
// ever. Here the answer is read within limits and checked record by record; whatever stops the
// program is a refusal with its reason, written to the error log.
namespace vantu::tablestore {

namespace {

using namespace access;

QString notAccess(const QString& Path) {
    return QStringLiteral("%1 is not an Access database or is damaged").arg(Path);
}

// The library reads a file of whole pages, the first naming its version.
bool headerIsSound(const QString& Path, qint64 Size) {
    QFile file(Path);
    QByteArray head;
    if (file.open(QIODevice::ReadOnly))
        head = file.read(0x20);
    // A file of 6144 bytes passes as three blocks of 2048, while 5000 leaves 904 over and fails. A
    // missing or unreadable file leaves head empty, and the length test stands before head[0] so
    // that an empty array is never indexed. A file failing here is reported without starting a
    // process.
    return Size >= 4096 && Size % 2048 == 0 && head.size() == 0x20 && head[0] == 0 &&
           head.mid(4, 15).startsWith("Standard Jet DB");
}

// For runs that broke off or gave a damaged answer. A refusal by the program is an expected result
// and only sets the caller's Error.
void logFailure(const QString& Method, const QString& Error) {
    LogError(QStringLiteral("STAccessReader"), QStringLiteral("None"), Method, Error, nullptr,
             Continuable);
}

// The limits of one run of the reader program over a file of Size bytes.
TChildLimits limitsFor(qint64 Size) {
    // Running time and memory are the same figures the program sets on itself in main, so the two
    // sides should be changed together.
    return {std::chrono::seconds(IdleSeconds), std::chrono::seconds(RunSeconds(Size)), MemoryBytes,
            MaxAnswerBytes(Size)};
}

using TEnd = TReaderEnd;

// Expected is the one reason that fits the stage: NotAccess before the table list, TableUnreadable
// once a table was chosen.
TEnd refusal(TReaderRun& Run, std::string_view Payload, TRefusal Expected) {
    return ReaderRefusal(Run, Payload, static_cast<std::uint8_t>(Expected));
}

// A name of libmdb's as the program passes it on: cut to libmdb's buffer, without NUL.
bool nameOf(std::string_view Bytes, QString& Name) {
    return ReaderText(Bytes, MaxNameBytes, Name);
}

// Whether a number the program passes on fits the field of the file it came from.
bool within(std::int64_t Value, std::int64_t Low, std::int64_t High) {
    return Value >= Low && Value <= High;
}

// The answer up to the list of tables: whether the file is of Jet 3, and the user tables.
TEnd readTables(TReaderRun& Run, bool& Jet3, QStringList& Names) {
    TRecord tag{};
    std::string_view payload;
    if (!Run.Next(tag, payload))
        return TEnd::Failed;
    if (tag == TRecord::Refused)
        return refusal(Run, payload, TRefusal::NotAccess);
    TPayloadReader opened(payload);
    std::uint8_t jet3 = 0;
    // The first record must be Opened with a single byte of 0 or 1 and nothing after it.
    if (tag != TRecord::Opened || !opened.u8(jet3) || jet3 > 1 || !opened.atEnd())
        return DamagedAnswer(Run);
    Jet3 = jet3 != 0;
    while (Run.Next(tag, payload)) {
        // A TablesEnd that carries bytes does not end the list; it falls to the test below, which
        // takes only Table records, and counts as damage.
        if (tag == TRecord::TablesEnd && payload.empty())
            return TEnd::Read;
        QString name;
        // The row limit for the file's size caps the names too, so a runaway catalog cannot grow
        // the list without end.
        if (tag != TRecord::Table || Names.size() >= MaxRows(Run.Size()) || !nameOf(payload, name))
            return DamagedAnswer(Run);
        Names << name;
    }
    // The records stopped before TablesEnd, so the names so far are not a complete list.
    return TEnd::Failed;
}

// Maps a file's column to the layer's type. The size from the file is kept for binary and unknown
// kinds, converted for text, and replaced by a fixed size or the precision for the rest.
TColumnDef columnOf(bool Jet3, std::int32_t Type, std::int32_t Size, std::int32_t Precision,
                    std::int32_t Scale, bool AutoIncrement, const QString& Name) {
    TColumnDef c;
    c.Name = Name;
    c.Size = Size;
    switch (Type) {
    case KindBool:
        c.Type = TFieldType::ftBoolean;
        c.Size = 2;
        break;
    case KindByte:
        c.Type = TFieldType::ftWord;
        c.Size = 2;
        break;
    case KindInt:
        c.Type = TFieldType::ftSmallint;
        c.Size = 2;
        break;
    // The automatic flag counts only for this kind; on other kinds it is ignored.
    case KindLongInt:
        c.Type = AutoIncrement ? TFieldType::ftAutoInc : TFieldType::ftInteger;
        c.Size = 4;
        break;
    case KindMoney:
        c.Type = TFieldType::ftCurrency;
        c.Size = 8;
        break;
    case KindFloat:
    case KindDouble:
        c.Type = TFieldType::ftFloat;
        c.Size = 8;
        break;
    case KindDateTime:
        c.Type = TFieldType::ftDateTime;
        c.Size = 8;
        break;
    // A size of 100 gives 100 characters in a Jet 3 file and 50 in a later one.
    case KindText:
        c.Type = TFieldType::ftWideString;
        // Jet 4 keeps two bytes a character
        c.Size = Jet3 ? Size : Size / 2;
        break;
    case KindMemo:
        c.Type = TFieldType::ftMemo;
        c.Size = 0;
        break;
    case KindOle:
        c.Type = TFieldType::ftBlob;
        c.Size = 0;
        break;
    // Size holds the number of digits here, not bytes, and Decimals how many of them follow the
    // point.
    case KindNumeric:
        c.Type = TFieldType::ftBCD;
        c.Size = Precision;
        c.Decimals = Scale;
        break;
    case KindRepId:
        c.Type = TFieldType::ftGuid;
        c.Size = 38;
        break;
    case KindBinary:
        c.Type = TFieldType::ftBytes;
        break;
    default:
        c.Type = TFieldType::ftUnknown;
        break;
    }
    return c;
}

// Turns the text libmdb printed into a value of the column's type. No bytes give a null, so an
// empty text and a missing value look the same to callers.
QVariant valueOf(const TColumnDef& Column, std::string_view Bytes) {
    if (Bytes.empty())
        return {};
    const QString text = QString::fromUtf8(Bytes.data(), qsizetype(Bytes.size()));
    switch (Column.Type) {
    case TFieldType::ftBoolean:
        return text != QLatin1String("0");
    case TFieldType::ftWord:
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftAutoInc:
        // A text that is not a number gives 0 here, and likewise 0.0 below, not a null.
        return text.toLongLong();
    case TFieldType::ftCurrency:
    case TFieldType::ftFloat:
    case TFieldType::ftBCD:
        return text.toDouble();
    case TFieldType::ftDateTime: {
        const QDateTime value = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        // A date that does not parse becomes a null, so callers never get an invalid QDateTime.
        return value.isValid() ? QVariant(value) : QVariant();
    }
    // Taken from the raw bytes, since decoding as UTF-8 would alter binary data.
    case TFieldType::ftBlob:
    case TFieldType::ftBytes:
        return QByteArray(Bytes.data(), qsizetype(Bytes.size()));
    default:
        return text;
    }
}

// A column: its kind a byte of the file, its size two, its precision and scale one each.
bool addColumn(std::string_view Payload, bool Jet3, TTableData& Data) {
    TPayloadReader column(Payload);
    std::int32_t type = 0, size = 0, precision = 0, scale = 0;
    std::uint8_t autoIncrement = 0;
    QString name;
    // The reads follow the order in which sendStructure writes the fields, and the name comes last
    // because it has no length of its own and takes whatever remains. The column is added only
    // when every part is sound.
    if (Data.Columns.size() >= MaxColumns || !column.i32(type) || !column.i32(size) ||
        !column.i32(precision) || !column.i32(scale) || !column.u8(autoIncrement) ||
        !within(type, 0, 0xFF) || !within(size, 0, 0xFFFF) || !within(precision, 0, 0xFF) ||
        !within(scale, 0, 0xFF) || autoIncrement > 1 || !nameOf(column.rest(), name))
        return false;
    Data.Columns.push_back(columnOf(Jet3, type, size, precision, scale, autoIncrement != 0, name));
    return true;
}

// An index: its kind and flags a byte each, its keys the columns' numbers from 1. A key that
// names no column of the table (a damaged file) is left out, as libmdb lists it.
bool addIndex(std::string_view Payload, TTableData& Data, std::size_t& Count) {
    TPayloadReader index(Payload);
    std::int32_t type = 0, flags = 0;
    std::uint32_t keys = 0;
    // Count goes up for every index record, including those dropped below, so the limit and the
    // order checks in readTable see records that leave nothing in Data.Indexes.
    if (++Count > MaxIndexes || !index.i32(type) || !index.i32(flags) || !index.u32(keys) ||
        !within(type, 0, 0xFF) || !within(flags, 0, 0xFF) || keys > MaxIndexKeys)
        return false;
    TIndexDesc desc;
    for (std::uint32_t k = 0; k < keys; ++k) {
        std::int32_t key = 0;
        if (!index.i32(key) || !within(key, INT16_MIN, INT16_MAX))
            return false;
        // With five columns, key 3 names Columns[2]; key 0 gives -1 and key 6 gives 5, and both
        // are left out.
        const std::int64_t column = std::int64_t(key) - 1;
        if (column >= 0 && std::uint64_t(column) < Data.Columns.size())
            desc.Fields << Data.Columns[std::size_t(column)].Name;
    }
    // The name follows the last key, so it can be read only after all keys are consumed, even
    // those left out.
    if (!nameOf(index.rest(), desc.Name))
        return false;
    // The record is sound, so the answer goes on, but no index is stored for it.
    if (type == 2) { // the other side of a relationship
        desc = TIndexDesc();
        return true;
    }
    // Type 1 is the primary key; it is marked unique as well, whatever its flags say.
    if (type == 1)
        desc.Options << QStringLiteral("ixPrimary");
    if (type == 1 || (flags & IndexUnique) != 0)
        desc.Options << QStringLiteral("ixUnique");
    Data.Indexes.push_back(desc);
    return true;
}

// Decodes one row against the columns already read. The row joins Data only when complete, so a
// bad record never leaves a partial one.
bool addRow(std::string_view Payload, TTableData& Data) {
    TPayloadReader values(Payload);
    std::uint32_t count = 0;
    if (!values.u32(count) || count != Data.Columns.size())
        return false;
    std::vector<QVariant> row;
    row.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::int32_t length = 0;
        std::string_view bytes;
        // A negative length reads as no bytes; without the max, -1 would turn into a huge
        // std::size_t.
        if (!values.i32(length) || length > MaxValueBytes ||
            !values.bytes(bytes, std::size_t(std::max(length, 0))))
            return false;
        row.push_back(valueOf(Data.Columns[i], bytes));
    }
    // Bytes left over mean that lengths and values do not match, so the whole row is rejected.
    if (!values.atEnd())
        return false;
    Data.Rows.push_back(std::move(row));
    return true;
}

// The answer after the table was chosen: its columns and indexes, then its rows when asked for.
TEnd readTable(TReaderRun& Run, bool Jet3, bool WithRows, TTableData& Data) {
    // Works in two phases: while structure is true, columns and then indexes are taken; after
    // StructureEnd, only rows and the closing End.
    TRecord tag{};
    std::string_view payload;
    bool structure = true;
    std::size_t indexes = 0;
    while (Run.Next(tag, payload)) {
        // Stays false for an unknown tag or one out of place, which makes the answer damaged by
        // default.
        bool sound = false;
        switch (tag) {
        case TRecord::Refused:
            // A refusal is valid only as the first record after the choice; once a column or index
            // has arrived, it contradicts what was sent.
            if (!structure || !Data.Columns.empty() || indexes != 0)
                return DamagedAnswer(Run);
            return refusal(Run, payload, TRefusal::TableUnreadable);
        case TRecord::Column:
            // No column may follow an index, because keys were already matched against the columns
            // known then. The count is tested too, as a dropped index leaves Data.Indexes empty.
            sound =
                structure && Data.Indexes.empty() && indexes == 0 && addColumn(payload, Jet3, Data);
            break;
        case TRecord::Index:
            sound = structure && addIndex(payload, Data, indexes);
            break;
        case TRecord::StructureEnd:
            sound = structure && payload.empty();
            structure = false;
            break;
        case TRecord::Row:
            // Checked before the row is decoded and reported with its own reason, so that the log
            // tells an endless row loop from a malformed record.
            if (!structure && WithRows && qint64(Data.Rows.size()) >= MaxRows(Run.Size())) {
                Run.Fail(QStringLiteral("it holds more rows than a file of its size can"));
                return TEnd::Failed;
            }
            sound = !structure && WithRows && addRow(payload, Data);
            break;
        // An End before StructureEnd, or one with a payload, leaves sound false and is treated as
        // damage.
        case TRecord::End:
            if (!structure && payload.empty())
                return TEnd::Read;
            break;
        default:
            break;
        }
        if (!sound)
            return DamagedAnswer(Run);
    }
    // The records stopped without an End. Data may hold part of the table by now;
    // ReadAccessTableWith clears it.
    return TEnd::Failed;
}

} // namespace

QString AccessReaderProgram() {
    return programDir() + QStringLiteral("/AccessReader");
}

QStringList AccessTableNames(const QString& Path, QString& Error) {
    return AccessTableNamesWith(AccessReaderProgram(), Path, Error);
}

bool ReadAccessTable(const QString& Path, const QString& Table, TTableData& Data, QString& Error,
                     bool WithRows) {
    return ReadAccessTableWith(AccessReaderProgram(), Path, Table, Data, Error, WithRows);
}

// An empty list is also the result for a file without user tables. Error is written only on
// failure and not cleared on success, so a caller telling the two apart must pass it in empty.
QStringList AccessTableNamesWith(const QString& Program, const QString& Path, QString& Error) {
    const qint64 size = QFileInfo(Path).size();
    if (!headerIsSound(Path, size)) {
        Error = notAccess(Path);
        return {};
    }
    TReaderRun run(Program, size, limitsFor(size), MaxRecordBytes);
    bool jet3 = false;
    QStringList names;
    const TEnd end = run.Start("tables", Path) ? readTables(run, jet3, names) : TEnd::Failed;
    // A complete list still fails when Finish does; it then takes the logged branch below with the
    // reason from the run.
    if (end == TEnd::Read && run.Finish())
        return names;
    if (end == TEnd::Refused) {
        Error = notAccess(Path);
    } else {
        Error = QStringLiteral("%1 cannot be read: %2").arg(Path, run.Why());
        logFailure(QStringLiteral("AccessTableNames"), Error);
    }
    return {};
}

bool ReadAccessTableWith(const QString& Program, const QString& Path, const QString& Table,
                         TTableData& Data, QString& Error, bool WithRows) {
    // Cleared first, so every early return hands back an empty table and not the caller's earlier
    // contents.
    Data = TTableData();
    const qint64 size = QFileInfo(Path).size();
    if (!headerIsSound(Path, size)) {
        Error = notAccess(Path);
        return false;
    }
    TReaderRun run(Program, size, limitsFor(size), MaxRecordBytes);
    bool jet3 = false;
    QStringList names;
    // The mode must be one of the words main accepts, and it also decides whether readTable will
    // allow Row records.
    TEnd end = run.Start(WithRows ? "rows" : "columns", Path) ? readTables(run, jet3, names)
                                                              : TEnd::Failed;
    if (end == TEnd::Refused) {
        Error = notAccess(Path);
        return false;
    }
    if (end == TEnd::Read) {
        // The names stand in the program's own order, so the position found is the choice to send:
        // for "Customers" and "Orders", the table "Orders" sends 1.
        const qsizetype found = IndexOfName(names, Table);
        if (found < 0) {
            // The program is waiting for a choice at this point; NoTable lets it end by itself.
            // The outcome is already known, so the result of Send is not needed.
            run.Send(NoTable);
            Error = QStringLiteral("The table %1 is not in %2").arg(Table, Path);
            return false;
        }
        end = run.Send(std::uint32_t(found)) ? readTable(run, jet3, WithRows, Data) : TEnd::Failed;
        if (end == TEnd::Read && run.Finish())
            return true;
    }
    // Drops columns and rows read before the failure, so callers never see part of a table.
    Data = TTableData();
    if (end == TEnd::Refused) {
        Error = QStringLiteral("The table %1 of %2 cannot be read").arg(Table, Path);
    } else {
        Error = QStringLiteral("The table %1 of %2 cannot be read: %3").arg(Table, Path, run.Why());
        logFailure(QStringLiteral("ReadAccessTable"), Error);
    }
    return false;
}

} // namespace vantu::tablestore
