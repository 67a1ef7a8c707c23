// The document search by name, and the listing of the saved reports.
#include "AuditTestSupport.h"

#include "audit/UDocReport.h"
#include "audit/USearchFiles.h"
#include "platform/testing/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <unistd.h>

using namespace vantu;
using namespace vantu::audit;
using vantu::testing::writeFile;

namespace {

// Searches a small folder tree for label documents by name or mask, with or without sub-folders,
// and lists the saved report files. SetUp builds the tree, and search() turns the results into
// sorted texts, so the order in which the file system lists files does not matter. The tree mixes
// letter cases, a second dot, near-miss extensions and a link back up, and the tests depend on
// these names and on their number.
class DocumentSearch : public vantu::audit::testing::AuditTest {
protected:
    void SetUp() override {
        AuditTest::SetUp();
        root = path("labels");
        for (const char* file :
             {"Label1.dct", "label2.DCT", "label3.dct", "Label1.old.dct", "Label4.dctx",
              "Label5.txt", "sub/Label1.dct", "sub/deep/label2.dct"})
            writeFile(root + '/' + file, "x");
        writeFile(root + "/Big.dct", QByteArray(12345, 'b'));
        // A link back up the tree: a search that entered it would never end.
        ASSERT_EQ(0, ::symlink("..", QFile::encodeName(root + "/sub/deep/up").constData()));
    }

    // "name in folder below the root", sorted.
    QStringList search(const QString& Names, const QString& Folder, bool Recursive) {
        // Starts with a leftover entry, so a search that appends to the list and does not replace
        // it fails in each test that uses this helper.
        std::vector<TSearchResult> results{{"stale", "stale", 0, ""}};
        TSearchFiles().SearchDocuments(Names, Folder, results, Recursive);
        QStringList found;
        for (const TSearchResult& r : results)
            found << r.FileName + " in " + QDir(root).relativeFilePath(r.PathName);
        found.sort();
        return found;
    }

    QString root;
};

TEST_F(DocumentSearch, NamesBeforeTheFirstDotMatchInAnyCase) {
    EXPECT_EQ(search("label1;LABEL2", root, false),
              (QStringList{"Label1.dct in .", "Label1.old.dct in .", "label2.DCT in ."}));
    EXPECT_EQ(search("label4", root, false), QStringList{"Label4.dctx in ."})
        << "the extension only has to hold .dct";
    // label5 exists only as .txt and is not a document. The empty name after the last semicolon
    // adds nothing, although an empty search text as a whole finds all documents.
    EXPECT_EQ(search("label5;label3;", root, false), QStringList{"label3.dct in ."});
    // Six of the seven files in the folder itself: Label5.txt is left out and Label4.dctx counts.
    EXPECT_EQ(search("", root, false).size(), 6) << "every document";
    EXPECT_TRUE(search("nothing", root, false).isEmpty());
}

// A name with "*" or "?" is a mask over the whole file name or the name before its first dot,
// letter case aside; its other characters stand for themselves.
TEST_F(DocumentSearch, ANameWithAWildcardIsAMask) {
    // Read as a character class, "[1]" would match "La1" and miss this file, so finding it shows
    // that brackets are plain characters.
    writeFile(root + "/La[1].dct", "x");
    const struct {
        const char* names;
        QStringList found;
    } cases[] = {
        {"*.dct",
         {"Big.dct in .", "La[1].dct in .", "Label1.dct in .", "Label1.old.dct in .",
          "label2.DCT in .", "label3.dct in ."}},
        {"*.DCT;label4",
         {"Big.dct in .", "La[1].dct in .", "Label1.dct in .", "Label1.old.dct in .",
          "Label4.dctx in .", "label2.DCT in .", "label3.dct in ."}},
        {"LABEL?",
         {"Label1.dct in .", "Label1.old.dct in .", "Label4.dctx in .", "label2.DCT in .",
          "label3.dct in ."}},
        {"*1.old*", {"Label1.old.dct in ."}},
        {"la[1]*", {"La[1].dct in ."}},
        {"b?g", {"Big.dct in ."}},
        {"?", {}},
    };
    // "LABEL?" finds Label1.old.dct through "Label1", the part before the first dot, and "?" finds
    // nothing because no name is one letter long. "*.DCT" misses Label4.dctx, which the plain name
    // label4 adds.
    for (const auto& c : cases)
        EXPECT_EQ(search(c.names, root, false), c.found) << c.names;
    // The six matches of the first row and two more, sub/Label1.dct and sub/deep/label2.dct.
    EXPECT_EQ(search("*.dct", root, true).size(), 8) << "with the sub-folders";
}

TEST_F(DocumentSearch, SubFoldersOnlyWhenAskedAndLinksNeverEntered) {
    EXPECT_EQ(search("label1;label2", root, true),
              (QStringList{"Label1.dct in .", "Label1.dct in sub", "Label1.old.dct in .",
                           "label2.DCT in .", "label2.dct in sub/deep"}));
    // The folder is the one walked, without a trailing separator.
    std::vector<TSearchResult> results;
    // The folder is given with a trailing separator, which must not reach the results.
    TSearchFiles().SearchDocuments("label2", root + '/', results, true);
    ASSERT_EQ(results.size(), 2u);
    for (const TSearchResult& r : results)
        EXPECT_FALSE(r.PathName.endsWith('/')) << r.PathName.toStdString();
}

TEST_F(DocumentSearch, AResultCarriesSizeAndDate) {
    std::vector<TSearchResult> results;
    TSearchFiles().SearchDocuments("big", root, results, false);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].FileName, "Big.dct");
    EXPECT_EQ(results[0].PathName, root);
    EXPECT_EQ(results[0].Size, 12345);
    // Compared with the file's own time stamp, which the test's clock does not set.
    EXPECT_EQ(results[0].Modified,
              QFileInfo(root + "/Big.dct").lastModified().date().toString("dd/MM/yyyy"));
}

TEST_F(DocumentSearch, AMissingFolderFindsNothing) {
    EXPECT_TRUE(search("", path("missing"), true).isEmpty());
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(DocumentSearch, ReportFilesComeFromTheReportFolderOnly) {
    // Two of the four must stay out: C.txt for its extension and sub/D.adt because sub-folders are
    // not searched. B.ADT counts, as case does not matter.
    for (const char* file : {"A.adt", "B.ADT", "C.txt", "sub/D.adt"})
        writeFile(reportFolder() + '/' + file, "x");
    // The leftover entry must be gone afterwards: the listing replaces what the list held.
    QStringList files{"stale"};
    TSearchFiles().ListReportFiles(files);
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (QStringList{reportFolder() + "/A.adt", reportFolder() + "/B.ADT"}));
}

} // namespace
