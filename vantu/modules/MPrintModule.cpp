/*
 * Puts together the print module: its commands, its state and three pages, for home, personal
 * forms and batches. ScanForms copies the form folder into a work table from which the forms page
 * builds its tree, while the batch page lists its folder directly and fills its table as a
 * by-product. A command checks its right or the focused node, calls the print engine or the batch
 * plug-in through the callables in Services, and then flags the pages it affects through
 * GetModifMg(), often with EnterAgain. The printer in programState() is shared by all print paths
 * and is set back from the toolbar combo after an engine or wizard run. Failures there are caught,
 * logged and shown, so they do not leave the command.
 */
#include "vantu/modules/MPrintModule.h"

#include "batch/IBatch_It.h"
#include "common/DynamicIntFactory.h"
#include "common/ProgramState.h"
#include "common/VantuInterface.h"
#include "common/VntInterfaceFactory.h"
#include "common/zErrorMg.h"
#include "common/zPrinterFonts.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "common/zWorkDatabase.h"
#include "platform/datetime/DateTime.h"
#include "platform/error/EVantuError.h"
#include "platform/path/Path.h"
#include "platform/ui/MessageService.h"
#include "printengine/IPrinter_It.h"
#include "printengine/IVexo_It.h"
#include "vantu/modules/MModuleExplorer.h"
#include "vantu/modules/MPluginRef.h"
#include "vantu/shell/MBarLayout.h"
#include "vantu/shell/MainFormModel.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace vantu::modules {

namespace {

// The unit name under which this code logs, except for the open failure in iasDatabase, which is
// logged under another unit.
const QString Unit = QStringLiteral("MPrintModule");
// Names the Qt connection. iasDatabase opens under it and the destructor of TCustFormState looks
// it up again, so both must use the same name.
const QString Connection = QStringLiteral("PrintModule");

// Right numbers of the rights library.
constexpr int32_t arModDesign = 2;
// Read in ApplyRights only: a user without it is sent to the design module if arModDesign is
// granted.
constexpr int32_t arModPrint = 3;
constexpr int32_t arPrintSetup = 20;
// Asked both by the print command and by AutoStart before the standard form is opened.
constexpr int32_t arPrintStd = 21;
// Guards three ways to a custom form: the file dialog command, the tree of the forms page and the
// default form of AutoStart.
constexpr int32_t arUseCustomForm = 22;
// Guards the open-batch command and the tree of the batch page. The page's own commands do not ask
// again; they work on a node of that tree.
constexpr int32_t arUseBatch = 23;

// The administration work database the module's tables live in. One that cannot be opened is
// written to the error log, not shown: the pages then list nothing. The module reads it at
// every step, so one failure is logged once, until an open succeeds again.
QSqlDatabase iasDatabase() {
    // Kept between calls and common to all callers, so a failure met in the state's constructor is
    // not logged again by the next scan.
    static bool failureLogged = false;
    QSqlDatabase db = OpenWorkDatabase(QString::fromLatin1(WorkAliasIAS), Connection);
    if (db.isOpen()) {
        // Arms the log again: open, fail, fail, open, fail gives two entries, not three.
        failureLogged = false;
    } else if (!failureLogged) {
        failureLogged = true;
        // Never thrown; it only carries the driver's text into the log entry.
        const EVantuError failure("EDatabaseError", db.lastError().text().toStdString());
        LogError(QStringLiteral("MAdmiModule"), QStringLiteral("TdmIAS"),
                 QStringLiteral("DataModuleCreate"),
                 QStringLiteral("Error loading driver or table"), &failure, NonContinuable);
    }
    // Handed back even when closed. Queries on it then fail in exec, which is why the readers test
    // that result before they go on.
    return db;
}

// The result is ignored: IF EXISTS makes a missing table no error, and a closed database leaves
// nothing to drop. The table name is put into the text because SQL parameters cannot stand for
// identifiers.
void dropFormsTable(QSqlDatabase& Db) {
    QSqlQuery(Db).exec(
        QStringLiteral("DROP TABLE IF EXISTS \"%1\"").arg(QString::fromLatin1(FormulariesTable)));
}

// FormPath is the primary key, so a second insert of the same path fails. That is why ScanForms
// must empty the table before it fills it. An existing table is left as it is, rows and columns
// included.
void ensureFormsTable(QSqlDatabase& Db) {
    QSqlQuery q(Db);
    q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS \"%1\" (FormPath VARCHAR(255) NOT NULL "
                          "PRIMARY KEY, FormDate TIMESTAMP)")
               .arg(QString::fromLatin1(FormulariesTable)));
}

// The cast is unchecked. It holds for pages built with a TPrintMediator as their module, as the
// three in its constructor are; a page of another module must not reach it.
TPrintMediator& printModule(TIhmSubMediator_Ge& Page) {
    return static_cast<TPrintMediator&>(Page.Module());
}

// May give null when the bars hold no such item; each caller tests for it.
shell::TBarItem* printerCombo(shell::TMainFormModel& Form) {
    return Form.bars().Item(QStringLiteral("cbPrinter"));
}

// The print commands run only with a printer; after them the printer is the combo's again,
// since a data-entry form may have changed it.
bool printerInstalled(shell::TMainFormModel& Form) {
    // The combo's list decides, not the system: a missing combo counts like an empty one, and both
    // lead to the message.
    const shell::TBarItem* printers = printerCombo(Form);
    if (printers != nullptr && !printers->Items().isEmpty())
        return true;
    messages().ShowMessage(TranslateText(
        QStringLiteral("You must install one printer before opening Vantu software.")));
    return false;
}

