// The module's identifiers, the tree's pop-up menus and their items, the double click and the
// drop of fields, on recording fakes of the database layer and of the variable data object:
// which library call each makes, with which record context and right, and which node the
// rebuild focuses.
#include "DataSourceTestEnv.h"

#include "accesscontrol/IRights_IT.h"
#include "vantu/modules/MCommonsDM.h"
#include "vantu/shell/MBarItems.h"

#include <QStandardItemModel>
#include <gtest/gtest.h>

#include <functional>

using namespace vantu;
using namespace vantu::datasource_testing;
using namespace vantu::shell::testing;

namespace {

// Drives the data-source module through its commands, menus, mouse and drag calls and checks what
// reaches the library and what the tree shows afterwards. The fixture fills the catalogue and
// topics, then joins a main form, the module and the explorer over fakes. A test sets the fakes'
// status, answers and hooks first, then acts, and compares the shared log calls() or the focused
// node. The log gathers entries until it is cleared, so tests clear it just before the step they
// check.
struct TModuleFixture : TDsFixture {
    TFakeView window;
    TRecordingHooks hooks;
    std::unique_ptr<shell::TMainFormModel> form;
    std::unique_ptr<TDataSourceMediator> module;
    QStringList panels;

    explicit TModuleFixture(std::set<int32_t> Denied = {}) : TDsFixture(std::move(Denied)) {
        fillCatalogue();
        fillTopics();
        form = std::make_unique<shell::TMainFormModel>(window, hooks, QStringList());
        module = std::make_unique<TDataSourceMediator>(*form, *explorer);
        // Installed before Create(), so panel changes made from then on are recorded, as a name
        // and 1 or 0, for example "pnText 0". Tests clear the list before the step they look at.
        module->DsState().SetLinkPanelVisible = [this](const QString& Name, bool Visible) {
            panels << QStringLiteral("%1 %2").arg(Name).arg(Visible);
        };
        explorer->Create();
    }
    // The module refers to the form, so it goes first. Both go here, in the destructor's body,
    // because panels is declared after them and would otherwise be destroyed before the module
    // whose callback writes to it.
    ~TModuleFixture() {
        module.reset();
        form.reset();
    }
    void run(uint16_t Id) {
        calls().clear();
        module->ExecuteCommand(QString(), Id);
    }
};

TEST(DataSourceCommands, IdentifiersReachTheirLibraryCall) {
    // Calls is the whole log expected, so an empty list means that the library is not reached.
    // Identifier 40 shows how the focused kind picks the call: a table gives DeleteRef 1, a source
    // DeleteRef 0, a variable DeleteField, and a folder or an unknown variable nothing.
    struct TCase {
        uint16_t Id;
        const char* FocusCaption; // null: the top node
        TCtxtType FocusKind;
        QStringList Calls;
    } cases[] = {
        {151, nullptr, ctDataSource, {"CreateRef 0 [] data"}},
        {235, "recent", ctFilter, {"CreateRef 0 [] data"}},
        {36, "Lot", ctStandard, {"CopyField Lot"}},
        {41, "Lot", ctStandard, {"CopyField Lot"}},
        {36, "Alpha", ctSource, {}},
        {40, "Parts", ctTable, {"DeleteRef 1 [LTableName=Parts,SourceName=Alpha]"}},
        {40, "Alpha", ctSource, {"DeleteRef 0 [SourceName=Alpha]"}},
        {40, "Made", ctDate, {"DeleteField Made"}},
        {40, "Counter", ctUnknown, {}},
        {40, "Tables", ctTables, {}},
        {117, nullptr, ctDataSource, {"FileDescriptor"}},
        {154, nullptr, ctDataSource, {"CreateField 23"}},
        {155, nullptr, ctDataSource, {"CreateField 24"}},
        {156, nullptr, ctDataSource, {"CreateField 25"}},
        {157, nullptr, ctDataSource, {"CreateField 19"}},
        {159, nullptr, ctDataSource, {"CreateField 22"}},
        {160, nullptr, ctDataSource, {"CreateField 21"}},
        {161, nullptr, ctDataSource, {"CreateField 20"}},
        {168, "Lot", ctStandard, {"WizardField"}},
        // the wizard starts from an empty context whatever is focused
        {170, "recent", ctFilter, {"WizardTablestore 0 []"}},
        {234, nullptr, ctDataSource, {"ToggleTreePanel"}},
        {15, "Lot", ctStandard, {}},
        {28, "Lot", ctStandard, {}},
        {171, "Lot", ctStandard, {}},
        {237, "Lot", ctStandard, {}},
    };
    // A fixture for each case, so neither the focus nor the fakes' settings carry over to the next
    // identifier.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Id);
        TModuleFixture f;
        f.tablestore->Status = 1; // refused: no rebuild in between
        f.data->Status = 1;
        if (c.FocusCaption != nullptr)
            f.focus(QString::fromLatin1(c.FocusCaption), c.FocusKind);
        f.run(c.Id);
        EXPECT_EQ(calls(), c.Calls);
    }
}

