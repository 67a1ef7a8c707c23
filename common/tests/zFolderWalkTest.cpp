/*
 * Checks the folder walk, the extension match and findFiles, mostly against a real tree on disk.
 * The fixture builds files, an empty folder and four links, and its walk helper runs a TFolderWalk
 * and leaves entries, errors and the stop state in shared fields for the tests to read. One test
 * compares those results with the output of the find program. Others check order, Skip and Stop,
 * and folders that cannot be listed. The kinds and errors fields add up over the walks of one
 * test, so a test that needs a single walk's results must clear them first.
 */
#include "common/zFolderWalk.h"

#include "platform/testing/Files.h"
#include "platform/testing/Program.h"
#include "platform/testing/TempHome.h"

#include <QDir>
#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace vantu;

namespace {

class FolderWalk : public ::testing::Test {
protected:
    void SetUp() override {
        root = m_home.filePath("tree");
        for (const char* file : {"a.dct", "A/b.DCT", "A/B/c.dctx", "A/B/C/d.txt", "e"})
            vantu::testing::writeFile(root + '/' + file, "x");
        vantu::testing::writeFile(root + "/A/big.dct", QByteArray(12345, 'z'));
        QDir().mkpath(root + "/Empty");
        link("..", "A/B/C/up");        // a loop back to A/B
        link(root, "A/top");           // a loop back to the root
        link("a.dct", "alias.dct");    // a link to a file
        link("nowhere", "A/dangling"); // a link that points nowhere
    }

    // A relative target counts from the folder that holds the link, so ".." at A/B/C/up leads to
    // A/B. A failed assertion here leaves only this helper, and SetUp goes on.
    void link(const QString& target, const QString& at) {
        ASSERT_EQ(0, ::symlink(QFile::encodeName(target).constData(),
                               QFile::encodeName(root + '/' + at).constData()));
    }

    // Every entry of a walk, as a path below the root.
    QStringList walk(bool Recursive, std::function<TWalkStep(const TWalkEntry&)> Step = {}) {
        // Returns the paths in the order met. Cutting root.size() + 1 characters also drops the
        // slash, so root + "/A/b.DCT" becomes "A/b.DCT".
        QStringList seen;
        TFolderWalk w;
        w.Recursive = Recursive;
        w.OnEntry = [&](const TWalkEntry& E) {
            seen << E.Path().mid(root.size() + 1);
            kinds[seen.last()] = E;
            return Step ? Step(E) : TWalkStep::Continue;
        };
        w.OnError = [&](const QString& P, const QString& R) { errors << P + ": " + R; };
        // Walk returns false when a step asked to stop; a folder that fails to list does not make
        // it false.
        stopped = !w.Walk(root);
        return seen;
    }

    // What find lists below the root without following links, with the kind of each entry
    // itself and of what it points to.
    QMap<QString, QString> findLists(bool Recursive) {
        QStringList args{root, "-mindepth", "1"};
        if (!Recursive)
            args << "-maxdepth"
                 << "1";
        // %y is the kind of the entry itself, %Y the kind after following a link, and %P the path
        // below the start. A link to a folder prints as "ld A/top", so the path begins at
        // character 3.
        args << "-printf"
             << "%y%Y %P\\n";
        const auto run = vantu::testing::runProgram("find", args);
        EXPECT_EQ(0, run.exitCode) << run.err.toStdString();
        QMap<QString, QString> found;
        for (const QString& line : QString::fromLocal8Bit(run.out).split('\n', Qt::SkipEmptyParts))
            found[line.mid(3)] = line.left(2);
        return found;
    }

