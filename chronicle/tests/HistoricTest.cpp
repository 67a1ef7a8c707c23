// The history definition: its record layouts, the report file's encodings and limits, and its
// definition file.
#include "chronicle/Historic.h"
#include "common/testing/SettingsTestLog.h"
#include "platform/error/EVantuError.h"
#include "platform/testing/Peer.h"
#include "platform/testing/Program.h"
#include "platform/testing/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::chronicle;

namespace {

QByteArray bytesOf(const QString& Path) {
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray utf16(const QString& Text, bool Mark = true) {
    QByteArray bytes = Mark ? QByteArray("\xFF\xFE", 2) : QByteArray();
    for (QChar c : Text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

class HistoricReport : public ::testing::Test {
protected:
    THistoric definition(const QStringList& Header) {
        THistoric h([this] { return m_now; });
        h.Filename = m_home.filePath("report.txt");
        h.SetHeader(Header);
        return h;
    }
    QString report() const { return m_home.filePath("report.txt"); }
    // A report file holding "before", last written two days before now.
    bool writeOldReport() {
        QFile old(report());
        return old.open(QIODevice::WriteOnly) && old.write(utf16("before\r\n")) > 0 &&
               old.flush() &&
               old.setFileTime(toQDateTime(m_now - 2), QFileDevice::FileModificationTime);
    }

    vantu::testing::TempHome m_home;
    TDateTime m_now = EncodeDateTime(2024, 3, 9, 14, 25, 0, 0);
};

TEST_F(HistoricReport, RecordLayouts) {
    struct Case {
        TDisplayType type;
        TSeparator separator;
        bool delimited;
        QStringList lengths;
        QString line;
    } cases[] = {
        {Tabulary, Other, true, {}, "\"A\";\"B\""},
        {Tabulary, Tabulation, false, {}, "A\tB"},
        {Tabulary, No, false, {}, "AB"},
        {Fixed, Other, true, {"3", "5"}, "ABCX    "},
    };
    for (const Case& c : cases) {
        THistoric h = definition({"One", "Two"});
        h.DisplayFormat.DisplayType = c.type;
        h.DisplayFormat.SeparatorType = c.separator;
        h.DisplayFormat.Delimited = c.delimited;
        h.Lengths = c.lengths;
        h.FillFields(
            {c.type == Fixed ? "one=ABCDE" : "one=A", c.type == Fixed ? "Two=X" : "Two=B"});
        h.WriteRecord(true);
        EXPECT_EQ(bytesOf(report()), utf16(c.line + "\r\n")) << c.line.toStdString();
    }
}

TEST_F(HistoricReport, FormularyNamesEveryFieldFirstThenTheVariablesOnly) {
    THistoric h = definition({"QUANTITY", "Lot"});
    EXPECT_EQ(h.Header, QStringList({"@Quantity", "Lot"}));
    h.DisplayFormat.DisplayType = Formulary;
    h.StoreHeader = true; // never for this layout
    h.Quantity = 5;
    h.FillFields({"Lot=12"});
    h.WriteRecord(true);
    h.FillFields({"Lot=13"});
    h.WriteRecord(false);
    EXPECT_EQ(bytesOf(report()), utf16("QUANTITY= 5\r\nLot= 12\r\nLot= 13\r\n"));
}

// The header line heads the report file only: a second print series added to it by "Add new
// information" writes its records under the same header, so the file stays one table.
TEST_F(HistoricReport, InitEmptiesCumulKeepsAndTheHeaderHeadsTheFileOnly) {
    THistoric h = definition({"@Date", "@Time", "Lot"});
    h.DisplayFormat.Delimited = false;
    h.StoreHeader = true;
    h.FillFields({"Lot=1"});
    h.WriteRecord(true);
    h.Storage = Cumul;
    h.FillFields({"Lot=2"});
    h.WriteRecord(true);
    h.WriteRecord(false);
    EXPECT_EQ(bytesOf(report()), utf16("DATE;TIME;Lot\r\n09/03/2024;14:25;1\r\n"
                                       "09/03/2024;14:25;2\r\n09/03/2024;14:25;2\r\n"));
    // Python reads the two series as one table under one header.
    REQUIRE_PEER("python3");
    const auto table = vantu::testing::runProgram(
        "python3", {"-c",
                    "import csv, sys\n"
                    "rows = list(csv.reader(open(sys.argv[1], encoding='utf-16', newline=''), "
                    "delimiter=';'))\n"
                    "print(len(rows), rows[0], sum(r == rows[0] for r in rows), "
                    "sorted(set(len(r) for r in rows)))",
                    report()});
    EXPECT_EQ(table.out, QByteArray("4 ['DATE', 'TIME', 'Lot'] 1 [3]\n"));
    h.Storage = Init;
    h.FillFields({"Lot=3"});
    h.WriteRecord(true);
    EXPECT_EQ(bytesOf(report()), utf16("DATE;TIME;Lot\r\n09/03/2024;14:25;3\r\n"));
    // iconv reads what was written as UTF-16.
    REQUIRE_PEER("iconv");
    const auto run = vantu::testing::runProgram("iconv", {"-f", "UTF-16", "-t", "UTF-8", report()});
    EXPECT_EQ(run.out, QByteArray("DATE;TIME;Lot\r\n09/03/2024;14:25;3\r\n"));
}

// A report file that exists but holds no line yet, or one that went away during a session,
// starts with the header too.
TEST_F(HistoricReport, AFileThatStartsEmptyOrAnewGetsTheHeader) {
    for (const QByteArray& empty : {QByteArray(), QByteArray("\xFF\xFE", 2)}) {
        SCOPED_TRACE(empty.isEmpty() ? "empty file" : "byte-order mark only");
        QFile file(report());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(empty);
        file.close();
        THistoric h = definition({"Lot"});
        h.Storage = Cumul;
        h.StoreHeader = true;
        h.DisplayFormat.Delimited = false;
        h.FillFields({"Lot=1"});
        h.WriteRecord(true);
        const QByteArray lines =
            empty.isEmpty() ? QByteArray("Lot\r\n1\r\n") : utf16("Lot\r\n1\r\n");
        EXPECT_EQ(bytesOf(report()), lines);
        ASSERT_TRUE(QFile::remove(report()));
        h.WriteRecord(false);
        EXPECT_EQ(bytesOf(report()), utf16("Lot\r\n1\r\n"));
    }
}

TEST_F(HistoricReport, BySizeRotatesIntoNumberedFilesStartingWithTheHeader) {
    THistoric h = definition({"Lot"});
    h.DisplayFormat.Delimited = false;
    h.StoreHeader = true;
    h.Storage = Cumul;
    const QString lot = QString(40, u'x'); // 84 bytes a record
    h.FillFields({"Lot=" + lot});
    h.WriteRecord(true); // mark, header 10 bytes, record: 96
    for (int i = 0; i < 10; ++i)
        h.WriteRecord(false);
    // 96 + 10 * 84 = 936; the next record would pass 1000.
    EXPECT_EQ(QFileInfo(report()).size(), 936);
    h.WriteRecord(false);
    EXPECT_EQ(QFileInfo(m_home.filePath("report.1")).size(), 936);
    EXPECT_EQ(bytesOf(report()), utf16("Lot\r\n" + lot + "\r\n"));
    for (int i = 0; i < 11; ++i)
        h.WriteRecord(false);
    EXPECT_TRUE(QFileInfo::exists(m_home.filePath("report.2")));
    EXPECT_FALSE(QFileInfo::exists(m_home.filePath("report.3")));
}

// Without a header line, the record after the one that started a new file passes the limit
// unchecked: a limit below two records gives files of two records, the first of one.
TEST_F(HistoricReport, TheRecordAfterARotationPassesTheLimitOnce) {
    THistoric h = definition({"Lot"});
    h.Storage = Cumul;
    h.Limit.LimitSize = 20; // the mark and one record of 14 bytes
    h.DisplayFormat.Delimited = false;
    for (int record = 1; record <= 6; ++record) {
        h.FillFields({QStringLiteral("Lot=lot%1").arg(record, 2, 10, QLatin1Char('0'))});
        h.WriteRecord(record == 1);
    }
    EXPECT_EQ(bytesOf(m_home.filePath("report.1")), utf16("lot01\r\n"));
    EXPECT_EQ(bytesOf(m_home.filePath("report.2")), utf16("lot02\r\nlot03\r\n"));
    EXPECT_EQ(bytesOf(m_home.filePath("report.3")), utf16("lot04\r\nlot05\r\n"));
    EXPECT_EQ(bytesOf(report()), utf16("lot06\r\n"));
}

TEST_F(HistoricReport, StopWriteKeepsTheFullFileAndMaxSizeNeverStops) {
    THistoric h = definition({"Lot"});
    h.Storage = Cumul;
    h.Limit.LimitSize = 20;
    h.Limit.LimitOption = loStopWriteOnLimit;
    h.DisplayFormat.Delimited = false;
    h.FillFields({"Lot=12345"});
    h.WriteRecord(true);
    h.WriteRecord(false);
    h.WriteRecord(true); // a later session too
    EXPECT_EQ(bytesOf(report()), utf16("12345\r\n"));
    h.Storage = Init;
    h.WriteRecord(true);
    EXPECT_EQ(bytesOf(report()), utf16("12345\r\n"));

    h.Limit.LimitType = ByMaxSize;
    h.Storage = Cumul;
    for (int i = 0; i < 5; ++i)
        h.WriteRecord(false);
    EXPECT_EQ(bytesOf(report()).size(), 2 + 6 * 14);
    EXPECT_FALSE(QFileInfo::exists(m_home.filePath("report.1")));
}

TEST_F(HistoricReport, ByDaysCountsFromTheStartDate) {
    THistoric h = definition({"Lot"});
    h.Storage = Cumul;
    h.Limit.LimitType = ByDays;
    h.Limit.LimitDate = 1;
    h.StartDate = m_now;
    h.DisplayFormat.Delimited = false;
    h.FillFields({"Lot=1"});
    h.WriteRecord(true);
    m_now += 1.4;
    h.WriteRecord(false);
    EXPECT_FALSE(QFileInfo::exists(m_home.filePath("report.1")));
    m_now += 1;
    h.WriteRecord(false);
    EXPECT_TRUE(QFileInfo::exists(m_home.filePath("report.1")));
    EXPECT_EQ(h.StartDate, m_now);
}

// A report file that cannot be moved aside keeps every record: the full file grows, and the
// log says so once. Its ".1" name may be longer than any file name may be (whoever runs the
// test), or every name from ".1" to ".999" may be taken, each of which stays as it was.
TEST_F(HistoricReport, ARotationThatCannotRenameKeepsWritingIntoTheFullFile) {
    const struct {
        const char* Cause;
        QString Name;
        int Taken;
        const char* Logged;
    } cases[] = {
        {"name too long", QString(255, u'r'), 0, "cannot be renamed to"},
        {"every number taken", "full.txt", 999, "No free name from .1 to .999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Cause);
        QFile::remove(ErrorLogFileName());
        THistoric h = definition({"Lot"});
        h.Filename = m_home.filePath(c.Name);
        const QString stem = QFileInfo(h.Filename).completeBaseName();
        for (int n = 1; n <= c.Taken; ++n) {
            QFile taken(m_home.filePath(QStringLiteral("%1.%2").arg(stem).arg(n)));
            ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
            taken.write(QByteArray::number(n));
        }
        h.Storage = Cumul;
        h.Limit.LimitSize = 20;
        h.DisplayFormat.Delimited = false;
        QString expected;
        for (int i = 0; i < 6; ++i) {
            const QString lot = QStringLiteral("lot%1").arg(i);
            h.FillFields({"Lot=" + lot});
            h.WriteRecord(i == 0);
            expected += lot + "\r\n";
        }
        EXPECT_EQ(bytesOf(h.Filename), utf16(expected));
        EXPECT_EQ(QDir(m_home.path()).entryList({stem + "*"}, QDir::Files).size(), 1 + c.Taken);
        for (int n = 1; n <= c.Taken; ++n)
            ASSERT_EQ(bytesOf(m_home.filePath(QStringLiteral("%1.%2").arg(stem).arg(n))),
                      QByteArray::number(n));
        int logged = 0;
        for (const auto& entry : vantu::testing::errorLogEntries())
            logged += entry.value("Unit") == "Historic" &&
                      entry.value("MethodName") == "WriteRecord" &&
                      entry.value("Info").contains(c.Logged);
        EXPECT_EQ(logged, 1);
    }
}

// Once the date has passed, the file written before it is rotated, and the new file is not:
// the records of this session and of the next one stay together.
TEST_F(HistoricReport, ByDatetimeRotatesOnceWhenTheDateHasPassed) {
    ASSERT_TRUE(writeOldReport());
    THistoric h = definition({"Lot"});
    h.Storage = Cumul;
    h.Limit.LimitType = ByDatetime;
    h.Limit.LimitDatetime = m_now - 1;
    h.DisplayFormat.Delimited = false;
    for (int record = 0; record < 5; ++record) {
        h.FillFields({QStringLiteral("Lot=%1").arg(record)});
        h.WriteRecord(record == 0 || record == 3); // two sessions: 3 records, then 2
    }
    EXPECT_EQ(bytesOf(m_home.filePath("report.1")), utf16("before\r\n"));
    EXPECT_EQ(bytesOf(report()), utf16("0\r\n1\r\n2\r\n3\r\n4\r\n"));
    EXPECT_FALSE(QFileInfo::exists(m_home.filePath("report.2")));
}

// "Stop writing" after a date that has passed writes no record, in any session, whether the
// session empties the file or adds to it, and whether the file is old, fresh or missing. The
// file's own date used to count as a new file's: a file the session had just started took every
// record. "Save in a temporary file and reset" keeps that rule: a file started after the date is
// the new one, written on and never rotated.
TEST_F(HistoricReport, ByDatetimeAfterTheDateStopsOrWritesIntoTheNewFile) {
    const struct {
        TLimitOption Option;
        TStorage Storage;
        bool OldFile;
        QByteArray Kept;
    } cases[] = {
        {loStopWriteOnLimit, Init, true, utf16("")},
        {loStopWriteOnLimit, Init, false, utf16("")},
        {loStopWriteOnLimit, Cumul, true, utf16("before\r\n")},
        {loStopWriteOnLimit, Cumul, false, utf16("")},
        {loNewFileOnLimit, Init, false, utf16("Lot\r\n2\r\n3\r\n")},
        {loNewFileOnLimit, Cumul, false, utf16("Lot\r\n0\r\n1\r\n2\r\n3\r\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.Option == loStopWriteOnLimit ? "stop" : "new file")
                                          << " " << (c.Storage == Init ? "Init" : "Cumul") << " "
                                          << (c.OldFile ? "old file" : "no file"));
        QFile::remove(report());
        if (c.OldFile)
            ASSERT_TRUE(writeOldReport());
        THistoric h = definition({"Lot"});
        h.Storage = c.Storage;
        h.StoreHeader = true;
        h.Limit.LimitType = ByDatetime;
        h.Limit.LimitDatetime = m_now - 1;
        h.Limit.LimitOption = c.Option;
        h.DisplayFormat.Delimited = false;
        for (int record = 0; record < 4; ++record) {
            h.FillFields({QStringLiteral("Lot=%1").arg(record)});
            h.WriteRecord(record == 0 || record == 2); // two sessions of two records
        }
        EXPECT_EQ(bytesOf(report()), c.Kept);
        EXPECT_FALSE(QFileInfo::exists(m_home.filePath("report.1")));
    }
    // Before the date every record is written.
    QFile::remove(report());
    THistoric h = definition({"Lot"});
    h.Limit.LimitType = ByDatetime;
    h.Limit.LimitDatetime = m_now + 1;
    h.Limit.LimitOption = loStopWriteOnLimit;
    h.DisplayFormat.Delimited = false;
    h.FillFields({"Lot=7"});
    h.WriteRecord(true);
    h.WriteRecord(false);
    EXPECT_EQ(bytesOf(report()), utf16("7\r\n7\r\n"));
}

// A report file that cannot be made, read or written, and widths the Fixed layout cannot use,
// raise to the caller; the definition stays as it was.
TEST_F(HistoricReport, WhatCannotBeWrittenRaises) {
    ASSERT_TRUE(QDir().mkpath(m_home.filePath("folder.txt")));
    const struct {
        const char* What;
        QString Filename;
        bool First;
        TDisplayType Type;
        QStringList Lengths;
        const char* Raised; // the error's class, or any
    } cases[] = {
        {"no report file", "", true, Tabulary, {}, nullptr},
        {"a missing folder", m_home.filePath("missing/r.txt"), true, Tabulary, {}, nullptr},
        {"a folder, first record", m_home.filePath("folder.txt"), true, Tabulary, {}, nullptr},
        {"a folder, later record", m_home.filePath("folder.txt"), false, Tabulary, {}, nullptr},
        {"a width that is no number", report(), true, Fixed, {"5", "x5"}, "EConvertError"},
        {"fewer widths than fields", report(), true, Fixed, {"5"}, "EListError"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        THistoric h = definition({"One", "Two"});
        h.Filename = c.Filename;
        h.DisplayFormat.DisplayType = c.Type;
        h.Lengths = c.Lengths;
        h.FillFields({"One=1", "Two=2"});
        const QByteArray before = h.toStream();
        try {
            h.WriteRecord(c.First);
            ADD_FAILURE() << "nothing raised";
        } catch (const EVantuError& E) {
            if (c.Raised) {
                EXPECT_EQ(E.className(), c.Raised);
            }
        }
        EXPECT_EQ(h.toStream(), before);
    }
}

// Without AutoCommit no line reaches the report file; the first record of a session still
// empties it or makes it, and a later one leaves it.
TEST_F(HistoricReport, WithoutAutoCommitTheFileIsOnlyStartedOrEmptied) {
    const struct {
        TStorage Storage;
        bool OldFile;
        bool First;
        QByteArray Left;
    } cases[] = {
        {Init, true, true, utf16("")},
        {Init, true, false, utf16("before\r\n")},
        {Cumul, true, true, utf16("before\r\n")},
        {Cumul, false, true, utf16("")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.Storage == Init ? "Init" : "Cumul") << " "
                                          << (c.OldFile ? "old file" : "no file") << " "
                                          << (c.First ? "first" : "later"));
        QFile::remove(report());
        if (c.OldFile) {
            ASSERT_TRUE(writeOldReport());
        }
        THistoric h = definition({"Lot"});
        h.AutoCommit = false;
        h.StoreHeader = true;
        h.Storage = c.Storage;
        h.FillFields({"Lot=1"});
        h.WriteRecord(c.First);
        EXPECT_EQ(bytesOf(report()), c.Left);
    }
}

// A value holding a line feed followed by a carriage return is cut there into lines; what comes
// after the last pair is a line too, where it used to be dropped. Other line breaks are left.
TEST_F(HistoricReport, AValueIsCutIntoLinesAtEachLineFeedCarriageReturn) {
    const struct {
        TDisplayType Type;
        QString Lot;
        QString Lines;
    } cases[] = {
        {Tabulary, "A\n\rB", "1;A\r\nB\r\n"},
        {Tabulary, "A\n\r\n\rB\n\r", "1;A\r\n\r\nB\r\n"},
        {Tabulary, "A\r\nB", "1;A\r\nB\r\n"},
        {Formulary, "A\n\rB", "QUANTITY= 1\r\nLot= A\r\nB\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Lot.toStdString());
        THistoric h = definition({"@Quantity", "Lot"});
        h.DisplayFormat.DisplayType = c.Type;
        h.DisplayFormat.Delimited = false;
        h.Quantity = 1;
        h.FillFields({"Lot=" + c.Lot});
        h.WriteRecord(true);
        EXPECT_EQ(bytesOf(report()), utf16(c.Lines));
    }
    // The limit counts the lines as written.
    QFile::remove(report());
    THistoric h = definition({"Lot"});
    h.Storage = Cumul;
    h.Limit.LimitSize = 2 + 2 * 8;
    h.Limit.LimitOption = loStopWriteOnLimit;
    h.DisplayFormat.Delimited = false;
    h.FillFields({"Lot=AB\n\r"});
    h.WriteRecord(true);
    h.WriteRecord(false);
    h.WriteRecord(false);
    EXPECT_EQ(bytesOf(report()), utf16("AB\r\nAB\r\n"));
}

// A record the code page cannot hold, held back by the limit, leaves an 8-bit report as it
// was, also when the file is rotated: it used to be turned into UTF-16 first. The limit counts
// the file as it would be once widened.
TEST_F(HistoricReport, ARecordHeldBackLeavesAnAnsiFileAsItWas) {
    const QByteArray ansi = QByteArray("caf\xE9\r\n") + QByteArray(594, 'x') + "\r\n";
    const struct {
        const char* What;
        TLimitType Type;
        TLimitOption Option;
    } cases[] = {
        {"until a date passed", ByDatetime, loStopWriteOnLimit},
        {"by size, widened beyond it", BySize, loStopWriteOnLimit},
        {"by size, rotated", BySize, loNewFileOnLimit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        QFile::remove(m_home.filePath("report.1"));
        {
            QFile file(report());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(ansi);
        }
        THistoric h = definition({"Lot"});
        h.Storage = Cumul;
        h.Limit.LimitType = c.Type;
        h.Limit.LimitDatetime = m_now - 1;
        h.Limit.LimitOption = c.Option;
        h.DisplayFormat.Delimited = false;
        const QString lot = QString::fromUtf8("\u0141\u00f3d\u017a");
        h.FillFields({"Lot=" + lot});
        h.WriteRecord(true);
        if (c.Option == loStopWriteOnLimit) {
            EXPECT_EQ(bytesOf(report()), ansi);
        } else {
            EXPECT_EQ(bytesOf(m_home.filePath("report.1")), ansi);
            EXPECT_EQ(bytesOf(report()), utf16(lot + "\r\n"));
        }
    }
}

TEST_F(HistoricReport, FilesWithoutMarkStayAnsiAndBigEndianComesBackLittle) {
    {
        QFile file(report());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("caf\xE9\r\n");
    }
    THistoric h = definition({"Lot"});
    h.Storage = Cumul;
    h.DisplayFormat.Delimited = false;
    h.FillFields({"Lot=\u00e9t\u00e9"});
    h.WriteRecord(true);
    EXPECT_EQ(bytesOf(report()), QByteArray("caf\xE9\r\n\xE9t\xE9\r\n"));

    QByteArray big("\xFE\xFF", 2);
    for (QChar c : QString("A\r\n"))
        big.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    {
        QFile file(report());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(big);
    }
    h.WriteRecord(false);
    EXPECT_EQ(bytesOf(report()), utf16("A\r\n\u00e9t\u00e9\r\n"));
}

// An 8-bit report that is to receive a record the code page cannot hold becomes UTF-16, its
// earlier lines included, rather than take the record with "?" in it; later records follow in
// UTF-16.
TEST_F(HistoricReport, ARecordBeyondTheCodePageTurnsAnAnsiFileIntoUtf16) {
    {
        QFile file(report());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("caf\xE9 \x80\r\n");
    }
    THistoric h = definition({"Lot"});
    h.Storage = Cumul;
    h.DisplayFormat.Delimited = false;
    h.FillFields({QString::fromUtf8("Lot=\u0141\u00f3d\u017a \u8ca9\u58f2")});
    h.WriteRecord(true);
    h.FillFields({QStringLiteral("Lot=plain")});
    h.WriteRecord(false);
    EXPECT_EQ(bytesOf(report()),
              utf16(QString::fromUtf8("caf\u00e9 \u20ac\r\n\u0141\u00f3d\u017a \u8ca9\u58f2\r\n"
                                      "plain\r\n")));
}

TEST(HistoricFile, StreamStartsWithTheClassAndReadsBack) {
    vantu::testing::TempHome home;
    THistoric h;
    h.DocumentPath = "Doc";
    h.Filename = "/tmp/r.txt";
    h.Limit.LimitType = ByDays;
    h.Limit.LimitSize = 100000;
    h.DisplayFormat.DisplayType = Fixed;
    h.SetHeader({"DATE", "Lot"});
    h.Lengths = {"10", "15"};
    h.SaveDefinition(home.filePath("H.str"));
    const QByteArray bytes = bytesOf(home.filePath("H.str"));
    EXPECT_TRUE(bytes.startsWith(QByteArray("TPF0\x09THistoric\x00", 15)));
    EXPECT_TRUE(bytes.contains(QByteArray("\x0fLimit.LimitType\x07\x06"
                                          "ByDays")));
    EXPECT_TRUE(bytes.contains(QByteArray("\x12Header.WideStrings\x01\x12", 21)));
    EXPECT_TRUE(bytes.endsWith(QByteArray("\x00\x00", 2)));
    THistoric back;
    back.LoadDefinition(home.filePath("H.str"));
    EXPECT_EQ(back.toStream(), h.toStream());
    EXPECT_EQ(back.Header, QStringList({"@Date", "Lot"}));
    EXPECT_EQ(back.Limit.LimitSize, 100000);

    QByteArray wrong = bytes;
    wrong[6] = 'X';
    EXPECT_THROW(back.fromStream(wrong), EVantuError);
    EXPECT_THROW(back.LoadDefinition(home.filePath("missing.str")), EVantuError);
}

// A property the class does not have stops the read: what came before it is read, what comes
// after keeps the value it had.
TEST(HistoricFile, AnUnknownPropertyStopsTheReadKeepingWhatCameBefore) {
    THistoric h;
    h.DocumentPath = "Doc";
    h.Printer = "P";
    h.Quantity = 5;
    QByteArray bytes = h.toStream();
    const QByteArray known("\x07Printer\x06", 9);
    ASSERT_EQ(bytes.count(known), 1);
    bytes.replace(known, QByteArray("\x07Pointer\x06", 9));
    THistoric back;
    back.Quantity = 9;
    try {
        back.fromStream(bytes);
        ADD_FAILURE() << "nothing raised";
    } catch (const EVantuError& E) {
        EXPECT_EQ(E.className(), "EReadError");
        EXPECT_NE(std::string(E.what()).find("Pointer"), std::string::npos) << E.what();
    }
    EXPECT_EQ(back.DocumentPath, "Doc");
    EXPECT_EQ(back.Printer, QString());
    EXPECT_EQ(back.Quantity, 9);
}

// A text cleared in the dialog stays cleared, though its default is not empty; Free Pascal's
// streaming reads it so too.
TEST(HistoricFile, ClearedTextsWithDefaultsReadBackCleared) {
    vantu::testing::TempHome home;
    THistoric h;
    h.DisplayFormat.Separator.clear();
    h.DisplayFormat.Delimitator.clear();
    h.DateFormat.clear();
    h.TimeFormat.clear();
    h.SaveDefinition(home.filePath("cleared.str"));
    THistoric back;
    back.LoadDefinition(home.filePath("cleared.str"));
    EXPECT_EQ(back.DisplayFormat.Separator, QString());
    EXPECT_EQ(back.DisplayFormat.Delimitator, QString());
    EXPECT_EQ(back.DateFormat, QString());
    EXPECT_EQ(back.TimeFormat, QString());
    EXPECT_EQ(back.toStream(), h.toStream());

    REQUIRE_PEER(QFileInfo(QStringLiteral(VANTU_HISTORICPEER)).isExecutable(), "fpc");
    const auto run =
        vantu::testing::runProgram(VANTU_HISTORICPEER, {"read", home.filePath("cleared.str")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(run.out).split('\n').contains("DisplayFormat.Separator="))
        << run.out.toStdString();
}

// Free Pascal's component streaming reads our definition files and writes ones we read.
TEST(HistoricFile, FreePascalReadsOursAndWritesOnesWeRead) {
    REQUIRE_PEER(QFileInfo(QStringLiteral(VANTU_HISTORICPEER)).isExecutable(), "fpc");
    vantu::testing::TempHome home;
    THistoric h;
    h.DocumentPath = "Doc";
    h.Filename = "/data/report.txt";
    h.Storage = Cumul;
    h.Limit.LimitType = BySize;
    h.Limit.LimitSize = 100000;
    h.Limit.LimitDatetime = EncodeDateTime(2031, 5, 6, 7, 8, 0, 0);
    h.Limit.LimitOption = loStopWriteOnLimit;
    h.Quantity = 70000;
    h.LabelFormat.Size = "100*50";
    h.DisplayFormat.DisplayType = Fixed;
    h.StoreHeader = true;
    h.SetHeader({"DATE", "Loté"});
    h.Lengths = {"10", "300"};
    h.SaveDefinition(home.filePath("ours.str"));
    auto run = vantu::testing::runProgram(VANTU_HISTORICPEER, {"read", home.filePath("ours.str")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts),
              QStringList(
                  {"DocumentPath=Doc", "Filename=/data/report.txt", "Storage=Cumul",
                   "Limit.LimitType=BySize", "Limit.LimitSize=100000",
                   "Limit.LimitDatetime=2031-05-06 07:08", "Limit.LimitOption=loStopWriteOnLimit",
                   "Quantity=70000", "LabelFormat.Size=100*50", "DisplayFormat.DisplayType=Fixed",
                   "DisplayFormat.Separator=;", "DisplayFormat.Delimited=TRUE", "StoreHeader=TRUE",
                   "Header=@Date|Loté", "Lengths=10|300", "AutoCommit=TRUE"}));

    run = vantu::testing::runProgram(VANTU_HISTORICPEER, {"write", home.filePath("peer.str")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    THistoric back;
    back.LoadDefinition(home.filePath("peer.str"));
    EXPECT_EQ(back.DocumentPath, "Peer");
    EXPECT_EQ(back.Storage, Cumul);
    EXPECT_EQ(back.Limit.LimitType, ByDatetime);
    EXPECT_EQ(back.Limit.LimitSize, 70000);
    EXPECT_EQ(back.Limit.LimitDatetime, EncodeDate(2030, 1, 2));
    EXPECT_EQ(back.Limit.LimitOption, loStopWriteOnLimit);
    EXPECT_EQ(back.Quantity, 300);
    EXPECT_EQ(back.DisplayFormat.DisplayType, Formulary);
    EXPECT_EQ(back.DisplayFormat.SeparatorType, No);
    EXPECT_EQ(back.DisplayFormat.Separator, "|");
    EXPECT_TRUE(back.StoreHeader);
    EXPECT_EQ(back.Header, QStringList({"@Quantity", "Lot"}));
    EXPECT_EQ(back.Lengths, QStringList({"7", "12"}));
}

} // namespace