// Does nothing without a printer record or a combo. The combo's text is the reference, so whatever
// a print run chose is dropped in favour of what the toolbar shows.
void restorePrinter(shell::TMainFormModel& Form) {
    if (TPrinterVar* printer = programState().PrinterVar)
        if (const shell::TBarItem* printers = printerCombo(Form))
            SelectPrinterIfKnown(printers->Text(), *printer);
}

// A failure of the print engine or of the plug-in is written to the log and shown; the
// program goes on.
void reportFailure(const QString& Method, const std::exception& E, const QString& Info = {}) {
    // Logged before it is shown, so the entry exists while the message box still waits for the
    // user.
    LogError(Unit, QStringLiteral("TPrintCmd"), Method, Info, &E, Continuable);
    messages().messageBox(QString::fromUtf8(E.what()), QString(), mtError, mbOK);
}

// The job object, or none when the print engine cannot make one (a job class registered
// nowhere raises); Reason then keeps why, for the log.
ComPtr<IVexoNof_It> createPrintJob(TPrintMediator& M, QString& Reason) {
    // An empty result has two causes: no callable is set, and Reason stays as it was, or the
    // callable raised, and Reason holds its text.
    ComPtr<IVexoNof_It> job;
    try {
        if (M.Services.CreatePrintJob)
            M.Services.CreatePrintJob(job);
    } catch (const std::exception& E) {
        Reason = QString::fromUtf8(E.what());
        // The callable may have filled the reference before it raised; a half-made job must not
        // pass the caller's null test.
        job = nullptr;
    }
    return job;
}

// Common path of every form print: the standard command, the chosen file, the page's Run and both
// branches of AutoStart. FormFile may be empty for the standard form. Method is only the name
// written to the log.
void printWithForm(TPrintMediator& M, const QString& FormFile, const QString& Method) {
    QString reason;
    try {
        const ComPtr<IVexoNof_It> job = createPrintJob(M, reason);
        // Thrown to reach the catch below, so a missing job and a failing print end in the same
        // report. The user reads this general text, while the log also gets the engine's own
        // reason.
        if (!job)
            throw EVantuError(
                TranslateText(QStringLiteral("The print engine is not available")).toStdString());
        job->PrintWithForm(FormFile, programState().PrinterVar, PublicStorePath(),
                           M.mainForm().view().nativeHandle());
    } catch (const std::exception& E) {
        reportFailure(Method, E, reason);
    }
    // Stands after the try block so that it also runs when the print failed, since the engine may
    // have changed the printer before it raised.
    restorePrinter(M.mainForm());
}

// ---- Commands of the module ----

class TPrintCmd : public TIhmModuleCommand_Ge {
public:
    // Keeps a reference, not a copy, so a command must not outlive the page it was made for.
    explicit TPrintCmd(TIhmSubMediator_Ge& Page) : m_page(Page) {}

protected:
    TIhmSubMediator_Ge& page() const { return m_page; }
    TPrintMediator& module() const { return printModule(m_page); }
    shell::TMainFormModel& form() const { return m_page.mainForm(); }

private:
    TIhmSubMediator_Ge& m_page;
};

class TPFilePrintCmd : public TPrintCmd {
public:
    using TPrintCmd::TPrintCmd;
    // The right is tested first: a user without it gets no message about a missing printer.
    void Execute(const TCommandSender&, uint16_t) override {
        if (!isAuthorized(arPrintStd) || !printerInstalled(form()))
            return;
        // An empty form file: the print engine's standard data-entry form.
        printWithForm(module(), QString(), QStringLiteral("TPFilePrintCmd.Execute"));
    }
};

class TPFilePrintCustomFormCmd : public TPrintCmd {
public:
    using TPrintCmd::TPrintCmd;
    void Execute(const TCommandSender&, uint16_t) override {
        if (!isAuthorized(arUseCustomForm) || !printerInstalled(form()))
            return;
        const QString file = messages().openFileName(
            QString(), GetFormsDirectory(), QStringLiteral("Custom Form (*.frp);;All files (*)"));
        // The name is empty when the dialog is cancelled. The file test also stops a folder or a
        // name that does not exist before the engine sees it.
        if (file.isEmpty() || !QFileInfo(file).isFile())
            return;
        printWithForm(module(), file, QStringLiteral("TPFilePrintCustomFormCmd.Execute"));
    }
};

// Runs the wizard for both the toolbar command and the batch page. Name may be empty. A missing
// plug-in is raised as an error here, unlike in withBatch, because the user asked for a window and
// would otherwise see nothing happen.
void runBatchWizard(TPrintMediator& M, int32_t Mode, const QString& Name, const QString& Method) {
    try {
        // Declared inside the try block, so the plug-in is released before the catch shows its
        // message and before the printer is restored.
        TPluginRef<IBatch_It> batch(M.Services.GetBatch, M.Services.ReleaseBatch);
        if (!batch)
            throw EVantuError(
                TranslateText(QStringLiteral("The batch plug-in is not available")).toStdString());
        batch->RunBatchWizard(Mode, Name, M.mainForm().view().nativeHandle(),
                              programState().PrinterVar);
    } catch (const std::exception& E) {
        reportFailure(Method, E);
    }
    restorePrinter(M.mainForm());
}

