#include "common/zErrorMg.h"

#include "platform/datetime/DateTime.h"
#include "platform/error/EVantuError.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/TempHome.h"
#include "platform/text/Cp1252.h"
#include "platform/text/FormatSettings.h"
#include "platform/ui/MessageService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

using namespace vantu;

namespace {

class ErrorLogTest : public ::testing::Test {
protected:
    QString logPath(const QString& name = QStringLiteral("Error.Log")) const {
        return home.filePath(name);
    }
    QByteArray read(const QString& name = QStringLiteral("Error.Log")) const {
        QFile file(logPath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A file of the given size (sparse, so large sizes cost nothing).
    void makeFile(const QString& name, qint64 size) const {
        QFile file(logPath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(size));
    }

    vantu::testing::TempHome home;
    ScopedFormatSettings usFormats{TFormatSettings()};
    ScopedClock clock{EncodeDateTime(2026, 3, 5, 14, 7, 9, 0)};
};

TEST_F(ErrorLogTest, FirstEntryCreatesTheLogWithTheExactBlock) {
    LogError("IniFileInterface", "", "GetIniFile", "GetModuleHandle Error", nullptr, Continuable);
    EXPECT_EQ(read(), QByteArray("===============\r\n"
                                 "Date=3/5/2026\r\n"
                                 "Time=2:07:09 PM\r\n"
                                 "Unit=IniFileInterface\r\n"
                                 "ClassName=\r\n"
                                 "MethodName=GetIniFile\r\n"
                                 "Info=GetModuleHandle Error\r\n"
                                 "Level=Continuable\r\n"
                                 "\r\n"
                                 "\r\n"));
}

TEST_F(ErrorLogTest, ExceptionLinesAndLevelAndAppending) {
    const EVantuError own("EDatabaseError", "Table not found");
    const std::runtime_error plain("");
    LogError("DataIntf", "TData_In", "Open", "x", &own, NonContinuable);
    LogError("DataIntf", "TData_In", "Close", "y", &plain, Continuable);
    const QByteArray log = read();
    EXPECT_EQ(log.count("===============\r\n"), 2);
    EXPECT_TRUE(log.contains("Info=x\r\nException=EDatabaseError\r\nMessage=Table not found\r\n"
                             "Level=NonContinuable\r\n\r\n\r\n"));
    // An empty message still writes its line.
    EXPECT_TRUE(log.contains("Info=y\r\nException=std::runtime_error\r\nMessage=\r\n"
                             "Level=Continuable\r\n\r\n\r\n"));
    EXPECT_TRUE(log.endsWith("Level=Continuable\r\n\r\n\r\n"));
}

TEST_F(ErrorLogTest, TextIsWrittenInTheEightBitCodePage) {
    LogError("U", "C", "M", QString::fromUtf8("Prix 5 \u20AC, d\u00E9j\u00E0"));
    EXPECT_TRUE(read().contains("Info=Prix 5 \x80, d\xE9j\xE0\r\n"));
}

// An entry the code page cannot hold turns the log into UTF-8 behind its byte-order mark, the
// entries before it included; later entries follow in UTF-8, whatever they hold. Nothing is
// written as "?".
TEST_F(ErrorLogTest, AnEntryBeyondTheCodePageTurnsTheLogIntoUtf8) {
    LogError("U", "C", "M", QString::fromUtf8("Prix 5 \u20AC"));
    const QByteArray first = read();
    LogError("U", "C", "M", QString::fromUtf8("Sprzeda\u017c \u0421\u043a\u043b\u0430\u0434"));
    LogError("U", "C", "M", QString::fromUtf8("d\u00E9j\u00E0"));
    const QByteArray log = read();
    ASSERT_TRUE(log.startsWith("\xEF\xBB\xBF"));
    const QString text = QString::fromUtf8(log.mid(3));
    EXPECT_EQ(text.left(first.size()), fromCp1252(first)) << "the first entry, as it was";
    EXPECT_TRUE(text.contains(QString::fromUtf8("Info=Prix 5 \u20AC\r\n")));
    EXPECT_TRUE(
        text.contains(QString::fromUtf8("Info=Sprzeda\u017c \u0421\u043a\u043b\u0430\u0434\r\n")));
    EXPECT_TRUE(text.endsWith(
        QString::fromUtf8("Info=d\u00E9j\u00E0\r\nLevel=NonContinuable\r\n\r\n\r\n")));
    EXPECT_EQ(text.count("==============="), 3);
    EXPECT_FALSE(log.contains('?'));
}

TEST_F(ErrorLogTest, RolloverPicksTheFirstFileThatIsMissingOrNotFull) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, qint64>> files;
        const char* expected;
        qint64 expectedSizeBefore; // -1: created by the call
    };
    const std::vector<Case> cases = {
        {"no log yet", {}, "Error.Log", -1},
        {"exactly at the limit", {{"Error.Log", 512000}}, "Error.Log", 512000},
        {"one byte over", {{"Error.Log", 512001}}, "Error01.Log", -1},
        {"two full", {{"Error.Log", 600000}, {"Error01.Log", 512001}}, "Error02.Log", -1},
        {"gap in the series", {{"Error.Log", 512001}, {"Error02.Log", 10}}, "Error01.Log", -1},
        {"later file with room",
         {{"Error.Log", 512001}, {"Error01.Log", 512001}, {"Error02.Log", 100}},
         "Error02.Log",
         100},
    };
    for (const Case& c : cases) {
        vantu::testing::TempHome caseHome;
        for (const auto& [name, size] : c.files) {
            QFile file(caseHome.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_TRUE(file.resize(size));
        }
        const QString expected = caseHome.filePath(c.expected);
        EXPECT_EQ(GetErrorLogFileName(caseHome.filePath("Error.Log"), 0), expected) << c.what;
        EXPECT_TRUE(QFileInfo::exists(expected)) << c.what;
        if (c.expectedSizeBefore < 0) {
            EXPECT_EQ(QFileInfo(expected).size(), 0) << c.what << ": created empty";
        }

        LogError("U", "", "M", c.what);
        EXPECT_GT(QFileInfo(expected).size(), std::max<qint64>(c.expectedSizeBefore, 0)) << c.what;
        // Nothing beyond the chosen file appears, and full files are left as they were.
        const QStringList present =
            QDir(caseHome.path()).entryList(QStringList{"Error*.Log"}, QDir::Files, QDir::Name);
        EXPECT_EQ(present.size(), qsizetype(c.files.size() + (c.expectedSizeBefore < 0 ? 1 : 0)))
            << c.what;
        for (const auto& [name, size] : c.files) {
            if (QString(name) != QString(c.expected)) {
                EXPECT_EQ(QFileInfo(caseHome.filePath(name)).size(), size) << c.what;
            }
        }
    }
}

TEST_F(ErrorLogTest, AfterNinetyNineTheCounterGrowsToThreeDigits) {
    makeFile("Error.Log", 512001);
    for (int i = 1; i <= 99; ++i)
        makeFile(QString("Error%1.Log").arg(i, 2, 10, QChar('0')), 512001);
    EXPECT_EQ(GetErrorLogFileName(logPath(), 0), logPath("Error100.Log"));
    EXPECT_FALSE(QFileInfo::exists(logPath("Error101.Log")));
}

TEST_F(ErrorLogTest, WriteFailuresAreSwallowed) {
    // A folder where the log should be: the open fails whoever runs the test.
    ASSERT_TRUE(QDir(home.path()).mkdir("Error.Log"));
    LogError("U", "", "M", "lost");
    EXPECT_TRUE(QFileInfo(logPath()).isDir());
    EXPECT_FALSE(QFileInfo::exists(logPath("Error01.Log")));

    if (geteuid() != 0) {
        ASSERT_TRUE(QDir(home.path()).rmdir("Error.Log"));
        makeFile("Error.Log", 5);
        QFile::setPermissions(logPath(), QFileDevice::ReadOwner);
        LogError("U", "", "M", "lost");
        EXPECT_EQ(QFileInfo(logPath()).size(), 5);
    }
}

TEST_F(ErrorLogTest, ProcessesWritingAtOnceNeverInterleaveBlocks) {
    constexpr int kProcesses = 4;
    constexpr int kBlocks = 60;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (int i = 0; i < kBlocks; ++i)
                LogError("Writer", "", "Run",
                         QString("process %1 block %2 ").arg(p).arg(i).repeated(8));
            _exit(0);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const QByteArray log = read();
    const QByteArray separator("===============\r\n");
    ASSERT_TRUE(log.startsWith(separator));
    int count = 0;
    for (qsizetype at = 0; at < log.size();) {
        const qsizetype next = log.indexOf(separator, at + separator.size());
        const QByteArray block = log.mid(at, next < 0 ? -1 : next - at);
        const QList<QByteArray> lines = block.split('\n');
        // 8 lines, two empty lines, and what follows the last line feed.
        ASSERT_EQ(lines.size(), 11) << block.constData();
        EXPECT_TRUE(lines[6].startsWith("Info=process ")) << block.constData();
        EXPECT_EQ(lines[7], "Level=NonContinuable\r");
        EXPECT_TRUE(block.endsWith("\r\n\r\n\r\n"));
        ++count;
        at = next < 0 ? log.size() : next;
    }
    EXPECT_EQ(count, kProcesses * kBlocks);
}

TEST_F(ErrorLogTest, UnattendedMessagesLandInTheLog) {
    // Installed when the program starts; no call needed.
    messages().messageBox("Printer not found", "Print", mtError, mbOK);
    const QByteArray log = read();
    EXPECT_TRUE(log.contains("Unit=MessageService\r\n")) << log.constData();
    EXPECT_TRUE(log.contains("Printer not found")) << log.constData();
    EXPECT_TRUE(log.contains("Level=Continuable\r\n"));
}

} // namespace
