// The start commands, the navigator's tests, the print and the commands of the general, mode
// and printer pages.
#include "batch/BBatchDt.h"
#include "batch/BBatchPrintProcess.h"
#include "batch/BSeriesTable.h"
#include "batch/BWizBatchCtrl.h"
#include "batch/BWizBatchDg.h"
#include "batch/StateView.h"
#include "batch/WizardNav.h"
#include "batch/zBatchFileAccess.h"
#include "common/ProgramState.h"
#include "common/VantuInterface.h"
#include "common/zPrinterFonts.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "platform/path/Path.h"
#include "platform/ui/MessageService.h"
#include "printengine/IPrinter_It.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>

namespace vantu::batch {

namespace {

// These commands start the batch wizard on a chosen page, answer its navigator's tests, print the
// batch, and carry values between the batch and the general, mode and printer pages. They hold no
// data of their own: they work on the shared dialog, controller and batch reached through
// TBatchCmd. The start commands lay down the pages that Back returns through and then jump to the
// opening page. For a page, the init command fills the widgets from the batch, the validity
// command may refuse or ask, and the refresh command writes the widgets back. The two Register
// functions at the end bind the commands to the numbers they are called by.
TWizardNav& nav() {
    return TBatchCmd::Dlg()->BatchNavig->Nav;
}

// Gives the page handler at Index, or a shared do-nothing function when the arguments are empty,
// hold another type or have too few handlers. Callers can therefore run or connect the result
// without a test. The reference may point into Args, so callers copy the function before it has to
// outlive the call.
const std::function<void()>& handler(const TCmdArgs& Args, size_t Index) {
    static const std::function<void()> none = [] {};
    if (Args.empty())
        return none;
    // The pointer form of any_cast yields null on a type mismatch instead of throwing.
    const auto* events = std::any_cast<TPageEvents>(&Args[0]);
    return events != nullptr && Index < events->Handlers.size() ? events->Handlers[Index] : none;
}

// The object that the page's signal connections are tied to: Qt drops them when it is destroyed,
// so handlers do not outlive it. Null when the arguments carry no TPageEvents.
QObject* context(const TCmdArgs& Args) {
    const auto* events = Args.empty() ? nullptr : std::any_cast<TPageEvents>(&Args[0]);
    return events != nullptr ? events->Context : nullptr;
}

// Null both when the dialog has no printer holder and when the holder has no interface, so callers
// test one pointer. The holder keeps ownership.
IPrinter_ItGe* printer() {
    TPrinterVar* holder = TBatchCmd::Dlg()->PrinterVar;
    return holder != nullptr ? holder->PrinterIntf.get() : nullptr;
}

class TInitCmd : public TBatchCmd {
protected:
    // Names go in the order the user would have walked them, oldest first; the page to be shown is
    // not among them but goes to JumpToPage.
    static void PushPages(std::initializer_list<const char*> Names) {
        for (const char* name : Names)
            nav().PushPage(QString::fromLatin1(name));
    }
    // Brings the page stack, the navigator and the controller to the same page. ShowPage comes
    // last, when the other two already stand there. A name without a widget leaves the stack as it
    // was, but the navigator and the controller still receive it.
    static void JumpToPage(const QString& Name) {
        TWizBatchDlg* dlg = Dlg();
        if (QWidget* page = dlg->Page(Name))
            dlg->ntBatchPage->setCurrentWidget(page);
        nav().SetCurrentPage(Name);
        Controller()->ShowPage(Name);
    }
    // Walks the batch's parts in order of dependence and stops at the first one not defined,
    // leaving later stages untouched. A document batch with a printer setup but no series table,
    // for example, gets stDebut, stGeneral, stType and stImprimante set, has Print and Create Job
    // disabled, and returns before stTableau.
    static void MarkDefinedStages() {
        TWizBatchDlg* dlg = Dlg();
        TBatchDt* batch = Batch();
        dlg->stDebut->SetActif(false);
        dlg->stGeneral->SetActif(false);
        if (!batch->TypeObject)
            return;
        dlg->stType->SetActif(false);
        if (!batch->PrinterSetup)
            return;
        dlg->stImprimante->SetActif(false);
        const bool series = batch->IsStepDefined(bsSeriesTable);
        dlg->btPrint->setEnabled(series);
        dlg->btCreateJob->setEnabled(series);
        if (!series)
            return;
        dlg->stTableau->SetActif(false);
        // The remaining stages concern database batches only, and the link stage counts only once
        // an extraction is set up.
        if (batch->BatchType != btyBd || !batch->IsStepDefined(bsExtractSetup))
            return;
        dlg->stBD->SetActif(false);
        dlg->stConfig->SetActif(false);
        if (batch->IsStepDefined(bsLinkTable))
            dlg->stLiaison->SetActif(false);
    }
};

class TInitNewCmd : public TInitCmd {
public:
    void Execute() override {
        nav().EnableBack(false);
        JumpToPage(QStringLiteral("NewPg"));
    }
};

class TInitModifyCmd : public TInitCmd {
public:
    void Execute() override {
        MarkDefinedStages();
        // Has to follow MarkDefinedStages, which has just set this same stage to false.
        Dlg()->stGeneral->SetActif(true);
        PushPages({"NewPg"});
        nav().EnableBack(true);
        JumpToPage(QStringLiteral("GeneralPg"));
    }
};

// Opens the batch on its rows. Both branches end on a series page, with the path behind it rebuilt
// as if the user had walked there.
class TInitSelectCmd : public TInitCmd {
public:
    void Execute() override {
        // A batch of no kind has no rows yet: it opens where it can be given one.
        if (!Batch()->TypeObject) {
            TInitModifyCmd().Execute();
            return;
        }
        MarkDefinedStages();
        nav().EnableBack(true);
        PushPages({"NewPg", "GeneralPg", "PrintConfigPg", "ChooseTypePg"});
        if (Batch()->BatchType == btyDoc) {
            JumpToPage(QStringLiteral("DocSeriesPg"));
        } else {
            const auto* database = dynamic_cast<TBatchBDDt*>(Batch()->TypeObject.get());
            // Falls back to extAll when the type object is not a database one, so a configuration
            // page is always pushed.
            const TExtractMode mode = database != nullptr ? database->ExtractMode : extAll;
            PushPages({"SelectBDPg"});
            // The middle page depends on the extraction mode. With extFilter, the path behind
            // BDSeriesPg becomes NewPg, GeneralPg, PrintConfigPg, ChooseTypePg, SelectBDPg,
            // BDFilConfigPg, BDLinkPg.
            PushPages({mode == extFilter    ? "BDFilConfigPg"
                       : mode == extRequest ? "BDRqConfigPg"
                                            : "BDAllConfigPg"});
            PushPages({"BDLinkPg"});
            JumpToPage(QStringLiteral("BDSeriesPg"));
            OpenReferenceTable();
            // When the catalogue check fails, the user is kept on the rows: Back, enabled above,
            // is turned off again before the message.
            if (!CheckCatalogue()) {
                nav().EnableBack(false);
                ShowBatchMessage(19);
            }
        }
        // The series pages end the walk, so Next is off for both kinds of batch.
        nav().EnableNext(false);
        Dlg()->stTableau->SetActif(true);
    }
};

class TInitPrintingCmd : public TInitCmd {
public:
    void Execute() override {
        MarkDefinedStages();
        Dlg()->stImprimante->SetActif(true);
        PushPages({"NewPg", "GeneralPg"});
        JumpToPage(QStringLiteral("PrintConfigPg"));
        nav().EnableBack(true);
    }
};

class TInitDatabaseCmd : public TInitCmd {
public:
    void Execute() override {
        MarkDefinedStages();
        nav().EnableBack(true);
        PushPages({"NewPg", "GeneralPg", "PrintConfigPg", "ChooseTypePg"});
        JumpToPage(QStringLiteral("SelectBDPg"));
        OpenReferenceTable();
        // Set after MarkDefinedStages, which may have set stBD to false for a batch whose
        // extraction is already defined.
        Dlg()->stBD->SetActif(true);
    }
};

class TNavigTestCmd : public TBatchCmd {
public:
    // Answers the navigator's named conditions from the radio buttons as they stand now, not from
    // the batch, so a choice counts before the page is written back. An unknown name is false.
    bool Test(const QString& Name) override {
        if (Name == QLatin1String("SiDoc"))
            return Dlg()->rbDocType->isChecked();
        if (Name == QLatin1String("SiBD"))
            return Dlg()->rbBDType->isChecked();
        if (Name == QLatin1String("SiBDAll"))
            return Dlg()->rbBDAll->isChecked();
        if (Name == QLatin1String("SiBDFil"))
            return Dlg()->rbBDFil->isChecked();
        if (Name == QLatin1String("SiBDRq"))
            return Dlg()->rbBDRq->isChecked();
        return false;
    }
};

class TPrintCmd : public TBatchCmd {
public:
    void Execute() override {
        // The printer page's settings reach the batch only through its refresh command, so a print
        // started from that page refreshes it first. Otherwise a series count just changed there
        // would be missed.
        if (Controller()->PageName == QLatin1String("PrintConfigPg"))
            Controller()->RefreshPage();
        // Posts the open series tables before the process is built, so a row still being edited is
        // part of the print. Closed tables are skipped.
        for (TSeriesTable* table : {Dlg()->tbDocSeries, Dlg()->tbBDSeries})
            if (table->Active())
                table->Post();
        TBatchPrintProcess process(*Batch(), Controller()->Folder, Dlg()->PrinterVar);
        process.Run();
    }
};

class TRefreshBatchCmd : public TBatchCmd {
public:
    void Execute() override {
        // Nothing is dropped unless the user agrees to message 16.
        if (!ShowBatchMessage(16))
            return;
        auto* database = dynamic_cast<TBatchBDDt*>(Batch()->TypeObject.get());
        // Only a database batch with an extraction set up has its link and series tables dropped
        // here; for a document batch the command ends without effect.
        if (database != nullptr && database->IsStepDefined(bsExtractSetup)) {
            database->DropLink(Controller()->Folder);
            database->DropTable(Controller()->Folder);
        }
    }
};

// General page.
class TInitGenPgCmd : public TBatchCmd {
public:
    void Execute() override {
        Dlg()->edName->setText(Batch()->Name());
        Dlg()->meComments->setPlainText(Batch()->Comment.join(u'\n'));
    }
};

class TRefreshGenPgCmd : public TBatchCmd {
public:
    void Execute() override {
        const QString name = Dlg()->edName->text();
        // A name the files cannot take leaves the batch under its own.
        if (Batch()->Name() == name || Controller()->RenameFiles(name))
            Batch()->SetName(name);
        const QString comment = Dlg()->meComments->toPlainText();
        // The reverse of the join in the init command: "a", newline, "b" becomes two entries.
        // Empty text is handled apart because split would return a list holding one empty string,
        // not an empty list.
        Batch()->Comment = comment.isEmpty() ? QStringList() : comment.split(u'\n');
    }
};

class TValidGenPgCmd : public TBatchCmd {
public:
    // Checks run from cheapest to dearest: empty, badly formed, then taken. Each refusal puts the
    // focus back on the name field. An unchanged name skips the last check, since the batch's own
    // files would make it look taken.
    bool IsValid() override {
        QLineEdit* edit = Dlg()->edName;
        const QString name = edit->text();
        if (name.isEmpty()) {
            ShowBatchMessage(0);
            edit->setFocus();
            return false;
        }
        // The name makes the file names of the batch and its tables.
        if (!IsValidName(name)) {
            BeepMessageDlg(TranslateText(QStringLiteral("Invalid batch name")), mtWarning);
            edit->setFocus();
            return false;
        }
        // A table an earlier batch left under the name counts as taken, a link table for a
        // document batch too: the rename would not replace it and the batch would take it for
        // its own.
        if (name != Batch()->Name() && !Controller()->TakenBy(name).isEmpty()) {
            ShowBatchMessage(14);
            edit->setFocus();
            return false;
        }
        return true;
    }
};

// Mode page.
class TInitChTypePgCmd : public TBatchCmd {
public:
    void ExecuteWith(const TCmdArgs& Args) override {
        TWizBatchDlg* dlg = Dlg();
        QObject* owner = context(Args);
        const auto browse = handler(Args, 0);
        const auto choose = handler(Args, 1);
        // The clicked signal comes from user action, not from setChecked, so restoring the buttons
        // below does not run the handlers.
        QObject::connect(dlg->btSelectDocName, &QPushButton::clicked, owner, browse);
        QObject::connect(dlg->rbDocType, &QRadioButton::clicked, owner, choose);
        QObject::connect(dlg->rbBDType, &QRadioButton::clicked, owner, choose);
        if (Batch()->TypeObject) {
            if (Batch()->BatchType == btyBd) {
                dlg->rbBDType->setChecked(true);
            } else {
                dlg->rbDocType->setChecked(true);
                if (const auto* doc = dynamic_cast<TBatchDocDt*>(Batch()->TypeObject.get()))
                    dlg->edDocName->setText(doc->DocName);
            }
        }
        // Called by hand because setChecked sends no clicked signal; without it the document field
        // and its button would not match the restored choice.
        choose();
    }
};

class TRefreshChTypePgCmd : public TBatchCmd {
public:
    void Execute() override {
        TWizBatchDlg* dlg = Dlg();
        TBatchDt* batch = Batch();
        const QString folder = Controller()->Folder;
        if (batch->TypeObject) {
            // Tables of the old kind are closed before SetBatchType changes the kind below, while
            // BatchType still tells which ones belong to it.
            if (dlg->rbDocType->isChecked() && batch->BatchType == btyBd) {
                dlg->tbBDLink->Close();
                dlg->tbBDSeries->Close();
            }
            if (dlg->rbBDType->isChecked() && batch->BatchType == btyDoc)
                dlg->tbDocSeries->Close();
        }
        if (dlg->rbBDType->isChecked()) {
            batch->SetBatchType(btyBd, folder);
            return;
        }
        // With no document named, the batch keeps the type it had.
        const QString document = dlg->edDocName->text();
        if (document.isEmpty())
            return;
        batch->SetBatchType(btyDoc, folder);
        auto* doc = dynamic_cast<TBatchDocDt*>(batch->TypeObject.get());
        if (doc == nullptr)
            return;
        // The series rows belong to the previous document, so going from a.dct to b.dct drops
        // their table. The comparison must come before DocName is overwritten.
        if (doc->DocName != document)
            doc->DropTable(folder);
        doc->DocName = document;
    }
};

class TValidChTypePgCmd : public TBatchCmd {
public:
    bool IsValid() override {
        TWizBatchDlg* dlg = Dlg();
        TBatchDt* batch = Batch();
        if (batch->TypeObject) {
            // Anything other than the database button counts as a document choice.
            const TBatchType chosen = dlg->rbBDType->isChecked() ? btyBd : btyDoc;
            // Changing the kind of an existing batch needs the user's consent through message 2; a
            // batch without a kind is not asked.
            if (chosen != batch->BatchType && !ShowBatchMessage(2))
                return false;
        }
        if (dlg->rbBDType->isChecked())
            return true;
        const QString document = dlg->edDocName->text();
        // isFile also refuses a path that names a folder.
        if (document.isEmpty() || !QFileInfo(document).isFile()) {
            ShowBatchMessage(1);
            dlg->edDocName->setFocus();
            return false;
        }
        // Asks about replacing the document only when the batch is already a document one. Going
        // from database to document has been confirmed by message 2 above, so the user is not
        // asked twice.
        if (const auto* doc = dynamic_cast<TBatchDocDt*>(batch->TypeObject.get());
            doc != nullptr && batch->BatchType == btyDoc && doc->DocName != document &&
            !ShowBatchMessage(15)) {
            dlg->edDocName->setFocus();
            return false;
        }
        return true;
    }
};

class TSelectDocNameChTypePgCmd : public TBatchCmd {
public:
    void Execute() override {
        const QString path = messages().openFileName(
            TranslateText(QStringLiteral("Open")), fromStoredPath(GetDocumentsDirectory()),
            TranslateText(QStringLiteral("Documents (*.dct)|*.DCT|All files (*.*)|*.*")));
        // An empty path means the dialog was cancelled, and the field keeps its text. The path is
        // made absolute so that it does not depend on the current directory.
        if (!path.isEmpty())
            Dlg()->edDocName->setText(QFileInfo(path).absoluteFilePath());
    }
};

class TChooseTypeChTypePgCmd : public TBatchCmd {
public:
    void Execute() override {
        const bool document = Dlg()->rbDocType->isChecked();
        Dlg()->edDocName->setEnabled(document);
        Dlg()->btSelectDocName->setEnabled(document);
    }
};

// Printer page.
class TInitPrnConfigPgCmd : public TBatchCmd {
public:
    void ExecuteWith(const TCmdArgs& Args) override {
        TWizBatchDlg* dlg = Dlg();
        QObject* owner = context(Args);
        const auto choice = handler(Args, 0);
        QObject::connect(dlg->rbSelectPrinter, &QRadioButton::clicked, owner, choice);
        QObject::connect(dlg->rbAssoPrinter, &QRadioButton::clicked, owner, choice);
        QObject::connect(dlg->btPropertyPrinter, &QPushButton::clicked, owner, handler(Args, 1));
        dlg->cbSelectPrinter->clear();
        // Printers installed since the printer object read its list are offered as well.
        if (dlg->PrinterVar != nullptr)
            RefreshPrinterList(*dlg->PrinterVar);
        IPrinter_ItGe* intf = printer();
        if (intf != nullptr)
            dlg->cbSelectPrinter->addItems(intf->GetPrinters());
        if (const TBatchPrnDt* setup = Batch()->PrinterSetup.get()) {
            (setup->DocPrinter ? dlg->rbAssoPrinter : dlg->rbSelectPrinter)->setChecked(true);
            showPrinter(setup->PrinterName);
            dlg->spSerieCount->setValue(setup->SerieCount);
            (setup->DocExitMode ? dlg->rbAssenblDoc : dlg->rbAssemblSerie)->setChecked(true);
            (setup->DecExitMode ? dlg->rbDecOrder : dlg->rbIncOrder)->setChecked(true);
        } else if (intf != nullptr) {
            showPrinter(intf->GetPrinterName());
        }
        // Run by hand, as setChecked does not send clicked, to enable or disable the printer list
        // and its button for the restored choice.
        choice();
        // Connected last on purpose: clearing, filling and selecting in the box above also send
        // currentTextChanged, and would call the handler while the page is still being set up. The
        // lambda keeps its own copy of the handler.
        QObject::connect(dlg->cbSelectPrinter, &QComboBox::currentTextChanged, owner,
                         [h = handler(Args, 2)](const QString&) { h(); });
    }

private:
    // A stored printer the list lacks stays shown: the setup is not changed behind one's back.
    static void showPrinter(const QString& Name) {
        QComboBox* box = Dlg()->cbSelectPrinter;
        if (Name.isEmpty())
            return;
        if (box->findText(Name) < 0)
            box->addItem(Name);
        // Searched again because the name may just have been added. With two printers listed and a
        // stored third, the first search gives -1, the name is appended and this one gives 2. An
        // empty name returned earlier, leaving the selection alone.
        box->setCurrentIndex(box->findText(Name));
    }
};

class TRefreshPrnConfigPgCmd : public TBatchCmd {
public:
    void Execute() override {
        TWizBatchDlg* dlg = Dlg();
        // Must come first: a new batch has no setup, and the next line dereferences it.
        Batch()->EnsurePrinterSetup();
        TBatchPrnDt& setup = *Batch()->PrinterSetup;
        setup.DocPrinter = dlg->rbAssoPrinter->isChecked();
        // The printer name is stored even when the documents' own printers are chosen, so the
        // selection in the list survives for a later switch back.
        setup.PrinterName = dlg->cbSelectPrinter->currentText();
        setup.SerieCount = dlg->spSerieCount->value();
        setup.DocExitMode = dlg->rbAssenblDoc->isChecked();
        setup.DecExitMode = dlg->rbDecOrder->isChecked();
    }
};

class TSelectModePrintPrnConfigPgCmd : public TBatchCmd {
public:
    void Execute() override {
        // The list and the properties button matter only for one fixed printer; with the
        // documents' own printers they are disabled.
        const bool fixed = Dlg()->rbSelectPrinter->isChecked();
        Dlg()->cbSelectPrinter->setEnabled(fixed);
        Dlg()->btPropertyPrinter->setEnabled(fixed);
    }
};

class TOpenPropertyPrnConfigPgCmd : public TBatchCmd {
public:
    void Execute() override {
        TPrinterVar* holder = Dlg()->PrinterVar;
        if (holder == nullptr)
            return;
        // The printer shown in the list is selected into the holder first, so the properties
        // dialog opens on that one. The interface is tested only afterwards, since the holder may
        // have none.
        SelectPrinter(Dlg()->cbSelectPrinter->currentText(), *holder, false);
        if (holder->PrinterIntf)
            holder->PrinterIntf->PrinterPropertiesDialog(programState().ApplicationHandle);
    }
};

class TChangePrinterPrnConfpgCmd : public TBatchCmd {};

} // namespace

// Numbers 0 to 4 follow the Mode values of TWizBatchDlg::Init: new, modify, rows, printer,
// database. Changing one side means changing the other.
void RegisterStartCmds() {
    RegisterBatchCmd(0, makeBatchCmd<TInitNewCmd>);
    RegisterBatchCmd(1, makeBatchCmd<TInitModifyCmd>);
    RegisterBatchCmd(2, makeBatchCmd<TInitSelectCmd>);
    RegisterBatchCmd(3, makeBatchCmd<TInitPrintingCmd>);
    RegisterBatchCmd(4, makeBatchCmd<TInitDatabaseCmd>);
    RegisterBatchCmd(5, makeBatchCmd<TNavigTestCmd>);
    RegisterBatchCmd(6, makeBatchCmd<TPrintCmd>);
    RegisterBatchCmd(7, makeBatchCmd<TRefreshBatchCmd>);
}

// Numbers run by page: 15 to 18 general, 19 to 24 mode, 25 to 29 printer. Within a page the order
// is init, refresh, validity, then the handlers. The general and mode pages register the same
// validity command under two numbers, so a change to it affects both.
void RegisterGeneralPageCmds() {
    RegisterBatchCmd(15, makeBatchCmd<TInitGenPgCmd>);
    RegisterBatchCmd(16, makeBatchCmd<TRefreshGenPgCmd>);
    RegisterBatchCmd(17, makeBatchCmd<TValidGenPgCmd>);
    RegisterBatchCmd(18, makeBatchCmd<TValidGenPgCmd>);
    RegisterBatchCmd(19, makeBatchCmd<TInitChTypePgCmd>);
    RegisterBatchCmd(20, makeBatchCmd<TRefreshChTypePgCmd>);
    RegisterBatchCmd(21, makeBatchCmd<TValidChTypePgCmd>);
    RegisterBatchCmd(22, makeBatchCmd<TValidChTypePgCmd>);
    RegisterBatchCmd(23, makeBatchCmd<TSelectDocNameChTypePgCmd>);
    RegisterBatchCmd(24, makeBatchCmd<TChooseTypeChTypePgCmd>);
    RegisterBatchCmd(25, makeBatchCmd<TInitPrnConfigPgCmd>);
    RegisterBatchCmd(26, makeBatchCmd<TRefreshPrnConfigPgCmd>);
    RegisterBatchCmd(27, makeBatchCmd<TSelectModePrintPrnConfigPgCmd>);
    RegisterBatchCmd(28, makeBatchCmd<TOpenPropertyPrnConfigPgCmd>);
    RegisterBatchCmd(29, makeBatchCmd<TChangePrinterPrnConfpgCmd>);
}

} // namespace vantu::batch
