// The series and link tables, checked with a small reader and writer of pxlib's own: what we
// write it reads field by field and row by row, what it writes as the system's tables are we
// read, and a table too wide for its file is refused before the old file is touched.
#include "BatchTestSupport.h"

#include "platform/testing/Peer.h"
#include "platform/testing/Program.h"

#include <QFileInfo>

using namespace vantu;
using namespace vantu::batch;
using namespace vantu::batch::testing;
using vantu::testing::fileBytes;
using vantu::testing::writeFile;

namespace {

class BatchTables : public BatchTest {
protected:
    QStringList peer(const char* Command, const QString& Table) {
        const auto run = vantu::testing::runProgram(QStringLiteral(VANTU_PXPEER),
                                                    {QString::fromLatin1(Command), Table});
        EXPECT_EQ(0, run.exitCode) << run.err.toStdString();
        return QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts);
    }
};

TEST_F(BatchTables, PxlibReadsTheFieldsAndRowsWeWrite) {
    TBatchTable table;
    table.Fields = DocumentSeriesFields({"Code", "Lot"});
    table.Rows.append({1, "True", 2, QString::fromUtf8("Caf\u00e9 \u20ac"), "L1"});
    table.Rows.append({2, "False", 0, QString(), QString(255, u'x')});
    table.Rows.append({3, "True", -7, "a|b", QVariant()});
    const QString path = inBatches("Batch0TS.db");
    WriteBatchTable(path, table);

    const QStringList expected{"field BthFieldNum I 4",
                               "field BthFieldP A 20",
                               "field BthFieldQte I 4",
                               "field Code A 255",
                               "field Lot A 255",
                               "1|True|2|Caf#233 #128|L1",
                               "2|False|0|<null>|" + QString(255, u'x'),
                               "3|True|-7|a#124b|<null>"};
    EXPECT_EQ(expected.join('\n').toStdString(), peer("dump", path).join('\n').toStdString());
    EXPECT_EQ(QStringList{"Batch0TS.db"}, QDir(batches()).entryList(QDir::Files | QDir::Hidden))
        << "no file is left beside the table";
}

TEST_F(BatchTables, TheFieldsOfEachTableComeInTheirOrder) {
    QStringList names;
    for (const TTableField& f : DatabaseSeriesFields({"Lot"}))
        names << QStringLiteral("%1 %2 %3").arg(f.Name).arg(int(f.Kind)).arg(f.Size);
    EXPECT_EQ((QStringList{"BthFieldNum 0 4", "BthFieldP 1 5", "BthFieldDoc 1 255",
                           "BthFieldLiQte 0 4", "Lot 1 255"}),
              names);
    names.clear();
    for (const TTableField& f : LinkFields())
        names << f.Name;
    EXPECT_EQ((QStringList{"BthFieldCol", "BthFieldPublic", "BthFieldDoc", "BthFieldLiQte"}),
              names);
}

TEST_F(BatchTables, WeReadTheTablesPxlibWritesAsTheSystemsOwn) {
    const QString path = inBatches("OldTS.db");
    ASSERT_EQ(QStringList{"written"}, peer("write", path));
    const TBatchTable table = ReadBatchTable(path);
    EXPECT_EQ((QStringList{"BthFieldNum", "BthFieldP", "BthFieldQte", "Code", "Lot"}),
              table.FieldNames());
    EXPECT_EQ(20, table.Fields[3].Size);
    ASSERT_EQ(3, table.Rows.size());
    EXPECT_EQ(QString::fromUtf8("L\u00e9"), table.Text(0, 4));
    EXPECT_EQ("False", table.Text(1, 1));
    EXPECT_EQ(5, table.Integer(1, 2));
    EXPECT_TRUE(table.Rows[2][4].isNull());
    EXPECT_EQ(QString(), table.Text(2, 4));
    EXPECT_EQ(3, table.IndexOf("code")) << "fields are found in any letter case";
}

// Values stay whole while the row allows: many columns share what a row holds.
TEST_F(BatchTables, ValueColumnsAreWholeUntilTheRowIsFull) {
    EXPECT_EQ(255, DocumentSeriesFields(QStringList(3, "V"))[3].Size);
    const QList<TTableField> many = DocumentSeriesFields(QStringList(100, "V"));
    int size = 0;
    for (const TTableField& f : many)
        size += f.Kind == TTableFieldKind::Integer ? 4 : f.Size;
    EXPECT_LE(size, MaxRecordSize);
    EXPECT_GE(many[3].Size, 150);
    TBatchTable table;
    for (int i = 0; i < 100; ++i)
        table.Fields.append({QStringLiteral("V%1").arg(i), TTableFieldKind::Alpha, many[3].Size});
    table.Rows.append(QVariantList(100, QString(many[3].Size, u'z')));
    const QString path = inBatches("WideTS.db");
    WriteBatchTable(path, table);
    const TBatchTable read = ReadBatchTable(path);
    EXPECT_EQ(QString(many[3].Size, u'z'), read.Text(0, 99));
}

