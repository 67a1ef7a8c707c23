#include "batch/BBatchTable.h"

#include "common/zParadoxHeader.h"
#include "common/zUtils.h"
#include "platform/text/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

// pxlib's header declares its functions without C linkage for C++.
extern "C" {
#include <paradox.h>
}

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace vantu::batch {

namespace {

constexpr int AlphaFixedDocument = 20; // the print check of a document batch's series table
constexpr int AlphaFixedDatabase = 5;  // the print check of a database batch's series table
constexpr int AlphaDocument = 255;     // a document's name or path
constexpr int AlphaWhole = 255;        // the widest text a field holds
constexpr int AlphaNarrowest = 20;

void bootOnce() {
    static std::once_flag booted;
    std::call_once(booted, [] { PX_boot(); });
}

// One pxlib document whose errors are kept instead of printed.
class TPxDocument {
public:
    TPxDocument() {
        bootOnce();
        m_doc = PX_new3(&TPxDocument::onError, nullptr, nullptr, nullptr, this);
        if (m_doc == nullptr)
            throw EBatchTableError("The table library cannot start");
    }
    ~TPxDocument() {
        if (m_open)
            PX_close(m_doc);
        PX_delete(m_doc);
    }
    TPxDocument(const TPxDocument&) = delete;
    TPxDocument& operator=(const TPxDocument&) = delete;

    pxdoc_t* get() const { return m_doc; }
    void opened() { m_open = true; }
    void close() {
        if (m_open)
            PX_close(m_doc);
        m_open = false;
    }
    [[noreturn]] void fail(const QString& What) const {
        throw EBatchTableError(
            (What + (m_error.isEmpty() ? QString() : ": " + m_error)).toStdString());
    }

private:
    static void onError(pxdoc_t*, int, const char* Message, void* Data) {
        auto* self = static_cast<TPxDocument*>(Data);
        if (self->m_error.isEmpty())
            self->m_error = QString::fromLocal8Bit(Message);
    }

    pxdoc_t* m_doc = nullptr;
    bool m_open = false;
    QString m_error;
};

bool allZero(const char* Data, int Size) {
    return std::all_of(Data, Data + Size, [](char c) { return c == 0; });
}

int byteSize(const TTableField& Field) {
    return Field.Kind == TTableFieldKind::Integer ? 4 : Field.Size;
}

QString describePath(const QString& Path) {
    return QStringLiteral("\"%1\"").arg(Path);
}

TTableField alpha(const char* Name, int Size) {
    return {QString::fromLatin1(Name), TTableFieldKind::Alpha, Size};
}

TTableField integer(const char* Name) {
    return {QString::fromLatin1(Name), TTableFieldKind::Integer, 4};
}

uint32_t u16At(const QByteArray& Bytes, qsizetype At) {
    return uint8_t(Bytes[At]) | uint32_t(uint8_t(Bytes[At + 1])) << 8;
}

// The table library decrypts an encrypted table's blocks as it reads them, and follows the
// chain of data blocks, each naming the next, as far as it goes: a batch's tables are never
// encrypted, and a chain that leaves the file's blocks, comes back to a block or holds a block
// with more rows than it has room for is refused before the library sees it. The header's
// counts were checked against the file's length before.
bool blocksAreSound(const QString& Path) {
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(0x60);
    if (head.size() < 0x60)
        return false;
    const auto u32At = [&](qsizetype At) { return u16At(head, At) | u16At(head, At + 2) << 16; };
    const uint32_t recordSize = u16At(head, 0);
    const uint32_t headerSize = u16At(head, 2);
    const uint32_t blockSize = uint8_t(head[5]) * 1024U;
    const uint32_t fileBlocks = u16At(head, 0x0C);
    const uint32_t firstBlock = u16At(head, 0x0E);
    // From version 4 on, the first key's mark 0xFF00FF00 sends to the data header's key.
    const bool dataHeader = uint8_t(head[0x39]) >= 5;
    const uint32_t key = u32At(0x25);
    if (key == 0xFF00FF00U ? !dataHeader || u32At(0x5C) != 0 : key != 0)
        return false;
    std::vector<bool> seen(size_t(fileBlocks) + 1, false);
    for (uint32_t block = firstBlock; block != 0;) {
        if (block > fileBlocks || seen[block])
            return false;
        seen[block] = true;
        if (!file.seek(qint64(headerSize) + qint64(block - 1) * blockSize))
            return false;
        const QByteArray blockHead = file.read(6);
        if (blockHead.size() < 6)
            return false;
        // The bytes of the rows after the first: one row less than the block holds.
        const auto added = int32_t(int16_t(u16At(blockHead, 4)));
        if (added < -int32_t(recordSize) || added + 6 + recordSize > blockSize ||
            (added + int32_t(recordSize)) % int32_t(recordSize) != 0)
            return false;
        block = u16At(blockHead, 0);
    }
    return true;
}

// A value as a message names it: a long one by its beginning.
QString shown(const QString& Value) {
    constexpr int Longest = 40;
    QString text = Value.size() <= Longest ? Value : Value.left(Longest) + QStringLiteral("...");
    // A zero character would end the message where it stands.
    return text.replace(QChar(u'\0'), QStringLiteral("\\0"));
}

// What a batch table cannot store of a text: a character outside Windows-1252, or a zero
// character, which ends the text when the table is read again.
bool storable(const QString& Text) {
    return fitsCp1252(Text) && !Text.contains(QChar(u'\0'));
}

// The file's bytes reach the disk before it takes the table's name, and the new name before
// the caller goes on: a crash leaves the old table or the new one, whole.
bool syncFile(const QString& Path) {
    const int fd = ::open(QFile::encodeName(Path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

void syncFolder(const QString& Folder) {
    const int fd =
        ::open(QFile::encodeName(Folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

QList<TTableField> withValues(QList<TTableField> Fixed, const QStringList& Variables) {
    int fixedSize = 0;
    for (const TTableField& field : Fixed)
        fixedSize += byteSize(field);
    const int size = valueFieldSize(fixedSize, int(Variables.size()));
    for (const QString& name : Variables)
        Fixed.append({name, TTableFieldKind::Alpha, size});
    return Fixed;
}

} // namespace

int TBatchTable::IndexOf(const QString& FieldName) const {
    for (int i = 0; i < Fields.size(); ++i)
        if (Fields[i].Name.compare(FieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QStringList TBatchTable::FieldNames() const {
    QStringList names;
    for (const TTableField& field : Fields)
        names.append(field.Name);
    return names;
}

QString TBatchTable::Text(int Row, int Field) const {
    const QVariant& cell = Rows[Row][Field];
    return cell.isNull() ? QString() : cell.toString();
}

int32_t TBatchTable::Integer(int Row, int Field) const {
    const QVariant& cell = Rows[Row][Field];
    bool ok = false;
    const int32_t value = cell.isNull() ? 0 : cell.toString().trimmed().toInt(&ok);
    return ok ? value : 0;
}

int TBatchTable::AppendRow() {
    Rows.append(QVariantList(Fields.size()));
    return int(Rows.size()) - 1;
}

void TBatchTable::SetCell(int Row, const QString& Field, const QVariant& Value) {
    const int field = IndexOf(Field);
    if (field < 0 || Row < 0 || Row >= Rows.size())
        return;
    QVariant cell = Value;
    if (Fields[field].Kind == TTableFieldKind::Integer && !cell.isNull())
        cell = QVariant(int32_t(cell.toInt()));
    else if (!cell.isNull())
        cell = cell.toString().isEmpty() ? QVariant() : QVariant(cell.toString());
    Rows[Row][field] = cell;
}

QString StorageProblem(const TTableField& Field, int Row, const QVariant& Value) {
    if (Value.isNull())
        return QString();
    const QString text = Value.toString();
    const QString where = QString::number(Row + 1);
    if (Field.Kind == TTableFieldKind::Integer) {
        bool ok = false;
        text.trimmed().toInt(&ok);
        return ok ? QString()
                  : TranslateText(
                        QStringLiteral(
                            "The value \"%1\" in the column %2, row %3, is no whole number."))
                        .arg(shown(text), Field.Name, where);
    }
    if (!storable(text))
        return TranslateText(QStringLiteral("The value \"%1\" in the column %2, row %3, holds "
                                            "characters a batch table cannot store."))
            .arg(shown(text), Field.Name, where);
    if (text.size() > Field.Size)
        return TranslateText(QStringLiteral("The value \"%1\" in the column %2, row %3, is longer "
                                            "than the %4 characters the column holds."))
            .arg(shown(text), Field.Name, where, QString::number(Field.Size));
    return QString();
}

int valueFieldSize(int FixedSize, int Count) {
    if (Count <= 0)
        return AlphaWhole;
    return std::clamp((MaxRecordSize - FixedSize) / Count, AlphaNarrowest, AlphaWhole);
}

QList<TTableField> DocumentSeriesFields(const QStringList& Variables) {
    return withValues(
        {integer(FieldNum), alpha(FieldPrint, AlphaFixedDocument), integer(FieldQuantity)},
        Variables);
}

QList<TTableField> DatabaseSeriesFields(const QStringList& Variables) {
    return withValues({integer(FieldNum), alpha(FieldPrint, AlphaFixedDatabase),
                       alpha(FieldDocument, AlphaDocument), integer(FieldLinkQuantity)},
                      Variables);
}

QList<TTableField> LinkFields() {
    // Names of fields and variables are kept whole.
    return {alpha(FieldColumn, AlphaWhole), alpha(FieldPublic, AlphaWhole),
            alpha(FieldDocument, AlphaWhole), alpha(FieldLinkQuantity, AlphaWhole)};
}

TBatchTable ReadBatchTable(const QString& Path) {
    if (!QFileInfo(Path).isFile())
        throw EBatchTableError(
            ("The table " + describePath(Path) + " does not exist").toStdString());
    // The table library trusts the header's counts: a damaged table is refused before it.
    QString damage;
    if (!ParadoxHeaderIsSound(Path, damage))
        throw EBatchTableError(
            ("The table " + describePath(Path) + " cannot be read: " + damage).toStdString());
    if (!blocksAreSound(Path))
        throw EBatchTableError(("The table " + describePath(Path) +
                                " cannot be read: it is encrypted or its blocks are damaged")
                                   .toStdString());
    TPxDocument doc;
    if (PX_open_file(doc.get(), QFile::encodeName(Path).constData()) < 0)
        doc.fail("The table " + describePath(Path) + " cannot be read");
    doc.opened();

    const int fieldCount = PX_get_num_fields(doc.get());
    const int recordSize = PX_get_recordsize(doc.get());
    const int recordCount = PX_get_num_records(doc.get());
    const pxfield_t* fields = PX_get_fields(doc.get());
    if (fields == nullptr || fieldCount <= 0 || fieldCount > MaxFieldCount || recordSize <= 0 ||
        recordCount < 0)
        doc.fail("The table " + describePath(Path) + " has no readable fields");

    TBatchTable table;
    std::vector<int> offsets;
    std::vector<char> types;
    int offset = 0;
    for (int i = 0; i < fieldCount; ++i) {
        const pxfield_t& f = fields[i];
        TTableField field;
        field.Name = fromCp1252(QByteArray(f.px_fname ? f.px_fname : ""));
        switch (f.px_ftype) {
        case pxfAlpha:
            field.Kind = TTableFieldKind::Alpha;
            field.Size = f.px_flen;
            break;
        case pxfShort:
        case pxfLong:
        case pxfAutoInc:
            field.Kind = TTableFieldKind::Integer;
            field.Size = 4;
            break;
        default:
            doc.fail(QStringLiteral("The field %1 of the table %2 is of a kind batches do not use")
                         .arg(field.Name, describePath(Path)));
        }
        offsets.push_back(offset);
        types.push_back(f.px_ftype);
        offset += f.px_flen;
        table.Fields.append(field);
    }
    if (offset != recordSize)
        doc.fail("The fields of the table " + describePath(Path) + " do not fill its rows");

    std::vector<char> record(size_t(recordSize), 0);
    for (int r = 0; r < recordCount; ++r) {
        if (PX_get_record(doc.get(), r, record.data()) == nullptr)
            doc.fail(QStringLiteral("Row %1 of the table %2 cannot be read")
                         .arg(r)
                         .arg(describePath(Path)));
        QVariantList row;
        for (int i = 0; i < fieldCount; ++i) {
            char* data = record.data() + offsets[size_t(i)];
            const int length = fields[i].px_flen;
            // A field of zero bytes is a null (blank) field in every kind.
            if (allZero(data, length)) {
                row.append(QVariant());
                continue;
            }
            if (types[size_t(i)] == pxfAlpha) {
                // A text that ends at its first byte is empty: null, as a blank field.
                const auto text = qsizetype(strnlen(data, size_t(length)));
                row.append(text == 0 ? QVariant() : QVariant(fromCp1252(data, text)));
            } else if (types[size_t(i)] == pxfShort) {
                short value = 0;
                PX_get_data_short(doc.get(), data, length, &value);
                row.append(int32_t(value));
            } else {
                long value = 0;
                PX_get_data_long(doc.get(), data, length, &value);
                row.append(int32_t(value));
            }
        }
        table.Rows.append(row);
    }
    return table;
}

void WriteBatchTable(const QString& Path, const TBatchTable& Table) {
    const qsizetype fieldCount = Table.Fields.size();
    int recordSize = 0;
    for (const TTableField& field : Table.Fields) {
        if (field.Kind == TTableFieldKind::Alpha && (field.Size < 1 || field.Size > AlphaWhole))
            throw EBatchTableError(QStringLiteral("The text field %1 cannot hold %2 characters")
                                       .arg(field.Name)
                                       .arg(field.Size)
                                       .toStdString());
        // A column is found by its name: one the code page cannot hold would match no variable.
        if (!storable(field.Name))
            throw EBatchTableError(
                TranslateText(
                    QStringLiteral("The column name \"%1\" holds characters a batch table cannot "
                                   "store."))
                    .arg(shown(field.Name))
                    .toStdString());
        recordSize += byteSize(field);
    }
    if (fieldCount == 0 || fieldCount > MaxFieldCount || recordSize > MaxRecordSize)
        throw EBatchTableError(
            ("The table " + describePath(Path) + " cannot take so many or so wide columns")
                .toStdString());
    // Every value is checked before anything is written: a table keeps each value whole and as
    // typed, or the old file stays.
    for (int r = 0; r < Table.Rows.size(); ++r)
        for (qsizetype i = 0; i < fieldCount && i < Table.Rows[r].size(); ++i)
            if (const QString problem = StorageProblem(Table.Fields[i], r, Table.Rows[r][i]);
                !problem.isEmpty())
                throw EBatchTableError(problem.toStdString());

    // The new table is written beside the old one, which it replaces once it is whole.
    const QFileInfo target(Path);
    QTemporaryFile temporary(
        target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    if (!temporary.open())
        throw EBatchTableError(
            ("The table " + describePath(Path) + " cannot be written").toStdString());
    const QString temporaryPath = temporary.fileName();
    temporary.close();

    {
        TPxDocument doc;
        pxdoc_t* px = doc.get();
        auto* fields = static_cast<pxfield_t*>(
            px->malloc(px, size_t(fieldCount) * sizeof(pxfield_t), "fields"));
        for (qsizetype i = 0; i < fieldCount; ++i) {
            const TTableField& field = Table.Fields[i];
            fields[i].px_fname = PX_strdup(px, toCp1252(field.Name).constData());
            fields[i].px_ftype = field.Kind == TTableFieldKind::Integer ? pxfLong : pxfAlpha;
            fields[i].px_flen = byteSize(field);
            fields[i].px_fdc = 0;
        }
        if (PX_create_file(px, fields, int(fieldCount),
                           QFile::encodeName(temporaryPath).constData(), pxfFileTypNonIndexDB) < 0)
            doc.fail("The table " + describePath(Path) + " cannot be created");
        doc.opened();
        PX_set_value(px, "codepage", 1252);
        // The header's copy of the table's name, which no reader goes by (the file's own name
        // is the table's): left empty for a name the code page cannot hold.
        PX_set_tablename(px, fitsCp1252(target.fileName()) ? toCp1252(target.fileName()).constData()
                                                           : "");

        std::vector<char> record(static_cast<size_t>(recordSize));
        for (const QVariantList& row : Table.Rows) {
            std::fill(record.begin(), record.end(), 0);
            int offset = 0;
            for (qsizetype i = 0; i < fieldCount; ++i) {
                const TTableField& field = Table.Fields[i];
                const QVariant cell = i < row.size() ? row[i] : QVariant();
                char* data = record.data() + offset;
                offset += byteSize(field);
                if (cell.isNull())
                    continue;
                if (field.Kind == TTableFieldKind::Integer) {
                    bool ok = false;
                    const int value = cell.toString().trimmed().toInt(&ok);
                    if (ok)
                        PX_put_data_long(px, data, 4, value);
                } else {
                    const QByteArray text = toCp1252(cell.toString());
                    std::memcpy(data, text.constData(), size_t(text.size()));
                }
            }
            if (PX_put_record(px, record.data()) < 0)
                doc.fail("A row of the table " + describePath(Path) + " cannot be written");
        }
        doc.close();
    }
    // A full disk cuts the file short without the table library noticing: the old table is
    // only replaced by one whose header fits its length.
    QString damage;
    if (!ParadoxHeaderIsSound(temporaryPath, damage))
        throw EBatchTableError(
            ("The table " + describePath(Path) + " cannot be written").toStdString());
    QFile::setPermissions(temporaryPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ReadGroup | QFileDevice::ReadOther);
    if (!syncFile(temporaryPath)) {
        QFile::remove(temporaryPath);
        throw EBatchTableError(
            ("The table " + describePath(Path) + " cannot be written").toStdString());
    }
    if (std::rename(QFile::encodeName(temporaryPath).constData(),
                    QFile::encodeName(Path).constData()) != 0) {
        QFile::remove(temporaryPath);
        throw EBatchTableError(
            ("The table " + describePath(Path) + " cannot be replaced").toStdString());
    }
    syncFolder(target.absolutePath());
}

} // namespace vantu::batch
