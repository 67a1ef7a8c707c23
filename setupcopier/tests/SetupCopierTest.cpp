// The setup copier run as a program on temporary trees; its copies are compared with diff and
// stat.
#include "platform/path/Path.h"
#include "platform/testing/Files.h"
#include "platform/testing/Program.h"
#include "platform/testing/TempHome.h"
#include "setupcopier/UCopyTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace vantu;
using vantu::testing::fileBytes;
using vantu::testing::runProgram;
using vantu::testing::writeFile;

namespace {

class SetupCopier : public ::testing::Test {
protected:
    void SetUp() override {
        src = m_home.filePath("src");
        dst = m_home.filePath("dst");
        writeFile(src + "/A/f", "file f");
        writeFile(src + "/A/B/g", "file g");
        writeFile(src + "/loose", "loose file");
        ASSERT_TRUE(QDir().mkpath(dst));
    }

    vantu::testing::ProgramRun copy(const QStringList& Args) {
        return runProgram(programDir() + "/SetupCopier", Args);
    }

    // diff's verdict on two trees, links compared as links.
    static vantu::testing::ProgramRun diff(const QString& A, const QString& B) {
        return runProgram("diff", {"-r", "--no-dereference", A, B});
    }

    // Permissions and modification time as stat prints them, links not followed.
    static QString stat(const QString& Path) {
        return QString::fromLatin1(runProgram("stat", {"-c", "%a %Y", Path}).out).trimmed();
    }

    void link(const QString& Target, const QString& At) {
        ASSERT_EQ(
            0, ::symlink(QFile::encodeName(Target).constData(), QFile::encodeName(At).constData()));
    }

    QString src;
    QString dst;

private:
    vantu::testing::TempHome m_home;
};

TEST_F(SetupCopier, CopiesTheFolderTreesButNotTheLooseFiles) {
    ASSERT_TRUE(QFile::setPermissions(src + "/A/f", QFile::ReadOwner | QFile::ReadGroup));
    ASSERT_EQ(0, ::chmod(QFile::encodeName(src + "/A/B").constData(), 0750));
    // An old time, so that a copy made now would show.
    ASSERT_EQ(
        0,
        runProgram("touch", {"-d", "2001-02-03 04:05:06", src + "/A/B/g", src + "/A/B"}).exitCode);

    const auto run = copy({src, dst});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty() && run.err.isEmpty());
    const auto same = diff(src + "/A", dst + "/A");
    EXPECT_EQ(same.exitCode, 0) << same.out.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dst + "/loose"));
    EXPECT_EQ(QDir(dst).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"A"});
    for (const char* entry : {"/A/f", "/A/B/g", "/A/B", "/A"})
        EXPECT_EQ(stat(dst + entry), stat(src + entry)) << entry;
}

