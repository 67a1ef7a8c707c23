/*
 * Gives the wizard tests a data engine and helpers that drive and read the dialog. The engine
 * answers a field query from one shared list, which SetUp resets and a test may replace before it
 * opens the wizard. The engine's class stays registered as long as the fixture's
 * ScopedWizardClasses lives. open() has to run before page(), next(), back(), menu() and
 * gridRows(), because these reach through the dialog it creates.
 */
#include "WizardTestSupport.h"

#include "batch/BSeriesTable.h"
#include "batch/WizardNav.h"
#include "data/zInfoFieldCustom.h"
#include "data/zInfoFieldValueList.h"
#include "platform/com/ComServer.h"
#include "platform/testing/Program.h"

#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>

namespace vantu::batch::testing {

namespace {

const TComObjectFactory<TFieldsData> dataFactory(CLASS_Data, "TFieldsData", "Data_IT");

} // namespace

// One list, built on first use and handed out by reference, so a test's assignment is what
// GetListFieldInput reads at its next call.
QList<TDocField>& documentFields() {
    static QList<TDocField> fields;
    return fields;
}

void TFieldsData::GetListFieldInput(QList<TInfoField_Gen*>* List, bool& Ok) {
    Ok = List != nullptr;
    if (List == nullptr)
        return;
    for (const TDocField& entry : documentFields()) {
        TInfoField_Gen* field = nullptr;
        if (entry.Kind == ctValueList) {
            auto* list = new TInfoFieldValueList;
            list->Values = entry.Values;
            field = list;
        } else if (entry.Kind == ctCustomed) {
            auto* custom = new TInfoFieldCustom;
            custom->Mask = entry.Mask;
            field = custom;
        } else {
            field = new TInfoFieldInput;
        }
        field->Name = entry.Name;
        field->Prompt = entry.Prompt;
        field->Kind = entry.Kind;
        // Fields are made with new and not deleted here, so they belong to the list's holder.
        List->append(field);
    }
}

ScopedWizardClasses::ScopedWizardClasses() {
    RegisterLocalClass(dataFactory);
}

ScopedWizardClasses::~ScopedWizardClasses() {
    RevokeLocalClass(CLASS_Data);
}

void WizardTest::SetUp() {
    BatchTest::SetUp();
    documentFields() = {{"Name"}, {"Code"}};
    m_classes = std::make_unique<ScopedWizardClasses>();
}

void WizardTest::TearDown() {
    // The dialog goes first, while the data engine's class is still registered.
    m_dlg.reset();
    m_classes.reset();
    BatchTest::TearDown();
}

TWizBatchDlg& WizardTest::open(int Mode, const QString& Path) {
    // Destroys the previous wizard before the next is constructed; the assignment alone would have
    // both alive for a moment.
    m_dlg.reset();
    m_dlg = std::make_unique<TWizBatchDlg>();
    prepare(*m_dlg);
    EXPECT_TRUE(m_dlg->Init(Mode, Path, &m_holder));
    m_dlg->show();
    return *m_dlg;
}

QString WizardTest::page() const {
    return m_dlg->ntBatchPage->currentWidget()->objectName();
}

// ASSERT in a void helper ends only the helper; the calling test runs on.
void WizardTest::next() {
    ASSERT_TRUE(m_dlg->BatchNavig->btNext->isEnabled()) << "on " << page().toStdString();
    m_dlg->BatchNavig->btNext->click();
}

void WizardTest::back() {
    ASSERT_TRUE(m_dlg->BatchNavig->btBack->isEnabled()) << "on " << page().toStdString();
    m_dlg->BatchNavig->btBack->click();
}

void WizardTest::menu(const char* Item) {
    QAction* action = m_dlg->pmPopup->findChild<QAction*>(Item);
    ASSERT_NE(nullptr, action) << Item;
    action->trigger();
}

QString WizardTest::document(const QString& Name) {
    const QString path = home(Name);
    vantu::testing::writeFile(path, "a label");
    return path;
}

QStringList WizardTest::batchFiles() const {
    QStringList files = QDir(batches()).entryList(QDir::Files);
    files.sort();
    return files;
}

QStringList WizardTest::dumpTable(const QString& Path) const {
    const auto run = vantu::testing::runProgram(QStringLiteral(VANTU_PXPEER), {"dump", Path});
    EXPECT_EQ(0, run.exitCode) << run.err.toStdString();
    return QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts);
}

// Null and empty cells both read as empty text, so a row without values gives 1||1||; dumpTable
// tells them apart.
QStringList WizardTest::gridRows() const {
    QStringList rows;
    const TSeriesTable& table = *m_dlg->tbDocSeries;
    for (int r = 0; r < table.RecordCount(); ++r) {
        QStringList cells;
        for (int f = 0; f < table.Table().Fields.size(); ++f)
            cells << table.Table().Text(r, f);
        rows << cells.join(u'|');
    }
    return rows;
}

} // namespace vantu::batch::testing
