// The explorer window in the program's main window: the side bar opens the Print module with
// its tree and pages, the tree's keys and double clicks reach the pages, the pages' grids show
// the rows of their node, the backup page runs on the program's backup plug-in, and the window
// stays whole with a larger font. Pictures of it land in the tests' pictures folder.
#include "ExplorerPath.h"
#include "ShellTestEnv.h"

#include "common/DynamicIntFactory.h"
#include "common/controls/GridLook.h"
#include "common/zAppIniFile_Ge.h"
#include "common/zColorText.h"
#include "common/zSysColors.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "common/zWorkDatabase.h"
#include "platform/testing/CompoundFilePeers.h"
#include "platform/testing/Files.h"
#include "platform/testing/FormFit.h"
#include "platform/testing/FreedLibraryTrap.h"
#include "platform/testing/ModalWindow.h"
#include "platform/testing/Peer.h"
#include "vantu/modules/FrameActionGrp.h"
#include "vantu/modules/MAdmiModule.h"
#include "vantu/modules/MModuleFactory.h"
#include "vantu/modules/MModulePages.h"
#include "vantu/modules/MModule_Dg.h"
#include "vantu/modules/MPrintModule.h"
#include "vantu/modules/MPrintingSrvModule.h"
#include "vantu/shell/MBarView.h"
#include "vantu/shell/Main.h"
#include "vantu/shell/workdb/MAdmiInitIAS.h"
#include "vantu/shell/workdb/MPrintingSrvIniIPA.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::modules;
using namespace vantu::shell;
using namespace vantu::shell::testing;
using vantu::modules::testing::nodeAtPath;

namespace {

std::unique_ptr<TIhmMediator_Ge> programMediators(int Module, TMainFormModel& Form) {
    if (auto mediator = createExplorerModuleMediator(Module, Form))
        return mediator;
    return createBaseMediator(Module, Form);
}

struct TWindow {
    TRecordingHooks hooks;
    std::unique_ptr<TVantuMainForm> form;
    QString forms;
    // Settings: what the test sets before the window and its pages are made.
    explicit TWindow(const std::function<void()>& Settings = {}) {
        freshSettings();
        if (Settings)
            Settings();
        FreeModifMg();
        forms = dataRoot() + QStringLiteral("/window-forms");
        QDir(forms).removeRecursively();
        vantu::testing::writeFile(forms + QStringLiteral("/Reception.frp"), "x");
        SetFormsDirectory(forms);
        SetBatchDirectory(dataRoot() + QStringLiteral("/window-batches"));
        // The program makes the work databases at start.
        CreateIASDatabase();
        form = std::make_unique<TVantuMainForm>(hooks, QStringList(), programMediators);
        form->resize(1000, 640);
        form->show();
        (void)QTest::qWaitForWindowExposed(form.get());
    }
    ~TWindow() {
        form.reset();
        // As at the program's end: the cached plug-ins go.
        FinalizeDynamicIntFactory();
        FreeModifMg();
        CloseWorkDatabase(QString::fromLatin1(WorkAliasIAS));
    }
    TModule_Dg& explorer() { return *form->formPanel().findChild<TModule_Dg*>(); }
    // The batch grid of the page the explorer shows; none on another page.
    QTableView* batchGrid() {
        return explorer().pageArea().currentWidget()->findChild<QTableView*>(
            QStringLiteral("dxBthGrid"));
    }
    QStringList rows() {
        QStringList r;
        const std::function<void(const QModelIndex&, int)> walk = [&](const QModelIndex& p,
                                                                      int depth) {
            QAbstractItemModel* m = explorer().treeView().model();
            for (int i = 0; i < m->rowCount(p); ++i) {
                const QModelIndex c = m->index(i, 0, p);
                r << QString(depth * 2, u' ') + c.data().toString();
                walk(c, depth + 1);
            }
        };
        walk(QModelIndex(), 0);
        return r;
    }
};

} // namespace

TEST(ModuleWindow, TheSideBarOpensThePrintModuleWithItsTreeAndHomePage) {
    TWindow w;
    ASSERT_NE(w.form->formPanel().findChild<TModule_Dg*>(), nullptr);
    // Slots this build has no module for stay empty.
    EXPECT_EQ(w.form->model().mediator(modDataSource), nullptr);
    EXPECT_FALSE(w.explorer().isVisible());

    w.form->model().SideBarItemClick(modPrint);
    EXPECT_EQ(w.form->model().CurrentModule(), modPrint);
    EXPECT_TRUE(w.explorer().isVisible());
    EXPECT_EQ(w.rows(), (QStringList{"Print", "  Personal Formulary", "    Reception.frp",
                                     "  Printing Batch"}));
    EXPECT_EQ(w.explorer().pageArea().currentWidget()->objectName(),
              QStringLiteral("zcPrintPresDlg"));
    w.form->grab().save(QDir(picturesDir()).filePath(QStringLiteral("print-module.png")));

    // A click on a form shows the forms page; back to Design hides the explorer.
    QTreeView& tree = w.explorer().treeView();
    tree.expandAll();
    const QModelIndex root = tree.model()->index(0, 0);
    const QModelIndex formIndex = tree.model()->index(0, 0, tree.model()->index(0, 0, root));
    tree.setCurrentIndex(formIndex);
    EXPECT_EQ(w.explorer().explorer().FocusedNode->Caption, QStringLiteral("Reception.frp"));
    EXPECT_NE(w.explorer().pageArea().currentWidget()->objectName(),
              QStringLiteral("zcPrintPresDlg"));
    w.form->grab().save(QDir(picturesDir()).filePath(QStringLiteral("print-module-forms.png")));
    w.form->model().SideBarItemClick(modDesign);
    EXPECT_FALSE(w.explorer().isVisible());

    // Form design has its own window in the same panel, never the explorer.
    w.form->model().SideBarItemClick(modFormulary);
    EXPECT_EQ(w.form->model().CurrentModule(), modFormulary);
    QWidget* designer = w.form->formPanel().findChild<QWidget*>(QStringLiteral("zcFormularyDlg"));
    ASSERT_NE(designer, nullptr);
    EXPECT_TRUE(designer->isVisible());
    EXPECT_FALSE(w.explorer().isVisible());
    w.form->model().SideBarItemClick(modPrint);
    EXPECT_FALSE(designer->isVisible());
    EXPECT_TRUE(w.explorer().isVisible());
}