class TPOpenBatch : public TPrintCmd {
public:
    using TPrintCmd::TPrintCmd;
    void Execute(const TCommandSender&, uint16_t) override {
        if (!isAuthorized(arUseBatch) || !printerInstalled(form()))
            return;
        // The dialog lists the batches of the batch folder, which a fresh data root lacks.
        const QString folder = fromStoredPath(GetBatchDirectory());
        // Must come before the dialog, which is opened on this folder.
        MakeFolderOrWarn(folder);
        const QString file = messages().openFileName(
            QString(), folder, TranslateText(QStringLiteral("Batch (*.bth);;All files (*)")));
        if (file.isEmpty() || !QFileInfo(file).isFile())
            return;
        // Passes the full path of the chosen file, whereas the batch page passes the bare name of
        // its node. Mode 1 is also what that page uses for 250 and 277.
        runBatchWizard(module(), 1, file, QStringLiteral("TPOpenBatch.Execute"));
        // The wizard may have renamed or changed the batch: the batch page is drawn again.
        GetModifMg().SetModified(mpBatches);
    }
};

class TPFilePrintSetupCmd : public TPrintCmd {
public:
    using TPrintCmd::TPrintCmd;
    void Execute(const TCommandSender&, uint16_t) override {
        if (!isAuthorized(arPrintSetup))
            return;
        TPrinterVar* printer = programState().PrinterVar;
        shell::TBarItem* printers = printerCombo(form());
        // Three things are needed: the printer record, its interface and the combo. Without any
        // one of them the command ends silently.
        if (printer == nullptr || !printer->PrinterIntf || printers == nullptr)
            return;
        // Brings the record in line with the toolbar first, so the dialog opens on the printer the
        // user sees there.
        SelectPrinterIfKnown(printers->Text(), *printer);
        printer->PrinterIntf->PrinterSetupDialog(form().view().nativeHandle());
        // The dialog may have chosen another printer.
        const bool lock = form().ComboChangeLock();
        // Holds the lock while the text is set by code, so that this is not taken for a choice by
        // the user. The former value is put back afterwards instead of false, so a lock already
        // held by a caller stays on.
        form().SetComboChangeLock(true);
        // Read back whether the dialog was confirmed or cancelled; after a cancel it writes the
        // name of the printer that is still current.
        printers->SetText(printer->PrinterIntf->GetPrinterName());
        form().SetComboChangeLock(lock);
    }
};

// Asks for no right, and does nothing when ShowFormOptions is not set, which is the case after
// defaultPrintServices alone.
class TPToolFormDgCmd : public TPrintCmd {
public:
    using TPrintCmd::TPrintCmd;
    void Execute(const TCommandSender&, uint16_t) override {
        if (module().Services.ShowFormOptions)
            module().Services.ShowFormOptions();
    }
};

// Ties one command class to several identifiers. The lambda builds a new command for the page it
// is given, so C needs a constructor taking the page. For example, row<TCustFormExeRun>({87, 277})
// makes both numbers run the focused form.
template <class C> TModuleCommandRow row(std::vector<uint16_t> Ids) {
    return {std::move(Ids), [](TIhmSubMediator_Ge& P) { return std::make_unique<C>(P); }};
}

// The commands that belong to the whole module. Identifier 250 stands here for TPOpenBatch and
// again in the batch page's rows for TBatchWizardCmd, and the pop-up item "Modify" sends it too,
// so a new number must be changed in all three places.
std::vector<TModuleCommandRow> printCommands() {
    return {row<TPFilePrintSetupCmd>({21}), row<TPFilePrintCmd>({22}),
            row<TPFilePrintCustomFormCmd>({23}), row<TPToolFormDgCmd>({120}),
            row<TPOpenBatch>({250})};
}

// ---- Module state ----

class TPrintStates : public TIhmModuleState_Ge {
public:
    TPrintStates(shell::TMainFormModel& Form, TModuleExplorer& Explorer)
        : TIhmModuleState_Ge(Form, Explorer, 1) {
        HelpContext = 3000;
        BarsKey = shell::barsKeyOf(QStringLiteral("Print"));
    }
    // Null at first: the state is built as an argument of the mediator's base class, before the
    // mediator exists. The mediator's constructor then sets it, and the methods here test it
    // before use.
    TPrintMediator* Module = nullptr;

    void ShowCommonItems() override {
        shell::TBarManager& bars = mainForm().bars();
        // Pairs with UnlockDrawing below. A return added between the two would leave the bars
        // locked.
        bars.LockDrawing();
        // Items are found by name, and one that the bars do not hold is skipped, so a customised
        // layout does no harm here.
        for (const char* name : {"btnPrint", "btnPrintSetup", "cbPrinter", "btnAddPrinter",
                                 "btnNewProfil", "btnNewUser"})
            if (shell::TBarItem* item = bars.Item(QLatin1String(name)))
                item->SetVisible(true);
        if (shell::TBarItem* print = bars.Item(QStringLiteral("btnPrint")))
            print->SetEnabled(true);
        bars.UnlockDrawing();
        TIhmModuleState_Ge::ShowCommonItems();
    }
    void HideAllBars() override {
        shell::TBarManager& bars = mainForm().bars();
        // Hides the standard bar along with those after it and then shows it again, so that it is
        // the only one of them left visible when the base class goes on.
        for (int32_t i = shell::StandardBar; i < shell::BarCount; ++i)
            bars.Bar(i).SetVisible(false);
        bars.Bar(shell::StandardBar).SetVisible(true);
        TIhmModuleState_Ge::HideAllBars();
    }
    void OnActivate() override {
        TIhmModuleState_Ge::OnActivate();
        if (shell::TBarItem* button = mainForm().bars().Item(QStringLiteral("btnModPrint")))
            button->SetDown(true);
        mainForm().StatusLine().setVisible(false);
        // Last on purpose: AutoStart can open a print form at once, and by then the button and the
        // status line are already in their state for this module.
        if (Module != nullptr)
            Module->AutoStart();
    }
    void OnDeactivate() override {
        if (shell::TBarItem* button = mainForm().bars().Item(QStringLiteral("btnModPrint")))
            button->SetDown(false);
        SaveBarLayout();
        TIhmModuleState_Ge::OnDeactivate();
    }
    void ShowTitle() override {
        explorer().setTitles(TranslateText(QStringLiteral("Print")),
                             TranslateText(QStringLiteral("Formulary List")));
    }
    void HandleCommand(const QString& Sender, uint16_t CommandId) override {
        // Number 279 is the delete command of both the forms and the batch page. The scan comes
        // before the base class handles the command; it rebuilds the forms table from the folder
        // and flags both pages.
        if ((CommandId == 119 || CommandId == 279) && Module != nullptr)
            Module->ScanForms();
        TIhmModuleState_Ge::HandleCommand(Sender, CommandId);
    }
    void ApplyRights() override {
        if (isAuthorized(arModPrint))
            return;
        // With right 2 but not 3 the user goes to the design module; with neither right the print
        // module is named again.
        mainForm().SwitchModule(isAuthorized(arModDesign) ? shell::modDesign : shell::modPrint);
    }
};

