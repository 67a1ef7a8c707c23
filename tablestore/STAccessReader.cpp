#include "tablestore/STFileReaders.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <mdbtools.h>

#include <memory>

namespace vantu::tablestore {

namespace {

struct TMdbCloser {
    void operator()(MdbHandle* Handle) const { mdb_close(Handle); }
};
using TMdb = std::unique_ptr<MdbHandle, TMdbCloser>;

struct TTableCloser {
    void operator()(MdbTableDef* Table) const { mdb_free_tabledef(Table); }
};

TMdb openFile(const QString& Path, QString& Error) {
    // The library reads a file of whole pages, the first naming its version.
    const qint64 size = QFileInfo(Path).size();
    QFile file(Path);
    QByteArray head;
    if (file.open(QIODevice::ReadOnly))
        head = file.read(0x20);
    if (size < 4096 || size % 2048 != 0 || head.size() < 0x20 || head[0] != 0 ||
        !head.mid(4, 15).startsWith("Standard Jet DB")) {
        Error = QStringLiteral("%1 is not an Access database or is damaged").arg(Path);
        return nullptr;
    }
    const QByteArray path = QFile::encodeName(Path);
    TMdb mdb(mdb_open(path.constData(), MDB_NOFLAGS));
    if (!mdb || !mdb_read_catalog(mdb.get(), MDB_TABLE)) {
        Error = QStringLiteral("%1 is not an Access database or is damaged").arg(Path);
        return nullptr;
    }
    mdb_set_date_fmt(mdb.get(), "%Y-%m-%d %H:%M:%S");
    mdb_set_boolean_fmt_numbers(mdb.get());
    return mdb;
}

std::vector<MdbCatalogEntry*> userTables(MdbHandle* Mdb) {
    std::vector<MdbCatalogEntry*> tables;
    for (unsigned i = 0; i < Mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(Mdb->catalog, i));
        if (entry && entry->object_type == MDB_TABLE && !mdb_is_system_table(entry))
            tables.push_back(entry);
    }
    return tables;
}

TColumnDef columnOf(MdbHandle* Mdb, const MdbColumn& Column) {
    TColumnDef c;
    c.Name = QString::fromUtf8(Column.name);
    c.Size = Column.col_size;
    switch (Column.col_type) {
    case MDB_BOOL:
        c.Type = TFieldType::ftBoolean;
        c.Size = 2;
        break;
    case MDB_BYTE:
        c.Type = TFieldType::ftWord;
        c.Size = 2;
        break;
    case MDB_INT:
        c.Type = TFieldType::ftSmallint;
        c.Size = 2;
        break;
    case MDB_LONGINT:
        c.Type = Column.is_long_auto ? TFieldType::ftAutoInc : TFieldType::ftInteger;
        c.Size = 4;
        break;
    case MDB_MONEY:
        c.Type = TFieldType::ftCurrency;
        c.Size = 8;
        break;
    case MDB_FLOAT:
    case MDB_DOUBLE:
        c.Type = TFieldType::ftFloat;
        c.Size = 8;
        break;
    case MDB_DATETIME:
        c.Type = TFieldType::ftDateTime;
        c.Size = 8;
        break;
    case MDB_TEXT:
        c.Type = TFieldType::ftWideString;
        // Jet 4 keeps two bytes a character
        c.Size = IS_JET3(Mdb) ? Column.col_size : Column.col_size / 2;
        break;
    case MDB_MEMO:
        c.Type = TFieldType::ftMemo;
        c.Size = 0;
        break;
    case MDB_OLE:
        c.Type = TFieldType::ftBlob;
        c.Size = 0;
        break;
    case MDB_NUMERIC:
        c.Type = TFieldType::ftBCD;
        c.Size = Column.col_prec;
        c.Decimals = Column.col_scale;
        break;
    case MDB_REPID:
        c.Type = TFieldType::ftGuid;
        c.Size = 38;
        break;
    case MDB_BINARY:
        c.Type = TFieldType::ftBytes;
        break;
    default:
        c.Type = TFieldType::ftUnknown;
        break;
    }
    return c;
}

QVariant valueOf(const TColumnDef& Column, const char* Text, int Length) {
    if (Length <= 0)
        return {};
    const QString text = QString::fromUtf8(Text, Length);
    switch (Column.Type) {
    case TFieldType::ftBoolean:
        return text != QLatin1String("0");
    case TFieldType::ftWord:
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftAutoInc:
        return text.toLongLong();
    case TFieldType::ftCurrency:
    case TFieldType::ftFloat:
    case TFieldType::ftBCD:
        return text.toDouble();
    case TFieldType::ftDateTime: {
        const QDateTime value = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        return value.isValid() ? QVariant(value) : QVariant();
    }
    case TFieldType::ftBlob:
    case TFieldType::ftBytes:
        return QByteArray(Text, Length);
    default:
        return text;
    }
}

} // namespace