    QString root;
    QMap<QString, TWalkEntry> kinds;
    QStringList errors;
    bool stopped = false;

private:
    vantu::testing::TempHome m_home;
};

// Builds the same two letters that find prints. IsLink is tested first because a link to a folder
// is also IsFolder: A/top gives "ld", alias.dct "lf" and A/dangling "lN".
QString kindCode(const TWalkEntry& E) {
    const char own = E.IsLink ? 'l' : E.IsFolder() ? 'd' : E.IsFile() ? 'f' : '?';
    const char target = E.IsFolder() ? 'd' : E.IsFile() ? 'f' : 'N';
    return QString(QChar(own)) + QChar(target);
}

// find, which never follows a link either, lists the same entries with the same kinds: the
// loops through links end, the link to a file is a file, the dangling link is neither.
TEST_F(FolderWalk, MeetsWhatFindListsAndEntersNoLink) {
    for (bool recursive : {false, true}) {
        SCOPED_TRACE(recursive ? "recursive" : "one level");
        kinds.clear();
        const QStringList seen = walk(recursive);
        const QMap<QString, QString> found = findLists(recursive);
        // The loop below only looks up what the walk saw; the equal counts catch an entry that
        // find lists and the walk missed.
        EXPECT_EQ(seen.size(), found.size());
        for (const QString& path : seen) {
            ASSERT_TRUE(found.contains(path)) << "find does not list " << path.toStdString();
            EXPECT_EQ(found[path], kindCode(kinds[path])) << path.toStdString();
        }
        EXPECT_FALSE(stopped);
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    }
    // The recursive pass runs last, so kinds still holds the entries below A. The size of a link
    // is that of its target: alias.dct gives the 1 byte of a.dct, not the 5 characters of the link
    // text.
    EXPECT_EQ(kinds["A/big.dct"].Size, 12345);
    EXPECT_EQ(kinds["alias.dct"].Size, 1);
    EXPECT_EQ(kinds["A/B/C/up"].Folder, root + "/A/B/C");
}

// A sub-folder's entries follow it at once, before the next entry of its folder.
TEST_F(FolderWalk, EntersEachFolderWhereItIsMet) {
    const QStringList seen = walk(true);
    for (qsizetype i = 0; i < seen.size(); ++i) {
        if (!kinds[seen[i]].IsFolder() || kinds[seen[i]].IsLink)
            continue;
        const QString prefix = seen[i] + '/';
        // j runs past the unbroken block of entries below this folder; after it, no path may begin
        // with the prefix again. Links are left out above because nothing is listed below them.
        qsizetype j = i + 1;
        while (j < seen.size() && seen[j].startsWith(prefix))
            ++j;
        for (qsizetype k = j; k < seen.size(); ++k)
            EXPECT_FALSE(seen[k].startsWith(prefix))
                << seen[k].toStdString() << " comes apart from " << seen[i].toStdString();
    }
}

TEST_F(FolderWalk, SkipLeavesAFolderAndStopEndsTheWalk) {
    QStringList seen = walk(true, [](const TWalkEntry& E) {
        return E.Name == "B" ? TWalkStep::Skip : TWalkStep::Continue;
    });
    EXPECT_TRUE(seen.contains("A/B"));
    EXPECT_TRUE(seen.filter("A/B/").isEmpty());
    EXPECT_FALSE(stopped);

    seen = walk(true, [](const TWalkEntry& E) {
        return E.Name == "b.DCT" ? TWalkStep::Stop : TWalkStep::Continue;
    });
    // The entry that answers Stop has already been recorded, so it is the last one seen.
    EXPECT_EQ(seen.last(), "A/b.DCT");
    EXPECT_TRUE(stopped);
}

TEST_F(FolderWalk, AFolderThatCannotBeListedIsReportedAndPassedOver) {
    TFolderWalk w;
    QStringList failed;
    w.OnError = [&](const QString& P, const QString&) { failed << P; };
    // A missing folder and a plain file as the root are both reported through OnError, and Walk
    // still returns true.
    EXPECT_TRUE(w.Walk(root + "/missing"));
    EXPECT_TRUE(w.Walk(root + "/a.dct"));
    EXPECT_EQ(failed, (QStringList{root + "/missing", root + "/a.dct"}));

    // A folder the user may not read (root reads every folder).
    if (::geteuid() == 0)
        return;
    ASSERT_TRUE(QFile::setPermissions(root + "/A/B", QFile::WriteOwner));
    walk(true);
    // Restored before the assertions, since a failing ASSERT would leave the test with a folder
    // this user can neither list nor empty.
    QFile::setPermissions(root + "/A/B", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The two failures above went to the local list, so errors holds only what the fixture's walk
    // reported.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(root + "/A/B: ")) << errors[0].toStdString();
    EXPECT_TRUE(kinds.contains("a.dct")) << "the walk goes on after the failure";
}

// Case is ignored and the part from the last dot may be longer than the one asked for: ".dctx"
// matches ".dct", while "Label.dct.bak" is judged by ".bak" alone.
TEST(FolderWalkExtension, TheExtensionFromTheLastDotHoldsTheOneAskedFor) {
    const struct {
        const char* name;
        const char* extension;
        bool matches;
    } rows[] = {
        {"Label1.dct", ".dct", true},     {"label2.DCT", ".dct", true},
        {"Label1.old.dct", ".dct", true}, {"Label.dctx", ".dct", true},
        {"Label.dct.bak", ".dct", false}, {"dct", ".dct", false},
        {"Label.xdct", ".dct", false},    {"Report.ADT", ".adt", true},
        {"anything", "", true},           {"Label.", ".dct", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(matchesExtension(row.name, row.extension), row.matches)
            << row.name << " / " << row.extension;
}

TEST_F(FolderWalk, FindFilesTakesTheFilesOfAnExtension) {
    QStringList found;
    const auto collect = [&](const TWalkEntry& E) { found << E.Path().mid(root.size() + 1); };
    findFiles(root, ".dct", false, collect);
    // Sorted so that the test does not depend on the order of the walk. Capitals sort first, which
    // puts A/B/c.dctx before A/b.DCT.
    found.sort();
    EXPECT_EQ(found, (QStringList{"a.dct", "alias.dct"}));
    found.clear();
    // The trailing slash must not be doubled in the paths, or the cut in collect would leave a
    // slash in front of the names.
    findFiles(root + '/', ".dct", true, collect);
    found.sort();
    EXPECT_EQ(found, (QStringList{"A/B/c.dctx", "A/b.DCT", "A/big.dct", "a.dct", "alias.dct"}));
}

} // namespace