// ---- Home page ----

class TPrintRootState : public TIhmSubState_Ge {
public:
    TPrintRootState(shell::TMainFormModel& Form, TModuleExplorer& Explorer)
        : TIhmSubState_Ge(Form, Explorer, nullptr, 3000) {}
};

class TPrintRootMediator : public TIhmSubMediator_Ge {
public:
    // Has no command rows of its own and only hands on the module's factory.
    TPrintRootMediator(TPrintMediator& Module, const TModuleCmdFactory* ModuleFactory)
        : TIhmSubMediator_Ge(
              Module, mpPrintHome,
              std::make_unique<TPrintRootState>(Module.mainForm(), Module.Explorer()),
              std::make_unique<TModuleCmdFactory>(std::vector<TModuleCommandRow>{},
                                                  ModuleFactory)) {
        // TreeCreation is set before InitTree is called, and in the constructor's body because the
        // builder needs the finished base object. The other two pages keep the same order.
        TreeCreation = std::make_unique<TRootOnlyTreeCreation>(this, smPrintHome, ctPrintRoot,
                                                               QStringLiteral("Print"));
        InitTree();
    }
};

// ---- Custom-form page ----

QString formFileOf(const TContext& Context) {
    // Reverses what the tree builder does: a node is named by the file name with its extension,
    // and the form folder is put in front again. The result has the same shape as the FormPath
    // that ScanForms stores, which lets ShowPage name a row of the table by it.
    return QDir(GetFormsDirectory()).filePath(Context.Name);
}

class TCustFormExeRun : public TPrintCmd {
public:
    using TPrintCmd::TPrintCmd;
    void Execute(const TCommandSender&, uint16_t) override {
        const std::unique_ptr<TContext> context = page().GetCurrentContext();
        // The command can arrive with the root node focused, or with nothing focused, so the kind
        // is tested before the name is used as a file.
        if (!context || context->Kind != ctCustForm)
            return;
        const QString file = formFileOf(*context);
        // The tree shows the folder as it was at the last scan; the file may have gone since then.
        if (!QFileInfo(file).isFile())
            return;
        printWithForm(module(), file, QStringLiteral("TCustFormExeRun.Execute"));
    }
};

class TCustFormEditDelete : public TPrintCmd {
public:
    using TPrintCmd::TPrintCmd;
    void Execute(const TCommandSender&, uint16_t) override {
        const std::unique_ptr<TContext> context = page().GetCurrentContext();
        if (!context || context->Kind != ctCustForm)
            return;
        const QString file = formFileOf(*context);
        if (!QFileInfo(file).isFile())
            return;
        // Asked only once the file is known to exist, so nobody confirms the deletion of something
        // already gone.
        if (messages().messageBox(TranslateText(QStringLiteral("Confirm Formulary deletion ?")),
                                  QString(), mtConfirmation, mbYesNo) != mrYes)
            return;
        // When the file cannot be removed the command stops here, and the context stays on the
        // form, which is still there.
        if (!QFile::remove(file))
            return;
        // The deleted form's node will not be in the next tree, so the context is moved to the one
        // before it. The table row is not touched here; a later ScanForms leaves it out.
        if (const std::unique_ptr<TContext> above = page().GetPreviousContext())
            GetModifMg().SetContext(1, above->Name, -1, above->Kind);
    }
};

class TCustFormState : public TIhmSubState_Ge {
public:
    TCustFormState(shell::TMainFormModel& Form, TModuleExplorer& Explorer)
        : TIhmSubState_Ge(Form, Explorer, nullptr, 6102) {
        struct TPopup : TIhmModulePopupFactory_Ge {
            using TIhmModulePopupFactory_Ge::TIhmModulePopupFactory_Ge;
            void BuildMenu(TCtxtType Kind) override {
                TIhmModulePopupFactory_Ge::BuildMenu(Kind);
                // Only a form gets the two items. Their numbers, 87 and 279, must match the rows
                // in TCustFormMediator.
                if (Kind == ctCustForm) {
                    AddItem(QStringLiteral("Run"), 87, true, 228);
                    AddItem(QStringLiteral("Delete"), 279, true, 45);
                }
            }
        };
        PopupFactory = std::make_unique<TPopup>(Explorer);
        // A table left by an earlier run goes.
        QSqlDatabase db = iasDatabase();
        // Dropping comes first because CREATE TABLE IF NOT EXISTS would keep an old table with its
        // rows. As the state is built before the page's tree builder, the first tree reads an
        // empty table and not leftovers.
        dropFormsTable(db);
        ensureFormsTable(db);
    }
    // The root shows the table; a form shows it on the form's row.
    void ShowPage() override {
        TIhmSubState_Ge::ShowPage();
        const TViewNode* node = explorer().FocusedNode;
        // Null both when there is no page yet and when the page form does not offer this
        // interface; either way there is nothing to fill.
        auto* page = dynamic_cast<IFormsPage*>(Page);
        if (node == nullptr || node->Data == nullptr || page == nullptr)
            return;
        // An empty path stands for the whole list, and a full path for one form's row. Nodes of
        // other kinds change nothing.
        if (node->Data->Kind == ctCustFormRoot)
            page->ShowForms(QString());
        else if (node->Data->Kind == ctCustForm)
            page->ShowForms(formFileOf(*node->Data));
    }
    ~TCustFormState() override {
        // At the program's end the work databases are gone before the modules, and the table
        // with them: nothing is opened again for it.
        QSqlDatabase db = QSqlDatabase::database(Connection, false);
        if (db.isOpen())
            dropFormsTable(db);
    }
};