TEST_F(BatchTables, ATableTooWideIsRefusedAndTheOldFileStays) {
    const QString path = inBatches("KeepTS.db");
    TBatchTable table;
    table.Fields = DocumentSeriesFields({"Code"});
    table.Rows.append({1, "True", 1, "kept"});
    WriteBatchTable(path, table);
    const QByteArray before = fileBytes(path);
    const TBatchTable wide{QList<TTableField>(70, {"V", TTableFieldKind::Alpha, 255}), {}};
    const TBatchTable crowded{QList<TTableField>(300, {"V", TTableFieldKind::Alpha, 1}), {}};
    const TBatchTable empty;
    for (const TBatchTable* refused : {&wide, &crowded, &empty})
        EXPECT_THROW(WriteBatchTable(path, *refused), EBatchTableError);
    EXPECT_EQ(before, fileBytes(path));
    EXPECT_EQ(QStringList{"KeepTS.db"}, QDir(batches()).entryList(QDir::Files | QDir::Hidden));
}

// A value or a column name the table cannot keep as it is (beyond Windows-1252, a zero
// character, longer than its column, no whole number in an integer column) is refused with a
// message that names it: the old file stays, nothing is cut or replaced by "?".
TEST_F(BatchTables, WhatATableCannotKeepIsRefusedByName) {
    REQUIRE_PEER(VANTU_PXPEER);
    const QString path = inBatches("KeepTS.db");
    TBatchTable kept;
    kept.Fields = DocumentSeriesFields({"Code"});
    kept.Rows.append({1, "True", 1, "kept"});
    WriteBatchTable(path, kept);
    const QByteArray before = fileBytes(path);
    const QString lodz = QString::fromUtf8("\xC5\x81\xC3\xB3\x64\xC5\xBA"); // Łódź
    const QString lot = QString::fromUtf8("\xC5\x81ot");                    // Łot
    struct Case {
        const char* Name;
        QList<TTableField> Fields;
        QVariantList Row;
        QString Message;
    };
    const QList<TTableField> narrow{{"BthFieldNum", TTableFieldKind::Integer, 4},
                                    {"Code", TTableFieldKind::Alpha, 20}};
    const Case cases[] = {
        {"a letter beyond the code page",
         DocumentSeriesFields({"Code"}),
         {1, "True", 1, lodz},
         "The value \"" + lodz +
             "\" in the column Code, row 2, holds characters a batch table cannot store."},
        {"longer than the column",
         DocumentSeriesFields({"Code"}),
         {1, "True", 1, QString(256, u'x')},
         "The value \"" + QString(40, u'x') +
             "...\" in the column Code, row 2, is longer than the 255 characters the column "
             "holds."},
        {"longer than an old column",
         narrow,
         {1, QString(21, u'y')},
         "The value \"yyyyyyyyyyyyyyyyyyyyy\" in the column Code, row 2, is longer than the 20 "
         "characters the column holds."},
        {"no whole number",
         narrow,
         {"seven", "x"},
         "The value \"seven\" in the column BthFieldNum, row 2, is no whole number."},
        {"a column name beyond the code page",
         DocumentSeriesFields({lot}),
         {1, "True", 1, "a"},
         "The column name \"" + lot + "\" holds characters a batch table cannot store."},
        // The table would keep the value up to the zero, and give less back.
        {"a zero character",
         DocumentSeriesFields({"Code"}),
         {1, "True", 1, QStringLiteral("ab") + QChar(u'\0') + QStringLiteral("c")},
         "The value \"ab\\0c\" in the column Code, row 2, holds characters a batch table cannot "
         "store."},
        {"a column name with a zero character",
         DocumentSeriesFields({QStringLiteral("Lo") + QChar(u'\0') + QStringLiteral("t")}),
         {1, "True", 1, "a"},
         "The column name \"Lo\\0t\" holds characters a batch table cannot store."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TBatchTable table;
        table.Fields = c.Fields;
        table.Rows.append(QVariantList(c.Fields.size()));
        table.Rows.append(c.Row);
        try {
            WriteBatchTable(path, table);
            ADD_FAILURE() << "written";
        } catch (const EBatchTableError& e) {
            EXPECT_EQ(c.Message.toStdString(), e.what());
        }
        EXPECT_EQ(before, fileBytes(path));
    }
    EXPECT_EQ((QStringList{"field BthFieldNum I 4", "field BthFieldP A 20", "field BthFieldQte I 4",
                           "field Code A 255", "1|True|1|kept"}),
              peer("dump", path));
    EXPECT_EQ(QStringList{"KeepTS.db"}, QDir(batches()).entryList(QDir::Files | QDir::Hidden));
}

// A table whose header promises more than its file holds is refused with the reason before
// the table library reads past the end of the file.
TEST_F(BatchTables, ADamagedTableIsRefusedWithItsReason) {
    const QString path = inBatches("DamagedTS.db");
    TBatchTable table;
    table.Fields = DocumentSeriesFields({"Code"});
    for (int i = 0; i < 40; ++i)
        table.Rows.append({i, "True", 1, QString(20, u'x')});
    WriteBatchTable(path, table);
    const QByteArray whole = fileBytes(path);
    const auto patched = [&](int At, QByteArray Bytes) {
        QByteArray damaged = whole;
        damaged.replace(At, Bytes.size(), Bytes);
        return damaged;
    };
    const struct {
        const char* Name;
        QByteArray Bytes;
    } cases[] = {
        {"cut short", whole.left(whole.size() / 2)},
        {"only a header", whole.left(0x800)},
        {"more rows than blocks", patched(6, QByteArray("\xff\xff\x00\x00", 4))},
        {"more blocks than the file", patched(0x0C, QByteArray("\xff\x00", 2))},
        {"a header longer than the file", patched(2, QByteArray("\xff\xff", 2))},
        {"blocks of no size", patched(5, QByteArray("\x00", 1))},
        {"no fields", patched(0x21, QByteArray("\x00\x00", 2))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        writeFile(path, c.Bytes);
        try {
            ReadBatchTable(path);
            ADD_FAILURE() << "read";
        } catch (const EBatchTableError& e) {
            EXPECT_EQ("The table \"" + path + "\" cannot be read: " + path +
                          " is not a Paradox table or is damaged",
                      QString::fromUtf8(e.what()));
        }
    }
}

// The table library decrypts an encrypted table and follows the chain of data blocks without
// end: a batch table (never encrypted) whose chain leaves the file's blocks, comes back to a
// block or overfills one is refused before the library reads it.
TEST_F(BatchTables, AnEncryptedTableOrABrokenChainOfBlocksIsRefused) {
    const QString path = inBatches("ChainTS.db");
    TBatchTable table;
    table.Fields = DocumentSeriesFields({"Code"});
    table.Rows.append({1, "True", 1, "a"});
    WriteBatchTable(path, table);
    const QByteArray whole = fileBytes(path);
    const int headerSize = uint8_t(whole[2]) | uint8_t(whole[3]) << 8;
    const auto patched = [&](int At, QByteArray Bytes) {
        QByteArray damaged = whole;
        damaged.replace(At, Bytes.size(), Bytes);
        return damaged;
    };
    const struct {
        const char* Name;
        QByteArray Bytes;
        QString Reason;
    } cases[] = {
        {"encrypted", patched(0x5C, QByteArray("\x01\x02\x03\x04", 4)),
         path + " is protected by a password"},
        {"encrypted the old way", patched(0x25, QByteArray("\x00\xff\xfe\xff", 4)),
         path + " is protected by a password"},
        {"a block naming itself next", patched(headerSize, QByteArray("\x01\x00", 2)),
         path + " is not a Paradox table or is damaged"},
        {"a block past the file's", patched(headerSize, QByteArray("\x05\x00", 2)),
         path + " is not a Paradox table or is damaged"},
        {"more rows than the block holds", patched(headerSize + 4, QByteArray("\xff\x7f", 2)),
         "it is encrypted or its blocks are damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        writeFile(path, c.Bytes);
        try {
            ReadBatchTable(path);
            ADD_FAILURE() << "read";
        } catch (const EBatchTableError& e) {
            EXPECT_EQ(("The table \"" + path + "\" cannot be read: " + c.Reason).toStdString(),
                      std::string(e.what()));
        }
    }
    writeFile(path, whole);
    EXPECT_EQ(1, ReadBatchTable(path).Rows.size());
}

// A text field whose bytes start with a zero holds an empty text: null, as a blank field.
TEST_F(BatchTables, ATextEndingAtItsFirstByteIsNull) {
    const QString path = inBatches("CutTS.db");
    TBatchTable table;
    table.Fields = DocumentSeriesFields({"Code"});
    table.Rows.append({1, "True", 1, "xyz"});
    WriteBatchTable(path, table);
    QByteArray bytes = fileBytes(path);
    bytes[bytes.indexOf("xyz")] = '\0';
    writeFile(path, bytes);
    const TBatchTable read = ReadBatchTable(path);
    EXPECT_TRUE(read.Rows[0][3].isNull());
}

TEST_F(BatchTables, WhatIsNoTableIsAnError) {
    EXPECT_THROW(ReadBatchTable(inBatches("MissingTS.db")), EBatchTableError);
    writeFile(inBatches("TextTS.db"), "BthFieldNum;BthFieldP\r\n");
    EXPECT_THROW(ReadBatchTable(inBatches("TextTS.db")), EBatchTableError);
}

} // namespace