TEST(ModuleWindow, TheExplorerStaysWholeWithALargerFont) {
    vantu::testing::ScopedFontScale larger(1.25);
    TWindow w;
    w.form->model().SideBarItemClick(modPrint);
    EXPECT_EQ(vantu::testing::cutTexts(w.explorer()), QStringList());
    w.form->grab().save(QDir(picturesDir()).filePath(QStringLiteral("print-module-large.png")));
    w.form->model().SideBarItemClick(modAdministration);
    EXPECT_EQ(w.explorer().explorer().Top()->Caption,
              QStringLiteral("Administration and Security"));
    EXPECT_EQ(vantu::testing::cutTexts(w.explorer()), QStringList());
    w.form->grab().save(QDir(picturesDir()).filePath(QStringLiteral("admin-module-large.png")));
}

namespace {

void iasRows(const QStringList& Statements) {
    QSqlQuery query(OpenWorkDatabase(QString::fromLatin1(WorkAliasIAS), QStringLiteral("Test")));
    for (const QString& sql : Statements)
        ASSERT_TRUE(query.exec(sql)) << sql.toStdString();
}

void ipaRows(const QStringList& Statements) {
    QSqlQuery query(OpenWorkDatabase(QString::fromLatin1(WorkAliasIPA), QStringLiteral("Test")));
    for (const QString& sql : Statements)
        ASSERT_TRUE(query.exec(sql)) << sql.toStdString();
}

// The printing-services tables made anew with these rows.
void freshIpaRows(const QStringList& Statements) {
    RemoveIPADatabase();
    CreateIPADatabase();
    ipaRows(Statements);
}

} // namespace

TEST(ModuleWindow, TheUsersAndAuditPagesStayWholeWithALargerFont) {
    vantu::testing::ScopedFontScale larger(1.25);
    TRightsGuard rights;
    TWindow w;
    iasRows({"INSERT INTO UsersTbl (UserName, UserDesc, UserActiv, UserLock) VALUES ('Anna', "
             "'Reception desk', 1, 0)",
             "INSERT INTO ProfilsTbl (ProfilName, ProfilDesc) VALUES ('Print', 'Prints only')",
             "INSERT INTO UsersProfilsTbl (UserName, ProfilName) VALUES ('Anna', 'Print')",
             "INSERT INTO ActionsTbl (ActionName, ActionType) VALUES ('Print', 11)",
             "INSERT INTO ProfilsActionsTbl (ProfilName, ActionName) VALUES ('Print', 'Print')",
             "INSERT INTO SearchTbl (FileName, PathName, Size, Modified) VALUES ('a.dct', "
             "'/docs', '12 KB', '2026-12-01')"});
    w.form->model().SideBarItemClick(modAdministration);
    TModuleExplorer& explorer = w.explorer().explorer();
    EXPECT_EQ(w.rows().mid(0, 4), (QStringList{"Administration and Security", "  Backup Restore",
                                               "  Document Audit", "    Audit"}));

    // A user shows the users grid on its row and, below it, the actions it is granted.
    TViewNode* anna = nodeAtPath(explorer, QStringLiteral("User Account/Users/Anna"));
    ASSERT_NE(anna, nullptr);
    explorer.SetSelection({anna});
    QWidget* page = w.explorer().pageArea().currentWidget();
    ASSERT_EQ(page->objectName(), QStringLiteral("Right_Dg"));
    auto* grid = page->findChild<QTableView*>(QStringLiteral("dxDbGrid"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(),
              QStringLiteral("Users Name"));
    EXPECT_EQ(grid->currentIndex().row(), 0);
    auto* frame = page->findChild<TFrameActionGrp*>(QStringLiteral("frActGrp"));
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->Actions().Contains(11));
    EXPECT_FALSE(frame->Actions().Contains(2));
    EXPECT_EQ(vantu::testing::cutTexts(w.explorer()), QStringList());
    w.form->grab().save(QDir(picturesDir()).filePath(QStringLiteral("admin-users-large.png")));

    // "Users" alone: no action panel.
    explorer.SetSelection({nodeAtPath(explorer, QStringLiteral("User Account/Users"))});
    EXPECT_FALSE(frame->isVisible());

    // The audit page after a search: the found documents, Analysis waiting for a selection.
    static_cast<TAdmiMediator*>(explorer.Mediator)->AuditMode = 2;
    explorer.SetSelection({nodeAtPath(explorer, QStringLiteral("Document Audit/Audit"))});
    page = w.explorer().pageArea().currentWidget();
    ASSERT_EQ(page->objectName(), QStringLiteral("Audit_Dg"));
    auto* search = page->findChild<QTableView*>(QStringLiteral("dxDbSearch"));
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->isVisible());
    EXPECT_EQ(search->model()->rowCount(), 1);
    auto* analyse = page->findChild<QPushButton*>(QStringLiteral("btnAnalyse"));
    EXPECT_FALSE(analyse->isEnabled());
    search->selectRow(0);
    EXPECT_TRUE(analyse->isEnabled());
    EXPECT_EQ(vantu::testing::cutTexts(w.explorer()), QStringList());
    w.form->grab().save(QDir(picturesDir()).filePath(QStringLiteral("admin-audit-large.png")));
}

TEST(ModuleWindow, HomePageLinksTakeTheHoverColourUnderTheMouse) {
    TWindow w;
    w.form->model().SideBarItemClick(modPrint);
    auto* link = w.explorer().pageArea().currentWidget()->findChild<TModuleLink*>(
        QStringLiteral("OpenStandard"));
    ASSERT_NE(link, nullptr);
    const QColor normal = link->palette().color(QPalette::ButtonText);
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(link, &enter);
    EXPECT_EQ(link->palette().color(QPalette::ButtonText), QColor(0x50, 0x82, 0xBE));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(link, &leave);
    EXPECT_EQ(link->palette().color(QPalette::ButtonText), normal);
}