class TCustFormMediator : public TIhmSubMediator_Ge {
public:
    // Numbers 87 and 277 lead to the same run command, as 277 leads to the wizard on the batch
    // page.
    TCustFormMediator(TPrintMediator& Module, const TModuleCmdFactory* ModuleFactory)
        : TIhmSubMediator_Ge(Module, mpCustForms,
                             std::make_unique<TCustFormState>(Module.mainForm(), Module.Explorer()),
                             std::make_unique<TModuleCmdFactory>(
                                 std::vector<TModuleCommandRow>{row<TCustFormExeRun>({87, 277}),
                                                                row<TCustFormEditDelete>({279})},
                                 ModuleFactory)) {
        struct TBuilder : TIhmAbstractTreeCreation_Ge {
            using TIhmAbstractTreeCreation_Ge::TIhmAbstractTreeCreation_Ge;
            void BuildTree(TihmNodeAbstractTree& Root) override {
                // Set before the query, so the page keeps its root node even when the table cannot
                // be read.
                Root.Context = std::make_unique<TContextSubModule>(
                    smCustForms, ctCustFormRoot, -1, QStringLiteral("Personal Formulary"), false,
                    mediator());
                QSqlQuery q(iasDatabase());
                // Row order is insertion order, and ScanForms inserts sorted by name, so the nodes
                // come out in the order of the folder listing without sorting again.
                if (!q.exec(QStringLiteral("SELECT FormPath FROM \"%1\" ORDER BY rowid")
                                .arg(QString::fromLatin1(FormulariesTable))))
                    return;
                while (q.next())
                    TihmNodeAbstractTree::AddChild(Root,
                                                   QFileInfo(q.value(0).toString()).fileName(),
                                                   smCustForms, ctCustForm, -1, false, mediator());
            }
        };
        TreeCreation = std::make_unique<TBuilder>(this);
        InitTree();
    }
    // The right is asked at each call, after the base class has done its work. Without it the
    // caller gets null and so no tree for this page.
    TihmNodeAbstractTree* GetTree() override {
        TihmNodeAbstractTree* tree = TIhmSubMediator_Ge::GetTree();
        return isAuthorized(arUseCustomForm) ? tree : nullptr;
    }
};

// ---- Batch page ----

class TBatchCmd : public TPrintCmd {
public:
    using TPrintCmd::TPrintCmd;

protected:
    // The focused batch's name; empty when no batch node is focused.
    QString batchName() const {
        // The root also has a name, so the kind must be tested: otherwise the root's title would
        // be taken for a batch to delete or duplicate.
        const std::unique_ptr<TContext> context = page().GetCurrentContext();
        return context && context->Kind == ctBatch ? context->Name : QString();
    }
    // Holds the plug-in for one call and hands it to Call. A missing plug-in is passed over
    // silently; an exception is reported and goes no further, so the caller's next lines run in
    // every one of these cases. Call runs before this returns, so it may capture locals by
    // reference.
    template <class F> void withBatch(F&& Call, const QString& Method) {
        try {
            TPluginRef<IBatch_It> batch(module().Services.GetBatch, module().Services.ReleaseBatch);
            if (batch)
                Call(*batch);
        } catch (const std::exception& E) {
            reportFailure(Method, E);
        }
    }
};

class TBatchWizardCmd : public TBatchCmd {
public:
    using TBatchCmd::TBatchCmd;
    void Execute(const TCommandSender&, uint16_t CommandId) override {
        // The default covers 250 and 277, which have no case of their own.
        int32_t mode = 1;
        switch (CommandId) {
        case 249:
            mode = 0;
            break;
        case 251:
            mode = 2;
            break;
        case 252:
            mode = 3;
            break;
        case 253:
            mode = 4;
            break;
        default:
            break;
        }
        const std::unique_ptr<TContext> context = page().GetCurrentContext();
        QString name;
        // The node outranks the number: on the root the mode is 0 whatever was sent. So 277 on the
        // root gives mode 0 with an empty name, while 277 on a batch "Daily" gives mode 1 with
        // "Daily", and 252 on it gives mode 3.
        if (context && context->Kind == ctBatchRoot)
            mode = 0;
        else if (context && context->Kind == ctBatch)
            name = context->Name;
        runBatchWizard(module(), mode, name, QStringLiteral("TBatchCmd.Execute"));
        // Reached after a failure too, since runBatchWizard lets no standard exception out. The
        // page is then simply built again from the folder.
        GetModifMg().SetModified(mpBatches);
        // The page is entered again so its grid shows the batch as it now is: after the tree
        // is drawn again, since that refills the grid's table.
        page().Explorer().EnterAgain = true;
    }
};