QStringList AccessTableNames(const QString& Path, QString& Error) {
    const TMdb mdb = openFile(Path, Error);
    QStringList names;
    if (!mdb)
        return names;
    for (MdbCatalogEntry* entry : userTables(mdb.get()))
        names << QString::fromUtf8(entry->object_name);
    return names;
}

bool ReadAccessTable(const QString& Path, const QString& Table, TTableData& Data, QString& Error,
                     bool WithRows) {
    Data = TTableData();
    const TMdb mdb = openFile(Path, Error);
    if (!mdb)
        return false;
    MdbCatalogEntry* found = nullptr;
    for (MdbCatalogEntry* entry : userTables(mdb.get()))
        if (QString::fromUtf8(entry->object_name).compare(Table, Qt::CaseInsensitive) == 0)
            found = entry;
    if (!found) {
        Error = QStringLiteral("The table %1 is not in %2").arg(Table, Path);
        return false;
    }
    std::unique_ptr<MdbTableDef, TTableCloser> table(mdb_read_table(found));
    if (!table || !mdb_read_columns(table.get())) {
        Error = QStringLiteral("The table %1 of %2 cannot be read").arg(Table, Path);
        return false;
    }
    const unsigned count = table->num_cols;
    for (unsigned i = 0; i < count; ++i)
        Data.Columns.push_back(
            columnOf(mdb.get(), *static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i))));
    if (mdb_read_indices(table.get())) {
        for (unsigned i = 0; i < table->num_idxs; ++i) {
            auto* index = static_cast<MdbIndex*>(g_ptr_array_index(table->indices, i));
            if (!index || index->index_type == 2) // the other side of a relationship
                continue;
            TIndexDesc desc;
            desc.Name = QString::fromUtf8(index->name);
            for (unsigned k = 0; k < index->num_keys && k < MDB_MAX_IDX_COLS; ++k) {
                const int column = index->key_col_num[k] - 1;
                if (column >= 0 && static_cast<unsigned>(column) < count)
                    desc.Fields << Data.Columns[static_cast<size_t>(column)].Name;
            }
            if (index->index_type == 1)
                desc.Options << QStringLiteral("ixPrimary");
            if (index->index_type == 1 || (index->flags & MDB_IDX_UNIQUE) != 0)
                desc.Options << QStringLiteral("ixUnique");
            Data.Indexes.push_back(desc);
        }
    }
    if (!WithRows)
        return true;
    std::vector<std::vector<char>> buffers(count, std::vector<char>(MDB_BIND_SIZE));
    std::vector<int> lengths(count, 0);
    mdb_rewind_table(table.get());
    for (unsigned i = 0; i < count; ++i)
        mdb_bind_column(table.get(), static_cast<int>(i + 1), buffers[i].data(), &lengths[i]);
    while (mdb_fetch_row(table.get())) {
        std::vector<QVariant> row;
        row.reserve(count);
        for (unsigned i = 0; i < count; ++i)
            row.push_back(valueOf(Data.Columns[i], buffers[i].data(), lengths[i]));
        Data.Rows.push_back(std::move(row));
    }
    return true;
}

} // namespace vantu::tablestore