TEST(DataSourceCommands, NewVariableNamesItOrNothingOnCancel) {
    TModuleFixture f;
    f.data->NewName = "Batch";
    f.run(154);
    EXPECT_EQ(f.module->Facade->CurrentName(), "Batch");
    EXPECT_EQ(f.focused(), "Batch");
    EXPECT_EQ(f.node("Batch", ctStandard)->Parent()->Caption, "Variables");

    // The refused dialog must also clear the name: "Batch" from the run before would otherwise
    // pass for the result of this one.
    f.data->Status = 1;
    f.run(155);
    EXPECT_EQ(calls(), QStringList({"CreateField 24"}));
    EXPECT_EQ(f.module->Facade->CurrentName(), "");

    // The designer's own facade runs the same dialog on the program's explorer.
    TDataFacade designer;
    // The status is put back to 0, since the fake still refuses from the step above.
    f.data->Status = 0;
    f.data->NewName = "Other";
    f.data->NewType = "Date";
    designer.NewDateField();
    // This facade was made without the fixture's explorer, yet the node is focused there: it
    // reaches the explorer by itself.
    EXPECT_EQ(designer.CurrentName(), "Other");
    EXPECT_EQ(f.focused(), "Other");
}

TEST(DataSourceCommands, VariableCreationNeedsItsRight) {
    // The right is denied from the start, so the fixture is built and its explorer created without
    // it.
    TModuleFixture f({arDSVariablesUse});
    // The facade itself checks: the designer's commands do not pass the main window's table.
    TDataFacade designer;
    designer.NewStandardField();
    EXPECT_EQ(designer.CurrentName(), "");
    f.focus("Lot", ctStandard);
    f.explorer->CopyVariable();
    f.explorer->WizardVariable();
    EXPECT_EQ(calls(), QStringList());
    // Fields dragged on Variables are not taken.
    f.explorer->BeginDrag({f.node("Ref", ctField)});
    EXPECT_FALSE(f.explorer->AcceptsDrop(f.node("Variables", ctVariables)));
    // Drop is called although AcceptsDrop refused, to show that it checks for itself: no menu
    // asking for private or public comes up.
    f.explorer->Drop(f.node("Variables", ctVariables), 0, 0);
    EXPECT_TRUE(f.view.LastMenu.Items.empty());
}

TEST(DataSourceCommands, DatabaseCommandsNeedTheUseRight) {
    TModuleFixture f({arDSDatabasesUse});
    // A filter that is not the default is focused, a node on which modify, default and delete
    // would all apply with the right held.
    f.focus("recent", ctFilter);
    for (auto c : {TDataSourceExplorer::rcNewSource, TDataSourceExplorer::rcNewFilter,
                   TDataSourceExplorer::rcModifyFilter, TDataSourceExplorer::rcDefaultFilter,
                   TDataSourceExplorer::rcDeleteFilter})
        f.explorer->RunRefCommand(c);
    f.explorer->DoubleClick();
    f.module->Facade->TextFileDescriptor();
    f.module->ExecuteCommand(QString(), 170);
    // One check for all the steps above: the log is not cleared between them, so a call from any
    // of them would show here.
    EXPECT_EQ(calls(), QStringList());
}