class TBatchtvKeySupprCmd : public TBatchCmd {
public:
    using TBatchCmd::TBatchCmd;
    void Execute(const TCommandSender&, uint16_t) override {
        const QString name = batchName();
        if (name.isEmpty())
            return;
        if (messages().messageBox(TranslateText(QStringLiteral("Confirm delete")), QString(),
                                  mtConfirmation, mbYesNo) != mrYes)
            return;
        withBatch([&](IBatch_It& B) { B.DeleteBatch(name); },
                  QStringLiteral("TBatchtvKeySupprCmd.Execute"));
        // The node is not removed by hand: the flag has the tree built again from the folder,
        // which shows what is really there even if the deletion failed.
        GetModifMg().SetModified(mpBatches);
    }
};

class TBatchDuplicateCmd : public TBatchCmd {
public:
    using TBatchCmd::TBatchCmd;
    void Execute(const TCommandSender&, uint16_t) override {
        const QString name = batchName();
        if (name.isEmpty())
            return;
        // Only the old name is passed, so the copy's name is up to the plug-in; the rebuilt tree
        // finds it in the folder.
        withBatch([&](IBatch_It& B) { B.DuplicateBatch(name); },
                  QStringLiteral("TBatchDuplicateCmd.Execute"));
        GetModifMg().SetModified(mpBatches);
    }
};

class TBatchtvEditValidateCmd : public TBatchCmd {
public:
    using TBatchCmd::TBatchCmd;
    void Execute(const TCommandSender& Sender, uint16_t) override {
        TCmdExchange* exchange = Sender.Exchange;
        // The exchange carries the new text in slot 0 and the old name in slot 1, and takes an
        // error text back in slot 2. With fewer than three entries nothing is read or written.
        if (exchange == nullptr || exchange->Strings.size() < 3)
            return;
        const QString text = exchange->Strings[0];
        const QString old = exchange->Strings[1];
        // Tested before the plug-in is called, because the name becomes a file name. Accept is
        // left as it came, and the sender finds the reason in slot 2.
        if (!IsValidName(text)) {
            exchange->Strings[2] = TranslateText(QStringLiteral("Ivalid file name !"));
            return;
        }
        withBatch([&](IBatch_It& B) { B.RenameBatch(old, text); },
                  QStringLiteral("TBatchtvEditValidateCmd.Execute"));
        GetModifMg().SetModified(mpBatches);
        // The old name matches no node after a rename, so the context is set to the new one for
        // the rebuilt tree.
        GetModifMg().SetContext(1, text, -1, ctBatch);
        exchange->Accept = true;
    }
};

// The pop-up item "Rename" opens the editor; its identifier does nothing.
class TBatchRenameCmd : public TBatchCmd {
public:
    using TBatchCmd::TBatchCmd;
    void Execute(const TCommandSender&, uint16_t) override {}
};

class TBatchState : public TIhmSubState_Ge {
public:
    TBatchState(shell::TMainFormModel& Form, TModuleExplorer& Explorer, TPrintMediator& Module)
        : TIhmSubState_Ge(Form, Explorer, nullptr, 6102) {
        struct TPopup : TIhmModulePopupFactory_Ge {
            TPopup(TModuleExplorer& E, TPrintMediator& M)
                : TIhmModulePopupFactory_Ge(E), module(M) {}
            void BuildMenu(TCtxtType Kind) override {
                TIhmModulePopupFactory_Ge::BuildMenu(Kind);
                if (Kind == ctBatchRoot) {
                    AddItem(QStringLiteral("New"), 249, true, -1);
                } else if (Kind == ctBatch && Context() != nullptr) {
                    // Node names lack the extension, so it is added again. As only the last suffix
                    // was cut, "Daily.v2" correctly gives "Daily.v2.bth".
                    const QString file = QDir(GetBatchDirectory())
                                             .filePath(Context()->Name + QStringLiteral(".bth"));
                    // All false to begin with, so without the plug-in the three items that depend
                    // on the batch's kind are added with false.
                    bool kinds[3] = {false, false, false};
                    ComPtr<IBatch_It> batch;
                    if (module.Services.GetBatch)
                        module.Services.GetBatch(batch);
                    if (batch)
                        for (int k = 0; k < 3; ++k)
                            kinds[k] = batch->CheckBatchKind(file, k);
                    // Handed back as soon as the three answers are known, before the items are
                    // added.
                    if (batch && module.Services.ReleaseBatch)
                        module.Services.ReleaseBatch(batch);
                    AddItem(QStringLiteral("Modify"), 250, true, -1);
                    // The index is not the order of the menu: kind 1 goes with 252, kind 2 with
                    // 253 and kind 0 with 251.
                    AddItem(QStringLiteral("Printing Configuration..."), 252, kinds[1], -1);
                    AddItem(QStringLiteral("Database Configuration..."), 253, kinds[2], -1);
                    // In a Qt menu a doubled ampersand shows as a single one; one alone would mark
                    // a shortcut letter.
                    AddItem(QStringLiteral("Check && Print Batch..."), 251, kinds[0], -1);
                    AddSeparator();
                    AddItem(QStringLiteral("Delete"), 279, true, 45);
                    AddItem(QStringLiteral("Duplicate"), 256, true, -1);
                    AddItem(QStringLiteral("Rename"), 255, true, -1);
                }
            }
            TPrintMediator& module;
        };
        PopupFactory = std::make_unique<TPopup>(Explorer, Module);
    }
    // The root lists every batch; a batch shows its own details row.
    void ShowPage() override {
        TIhmSubState_Ge::ShowPage();
        const TViewNode* node = explorer().FocusedNode;
        auto* page = dynamic_cast<IBatchPage*>(Page);
        if (node == nullptr || node->Data == nullptr || page == nullptr)
            return;
        // Passed on unchanged for the root. For a batch, Details and Name narrow it to that batch,
        // and for other kinds the method returns without drawing.
        TBatchPageView view;
        if (node->Data->Kind == ctBatch) {
            view.Details = true;
            view.Name = node->Data->Name;
        } else if (node->Data->Kind != ctBatchRoot) {
            return;
        }
        page->ShowBatches(view);
    }
};