TEST(ModuleWindow, ThePrintingServicesPagesStayWholeWithALargerFont) {
    vantu::testing::ScopedFontScale larger(1.25);
    TRightsGuard rights;
    TWindow w;
    freshIpaRows(
        {"INSERT INTO TextFileTbl (JobName, Location, FileType, DocumentNameLnk, QuantityLnk, "
         "PrinterNameLnk, Activate) VALUES ('Orders', '/in', 'Fixed', 'Doc', 'Qty', 'Prn', 1)",
         "INSERT INTO TFFixedJobTbl (JobName, FieldName, VariableName, Type, Start, Length) "
         "VALUES ('Orders', 'F1', 'Lot', 'Text', '1', '8')"});
    w.form->model().SideBarItemClick(modPrintingService);
    TModuleExplorer& explorer = w.explorer().explorer();
    EXPECT_EQ(explorer.Top()->Caption, QStringLiteral("Printing Services"));
    QWidget* home = w.explorer().pageArea().currentWidget();
    ASSERT_EQ(home->objectName(), QStringLiteral("zcPrintingSrvPresDlg"));
    EXPECT_TRUE(home->findChild<QWidget*>(QStringLiteral("lblAddGlobalReport"))->isVisible());
    EXPECT_EQ(vantu::testing::cutTexts(w.explorer()), QStringList());
    w.form->grab().save(QDir(picturesDir()).filePath(QStringLiteral("prtsrv-home-large.png")));

    // A fixed job: its fields and, below, the links of the job.
    explorer.SetSelection(
        {nodeAtPath(explorer, QStringLiteral("Printing Agent/ Texte File/Orders"))});
    QWidget* page = w.explorer().pageArea().currentWidget();
    ASSERT_EQ(page->objectName(), QStringLiteral("TxtFile_Dg"));
    auto* links = page->findChild<QTreeWidget*>(QStringLiteral("dxVariableLnk"));
    ASSERT_NE(links, nullptr);
    QStringList lines;
    for (QTreeWidgetItemIterator it(links); *it; ++it)
        lines << (*it)->text(0) + "=" + (*it)->text(1);
    EXPECT_EQ(lines, (QStringList{"Orders=", "CommonFields=", "DocumentName=Doc", "Quantity=Qty",
                                  "PrinterName=Prn", "Variable Fields=", "F1=Lot"}));
    EXPECT_EQ(vantu::testing::cutTexts(w.explorer()), QStringList());
    w.form->grab().save(QDir(picturesDir()).filePath(QStringLiteral("prtsrv-job-large.png")));

    // The variables of a definition whose name holds a quote: selected by the bound name.
    // (The history tables are rebuilt when the module opens; these rows come after.)
    ipaRows({"INSERT INTO ChronicleTbl (Name, Image, Type, Typefilter) VALUES ('Bob''s', 1, "
             "'Global', 'Global')",
             "INSERT INTO ChronicleVarTbl (Name, Varname, Vartype, Verlength) VALUES ('Bob''s', "
             "'Lot', 'Public', '8'), ('Other', 'Weight', 'Public', '5')"});
    auto* view = static_cast<TPrintingSrvMediator*>(explorer.Mediator);
    for (const auto& p : view->Pages)
        if (p->ModifiedPart == mpPrintReports)
            if (auto* history = dynamic_cast<IHistoryPage*>(p->Page.get())) {
                THistoryPageView v;
                v.Variables = true;
                v.Name = QStringLiteral("Bob's");
                v.Banner = QStringLiteral("Used Variable");
                history->ShowHistory(v);
                auto* grid = dynamic_cast<QWidget*>(history)->findChild<QTableView*>(
                    QStringLiteral("dxChronicleGrid"));
                ASSERT_NE(grid, nullptr);
                ASSERT_EQ(grid->model()->rowCount(), 1);
                EXPECT_EQ(grid->model()->index(0, 0).data().toString(), QStringLiteral("Lot"));
            }

    // Without the print-report right its links are hidden.
    rights->Denied = {26};
    explorer.SetSelection({nodeAtPath(explorer, QStringLiteral("Printing Agent"))});
    explorer.SetSelection({explorer.Top()});
    EXPECT_FALSE(home->findChild<QWidget*>(QStringLiteral("lblAddGlobalReport"))->isVisible());
    EXPECT_FALSE(home->findChild<QWidget*>(QStringLiteral("lblChangeGlobal"))->isVisible());
    EXPECT_TRUE(home->findChild<QWidget*>(QStringLiteral("lblAddJob"))->isVisible());
    w.form->model().SideBarItemClick(modDesign);
    CloseWorkDatabase(QString::fromLatin1(WorkAliasIPA));
}

// The import setup writes a data-block job's fields into the delimited jobs' table: its page
// names the mapper over those fields, with the job's links below, also after a fixed job had
// filled the grid, and nothing is said or logged. The page used to show an empty grid.
TEST(ModuleWindow, ADataBlockJobShowsItsMapperOverItsFields) {
    TRightsGuard rights;
    TWindow w;
    freshIpaRows(
        {"INSERT INTO TextFileTbl (JobName, Location, FileType, Activate, DocumentNameLnk, "
         "QuantityLnk, PrinterNameLnk) VALUES ('Orders', '/in', 'Fixed', 1, '', '', ''), "
         "('Blocks', '/in', 'Data Block', 1, 'Doc', 'Qty', 'Prn')",
         "INSERT INTO TFFixedJobTbl (JobName, FieldName, VariableName, Type, Start, Length) "
         "VALUES ('Orders', 'F1', 'Lot', 'Text', '1', '8')",
         "INSERT INTO TFDelimitedJobTbl (JobName, FieldName, VariableName, Type, MaxLength) "
         "VALUES ('Blocks', 'B1', 'Lot', 'Text', '8'), ('Blocks', 'B2', 'Weight', 'Numeric', "
         "'5'), ('Other', 'X', 'Y', 'Text', '1')"});
    clearErrorLog();
    recorder().clear();
    w.form->model().SideBarItemClick(modPrintingService);
    TModuleExplorer& explorer = w.explorer().explorer();
    TViewNode* orders = nodeAtPath(explorer, QStringLiteral("Printing Agent/ Texte File/Orders"));
    TViewNode* blocks = nodeAtPath(explorer, QStringLiteral("Printing Agent/ Texte File/Blocks"));
    ASSERT_TRUE(orders && blocks);
    explorer.SetSelection({orders});
    QWidget* page = w.explorer().pageArea().currentWidget();
    ASSERT_EQ(page->objectName(), QStringLiteral("TxtFile_Dg"));
    auto* grid = page->findChild<QTableView*>(QStringLiteral("dxTextFile"));
    auto* banner = page->findChild<QLabel*>(QStringLiteral("pnBannerTop"));
    auto* links = page->findChild<QTreeWidget*>(QStringLiteral("dxVariableLnk"));
    ASSERT_TRUE(grid && banner && links);
    ASSERT_EQ(grid->model()->rowCount(), 1);

    explorer.SetSelection({blocks});
    ASSERT_EQ(w.explorer().pageArea().currentWidget(), page);
    EXPECT_EQ(banner->text(), QStringLiteral("Data Block Mapper"));
    EXPECT_TRUE(grid->isVisible());
    QStringList rows;
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            cells << grid->model()->index(r, c).data().toString();
        rows << cells.join('|');
    }
    EXPECT_EQ(rows, (QStringList{"B1|Text|8", "B2|Numeric|5"}));
    EXPECT_TRUE(links->isVisible());
    QStringList lines;
    for (QTreeWidgetItemIterator it(links); *it; ++it)
        lines << (*it)->text(0) + "=" + (*it)->text(1);
    EXPECT_EQ(lines, (QStringList{"Blocks=", "CommonFields=", "DocumentName=Doc", "Quantity=Qty",
                                  "PrinterName=Prn", "Variable Fields=", "B1=Lot", "B2=Weight"}));
    EXPECT_EQ(recorder().texts(), QStringList());
    EXPECT_EQ(errorLog(), QString());
    w.form->grab().save(QDir(picturesDir()).filePath(QStringLiteral("prtsrv-datablock.png")));
    w.form->model().SideBarItemClick(modDesign);
    CloseWorkDatabase(QString::fromLatin1(WorkAliasIPA));
}

