#include "vantu/document/gKClipBoard.h"

#include "common/zVntIniFile.h"
#include "platform/path/Path.h"
#include "platform/testing/TempHome.h"
#include "vantu/document/gBitmapData.h"
#include "vantu/document/gList_Mg.h"
#include "vantu/document/gRectData.h"
#include "vantu/document/gTextData.h"
#include "vantu/document/zSubjectObs_Ge.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vantu::document;

namespace {

// The desktop clipboard needs a graphical application (offscreen in tests).
QGuiApplication& guiApp() {
    static int argc = 1;
    static char name[] = "vantu_document_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                      ? static_cast<QGuiApplication*>(QCoreApplication::instance())
                                      : new QGuiApplication(argc, argv);
    return *app;
}

class DesignerClipboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        guiApp();
        desktop()->clear();
    }
    void TearDown() override { SetDesignerClipboard(nullptr); }
    static QClipboard* desktop() { return QGuiApplication::clipboard(); }

    vantu::testing::TempHome home;
};

} // namespace

TEST_F(DesignerClipboardTest, StartingLeavesTheDesktopClipboardAlone) {
    desktop()->setText("copied elsewhere");
    TKCLipboard clipboard;
    EXPECT_EQ(desktop()->text(), "copied elsewhere");
    EXPECT_TRUE(clipboard.HasForeignContent());
    EXPECT_EQ(clipboard.GetGlyphDataList().Count(), 0);
    EXPECT_EQ(clipboard.PasteOffset, 0);
}

TEST_F(DesignerClipboardTest, OwnCopyIsMarkedAndForeignContentRecognised) {
    TKCLipboard clipboard;
    SetDesignerClipboard(&clipboard);
    TList_Mg label;
    label.CurrentCalque()->AddGlyphData(TRectData::CreateAt(3, 4));
    label.SelectIndex(0);

    // The view first puts a rendering for other programs, then the layer copies.
    clipboard.Clear();
    desktop()->setText("rendering");
    label.CurrentCalque()->CopySelection();
    EXPECT_FALSE(clipboard.HasForeignContent());
    EXPECT_EQ(desktop()->text(), "rendering"); // other programs still paste the rendering
    EXPECT_TRUE(desktop()->mimeData()->hasFormat(TKCLipboard::MimeType));
    auto pasted = label.Paste();
    ASSERT_TRUE(pasted);
    EXPECT_EQ(pasted->Count(), 1);

    // Another program copies: its content lacks the mark.
    desktop()->setText("from another program");
    EXPECT_TRUE(clipboard.HasForeignContent());

    // Another program that copies our format along with its own data does not pass for us.
    auto forged = new QMimeData;
    forged->setData(TKCLipboard::MimeType, "not our token");
    desktop()->setMimeData(forged);
    EXPECT_TRUE(clipboard.HasForeignContent());

    // A second designer clipboard (another running program) takes the mark over.
    clipboard.TakeSnapshot();
    EXPECT_FALSE(clipboard.HasForeignContent());
    TKCLipboard other;
    other.TakeSnapshot();
    EXPECT_TRUE(clipboard.HasForeignContent());
    EXPECT_FALSE(other.HasForeignContent());
}

TEST_F(DesignerClipboardTest, ClearEmptiesBothAndPasteOffsetsGrowByFifteen) {
    TKCLipboard clipboard;
    auto list = std::make_unique<TZOwnedGlyphDataList>();
    list->Add(TRectData::CreateAt(0, 0));
    clipboard.SetGlyphDataList(std::move(list));
    EXPECT_EQ(clipboard.GetGlyphDataList().Count(), 1);
    clipboard.Clear();
    EXPECT_EQ(clipboard.GetGlyphDataList().Count(), 0);
    EXPECT_TRUE(desktop()->text().isEmpty());
    EXPECT_EQ(clipboard.PasteOffset, 15);
    clipboard.IncPasteOffset();
    clipboard.IncPasteOffset();
    EXPECT_EQ(clipboard.PasteOffset, 45);
    clipboard.CopyTextData(TRectData::CreateAt(1, 1));
    EXPECT_EQ(clipboard.GetGlyphDataList().Count(), 1);
}