class TBatchMediator : public TIhmSubMediator_Ge {
public:
    TBatchMediator(TPrintMediator& Module, const TModuleCmdFactory* ModuleFactory)
        : TIhmSubMediator_Ge(
              Module, mpBatches,
              std::make_unique<TBatchState>(Module.mainForm(), Module.Explorer(), Module),
              std::make_unique<TModuleCmdFactory>(
                  std::vector<TModuleCommandRow>{
                      row<TBatchWizardCmd>({249, 250, 251, 252, 253, 277}),
                      row<TBatchDuplicateCmd>({256}), row<TBatchtvKeySupprCmd>({279}),
                      row<TBatchtvEditValidateCmd>({282}), row<TBatchRenameCmd>({255})},
                  ModuleFactory)) {
        struct TBuilder : TIhmAbstractTreeCreation_Ge {
            TBuilder(TIhmSubMediator_Ge* P, TPrintMediator& M)
                : TIhmAbstractTreeCreation_Ge(P), module(M) {}
            // Reads the folder at every build, so files added or removed by hand appear without a
            // scan of their own. The nodes are all in place before the table is refilled, so a
            // database failure costs the grid its rows but not the tree its batches.
            void BuildTree(TihmNodeAbstractTree& Root) override {
                Root.Context = std::make_unique<TContextSubModule>(smBatches, ctBatchRoot, -1,
                                                                   QStringLiteral("Printing Batch"),
                                                                   false, mediator());
                QStringList names;
                for (const QFileInfo& file :
                     QDir(GetBatchDirectory())
                         .entryInfoList({QStringLiteral("*.bth")}, QDir::Files | QDir::Hidden,
                                        QDir::Name)) {
                    // Cuts only the last suffix, so names with inner dots stay whole. This is the
                    // name under which the plug-in is later asked about the batch.
                    names << file.completeBaseName();
                    TihmNodeAbstractTree::AddChild(Root, names.back(), smBatches, ctBatch, -1,
                                                   false, mediator());
                }
                refillBatchTable(names);
            }
            void refillBatchTable(const QStringList& Names) {
                QSqlDatabase db = iasDatabase();
                QSqlQuery q(db);
                // Emptied before filling, so a repeated build does not list batches twice; if that
                // fails, nothing is inserted. This code does not create the table, so it must
                // exist already.
                if (!q.exec(QStringLiteral("DELETE FROM \"%1\"")
                                .arg(QString::fromLatin1(BatchTable)))) {
                    LogError(Unit, QStringLiteral("TBatchAbstractTreeCreation"),
                             QStringLiteral("BuildTree"), q.lastError().text(), nullptr,
                             Continuable);
                    return;
                }
                // Fetched once for all the names and released after the loop, not once per batch.
                ComPtr<IBatch_It> batch;
                if (module.Services.GetBatch)
                    module.Services.GetBatch(batch);
                // Prepared once and run per name. The values are bound by position, so the order
                // of the addBindValue calls must follow the column list.
                q.prepare(QStringLiteral("INSERT INTO \"%1\" (Name, Comment, Parameter, "
                                         "Reference, Type, LastPrint) VALUES (?, ?, ?, ?, ?, ?)")
                              .arg(QString::fromLatin1(BatchTable)));
                for (const QString& name : Names) {
                    // Declared inside the loop, so a text the plug-in does not fill cannot carry
                    // over from the batch before. Without the plug-in each batch still gets a row,
                    // with its name alone.
                    QString comment, parameter, reference, type;
                    double last = 0;
                    if (batch) {
                        batch->GetBatchComment(name, comment);
                        batch->GetBatchParameter(name, parameter);
                        batch->GetBatchReference(name, reference);
                        batch->GetBatchTypeName(name, type);
                        last = batch->GetBatchLastPrint(name);
                    }
                    q.addBindValue(name);
                    q.addBindValue(comment);
                    q.addBindValue(parameter);
                    q.addBindValue(reference);
                    q.addBindValue(type);
                    // Zero means that there is no last print and is stored as NULL; converting it
                    // would show a false date.
                    q.addBindValue(last != 0 ? QVariant(toQDateTime(last).toString(
                                                   QStringLiteral("yyyy-MM-dd hh:mm:ss")))
                                             : QVariant());
                    // A row that fails is logged and the loop goes on, so one bad batch does not
                    // hide the rest.
                    if (!q.exec())
                        LogError(Unit, QStringLiteral("TBatchAbstractTreeCreation"),
                                 QStringLiteral("BuildTree"), q.lastError().text(), nullptr,
                                 Continuable);
                }
                if (batch && module.Services.ReleaseBatch)
                    module.Services.ReleaseBatch(batch);
            }
            TPrintMediator& module;
        };
        TreeCreation = std::make_unique<TBuilder>(this, Module);
        InitTree();
    }
    // Works like the forms page's GetTree: the right is asked each time, and null is returned
    // without it.
    TihmNodeAbstractTree* GetTree() override {
        TihmNodeAbstractTree* tree = TIhmSubMediator_Ge::GetTree();
        return isAuthorized(arUseBatch) ? tree : nullptr;
    }
};

} // namespace

