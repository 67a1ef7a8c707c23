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

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <thread>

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

// Whether someone waits for the lock on the file, as the kernel lists it in /proc/locks.
bool someoneWaitsForTheLockOn(const QString& Path) {
    struct stat info {};
    if (::stat(QFile::encodeName(Path).constData(), &info) != 0)
        return false;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return false;
    const QByteArray inode = ':' + QByteArray::number(qulonglong(info.st_ino)) + ' ';
    for (const QByteArray& line : locks.readAll().split('\n'))
        if (line.contains("-> FLOCK") && line.contains(inode))
            return true;
    return false;
}

// Another process (the import service, the main program) writes the log at the moment an entry
// comes, holding the lock every writer of the log takes: the entry waits for it. So an entry
// that turns the log into UTF-8 keeps what the other appended meanwhile, and one that comes
// while the other turns the log into UTF-8 goes into the new file, in UTF-8.
TEST_F(ErrorLogTest, AnEntryWaitsForAnotherProcessWritingTheLog) {
    const struct {
        const char* what;
        QString other; // what the other process writes
        bool otherTurnsToUtf8;
        QString entry; // what this one writes meanwhile
    } cases[] = {
        {"this one turns the log into UTF-8", "Caf\u00e9", false, "\u0421\u043a\u043b\u0430\u0434"},
        {"the other turns the log into UTF-8", "\u0141\u00f3d\u017a", true, "d\u00e9j\u00e0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vantu::testing::TempHome caseHome;
        const QString path = caseHome.filePath("Error.Log");
        LogError("U", "C", "M", QString::fromUtf8("Prix 5 \u20AC"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        // All the other process writes, made before it starts: it only makes system calls.
        const QString block = ErrorLogBlock("Other", "", "Run", c.other, nullptr, Continuable) +
                              QStringLiteral("\r\n");
        const QByteArray written = c.otherTurnsToUtf8
                                       ? "\xEF\xBB\xBF" + (fromCp1252(before) + block).toUtf8()
                                       : toCp1252(block);
        const QByteArray target = QFile::encodeName(path);
        const QByteArray fresh = target + ".new";
        int locked[2];
        int go[2];
        ASSERT_EQ(::pipe(locked), 0);
        ASSERT_EQ(::pipe(go), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            char byte = 0;
            const int fd = ::open(target.constData(), O_RDWR | O_APPEND);
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0 || ::write(locked[1], "L", 1) != 1 ||
                ::read(go[0], &byte, 1) != 1)
                _exit(1);
            if (c.otherTurnsToUtf8) {
                const int out = ::open(fresh.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
                if (out < 0 ||
                    ::write(out, written.constData(), size_t(written.size())) != written.size() ||
                    ::close(out) != 0 || ::rename(fresh.constData(), target.constData()) != 0)
                    _exit(1);
            } else if (::write(fd, written.constData(), size_t(written.size())) != written.size()) {
                _exit(1);
            }
            _exit(0);
        }
        char byte = 0;
        ASSERT_EQ(::read(locked[0], &byte, 1), 1);
        std::atomic<bool> done = false;
        std::thread writer([&] {
            LogError("U", "C", "M", c.entry);
            done = true;
        });
        // The other process goes on once this one waits for the lock (or, were there no lock,
        // once the entry is written).
        while (!done && !someoneWaitsForTheLockOn(path))
            std::this_thread::yield();
        EXPECT_EQ(::write(go[1], "G", 1), 1);
        writer.join();
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        for (const int fd : {locked[0], locked[1], go[0], go[1]})
            ::close(fd);

        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray log = file.readAll();
        ASSERT_TRUE(log.startsWith("\xEF\xBB\xBF"));
        const QString text = QString::fromUtf8(log.mid(3));
        EXPECT_EQ(text.count("==============="), 3) << text.toStdString();
        for (const QString& info : {QString::fromUtf8("Prix 5 \u20AC"), c.other, c.entry})
            EXPECT_TRUE(text.contains("Info=" + info + "\r\n")) << info.toStdString();
    }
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