TEST_F(DesignerClipboardTest, TemporaryPicturesAreDeleted) {
    const QString kept = home.filePath("$image0.emf");
    const QString gone = home.filePath("$image1.emf");
    {
        QFile f(kept);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    {
        TKCLipboard clipboard;
        clipboard.AddTempFile(gone); // never written: skipped
        clipboard.AddTempFile(kept);
        clipboard.DeleteTempFiles();
        EXPECT_FALSE(QFile::exists(kept));
        EXPECT_TRUE(clipboard.TempFiles.isEmpty());
        QFile f(kept);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        clipboard.AddTempFile(kept);
    }
    EXPECT_FALSE(QFile::exists(kept)); // the destructor cleans up as well
}

// ---- observer subject ----

namespace {

class TNamedObserver : public TObserver_Ge {
public:
    TNamedObserver(int id, std::vector<int>& log, bool fail = false)
        : m_id(id), m_log(log), m_fail(fail) {}
    void Update(TSubjectObs_Ge*) override {
        m_log.push_back(m_id);
        if (m_fail)
            throw std::runtime_error("observer failed");
    }
    bool IsSame(const TObserver_Ge* other) const override {
        auto* o = dynamic_cast<const TNamedObserver*>(other);
        return o && o->m_id == m_id;
    }

private:
    int m_id;
    std::vector<int>& m_log;
    bool m_fail;
};

} // namespace

TEST(SubjectObs, AttachDetachAndNotify) {
    int mediator = 0;
    TSubjectObs_Ge subject(&mediator);
    std::vector<int> log;
    TNamedObserver a(1, log), twin(1, log), b(2, log), c(3, log);
    subject.Attach(&a);
    subject.Attach(&twin); // reported the same: kept once
    ASSERT_EQ(subject.Observers()->Count(), 1);
    subject.Detach(&twin);
    EXPECT_EQ(subject.Observers()->Count(), 0);

    subject.Attach(&a);
    subject.Attach(&b);
    subject.Attach(&c);
    subject.Detach(&a);
    ASSERT_EQ(subject.Observers()->Count(), 2);
    EXPECT_EQ(subject.Observers()->Items(0), &b);
    EXPECT_EQ(subject.Observers()->Items(1), &c);
    subject.Changed();
    EXPECT_EQ(log, (std::vector<int>{2, 3}));
}

TEST(SubjectObs, AFailingObserverEndsTheRoundQuietly) {
    int mediator = 0;
    TSubjectObs_Ge subject(&mediator);
    std::vector<int> log;
    TNamedObserver first(1, log), failing(2, log, true), last(3, log);
    subject.Attach(&first);
    subject.Attach(&failing);
    subject.Attach(&last);
    EXPECT_NO_THROW(subject.Notify());
    EXPECT_EQ(log, (std::vector<int>{1, 2}));

    TSubjectObs_Ge withoutMediator;
    withoutMediator.Attach(&first);
    EXPECT_EQ(withoutMediator.Observers(), nullptr);
    EXPECT_NO_THROW(withoutMediator.Notify());
}

TEST_F(DesignerClipboardTest, ForeignTextBecomesATextObjectAndTheNewOwnCopy) {
    TKCLipboard clipboard;
    SetDesignerClipboard(&clipboard);
    TList_Mg label;
    desktop()->setText("Hello\r\nWorld");
    auto pasted = label.Paste();
    ASSERT_TRUE(pasted);
    ASSERT_EQ(pasted->Count(), 1);
    auto* text = dynamic_cast<TTextData*>(pasted->GetItem(0));
    ASSERT_TRUE(text);
    // Each row opens with its start character, which the layout does not show.
    EXPECT_EQ(text->Lines, (QStringList{"\rHello", "\rWorld"}));
    EXPECT_EQ(text->RootVarField, 14);
    EXPECT_EQ(text->FontSize, 12);
    EXPECT_EQ(text->FontColor, 0);
    EXPECT_TRUE(text->RebuildLayout);
    EXPECT_TRUE(text->Selected);
    // The desktop clipboard was emptied and the new text is the designer's own copy now.
    EXPECT_FALSE(clipboard.HasForeignContent());
    EXPECT_EQ(clipboard.PasteOffset, 15);
    auto again = label.Paste();
    ASSERT_TRUE(again);
    auto* second = dynamic_cast<TTextData*>(again->GetItem(0));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Lines, text->Lines);
    EXPECT_EQ(label.CurrentCalque()->Count(), 2);
}

TEST_F(DesignerClipboardTest, ForeignPictureIsSavedUnderAFreeName) {
    TKCLipboard clipboard;
    SetDesignerClipboard(&clipboard);
    QString folder = vantu::GetImagesDirectoryOnDisk();
    EXPECT_TRUE(folder.startsWith(vantu::dataRoot())) << folder.toStdString();
    if (!folder.endsWith('/'))
        folder += '/';
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        QFile taken(folder + "image0.bmp"); // the name without its "$" counts as taken
        ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    }
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    desktop()->setImage(image);
    TList_Mg label;
    auto pasted = label.Paste();
    ASSERT_TRUE(pasted);
    auto* picture = dynamic_cast<TBitmapData*>(pasted->GetItem(0));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->PathFileName, folder + "$image1.bmp");
    EXPECT_TRUE(QFile::exists(folder + "$image1.bmp"));
    EXPECT_EQ(clipboard.TempFiles, QStringList{folder + "$image1.bmp"});
    clipboard.DeleteTempFiles();
    EXPECT_FALSE(QFile::exists(folder + "$image1.bmp"));
}