namespace {

// The colour a widget shows a few pixels in from its top left corner.
QColor shownColour(QWidget& Widget) {
    return Widget.grab().toImage().pixelColor(2, 2);
}

} // namespace

// The home pages wear the module explorer's colours of the settings: the title band, the thin
// band under it and each section's title and rule; the pages' grids and trees take the common
// gradient header and striped rows.
TEST(ModuleWindow, TheModulesPagesWearTheCommonLook) {
    TRightsGuard rights;
    const std::uint32_t dialog = 0x206040; // blue 0x20, green 0x60, red 0x40
    const std::uint32_t rectangle = 0x80C0E0;
    TWindow w([&] {
        EnsureProgramIniFile();
        WriteIniString(QStringLiteral("Module Dg"), QStringLiteral("Dlg"), ColorToText(dialog));
        WriteIniString(QStringLiteral("Module Dg"), QStringLiteral("Rect"), ColorToText(rectangle));
        UpdateProgramIniFile();
    });
    ASSERT_EQ(GetModuleDgDlgColor(), dialog);
    const struct {
        int module;
        const char* band;
        std::vector<std::pair<const char*, const char*>> sections; // title, rule
    } homes[] = {
        {modPrint,
         "Shape5",
         {{"stStandard", "sStandard"}, {"stCustom", "sCustom"}, {"StaticText3", "Shape4"}}},
        {modAdministration,
         "Shape6",
         {{nullptr, "Shape2"}, {nullptr, "Shape3"}, {nullptr, "Shape5"}}},
        {modPrintingService, "Shape5", {{"StaticText1", "Shape2"}, {"StaticText2", "Shape3"}}},
    };
    for (const auto& home : homes) {
        SCOPED_TRACE(home.module);
        w.form->model().SideBarItemClick(home.module);
        QWidget* page = w.explorer().pageArea().currentWidget();
        auto* title = page->findChild<QLabel*>(QStringLiteral("Label1"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(shownColour(*title), ColorToQColor(dialog));
        EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(Qt::white));
        auto* band = page->findChild<QWidget*>(QLatin1String(home.band));
        ASSERT_NE(band, nullptr);
        EXPECT_EQ(shownColour(*band), ColorToQColor(rectangle));
        EXPECT_GE(band->width(), title->width());
        for (const auto& [heading, rule] : home.sections) {
            SCOPED_TRACE(rule);
            auto* line = page->findChild<QWidget*>(QLatin1String(rule));
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->grab().toImage().pixelColor(2, 0), ColorToQColor(dialog));
            if (heading != nullptr) {
                auto* label = page->findChild<QLabel*>(QLatin1String(heading));
                ASSERT_NE(label, nullptr);
                EXPECT_EQ(shownColour(*label), ColorToQColor(dialog));
            }
        }
        w.form->grab().save(
            QDir(picturesDir()).filePath(QStringLiteral("home-%1.png").arg(home.module)));
    }

    // the users grid: gradient header, rows striped by the shared colours
    iasRows({"INSERT INTO UsersTbl (UserName, UserDesc, UserActiv, UserLock) VALUES ('Anna', "
             "'Reception', 1, 0), ('Bert', 'Store', 1, 0), ('Cleo', 'Office', 1, 0)"});
    w.form->model().SideBarItemClick(modAdministration);
    TModuleExplorer& explorer = w.explorer().explorer();
    explorer.SetSelection({nodeAtPath(explorer, QStringLiteral("User Account/Users"))});
    QWidget* page = w.explorer().pageArea().currentWidget();
    auto* grid = page->findChild<QTableView*>(QStringLiteral("dxDbGrid"));
    ASSERT_NE(grid, nullptr);
    EXPECT_NE(dynamic_cast<TGradientHeader*>(grid->horizontalHeader()), nullptr);
    EXPECT_NE(dynamic_cast<TStripedRows*>(grid->itemDelegate()), nullptr);
    EXPECT_TRUE(grid->horizontalHeader()->stretchLastSection());
    ASSERT_GE(grid->model()->rowCount(), 3);
    grid->clearSelection();
    grid->setCurrentIndex(QModelIndex());
    const QImage shot = grid->viewport()->grab().toImage();
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        TColor expected = 0;
        GetStripedRowColor(row, false, expected);
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        EXPECT_EQ(shot.pixelColor(cell.right() - 2, cell.center().y()), ColorToQColor(expected));
    }
    w.form->grab().save(QDir(picturesDir()).filePath(QStringLiteral("admin-users-grid.png")));
    w.form->model().SideBarItemClick(modDesign);
}