// Wires the engine and the plug-in to the factory functions. ShowFormOptions and ShowMainWindow
// are not set here, so code that calls them must test them first, as the form options command and
// AutoStart do.
TPrintServices defaultPrintServices() {
    TPrintServices services;
    services.CreatePrintJob = [](ComPtr<IVexoNof_It>& Job) { CreateVexoNofIntf(Job); };
    services.GetBatch = [](ComPtr<IBatch_It>& B) { GetBatchIntf(B); };
    services.ReleaseBatch = [](ComPtr<IBatch_It>& B) { ReleaseBatchIntf(B); };
    return services;
}

QString PublicStorePath() {
    return QDir(GetVariableFieldsDirectory()).filePath(QStringLiteral("Public.dat"));
}

TPrintMediator::TPrintMediator(shell::TMainFormModel& MainForm, TModuleExplorer& Explorer,
                               TPrintServices Services)
    : TIhmModuleMediator_Ge(MainForm, Explorer, std::make_unique<TPrintStates>(MainForm, Explorer),
                            std::make_unique<TModuleCmdFactory>(printCommands(), nullptr)),
      Services(std::move(Services)) {
    // The cast is right because the initialiser list has just built the state as a TPrintStates;
    // the two must be changed together.
    static_cast<TPrintStates&>(ModuleState()).Module = this;
    // The pages keep working with this pointer into the module, so the module's factory must live
    // as long as they do.
    const TModuleCmdFactory* factory = &ModuleFactory();
    // The order counts: the first page becomes CurrentPage below. Services is already set by now,
    // so the pages may use it while they are built.
    Pages.push_back(std::make_unique<TPrintRootMediator>(*this, factory));
    Pages.push_back(std::make_unique<TCustFormMediator>(*this, factory));
    Pages.push_back(std::make_unique<TBatchMediator>(*this, factory));
    CurrentPage = Pages.front().get();
}

void TPrintMediator::Activate() {
    ClearStatusBar();
    // Scanned before the base class activates the module, so the table is filled and the pages are
    // flagged by the time it goes on.
    ScanForms();
    TIhmModuleMediator_Ge::Activate();
}

void TPrintMediator::ScanForms() {
    QSqlDatabase db = iasDatabase();
    // Repeated although the forms page creates the table, since that attempt fails if the database
    // could not be opened then.
    ensureFormsTable(db);
    QSqlQuery q(db);
    // Holds the query by reference, so it logs the error of whichever statement ran last.
    const auto logFailure = [&q] {
        LogError(Unit, QStringLiteral("TPrintStates"), QStringLiteral("ScanForms"),
                 q.lastError().text(), nullptr, Continuable);
    };
    // The old rows stay when they cannot go, rather than being listed twice.
    if (!q.exec(QStringLiteral("DELETE FROM \"%1\"").arg(QString::fromLatin1(FormulariesTable)))) {
        logFailure();
    } else {
        const QDir forms(GetFormsDirectory());
        q.prepare(QStringLiteral("INSERT INTO \"%1\" (FormPath, FormDate) VALUES (?, ?)")
                      .arg(QString::fromLatin1(FormulariesTable)));
        // Takes the files of the folder itself, hidden ones included, and does not enter
        // subfolders. The sort by name here decides the order of the tree.
        for (const QFileInfo& file : forms.entryInfoList({QStringLiteral("*.frp")},
                                                         QDir::Files | QDir::Hidden, QDir::Name)) {
            // Must be built as in formFileOf, or the row of a focused form would not be found.
            q.addBindValue(forms.filePath(file.fileName()));
            q.addBindValue(file.lastModified().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
            if (!q.exec())
                logFailure();
        }
    }
    // Both pages are flagged although only the forms table was written: the batch page reads its
    // folder when its tree is built, so this is enough to refresh it. The flags are raised even
    // when the scan failed.
    GetModifMg().SetModified(mpCustForms);
    GetModifMg().SetModified(mpBatches);
    // The page shown reads the tables again once the tree is drawn from them.
    Explorer().EnterAgain = true;
}

// Prints at most one form when the module is entered. The default custom form comes first; if it
// is not allowed, not set or not on disk, the standard form follows, provided that its right and
// its setting permit it.
void TPrintMediator::AutoStart() {
    const QString form = GetDefaultForm();
    // The stored value is compared with the translated "<None>", so the setting is expected to
    // hold the text in the current language.
    if (isAuthorized(arUseCustomForm) && form != TranslateText(QStringLiteral("<None>"))) {
        const QString path = QDir(GetFormsDirectory()).filePath(form);
        if (!form.isEmpty() && QFileInfo(path).isFile()) {
            // The main window comes back whatever the print does.
            struct TShowAgain {
                TPrintMediator& M;
                // Runs on the way out of the block, after the print and after any error message,
                // and also if an exception that printWithForm does not catch passes through.
                ~TShowAgain() {
                    if (M.Services.ShowMainWindow)
                        M.Services.ShowMainWindow(true);
                }
            } guard{*this};
            // Comes after the guard is in place, so there is no moment in which the window is
            // hidden with nothing to bring it back.
            if (Services.ShowMainWindow)
                Services.ShowMainWindow(false);
            printWithForm(*this, path, QStringLiteral("TPrintStates.AutoStart"));
            return;
        }
    }
    if (isAuthorized(arPrintStd) && GetOpenStandardFormulary()) {
        // Before the printer test, since that may show a message box.
        mainForm().UnlockDisplay();
        if (!printerInstalled(mainForm()))
            return;
        printWithForm(*this, QString(), QStringLiteral("TPFilePrintCmd.Execute"));
    }
}

} // namespace vantu::modules
