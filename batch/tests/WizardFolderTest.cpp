// The batch folder of a fresh data root, which no setting names and nothing has made yet: the
// wizard's new batch makes it; where it cannot be made, the wizard says which folder and why
// and does not open.
#include "WizardTestSupport.h"

#include "batch/BDBGridFactory.h"
#include "batch/WizardNav.h"
#include "common/zVntIniFile.h"
#include "platform/testing/CompoundFilePeers.h"
#include "platform/testing/PermissionOverride.h"

#include <QComboBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>

using namespace vantu;
using namespace vantu::batch;
using namespace vantu::batch::testing;

namespace {

class WizardOnAFreshDataRoot : public WizardTest {
protected:
    // Takes the batch folder away after the base class has set up, so that a folder found later
    // was made during the test.
    void SetUp() override {
        WizardTest::SetUp();
        // The folder of the settings' default: "Samples/Batch" of the data root.
        SetBatchDirectory(QStringLiteral("Unknown"));
        QDir(batches()).removeRecursively();
    }
    QString folder() const { return home(QStringLiteral("Samples/Batch")); }
    // Every file and folder of the data root but the error log, with its size.
    QStringList dataRootEntries() const {
        // Sorted, because the iterator promises no order. Comparing two such lists shows entries
        // added, removed or resized, but not a change that keeps the size.
        QStringList entries;
        QDirIterator it(home(QString()), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo entry(it.next());
            if (entry.fileName() != QLatin1String("Error.Log"))
                entries << entry.filePath() + u' ' + QString::number(entry.size());
        }
        entries.sort();
        return entries;
    }
};

TEST_F(WizardOnAFreshDataRoot, ANewBatchMakesTheBatchFolderAndIsSavedThere) {
    REQUIRE_PEER(vantu::testing::olefileAvailable(), "python3-olefile");
    ASSERT_FALSE(QFileInfo::exists(home(QStringLiteral("Samples"))));
    const QString doc = document(QStringLiteral("Doc.dct"));
    open(0);
    next();
    ASSERT_EQ("GeneralPg", page());
    dlg().edName->setText(QStringLiteral("Fruit"));
    next();
    ASSERT_EQ("PrintConfigPg", page());
    dlg().cbSelectPrinter->setCurrentIndex(dlg().cbSelectPrinter->findText(QStringLiteral("Beta")));
    next();
    ASSERT_EQ("ChooseTypePg", page());
    dlg().edDocName->setText(doc);
    next();
    ASSERT_EQ("DocSeriesPg", page());
    // The three fixed columns come first, then the variables of the document.
    QStringList captions;
    for (const TGridColumn& column : dlg().dxDocView->Columns())
        captions << column.Caption;
    EXPECT_EQ((QStringList{"Row", "Print", "Quantity", "Name", "Code"}), captions);
    // Checked before the wizard is left: the table is already on disk when this page shows.
    EXPECT_TRUE(QFileInfo(folder() + QStringLiteral("/FruitTS.db")).isFile());
    EXPECT_EQ(QStringList(), m_messages.texts());

    dlg().btQuit->click();
    EXPECT_EQ(QDialog::Accepted, dlg().result());
    // The file is read by two readers: olefile, which shares no code with the program, confirms
    // the container and its DATAS stream, then ReadBatchFile confirms the contents. A mistake
    // shared by the program's own writer and reader would not pass both.
    const auto streams = vantu::testing::runOlefile(
        "import olefile, sys\n"
        "print(sorted('/'.join(s) for s in olefile.OleFileIO(sys.argv[1]).listdir()))\n",
        {folder() + QStringLiteral("/Fruit.bth")});
    EXPECT_EQ(0, streams.exitCode) << streams.err.toStdString();
    EXPECT_TRUE(streams.out.contains("'DATAS'")) << streams.out.toStdString();
    const auto saved = ReadBatchFile(folder() + QStringLiteral("/Fruit.bth"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(QStringLiteral("Fruit"), saved->Name());
}

TEST_F(WizardOnAFreshDataRoot, ABatchFolderThatCannotBeMadeIsNamedWithTheReason) {
    const QString samples = home(QStringLiteral("Samples"));
    ASSERT_TRUE(QDir().mkpath(samples));
    // The folder can be listed and entered but not written to, so making "Batch" inside it fails
    // with a permission error.
    ASSERT_TRUE(QFile::setPermissions(samples, QFile::ReadOwner | QFile::ExeOwner));
    // Taken once Samples exists, so the comparison at the end shows only what Init itself left
    // behind.
    const QStringList before = dataRootEntries();
    {
        // Root passes over permission bits, so this has to be in force while Init runs; otherwise
        // the folder could be made when the tests run as root.
        vantu::testing::TNoPermissionOverride asAnyone;
        TWizBatchDlg dialog;
        EXPECT_FALSE(dialog.Init(0, QString(), &m_holder));
    }
    // Write permission is given back so that the data root can be cleaned up after the test.
    QFile::setPermissions(samples, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(
        QStringList{
            QStringLiteral("The folder \"%1\" cannot be made: Permission denied").arg(folder())},
        m_messages.texts());
    EXPECT_EQ(before, dataRootEntries());
}

} // namespace