namespace {

// What sqlite3 answers on the administration work database.
QString iasSqlite(const QString& Sql) {
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {WorkDatabaseFile(QString::fromLatin1(WorkAliasIAS)), Sql});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QStringList headers(const QTableView& Grid) {
    QStringList titles;
    for (int c = 0; c < Grid.model()->columnCount(); ++c)
        titles << Grid.model()->headerData(c, Qt::Horizontal).toString();
    return titles;
}

QStringList row(const QTableView& Grid, int Row) {
    QStringList values;
    for (int c = 0; c < Grid.model()->columnCount(); ++c)
        values << Grid.model()->index(Row, c).data().toString();
    return values;
}

// The names, sizes and bytes of the files of a folder.
QStringList folderState(const QString& Folder) {
    QStringList state;
    for (const QFileInfo& file : QDir(Folder).entryInfoList(QDir::Files, QDir::Name))
        state << file.fileName() + u' ' +
                     QString::fromLatin1(vantu::testing::fileBytes(file.filePath()).toHex());
    return state;
}

} // namespace

// The Print module's form and batch pages: the forms table on the focused form's row, every
// batch under its four titles, and a batch's own details row, found by its name whatever
// quotes it holds.
TEST(ModuleWindow, TheFormAndBatchPagesShowTheRowsOfTheirNode) {
    TRightsGuard rights;
    TWindow w;
    vantu::testing::writeFile(w.forms + QStringLiteral("/Another.frp"), "x");
    const QString batches = dataRoot() + QStringLiteral("/window-batches");
    QDir(batches).removeRecursively();
    for (const char* name : {"O'Hara", "Plain"})
        vantu::testing::writeFile(batches + u'/' + QLatin1String(name) + ".bth", "x");
    w.form->model().SideBarItemClick(modPrint);
    // The rows as the batch plug-in would have left them, written by sqlite3.
    iasSqlite("DELETE FROM Batch; INSERT INTO Batch (Name, Comment, Parameter, Reference, Type, "
              "LastPrint) VALUES ('O''Hara', 'Irish', 'Orders', 'R1', 'Document', "
              "'2026-01-02 10:00:00'), ('Plain', 'Other', '', 'R2', 'Database', NULL)");
    ASSERT_EQ(iasSqlite("SELECT count(*) FROM Batch"), QStringLiteral("2"));
    TModuleExplorer& explorer = w.explorer().explorer();

    explorer.SetSelection({nodeAtPath(explorer, QStringLiteral("Printing Batch"))});
    QWidget* page = w.explorer().pageArea().currentWidget();
    ASSERT_EQ(page->objectName(), QStringLiteral("Batch_Dg"));
    auto* grid = page->findChild<QTableView*>(QStringLiteral("dxBthGrid"));
    auto* banner = page->findChild<QLabel*>(QStringLiteral("pnBannerTop"));
    ASSERT_TRUE(grid && banner);
    EXPECT_EQ(banner->text(), QStringLiteral("Printing Batch"));
    EXPECT_EQ(headers(*grid), (QStringList{"Name", "Comment", "Filter/Request", "Reference"}));
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(row(*grid, 0), (QStringList{"O'Hara", "Irish", "Orders", "R1"}));
    w.form->grab().save(QDir(picturesDir()).filePath(QStringLiteral("print-batches.png")));

    explorer.SetSelection({nodeAtPath(explorer, QStringLiteral("Printing Batch/O'Hara"))});
    EXPECT_EQ(banner->text(), QStringLiteral("Batch Details"));
    EXPECT_EQ(headers(*grid), (QStringList{"Name", "Type", "Last Printing"}));
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(row(*grid, 0).mid(0, 2), (QStringList{"O'Hara", "Document"}));
    EXPECT_TRUE(row(*grid, 0)[2].startsWith(QStringLiteral("2026-01-02")));
    w.form->grab().save(QDir(picturesDir()).filePath(QStringLiteral("print-batch-details.png")));

    explorer.SetSelection(
        {nodeAtPath(explorer, QStringLiteral("Personal Formulary/Reception.frp"))});
    page = w.explorer().pageArea().currentWidget();
    ASSERT_EQ(page->objectName(), QStringLiteral("CustForm_Dg"));
    auto* forms = page->findChild<QTableView*>(QStringLiteral("dxDBForms"));
    ASSERT_NE(forms, nullptr);
    EXPECT_EQ(headers(*forms), (QStringList{"Path", "Creation Date"}));
    ASSERT_EQ(forms->model()->rowCount(), 2);
    EXPECT_EQ(forms->currentIndex().row(), 1);
    EXPECT_EQ(forms->model()->index(forms->currentIndex().row(), 0).data().toString(),
              w.forms + QStringLiteral("/Reception.frp"));
    w.form->model().SideBarItemClick(modDesign);
}

// The batch wizard opened, cancelled and opened again: its plug-in, freed after each use, stays
// where it was, so Qt's font cache, which holds the fonts of the wizard's steps, still reads
// their names (the trap makes a library that went unreadable).
TEST(ModuleWindow, TheBatchWizardOpensAgainAfterACancel) {
    TRightsGuard rights;
    TWindow w;
    const QString batches = dataRoot() + QStringLiteral("/window-batches");
    QDir(batches).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(batches));
    w.form->model().SideBarItemClick(modPrint);
    TModuleExplorer& explorer = w.explorer().explorer();
    explorer.SetSelection({nodeAtPath(explorer, QStringLiteral("Printing Batch"))});
    ASSERT_EQ(explorer.Popup.size(), 1u);
    vantu::testing::TFreedLibraryTrap trap;
    int shown = 0;
    for (int use = 0; use < 2; ++use) {
        vantu::testing::onModal("WizBatchDlg", [&](QWidget& Wizard) {
            ++shown;
            trap.note(QStringLiteral("Batch.so"));
            Wizard.findChild<QPushButton*>(QStringLiteral("btAbort"))->click();
        });
        explorer.PopupItemClick(0);
        trap.arm();
    }
    EXPECT_EQ(2, shown);
    EXPECT_FALSE(QFileInfo::exists(batches + QStringLiteral("/Batch0.bth")));
}