TEST(DataSourceCommands, TheConnectionWizardFocusesTheSourceItMadeAndCancelChangesNothing) {
    TModuleFixture f;
    f.focus("Parts", ctTable);
    // cancelled: no rebuild, the focus stays
    f.tablestore->Status = 1;
    // Taken after the focus was set, so that a difference later can come only from the command.
    const int redraws = f.view.Redraws;
    f.run(170);
    EXPECT_EQ(calls(), QStringList{"WizardTablestore 0 []"});
    EXPECT_EQ(f.view.Redraws, redraws);
    EXPECT_EQ(f.focused(), "Parts");
    // finished: the source the wizard stored is shown and focused, its name with a quote
    f.tablestore->Status = 0;
    // The source name is not the first answer: the focus has to come from the SourceName entry and
    // not from its place in the list.
    f.tablestore->Answers = {"LDBName=D", "SourceName=O'Brien"};
    // The row is stored while the wizard call runs, as the library would do it, so the tree can
    // show it only when it is rebuilt after the call. The doubled quote is SQL's way of writing
    // one quote.
    f.tablestore->OnWizard = [] {
        sid("INSERT INTO LstSrc (CleSrc, NomSrc) VALUES (3, 'O''Brien')");
    };
    f.run(170);
    // Compares nodes and not captions, so a node of another kind with the same name would fail.
    EXPECT_EQ(f.explorer->Tree.Focused(), f.node("O'Brien", ctSource));
    EXPECT_GT(f.view.Redraws, redraws);
}