TEST_F(SetupCopier, FilesThereAreReplacedAndTrailingSlashesChangeNothing) {
    writeFile(dst + "/A/f", "an older, longer version of f");
    writeFile(dst + "/A/other", "stays");
    const auto run = copy({src + "/", dst + "/"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(fileBytes(dst + "/A/f"), "file f");
    EXPECT_EQ(fileBytes(dst + "/A/B/g"), "file g");
    EXPECT_EQ(fileBytes(dst + "/A/other"), "stays");
    EXPECT_TRUE(QDir(dst + "/A").entryList({"*part*"}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

TEST_F(SetupCopier, FewerThanTwoArgumentsDoNothing) {
    for (const QStringList& args :
         {QStringList{}, QStringList{src}, QStringList{src, ""}, QStringList{"", dst}}) {
        const auto run = copy(args);
        EXPECT_EQ(run.exitCode, 0) << args.join(',').toStdString();
        EXPECT_TRUE(run.err.isEmpty());
    }
    EXPECT_TRUE(QDir(dst).isEmpty());
}

TEST_F(SetupCopier, FailuresAreReportedAndEndWithStatusOne) {
    // A destination whose parent is missing cannot be made: nothing below it is copied.
    const QString missing = dst + "/no/such/folder";
    auto run = copy({src, missing});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(QString::fromLocal8Bit(run.err).contains(missing + "/A")) << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(missing));

    run = copy({src + "/missing", dst});
    EXPECT_EQ(run.exitCode, 1) << "a source that cannot be listed";
    EXPECT_FALSE(run.err.isEmpty());

    // A file where a folder of the copy goes: the folder cannot be made, what lies below it is
    // not copied, the other trees are.
    writeFile(src + "/C/h", "file h");
    writeFile(dst + "/A", "a file in the way");
    run = copy({src, dst});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(QString::fromLocal8Bit(run.err).contains(dst + "/A")) << run.err.toStdString();
    EXPECT_EQ(fileBytes(dst + "/A"), "a file in the way");
    EXPECT_EQ(fileBytes(dst + "/C/h"), "file h");

    // A destination the user may not write to (root writes into any folder).
    if (::geteuid() != 0) {
        ASSERT_TRUE(QFile::remove(dst + "/A"));
        ASSERT_TRUE(QFile::setPermissions(dst, QFile::ReadOwner | QFile::ExeOwner));
        run = copy({src, dst});
        QFile::setPermissions(dst, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(QString::fromLocal8Bit(run.err).contains(dst + "/A")) << run.err.toStdString();
    }
}

TEST_F(SetupCopier, LinksAreCopiedAsLinksAndNeverFollowed) {
    link("..", src + "/A/B/up");       // a loop back to A
    link("f", src + "/A/f-link");      // a link to a file
    link(src + "/A", src + "/Linked"); // a folder tree that is a link
    link("nowhere", src + "/A/dangling");
    const auto run = copy({src, dst});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(QFileInfo(dst + "/A/B/up").symLinkTarget(), QFileInfo(dst + "/A").absoluteFilePath());
    EXPECT_TRUE(QFileInfo(dst + "/A/f-link").isSymLink());
    EXPECT_TRUE(QFileInfo(dst + "/Linked").isSymLink());
    EXPECT_TRUE(QFileInfo(dst + "/A/dangling").isSymLink());
    const auto same = diff(src, dst);
    // Only the loose file differs.
    EXPECT_EQ(QString::fromLocal8Bit(same.out).trimmed(), "Only in " + src + ": loose");
}

TEST_F(SetupCopier, ADestinationInsideTheSourceIsRefused) {
    for (const QString& inside : {src, src + "/A", src + "/A/new"}) {
        const auto run = copy({src, inside});
        EXPECT_EQ(run.exitCode, 1) << inside.toStdString();
        EXPECT_TRUE(run.err.contains("inside the source")) << run.err.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(src + "/A/A"));
    EXPECT_FALSE(QFileInfo::exists(src + "/A/new"));
    // Also when the way in is a link.
    link(src + "/A", dst + "/into-source");
    const auto run = copy({src, dst + "/into-source"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(QFileInfo::exists(src + "/A/A"));
}

// A link planted beside a target, at the name a temporary copy once had: the copy is not
// written through it, and its target keeps its bytes and its mode.
TEST_F(SetupCopier, ALinkBesideATargetIsNotWrittenThrough) {
    const QString victim = dst + "/../victim";
    writeFile(victim, "precious");
    ASSERT_EQ(0, ::chmod(QFile::encodeName(victim).constData(), 0600));
    ASSERT_TRUE(QDir().mkpath(dst + "/A"));
    link(victim, dst + "/A/f.setupcopier-part");
    const auto run = copy({src, dst});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(fileBytes(victim), "precious");
    EXPECT_EQ(stat(victim).section(' ', 0, 0), "600");
    EXPECT_EQ(fileBytes(dst + "/A/f"), "file f");
}

// Source files named like a temporary copy of their neighbours are copied like any other.
TEST_F(SetupCopier, FilesNamedLikeATemporaryCopyAreCopied) {
    // Made in both orders, so that a listing in either order meets one before the other.
    for (int i = 0; i < 4; ++i) {
        writeFile(src + QString("/A/g%1").arg(i), QByteArray("g") + char('0' + i));
        writeFile(src + QString("/A/g%1.setupcopier-part").arg(i), "part of g");
        writeFile(src + QString("/A/h%1.setupcopier-part").arg(i), "part of h");
        writeFile(src + QString("/A/h%1").arg(i), QByteArray("h") + char('0' + i));
    }
    const auto run = copy({src, dst});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const auto same = diff(src + "/A", dst + "/A");
    EXPECT_EQ(same.exitCode, 0) << same.out.toStdString();
}

// A folder of the copy swapped for a link while the copy runs (here when the pipe in the
// source is met): the link's target keeps its mode and gets nothing written into it.
TEST_F(SetupCopier, AFolderSwappedForALinkHandsNothingToItsTarget) {
    ASSERT_EQ(0, ::mkfifo(QFile::encodeName(src + "/A/pipe").constData(), 0600));
    for (int i = 0; i < 8; ++i)
        writeFile(src + QString("/A/later%1").arg(i), "after the pipe, perhaps");
    ASSERT_EQ(0, ::chmod(QFile::encodeName(src + "/A").constData(), 0750));
    const QString outside = dst + "/../outside";
    ASSERT_TRUE(QDir().mkpath(outside));
    ASSERT_EQ(0, ::chmod(QFile::encodeName(outside).constData(), 0711));
    QStringList failures;
    setupcopier::TTreeCopier copier;
    copier.OnFailure = [&](const QString& Failure) {
        failures << Failure;
        if (!Failure.contains("pipe"))
            return;
        ASSERT_TRUE(QDir(dst).rename("A", "A-moved"));
        link(outside, dst + "/A");
    };
    EXPECT_FALSE(copier.CopyTrees(src, dst));
    ASSERT_TRUE(QFileInfo(dst + "/A").isSymLink()) << failures.join('\n').toStdString();
    EXPECT_EQ(stat(outside).section(' ', 0, 0), "711") << failures.join('\n').toStdString();
    EXPECT_TRUE(
        QDir(outside).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(failures.join('\n').contains(dst + "/A:")) << failures.join('\n').toStdString();
}

} // namespace