// A command that changes what a page lists redraws the tree, and the page focused then shows
// the rows the tree was drawn from: a batch New made with the real batch plug-in's wizard, and
// the forms of the folder the options chose.
TEST(ModuleWindow, AfterTheWizardAndTheOptionsThePagesShowWhatTheTreeShows) {
    TRightsGuard rights;
    TWindow w;
    const QString batches = dataRoot() + QStringLiteral("/window-batches");
    QDir(batches).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(batches));
    w.form->model().SideBarItemClick(modPrint);
    TModuleExplorer& explorer = w.explorer().explorer();
    explorer.SetSelection({nodeAtPath(explorer, QStringLiteral("Printing Batch"))});
    auto* grid = w.batchGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->model()->rowCount(), 0);

    ASSERT_EQ(explorer.Popup.size(), 1u);
    ASSERT_EQ(explorer.Popup[0].CommandId, 249);
    vantu::testing::onModal("WizBatchDlg", [](QWidget& Wizard) {
        Wizard.findChild<QPushButton*>(QStringLiteral("btQuit"))->click();
    });
    explorer.PopupItemClick(0);
    EXPECT_TRUE(QFileInfo::exists(batches + QStringLiteral("/Batch0.bth")));
    EXPECT_TRUE(w.rows().contains(QStringLiteral("    Batch0")))
        << w.rows().join('\n').toStdString();
    EXPECT_EQ(iasSqlite(QStringLiteral("SELECT Name FROM Batch")), QStringLiteral("Batch0"));
    EXPECT_EQ(explorer.FocusedNode->Caption, QStringLiteral("Printing Batch"));
    grid = w.batchGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(row(*grid, 0).value(0), QStringLiteral("Batch0"));

    // A second batch; a click on the name header sorts the batches, a second click the other
    // way.
    vantu::testing::onModal("WizBatchDlg", [](QWidget& Wizard) {
        Wizard.findChild<QPushButton*>(QStringLiteral("btQuit"))->click();
    });
    explorer.PopupItemClick(0);
    grid = w.batchGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->model()->rowCount(), 2);
    for (const char* first : {"Batch0", "Batch1"}) {
        QHeaderView* names = grid->horizontalHeader();
        QTest::mouseClick(names->viewport(), Qt::LeftButton, {},
                          QPoint(names->sectionViewportPosition(0) + 5, names->height() / 2));
        EXPECT_EQ(row(*grid, 0).value(0), QLatin1String(first));
    }

    explorer.SetSelection({nodeAtPath(explorer, QStringLiteral("Personal Formulary"))});
    auto* forms = w.explorer().pageArea().currentWidget()->findChild<QTableView*>(
        QStringLiteral("dxDBForms"));
    ASSERT_NE(forms, nullptr);
    ASSERT_EQ(forms->model()->rowCount(), 1);
    const QString other = dataRoot() + QStringLiteral("/window-forms-other");
    QDir(other).removeRecursively();
    for (const char* name : {"Alpha.frp", "Beta.frp"})
        vantu::testing::writeFile(other + u'/' + QLatin1String(name), "x");
    w.hooks.OnOptions = [&] { SetFormsDirectory(other); };
    w.hooks.OptionsAccepted = true;
    w.form->barView().action(QStringLiteral("btnOption"))->trigger();
    EXPECT_TRUE(w.rows().contains(QStringLiteral("    Alpha.frp")))
        << w.rows().join('\n').toStdString();
    forms = w.explorer().pageArea().currentWidget()->findChild<QTableView*>(
        QStringLiteral("dxDBForms"));
    ASSERT_NE(forms, nullptr);
    ASSERT_EQ(forms->model()->rowCount(), 2);
    EXPECT_EQ(row(*forms, 0).value(0), other + QStringLiteral("/Alpha.frp"));
    EXPECT_EQ(row(*forms, 1).value(0), other + QStringLiteral("/Beta.frp"));

    // A click on a header sorts the rows by that column, a second click the other way.
    QHeaderView* header = forms->horizontalHeader();
    const QPoint path(header->sectionViewportPosition(0) + 5, header->height() / 2);
    for (const char* first : {"/Alpha.frp", "/Beta.frp"}) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, path);
        EXPECT_EQ(row(*forms, 0).value(0), other + QLatin1String(first));
    }

    // Resized, the grid fits its bars again: too short for its rows, the vertical bar; tall
    // enough, none but the horizontal one.
    auto* page = dynamic_cast<TBannerGrid*>(forms->parentWidget());
    ASSERT_NE(page, nullptr);
    const int rowHeight = forms->verticalHeader()->defaultSectionSize();
    struct Case {
        int Rows; // the grid's height in rows below its header
        Qt::ScrollBarPolicy Vertical;
        Qt::ScrollBarPolicy Horizontal;
    };
    for (const Case& c : {Case{1, Qt::ScrollBarAlwaysOn, Qt::ScrollBarAlwaysOff},
                          Case{8, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOn}}) {
        SCOPED_TRACE(c.Rows);
        page->resize(page->width(),
                     page->Banner->height() + header->sizeHint().height() + c.Rows * rowHeight);
        EXPECT_EQ(forms->verticalScrollBarPolicy(), c.Vertical);
        EXPECT_EQ(forms->horizontalScrollBarPolicy(), c.Horizontal);
    }
    w.form->model().SideBarItemClick(modDesign);
}

