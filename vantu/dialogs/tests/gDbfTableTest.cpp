// The shipped dBase tables of the GS1-128 wizard and their reader, checked against the AI
// table of the document model, Debian's ISO country list and tables an outside dBase library
// writes.
#include "vantu/dialogs/gDbfTable.h"

#include "platform/testing/Command.h"
#include "platform/testing/Peer.h"
#include "vantu/document/gGS1AI.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <limits>

#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::dialogs;

namespace {

// Rows are compared position by position, so the order of the shipped table is checked along with
// its content.
TEST(DbfTableTest, ShippedAITableMatchesTheModelsTable) {
    std::vector<TAIRow> rows;
    QString error;
    ASSERT_TRUE(LoadAIRows(ShippedTablePath("System\\DB\\AI.dbf"), rows, error))
        << error.toStdString();
    const auto& model = document::AITable();
    // Has to stop the test on a mismatch, because the loop below indexes the model's table by the
    // row number.
    ASSERT_EQ(rows.size(), model.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(model[i].AI.toStdString());
        EXPECT_EQ(rows[i].AI, model[i].AI);
        EXPECT_EQ(rows[i].FormatMax, model[i].MaxLength);
        // In the model a negative MinLength marks a fixed length. The loaded row has a flag for
        // that instead, and its minimum equals its maximum: MaxLength 6 with a negative MinLength
        // must load as 6 to 6.
        EXPECT_EQ(rows[i].IsFixed, model[i].MinLength < 0);
        EXPECT_EQ(rows[i].FormatMin,
                  model[i].MinLength < 0 ? model[i].MaxLength : model[i].MinLength);
        // The row is numeric unless the model's kind mentions AN, so a mixed kind counts as not
        // numeric.
        EXPECT_EQ(rows[i].IsNumeric, !model[i].Kind.contains("AN"));
        EXPECT_EQ(rows[i].FormatDesc, model[i].Format);
    }
    // the entry panel of a few AIs of each kind
    const std::pair<const char*, int32_t> panels[] = {
        {"01", 0},   {"10", 0},  {"23n", 1},  {"17", 2},   {"310n", 3},
        {"393n", 3}, {"422", 4}, {"703x", 4}, {"8008", 5}, {"425", 6}};
    for (const auto& [ai, panel] : panels) {
        const auto it =
            std::find_if(rows.begin(), rows.end(), [&](const TAIRow& r) { return r.AI == ai; });
        ASSERT_NE(it, rows.end()) << ai;
        EXPECT_EQ(it->EntryPanel, panel) << ai;
    }
}

TEST(DbfTableTest, ShippedCountriesAreDebiansIsoList) {
    std::vector<TCountryRow> rows;
    QString error;
    ASSERT_TRUE(LoadCountryRows(ShippedTablePath("System\\DB\\Iso.dbf"), rows, error));
    QFile iso("/usr/share/iso-codes/json/iso_3166-1.json");
    REQUIRE_PEER(iso.exists(), "iso-codes");
    ASSERT_TRUE(iso.open(QIODevice::ReadOnly));
    const QJsonArray list = QJsonDocument::fromJson(iso.readAll()).object()["3166-1"].toArray();
    // With equal counts, finding every listed code below also shows that the table has no surplus
    // rows.
    ASSERT_EQ(rows.size(), static_cast<size_t>(list.size()));
    for (const QJsonValue& v : list) {
        const QString code = v["numeric"].toString();
        const auto it = std::find_if(rows.begin(), rows.end(),
                                     [&](const TCountryRow& r) { return r.Code == code; });
        ASSERT_NE(it, rows.end()) << code.toStdString();
        // The table keeps no more than the first 60 characters of a name, so the longer names of
        // the list are cut before comparing.
        EXPECT_EQ(it->Name, v["name"].toString().left(60));
    }
    const auto cote = std::find_if(rows.begin(), rows.end(),
                                   [](const TCountryRow& r) { return r.Code == "384"; });
    ASSERT_NE(cote, rows.end());
    // A literal expectation, so the decoding of accented letters is checked on its own, apart from
    // the list.
    EXPECT_EQ(cote->Name, QString::fromUtf8("Côte d'Ivoire")); // Windows-1252 text
}

// Writes the table at Path with python3-dbf: Fields is its field list, Rows the Python code
// that fills the open table t. False (the test skipped or failed) without the library.
bool writeWithDbfLibrary(const QString& Path, const std::string& Fields, const std::string& Rows) {
    // Asked before anything is written, so a machine without Python leaves no files behind.
    if (!vantu::testing::peerReady("/usr/bin/python3"))
        return false;
    // The fragments are joined into one script: Fields lands inside a quoted Python string and
    // Rows between opening and closing the table, so each Rows line has to end with a newline.
    // Code page 1252 is set so that the accented names are stored as single bytes.
    const std::string script = "import sys, warnings; warnings.simplefilter('ignore'); import dbf\n"
                               "t = dbf.Table(sys.argv[1], '" +
                               Fields +
                               "', dbf_type='db3',"
                               " codepage='cp1252')\n"
                               "t.open(dbf.READ_WRITE)\n"
                               "import datetime\n" +
                               Rows + "t.close()\n";
    // Placed beside the table, so the caller's temporary directory removes both.
    const QString scriptPath = Path + QStringLiteral(".py");
    QFile py(scriptPath);
    EXPECT_TRUE(py.open(QIODevice::WriteOnly));
    py.write(QByteArray::fromStdString(script));
    py.close();
    // Error output is merged in, so a failed import can be recognised in the text. The closing
    // word is echoed only when Python exits with success.
    const std::string out = vantu::testing::runCommand(
        "/usr/bin/python3 " + vantu::testing::shellQuoted(scriptPath.toStdString()) + " " +
        vantu::testing::shellQuoted(Path.toStdString()) + " 2>&1 && echo written");
    // A missing library is told apart from a failing script: the first goes through the peer
    // check, the second fails the expectation below.
    if (!vantu::testing::peerReady(out.find("No module named") == std::string::npos, "python3-dbf"))
        return false;
    EXPECT_NE(out.find("written"), std::string::npos) << out;
    return out.find("written") != std::string::npos;
}

TEST(DbfTableTest, ReadsWhatAnOutsideLibraryWrites) {
    QTemporaryDir dir;
    const QString path = dir.filePath("T.dbf");
    // Three records covering text, number, logical and date fields, with empty values in the last.
    // The middle one is then deleted, which in dBase only marks it, so the reader has to skip it
    // by its mark.
    if (!writeWithDbfLibrary(path, "NAME C(12); QTY N(5,0); OK L; WHEN D",
                             "t.append(('Zoë', 42, True, datetime.date(2024, 2, 29)))\n"
                             "t.append(('gone', 1, False, None))\n"
                             "t.append(('last one', -7, None, None))\n"
                             "dbf.delete(t[1])\n"))
        return;

    TDbfTable t;
    QString error;
    ASSERT_TRUE(t.Open(path, error)) << error.toStdString();
    EXPECT_EQ(t.FieldNames(), (QStringList{"NAME", "QTY", "OK", "WHEN"}));
    ASSERT_EQ(t.RecordCount(), 2); // the deleted record is left out
    // Asked for in lower case although the field is NAME: the lookup ignores case.
    EXPECT_EQ(t.Value(0, "name"), QString::fromUtf8("Zoë"));
    EXPECT_EQ(t.IntValue(0, "QTY"), 42);
    EXPECT_EQ(t.Value(0, "OK"), "T");
    // Dates come back as the eight digits stored in the file, year first.
    EXPECT_EQ(t.Value(0, "WHEN"), "20240229");
    // The third record written is now row 1, as rows count only what is left. The field is 12
    // wide, so the padding after the eight characters must have been removed.
    EXPECT_EQ(t.Value(1, "NAME"), "last one");
    EXPECT_EQ(t.IntValue(1, "QTY"), -7);
    EXPECT_TRUE(t.Value(1, "MISSING").isEmpty());
    // Row 2 is one past the end. Like an unknown field, it gives an empty text instead of an
    // error.
    EXPECT_TRUE(t.Value(2, "NAME").isEmpty());
}

TEST(DbfTableTest, NumbersNoIntCanTakeReadAsZero) {
    QTemporaryDir dir;
    const QString path = dir.filePath("N.dbf");
    // The text column holds what a careless conversion would accept: a fraction, the smallest
    // 32-bit value, infinity, not-a-number and an exponent. The numeric column has 12 places, room
    // for values beyond 32 bits such as -2147483649, one below the smallest.
    if (!writeWithDbfLibrary(path, "TEXT C(12); BIG N(12,0)",
                             "for text, big in (('12.7', 1), ('-2147483648', 2), ('inf', 3),"
                             " ('nan', 4), ('1e20', 99999999999), ('-3000000000', -2147483649)):\n"
                             "    t.append((text, big))\n"))
        return;
    TDbfTable t;
    QString error;
    ASSERT_TRUE(t.Open(path, error)) << error.toStdString();
    ASSERT_EQ(6, t.RecordCount());
    const struct {
        int32_t Text;
        int32_t Big;
    } expected[] = {{12, 1}, {std::numeric_limits<int32_t>::min(), 2}, {0, 3}, {0, 4}, {0, 0},
                    {0, 0}};
    for (int32_t r = 0; r < 6; ++r) {
        EXPECT_EQ(expected[r].Text, t.IntValue(r, "TEXT")) << t.Value(r, "TEXT").toStdString();
        EXPECT_EQ(expected[r].Big, t.IntValue(r, "BIG")) << t.Value(r, "BIG").toStdString();
    }
}

TEST(DbfTableTest, RefusesDamagedFiles) {
    QFile shipped(ShippedTablePath("System\\DB\\Iso.dbf"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray good = shipped.readAll();
    QTemporaryDir dir;
    // Every case except the empty one derives from the shipped table. Twenty bytes are fewer than
    // the 32 a dBase header starts with; half the file has a header promising more than follows;
    // the last keeps the length but replaces the first four bytes with a zip signature.
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", QByteArray()},
        {"header only", good.left(20)},
        {"records cut short", good.left(good.size() / 2)},
        {"not dBase", QByteArray("PK\x03\x04") + good.mid(4)},
    };
    for (const auto& [what, bytes] : cases) {
        const QString path = dir.filePath(what);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        TDbfTable t;
        QString error;
        EXPECT_FALSE(t.Open(path, error)) << what;
        EXPECT_FALSE(error.isEmpty()) << what;
        // A refused file must leave no partly read records behind.
        EXPECT_EQ(t.RecordCount(), 0) << what;
    }
    TDbfTable t;
    QString error;
    // A file that does not exist is refused through the same return value, not by an exception.
    EXPECT_FALSE(t.Open(dir.filePath("missing.dbf"), error));
}

} // namespace