// The library made the change but could not write the model files (status 7): the tree shows
// the change as the library's catalogue holds it, and the person is told it is not saved.
TEST(DataSourceCommands, AChangeTheLibraryCouldNotSaveIsShownAndTold) {
    const QString notSaved = "Message The database model could not be saved: this change is lost "
                             "when the program ends unless a later change is saved.";
    const struct {
        const char* name;
        std::function<void(TModuleFixture&)> run;
        QString focused;
    } cases[] = {
        {"new source",
         [](TModuleFixture& F) {
             F.tablestore->Answers = {"SourceName=Fresh"};
             // Stored before the command, so the rebuild that follows the library's answer finds
             // the row to focus.
             sid("INSERT INTO LstSrc (CleSrc, NomSrc) VALUES (7, 'Fresh')");
             F.run(151);
         },
         "Fresh"},
        {"table deleted",
         [](TModuleFixture& F) {
             F.focus("Parts", ctTable);
             // The row goes during the library's delete call. The rebuild then no longer finds the
             // table, and the focus falls to its source, Alpha.
             F.tablestore->OnDelete = [] { sid("DELETE FROM LstTbl WHERE CleTbl = 11"); };
             F.explorer->RunRefCommand(TDataSourceExplorer::rcDeleteTable);
         },
         "Alpha"},
        {"source made by the wizard",
         [](TModuleFixture& F) {
             F.tablestore->Answers = {"LDBName=D", "SourceName=Wizard"};
             F.tablestore->OnWizard = [] {
                 sid("INSERT INTO LstSrc (CleSrc, NomSrc) VALUES (8, 'Wizard')");
             };
             F.run(170);
         },
         "Wizard"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TModuleFixture f;
        // Set before the case runs. Unlike status 1 in the tests above, which stands for a refusal
        // or cancel, 7 must still lead to a rebuild.
        f.tablestore->Status = 7;
        calls().clear();
        c.run(f);
        // Only the messages are compared, since the library calls differ from case to case. The
        // list must hold exactly one entry, so telling the person twice fails too.
        EXPECT_EQ(calls().filter("Message "), QStringList{notSaved});
        EXPECT_EQ(f.focused(), c.focused);
    }
}

TEST(DataSourceCommands, RebuildsFocusTheNodeConcerned) {
    TModuleFixture f;
    // A deleted table focuses its source.
    f.focus("Parts", ctTable);
    // Without this hook the fake would leave the row in the catalogue, and the rebuilt tree would
    // still show the table.
    f.tablestore->OnDelete = [] { sid("DELETE FROM LstTbl WHERE CleTbl = 11"); };
    f.explorer->RunRefCommand(TDataSourceExplorer::rcDeleteTable);
    EXPECT_EQ(f.focused(), "Alpha");
    EXPECT_EQ(f.node("Parts", ctTable), nullptr);

    // A new filter is focused by the name the library answers.
    f.explorer->Tree.SetFocused(f.child(f.node("Alpha", ctSource), "Filters"));
    f.tablestore->Answers = {"FilterName=fresh", "SourceName=Alpha"};
    // The new row belongs to source 2, Alpha, the source of the folder focused above. That folder
    // also supplies the SourceName in the expected call.
    sid("INSERT INTO LstFltM (NomFiltre, CleSrc, \"Default\") VALUES ('fresh', 2, 0)");
    calls().clear();
    f.explorer->RunRefCommand(TDataSourceExplorer::rcNewFilter);
    EXPECT_EQ(calls(), QStringList({"CreateRef 5 [SourceName=Alpha]"}));
    EXPECT_EQ(f.focused(), "fresh");

    // A modified source rebuilds even when the library says it changed nothing.
    f.focus("beta", ctSource);
    f.tablestore->Status = 1;
    // The answer carries the source's name, by which the node is found again in the rebuilt tree.
    f.tablestore->Answers = {"SourceName=beta"};
    f.explorer->DoubleClick();
    EXPECT_EQ(f.focused(), "beta");

    // A copy is focused under the name the library chose.
    f.data->NewType = "Date";
    f.focus("Made", ctDate);
    f.run(36);
    EXPECT_EQ(f.focused(), "Made_1");

    // A wizard variable is focused under its own kind, whatever was focused before.
    f.focus("Alpha", ctSource);
    // Name and type are what the fake answers for the new variable. The type Formula has to lead
    // to the kind ctCalculated, though a source was focused before.
    f.data->NewName = "Weight";
    f.data->NewType = "Formula";
    f.run(168);
    EXPECT_EQ(f.explorer->Tree.Focused(), f.node("Weight", ctCalculated));
}

TEST(DataSourceCommands, DoubleClickByKind) {
    // Sources, tables and filters go to UpdateRef with the number of their kind, 0, 1 or 5, and a
    // context reaching up to the source. Variables go to UpdateField with their name alone.
    struct TCase {
        const char* Caption;
        TCtxtType Kind;
        QStringList Calls;
    } cases[] = {
        {"Alpha", ctSource, {"UpdateRef 0 [SourceName=Alpha]"}},
        {"Parts", ctTable, {"UpdateRef 1 [LTableName=Parts,SourceName=Alpha]"}},
        // A default filter reaches the library as a filter.
        {"All", ctFilterDefault, {"UpdateRef 5 [FilterName=All,SourceName=Alpha]"}},
        {"Lot", ctStandard, {"UpdateField Lot"}},
        // The folder is no variable.
        {"Variables", ctVariables, {}},
        {"Cheap", ctQuery, {}},
        {"Top", ctSubTopic, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Caption);
        TModuleFixture f;
        f.tablestore->Status = 1;
        f.data->Status = 1;
        f.focus(QString::fromLatin1(c.Caption), c.Kind);
        // Cleared after the focus is set, so that the list holds the double click's calls and
        // nothing from the setup.
        calls().clear();
        f.explorer->DoubleClick();
        EXPECT_EQ(calls(), c.Calls);
    }
}

TEST(DataSourceCommands, PopupItemsByKindAndRight) {
    // The items expected on the Variables folder. The comparison includes the order, so moving an
    // item in the menu means moving it here.
    const QStringList variableNew{"miNewpmDATA",
                                  "miNewInputpmDATA",
                                  "miNewInputStandardpmDATA",
                                  "miNewInputValueListpmDATA",
                                  "miNewInputCustomed",
                                  "miNewRecordpmDATA",
                                  "miNewSystempmDATA",
                                  "miNewSystemDate",
                                  "miNewSystemTime",
                                  "miNewCalculatedpmDATA",
                                  "miVariableWizardpmDATA"};
    // Denied names one right to take away, 0 for none. Where a right is denied, the node is one
    // that has items with it, so the empty list comes from the right and not from the kind.
    struct TCase {
        const char* Caption;
        TCtxtType Kind;
        int32_t Denied;
        QStringList Items;
    } cases[] = {
        {"Databases", ctDataBase, 0, {"miNewSourcepmTablestore", "miTableWizardpmTablestore"}},
        {"Alpha", ctSource, 0, {"N2", "miModifypmTablestore", "miDeletepmTablestore"}},
        {"Parts", ctTable, 0, {"N2", "miDeletepmTablestore"}},
        {"Filters", ctFilters, 0, {"N2", "miAddpmTablestore"}},
        {"recent",
         ctFilter,
         0,
         {"N2", "miModifypmTablestore", "miDeletepmTablestore", "miDefaultpmTablestore"}},
        {"All", ctFilterDefault, 0, {"N2", "miModifypmTablestore", "miDeletepmTablestore"}},
        {"Cheap", ctQuery, 0, {"N2", "miDeletepmTablestore"}},
        {"Ref", ctField, 0, {}},
        {"Price", ctQField, 0, {}},
        {"Queries", ctQuerys, 0, {}},
        {"Alpha", ctSource, arDSDatabasesUse, {}},
        {"Variables", ctVariables, 0, variableNew},
        {"Lot", ctStandard, 0, {"miModifypmDATA", "miCopypmDATA", "miDeletepmDATA"}},
        {"Lot", ctStandard, arDSVariablesUse, {}},
        {"Text Library", ctMaster, 0, {"Addtopic", "sp3", "Search"}},
        {"Top", ctSubTopic, 0, {"Add", "Delete", "sp1", "Rename", "sp2", "Import"}},
        {"Top", ctSubTopic, arDSPhrasebookUse, {}},
        {"Data sources", ctDataSource, 0, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 without %2").arg(c.Caption).arg(c.Denied).toStdString());
        TModuleFixture f(c.Denied != 0 ? std::set<int32_t>{c.Denied} : std::set<int32_t>{});
        // Emptied first, so that a press that shows no menu reads as an empty list and not as a
        // menu left from before.
        f.view.LastMenu = {};
        f.explorer->MouseDown(f.node(QString::fromLatin1(c.Caption), c.Kind), true, 5, 5);
        EXPECT_EQ(f.view.LastMenu.Names(), c.Items);
    }
}

TEST(DataSourceCommands, ThreeDroppedFieldsBecomeVariablesInOrder) {
    TModuleFixture f;
    f.explorer->BeginDrag(
        {f.node("Ref", ctField), f.node("Label", ctField), f.node("Qty", ctField)});
    // Dropped anywhere but on Variables, or a table dragged: refused.
    EXPECT_FALSE(f.explorer->AcceptsDrop(f.node("Lot", ctStandard)));
    // Fetched before the drop and used only up to it. Later checks look their nodes up again,
    // because the drop rebuilds the tree.
    TDsNode* variables = f.node("Variables", ctVariables);
    EXPECT_TRUE(f.explorer->AcceptsDrop(variables));
    // Chosen beforehand, because Drop shows the menu and goes on with the answer in the same call.
    f.view.Choose = "miPrivate";
    calls().clear();
    f.explorer->Drop(variables, 10, 10);
    EXPECT_EQ(f.view.LastMenu.Names(), QStringList({"miPrivate", "miPublic"}));
    // One call for each field in the order dragged, each with its own FieldName and the same 2 for
    // the private choice. The menu is asked once for all three.
    EXPECT_EQ(
        calls(),
        QStringList({"CreateRecordField [LTableName=Parts,SourceName=Alpha,FieldName=Ref] 2",
                     "CreateRecordField [LTableName=Parts,SourceName=Alpha,FieldName=Label] 2",
                     "CreateRecordField [LTableName=Parts,SourceName=Alpha,FieldName=Qty] 2"}));
    // The last variable made gets the focus, under the name and kind of the new record variable
    // and not those of the dragged field.
    EXPECT_EQ(f.explorer->Tree.Focused(), f.node("Qty_var", ctRecord));
    // The drag ended: the folder is the variables' again.
    f.explorer->EndDrag();
    EXPECT_EQ(f.node("Variables", ctVariables)->Context->SubModule, dpVariables);

    // The target is the right one this time, so the refusal comes from what is dragged.
    TModuleFixture g;
    g.explorer->BeginDrag({g.node("Parts", ctTable)});
    EXPECT_FALSE(g.explorer->AcceptsDrop(g.node("Variables", ctVariables)));
}

TEST(DataSourceCommands, EditItemsFollowTheShownNode) {
    TModuleFixture f;
    f.module->Activate();
    shell::TBarItem& copy = f.form->item("btnCopy");
    shell::TBarItem& remove = f.form->item("btnDelete");
    // CopyBefore is the copy button's state before the focus moves. The two Alpha rows show that a
    // source leaves it as it was, true staying true and false staying false, while a variable
    // switches it on and a folder or unknown variable switches it off.
    struct TCase {
        const char* Caption;
        TCtxtType Kind;
        bool CopyBefore, Copy, Delete;
    } cases[] = {
        {"Alpha", ctSource, true, true, true},    {"Alpha", ctSource, false, false, true},
        {"Parts", ctTable, false, false, true},   {"Lot", ctStandard, false, true, true},
        {"Tables", ctTables, true, false, false}, {"Counter", ctUnknown, true, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Caption);
        // Set for each case because the fixture is shared. The delete button is not reset, so
        // Tables, coming after Lot, has to switch it off.
        copy.SetEnabled(c.CopyBefore);
        f.explorer->FocusNode(f.node(QString::fromLatin1(c.Caption), c.Kind));
        EXPECT_EQ(copy.Enabled(), c.Copy);
        EXPECT_EQ(remove.Enabled(), c.Delete);
    }
}

TEST(DataSourceCommands, ActivationAndRights) {
    TModuleFixture f({arDSDatabasesView});
    // Drops what the fixture's setup recorded, so the list checked below holds the activation's
    // own changes.
    f.panels.clear();
    calls().clear();
    f.module->Activate();
    EXPECT_TRUE(f.form->item("btnModDataSource").Down());
    EXPECT_TRUE(f.form->item("btnStandard").Visible());
    EXPECT_EQ(f.form->Banner().Title(), "Data Sources");
    // Without the databases' view right the panel keeps its visibility.
    EXPECT_EQ(f.panels, QStringList({"pnVariable 1", "pnText 0"}));
    // With a document open, activating again passes its path on: the folder "/docs" and the name
    // "a.dct" become "/docs/a.dct".
    f.form->CurrentDocFolder = "/docs";
    f.form->CurrentDocName = "a.dct";
    calls().clear();
    f.module->Activate();
    EXPECT_EQ(calls().filter("SetParam"), QStringList({"SetParam Public.dat /docs/a.dct"}));

    // Losing the module's right moves to Design, or to Print without Design.
    f.rights->Denied = {arModDataSource, arDSDatabasesUse};
    f.panels.clear();
    f.module->State().ApplyRights();
    // Just the first two entries are compared, since the move to another module may add more after
    // them.
    EXPECT_EQ(f.panels.mid(0, 2), QStringList({"pnVariable 1", "pnDatabase 0"}));
    EXPECT_EQ(f.form->CurrentModule(), shell::modDesign);

    // A new fixture, because the first has already moved to Design and could not show the choice
    // made from this module.
    TModuleFixture g;
    g.module->Activate();
    g.rights->Denied = {arModDataSource, arModDesign};
    g.module->State().ApplyRights();
    EXPECT_EQ(g.form->CurrentModule(), shell::modPrint);
}

// A table's rows that the pages' data module shows until the layer closes its table answer.
class TClosingLayer : public TRecordingTablestore {
public:
    TClosingLayer() {
        rows.setHorizontalHeaderLabels({"Id"});
        rows.appendRow(new QStandardItem("1"));
    }
    // Logs the call and empties the rows, so a test can see both that the layer was asked and that
    // its data is gone. The model itself stays, so a pointer from AnswerModel remains valid as
    // long as the layer lives.
    void Close() override {
        calls() << "Close";
        rows.clear();
    }
    QAbstractItemModel* AnswerModel(uint8_t Which) override { return Which == 1 ? &rows : nullptr; }
    QStandardItemModel rows;
};

// Leaving the module closes the table the pages' data module showed; a module showing none
// asks the layer nothing.
TEST(DataSourceCommands, LeavingTheModuleClosesTheTableThePagesShowed) {
    TModuleFixture f;
    // Handed to a ComPtr on the next line, which manages its lifetime by reference count; the test
    // must not delete it.
    auto* layer = new TClosingLayer;
    modules::CreateCommonsDM(ComPtr<ITablestore_It>(layer));
    modules::TCommonsDM& records = *modules::commonsDM();
    ASSERT_EQ(records.Open({"DBType=dbtADO", "TableName=People"}, 1), modules::coOpened);
    f.module->Activate();
    // Opened before the activation and still open after it, so entering the module does not close
    // the table. The assertion stops the test here, since the checks below mean nothing without an
    // open table.
    ASSERT_TRUE(records.ReponseOpen());
    EXPECT_EQ(records.DS_Reponse()->rowCount(), 1);
    calls().clear();
    f.module->Deactivate();
    EXPECT_FALSE(records.ReponseOpen());
    EXPECT_EQ(records.DS_Reponse()->rowCount(), 0);
    EXPECT_EQ(calls().filter("Close"), QStringList{"Close"});
    calls().clear();
    // A second round with nothing open: leaving must find that out without calling the layer, so
    // no Close is logged.
    f.module->Activate();
    f.module->Deactivate();
    EXPECT_EQ(calls().filter("Close"), QStringList());
    // The data module is reached through a global accessor, so it is released here and not left
    // for the tests that follow.
    modules::FreeCommonsDM();
}

} // namespace