// A grid of more rows than one fetch ends its read: the work database takes a write from
// outside while the grid shows, every batch is listed, a New that refills the table is listed
// too, a rescan of 300 forms lists the one added, and an audit search counts every document it
// found.
TEST(ModuleWindow, AGridOfManyRowsListsThemAllAndLeavesTheWorkDatabaseWritable) {
    TRightsGuard rights;
    TWindow w;
    const QString batches = dataRoot() + QStringLiteral("/window-batches");
    QDir(batches).removeRecursively();
    for (int i = 0; i < 300; ++i)
        vantu::testing::writeFile(
            batches + QStringLiteral("/Many%1.bth").arg(i, 3, 10, QChar(u'0')), "x");
    w.form->model().SideBarItemClick(modPrint);
    TModuleExplorer& explorer = w.explorer().explorer();
    explorer.SetSelection({nodeAtPath(explorer, QStringLiteral("Printing Batch"))});
    auto* grid = w.batchGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->model()->rowCount(), 300);
    EXPECT_EQ(row(*grid, 299).value(0), QStringLiteral("Many299"));

    iasSqlite(QStringLiteral("INSERT INTO Batch (Name) VALUES ('Outside')"));
    EXPECT_EQ(iasSqlite(QStringLiteral("SELECT count(*) FROM Batch WHERE Name = 'Outside'")),
              QStringLiteral("1"));

    vantu::testing::onModal("WizBatchDlg", [](QWidget& Wizard) {
        Wizard.findChild<QPushButton*>(QStringLiteral("btQuit"))->click();
    });
    explorer.PopupItemClick(0);
    EXPECT_TRUE(w.rows().contains(QStringLiteral("    Batch0")));
    grid = w.batchGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->model()->rowCount(), 301);
    EXPECT_EQ(iasSqlite(QStringLiteral("SELECT count(*) FROM Batch WHERE Name = 'Batch0'")),
              QStringLiteral("1"));

    // 300 forms listed, then one more found by the rescan the options make.
    const QString many = dataRoot() + QStringLiteral("/window-forms-many");
    QDir(many).removeRecursively();
    const auto writeForms = [&](int Count) {
        for (int i = 0; i < Count; ++i)
            vantu::testing::writeFile(
                many + QStringLiteral("/Form%1.frp").arg(i, 3, 10, QChar(u'0')), "x");
    };
    writeForms(300);
    w.hooks.OnOptions = [&] { SetFormsDirectory(many); };
    w.hooks.OptionsAccepted = true;
    for (const int count : {300, 301}) {
        SCOPED_TRACE(count);
        writeForms(count);
        w.form->barView().action(QStringLiteral("btnOption"))->trigger();
        explorer.SetSelection({nodeAtPath(explorer, QStringLiteral("Personal Formulary"))});
        auto* forms = w.explorer().pageArea().currentWidget()->findChild<QTableView*>(
            QStringLiteral("dxDBForms"));
        ASSERT_NE(forms, nullptr);
        EXPECT_EQ(forms->model()->rowCount(), count);
        EXPECT_EQ(row(*forms, count - 1).value(0),
                  many + QStringLiteral("/Form%1.frp").arg(count - 1, 3, 10, QChar(u'0')));
    }
    iasSqlite(QStringLiteral("INSERT INTO Batch (Name) VALUES ('Outside forms')"));
    EXPECT_EQ(iasSqlite(QStringLiteral("SELECT count(*) FROM Batch WHERE Name = 'Outside forms'")),
              QStringLiteral("1"));

    // An audit search that found 300 documents counts them all.
    iasSqlite(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                             "WHERE i < 300) INSERT INTO SearchTbl (FileName, PathName, Size, "
                             "Modified) SELECT 'd' || i || '.dct', '/docs', '1 KB', "
                             "'2026-12-01' FROM n"));
    w.form->model().SideBarItemClick(modAdministration);
    TModuleExplorer& admin = w.explorer().explorer();
    static_cast<TAdmiMediator*>(admin.Mediator)->AuditMode = 2;
    admin.SetSelection({nodeAtPath(admin, QStringLiteral("Document Audit/Audit"))});
    QWidget* audit = w.explorer().pageArea().currentWidget();
    ASSERT_EQ(audit->objectName(), QStringLiteral("Audit_Dg"));
    auto* found = audit->findChild<QLabel*>(QStringLiteral("lblDocFound"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->text(), QStringLiteral("300 Document(s) Found"));
    iasSqlite(QStringLiteral("INSERT INTO Batch (Name) VALUES ('Outside again')"));
    EXPECT_EQ(iasSqlite(QStringLiteral("SELECT count(*) FROM Batch WHERE Name = 'Outside again'")),
              QStringLiteral("1"));
    w.form->model().SideBarItemClick(modDesign);
}

// The Administration home page's "Change current user..." asks the rights object for a login.
TEST(ModuleWindow, TheChangeUserLinkAsksForALogin) {
    TRightsGuard rights;
    rights->Active = true;
    TWindow w;
    w.form->model().SideBarItemClick(modAdministration);
    auto* link = w.explorer().pageArea().currentWidget()->findChild<TModuleLink*>(
        QStringLiteral("ChangeUserProfil"));
    ASSERT_NE(link, nullptr);
    rights->Calls.clear();
    link->click();
    EXPECT_EQ(rights->Calls.filter(QStringLiteral("Connect")).size(), 1)
        << rights->Calls.join(u';').toStdString();
    w.form->model().SideBarItemClick(modDesign);
}

namespace {

// The Administration module of the window, its backup plug-in's first job Job1 made through
// "Add Job" in an empty jobs folder.
TModuleExplorer& administrationWithJob1(TWindow& W) {
    QDir(SecurityDirectory()).removeRecursively();
    W.form->model().SideBarItemClick(modAdministration);
    TModuleExplorer& explorer = W.explorer().explorer();
    explorer.Mediator->ExecuteCommand(QString(), 238);
    return explorer;
}

} // namespace

// With the program's backup plug-in, "Backup Now" and "Restore Now" of a job it made are
// offered and hand the job over; the plug-in leaves the jobs as they were.
TEST(ModuleWindow, BackupNowAndRestoreNowLeaveTheJobsAsTheyWere) {
    TRightsGuard rights;
    TWindow w;
    TModuleExplorer& explorer = administrationWithJob1(w);
    ASSERT_TRUE(QFile::exists(SecurityDirectory() + QStringLiteral("/Job1.bkf")));
    const QStringList before = folderState(SecurityDirectory());
    clearErrorLog();
    for (const auto& [node, id] :
         {std::pair{"Backup Restore/Job1/Backup", 241}, {"Backup Restore/Job1/Restore", 242}}) {
        SCOPED_TRACE(node);
        TViewNode* n = nodeAtPath(explorer, QString::fromLatin1(node));
        ASSERT_NE(n, nullptr);
        explorer.SetSelection({n});
        ASSERT_EQ(explorer.Popup.size(), 1u);
        EXPECT_EQ(explorer.Popup[0].CommandId, id);
        EXPECT_TRUE(explorer.Popup[0].Enabled);
        explorer.PopupItemClick(0);
        EXPECT_EQ(folderState(SecurityDirectory()), before);
    }
    EXPECT_EQ(errorLog(), QString());
    w.form->model().SideBarItemClick(modDesign);
}

