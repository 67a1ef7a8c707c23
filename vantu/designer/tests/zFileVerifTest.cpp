// The checks before a file opens as a label: a document saved by the designer passes under any
// name; a compound file of another program, a file that is no compound file, and files of the
// earlier product that do not start with its signature are refused with their messages.
#include "vantu/designer/zFileVerif.h"

#include "platform/testing/CompoundFilePeers.h"
#include "platform/testing/Files.h"
#include "platform/testing/Peer.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/RecordingMessageService.h"
#include "vantu/designer/gDocument.h"
#include "vantu/document/gDocumentNtt.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::designer;

namespace {

class FileChecks : public ::testing::Test {
protected:
    void SetUp() override { document::RegisterDocumentClasses(); }
    QString path(const QString& Name) const { return home.filePath(Name); }
    // Opens and checks as the designer's open command does.
    bool check(const QString& File, bool Messages = true) {
        bool Opened = false;
        TFileVerif Verif(File, Opened, Messages);
        return Opened && Verif.Check();
    }

    vantu::testing::TempHome home;
    RecordingMessageService recorder;
    ScopedMessageService scoped{recorder};
};

} // namespace

TEST_F(FileChecks, DocumentsOfTheDesignerPass) {
    {
        TDocument Doc;
        Doc.CreateGlyphData(document::dtRectangle, 10, 10);
        Doc.SaveToFile(path("saved.dct"));
    }
    EXPECT_TRUE(check(path("saved.dct")));
    // The content counts, not the name.
    QFile::copy(path("saved.dct"), path("renamed.txt"));
    EXPECT_TRUE(check(path("renamed.txt")));
    EXPECT_TRUE(recorder.texts().isEmpty());
    EXPECT_TRUE(QFile::remove(path("saved.dct"))) << "the check let go of the file";
}

TEST_F(FileChecks, OtherFilesAreRefused) {
    REQUIRE_PEER("gsf");
    // A compound file of another program: no "Document" stream.
    const QString Src = path("src");
    QDir().mkpath(Src);
    vantu::testing::writeFile(Src + "/Workbook", QByteArray(600, 'w'));
    vantu::testing::writeFile(Src + "/Other", "x");
    const auto Made = vantu::testing::runProgram(
        vantu::testing::gsfProgram(), {"createole", path("foreign.xls"), "Workbook", "Other"}, Src);
    ASSERT_EQ(Made.exitCode, 0) << Made.err.toStdString();
    EXPECT_FALSE(check(path("foreign.xls")));
    EXPECT_EQ(recorder.texts(),
              QStringList{"The specified file \"foreign.xls\" cannot be identified as a "
                          "supported type."});
    EXPECT_EQ(recorder.records().front().type, mtError);
    EXPECT_EQ(recorder.records().front().buttons, mbOK);

    // A "Document" stream that holds no component.
    vantu::testing::writeFile(Src + "/Document", "not a component");
    const auto Broken = vantu::testing::runProgram(
        vantu::testing::gsfProgram(), {"createole", path("broken.dct"), "Document"}, Src);
    ASSERT_EQ(Broken.exitCode, 0);
    recorder.clear();
    EXPECT_FALSE(check(path("broken.dct")));
    EXPECT_EQ(recorder.texts().size(), 1);

    // Checked silently, nothing is shown.
    recorder.clear();
    EXPECT_FALSE(check(path("foreign.xls"), false));
    EXPECT_TRUE(recorder.texts().isEmpty());

    // Not a compound file at all, or no file: it does not open.
    vantu::testing::writeFile(path("plain.dct"), "plain text");
    recorder.clear();
    bool Opened = true;
    TFileVerif Plain(path("plain.dct"), Opened, true);
    EXPECT_FALSE(Opened);
    EXPECT_EQ(recorder.texts(),
              QStringList{"The specified file \"plain.dct\" cannot be identified as a "
                          "supported type."});
    TFileVerif Missing(path("missing.dct"), Opened, false);
    EXPECT_FALSE(Opened);
}

TEST_F(FileChecks, EarlierLabelFilesBySignature) {
    struct Case {
        const char* Name;
        QByteArray Content;
        bool Passes;
    };
    const Case Cases[] = {
        {"good.lbl", "LvL02 and whatever follows", true},
        {"exact.lbl", "LvL02", true},
        {"case.lbl", "lvl02 and the rest", false},
        {"short.lbl", "LvL0", false},
        {"empty.lbl", "", false},
    };
    for (const Case& C : Cases) {
        recorder.clear();
        const QString File = path(C.Name);
        vantu::testing::writeFile(File, C.Content);
        TLvFileVerif Verif(File);
        EXPECT_EQ(Verif.Check(), C.Passes) << C.Name;
        const QStringList Expected =
            C.Passes ? QStringList()
                     : QStringList{"The specified file \"" + File +
                                   "\" cannot be identified as a supported type."};
        EXPECT_EQ(recorder.texts(), Expected) << C.Name;
    }
    recorder.clear();
    TLvFileVerif Missing(path("missing.lbl"));
    EXPECT_FALSE(Missing.Check());
    EXPECT_EQ(recorder.texts().size(), 1) << "reported once";
}