// The window goes while the Administration module shows a page of the backup plug-in, freed or
// closed first as Quit closes it: the plug-in's page closes while the page it draws in still
// stands (it was freed twice under the sanitizers, once with the window's pages), and a backup
// selection changed and not saved is asked about first. The plug-in, with nobody in front of
// it, answers Yes: the job keeps the selection, as olefile finds.
TEST(ModuleWindow, TheWindowGoesWhileEachBackupPageIsShown) {
    struct Case {
        const char* Node;
        const char* Page;
        bool Changed;
        bool Quit;
    };
    const Case cases[] = {
        {"Backup Restore", "TRoot_Dg", false, false},
        {"Backup Restore/Job1", "TJobDlg", false, false},
        {"Backup Restore/Job1/Backup", "TBackUpDlg", true, false},
        {"Backup Restore/Job1/Restore", "TBckpResDlg", false, false},
        {"Backup Restore/Job1/Backup", "TBackUpDlg", true, true},
    };
    const QString asked = "Save back up selection before close ? [answered Yes]";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Node) + (c.Quit ? ", Quit" : ""));
        TRightsGuard rights;
        TWindow w;
        TModuleExplorer& explorer = administrationWithJob1(w);
        const QString job = SecurityDirectory() + QStringLiteral("/Job1.bkf");
        ASSERT_TRUE(QFile::exists(job));
        TViewNode* node = nodeAtPath(explorer, QString::fromLatin1(c.Node));
        ASSERT_NE(node, nullptr);
        explorer.SetSelection({node});
        auto* page = w.form->findChild<QWidget*>(QLatin1String(c.Page));
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->isVisible());
        if (c.Changed) {
            auto* tree = page->findChild<QTreeWidget*>(QStringLiteral("BckpTree"));
            ASSERT_NE(tree, nullptr);
            ASSERT_GT(tree->topLevelItemCount(), 0);
            tree->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        }
        clearErrorLog();
        if (c.Quit) {
            EXPECT_TRUE(w.form->close());
        }
        w.form.reset();
        EXPECT_EQ(errorLog().contains(asked), c.Changed) << errorLog().toStdString();
        if (!vantu::testing::peerReady(vantu::testing::olefileAvailable(), "python3-olefile"))
            continue;
        const auto run = vantu::testing::runOlefile(
            "import olefile,sys\nprint(olefile.OleFileIO(sys.argv[1]).exists('Tree'))\n", {job});
        ASSERT_EQ(run.exitCode, 0) << run.err.constData();
        EXPECT_EQ(QString::fromUtf8(run.out).trimmed(), c.Changed ? "True" : "False");
    }
}

// A job whose file another process holds (flock takes the lock the job file's layer takes):
// choosing its node says why once, although the module asks the plug-in for the page again as
// the backup page shows and at every change of its size; nothing half made stays. Once the file
// is free, the next change of size shows the page, and so does the node chosen again.
TEST(ModuleWindow, AJobHeldElsewhereIsSaidOnceThenShownOnceFree) {
    REQUIRE_PEER("flock");
    const struct {
        const char* Node;
        const char* Page;
    } cases[] = {{"Backup Restore/Job1", "TJobDlg"},
                 {"Backup Restore/Job1/Restore", "TBckpResDlg"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Node);
        TRightsGuard rights;
        TWindow w;
        TModuleExplorer& explorer = administrationWithJob1(w);
        const QString job = SecurityDirectory() + QStringLiteral("/Job1.bkf");
        ASSERT_TRUE(QFile::exists(job));
        TViewNode* root = nodeAtPath(explorer, QStringLiteral("Backup Restore"));
        TViewNode* node = nodeAtPath(explorer, QString::fromLatin1(c.Node));
        ASSERT_NE(root, nullptr);
        ASSERT_NE(node, nullptr);
        explorer.SetSelection({root});
        const auto pages = [&] { return w.form->findChildren<QWidget*>(QLatin1String(c.Page)); };
        const QString said = "Info=Error: The file \"" + job + "\" is in use";

        QProcess holder;
        holder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        holder.start("flock", {job, "sh", "-c", "echo held; exec cat"});
        ASSERT_TRUE(holder.waitForReadyRead(60000));
        ASSERT_EQ(holder.readLine().trimmed(), "held");
        clearErrorLog();
        explorer.SetSelection({node});
        QCoreApplication::processEvents();
        for (const QSize size : {QSize(1100, 700), QSize(1000, 640)}) {
            w.form->resize(size);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(errorLog().count(said), 1) << errorLog().toStdString();
        EXPECT_TRUE(pages().isEmpty());

        holder.closeWriteChannel();
        ASSERT_TRUE(holder.waitForFinished(60000));
        w.form->resize(1100, 700);
        QCoreApplication::processEvents();
        ASSERT_EQ(pages().size(), 1);
        EXPECT_TRUE(pages()[0]->isVisible());
        explorer.SetSelection({root});
        EXPECT_TRUE(pages().isEmpty());
        explorer.SetSelection({node});
        ASSERT_EQ(pages().size(), 1);
        EXPECT_TRUE(pages()[0]->isVisible());
        EXPECT_EQ(errorLog().count(said), 1);
        w.form->model().SideBarItemClick(modDesign);
    }
}

// The window goes while a module is shown: leaving it saves its bar layout, as choosing another
// module does, and nothing else has to save it again at the end.
TEST(ModuleWindow, TheModuleShownAsTheWindowGoesKeepsItsBarLayout) {
    const struct {
        int Module;
        const char* Key;
    } cases[] = {
        {modPrint, "Print"}, {modAdministration, "Admin"}, {modPrintingService, "PrinSvr"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Key);
        TRightsGuard rights;
        QString bar;
        {
            TWindow w;
            w.form->model().SideBarItemClick(c.Module);
            ASSERT_EQ(w.form->model().CurrentModule(), c.Module);
            TBar& tools = w.form->model().bars().Bar(ToolsBar);
            tools.SetVisible(!tools.Visible());
            bar = tools.Name();
            const QSettings before(QStringLiteral("Morvi Systems"), QStringLiteral("Vantu"));
            ASSERT_FALSE(before.contains(QStringLiteral("Bars/%1/%2/Visible").arg(c.Key, bar)));
            const int visible = tools.Visible() ? 1 : 0;
            w.form.reset();
            const QSettings after(QStringLiteral("Morvi Systems"), QStringLiteral("Vantu"));
            EXPECT_EQ(after.value(QStringLiteral("Bars/%1/%2/Visible").arg(c.Key, bar)).toInt(),
                      visible);
        }
    }
}
