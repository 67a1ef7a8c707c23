/*
 * Connects the main window's command identifiers and bar buttons to the form designer held in the
 * program state. The mediator installs a factory that turns an identifier into a command, and the
 * command calls one designer operation. The state starts the designer on the first successful
 * activation and afterwards hides and shows it. In the other direction the designer reads and sets
 * the bar buttons, and sends commands, through the events given to it at the start. The designer
 * is looked up at each use, because the state's destructor drops the program's reference to it.
 */
#include "vantu/modules/MFormularyModule.h"

#include "common/ProgramState.h"
#include "common/VantuInterface.h"
#include "common/zPrinterFonts.h"
#include "data/IData_IT.h"
#include "design/IFormularyDesign.h"
#include "tablestore/ITablestore_It.h"
#include "vantu/shell/MBarLayout.h"
#include "vantu/shell/MainFormModel.h"

namespace vantu::modules {

namespace {

constexpr int32_t arModDesign = 2;
constexpr int32_t arModFormulary = 5;

// The position in this list is the index in SavedEnabled, so a button added here also needs a
// wider array there and a new bound in both loops that walk it.
const char* const DrivenButtons[5] = {"btnForLockUnlock", "btnCopy", "btnPaste", "btnCut",
                                      "btnDelete"};

// Null when the program holds no designer; callers test the result before using it.
IFormularyDesign* designer() {
    return programState().FormularyDesignIntf.get();
}

// Every command runs one designer operation, chosen by its identifier.
class TFormularyCmd : public shell::TIhmCommand_Ge {
public:
    explicit TFormularyCmd(TFormularyMediator& M) : m_mediator(M) {}
    void Execute(const QString&, uint16_t CommandId) override {
        shell::TMainFormModel& form = m_mediator.mainForm();
        // Handled before the designer is looked up, so the options dialog opens even when there is
        // no designer.
        if (CommandId == 120) {
            if (m_mediator.ShowFormOptions)
                m_mediator.ShowFormOptions();
            return;
        }
        IFormularyDesign* d = designer();
        if (d == nullptr)
            return;
        switch (CommandId) {
        case 11:
            d->New();
            break;
        case 13:
            // A form handed over (command line, drop, second start) opens without the dialog.
            if (!form.PendingOpenPath().isEmpty()) {
                // The path is copied before the pending open is emptied, and emptied before the
                // file opens, so the next command 13 shows the dialog instead of opening the same
                // file again.
                const QString path = form.PendingOpenPath();
                form.setPendingOpen(QString(), 0);
                d->OpenFile(path);
            } else {
                d->Open();
            }
            break;
        case 16:
            // A command returns nothing, so the designer's answer to closing is left in the main
            // form for whoever asked.
            form.setCloseAllResult(d->CloseQuery());
            break;
        case 17:
            d->Save();
            break;
        case 18:
            d->SaveAs();
            break;
        case 35:
            d->Cut();
            break;
        case 36:
            d->Copy();
            break;
        case 37:
            d->Paste();
            break;
        case 38:
            d->SelectAll();
            break;
        case 40:
            d->Delete();
            break;
        case 81:
            d->AlignmentPalette();
            break;
        case 82:
            d->Align();
            break;
        case 83:
            d->AlignDialog();
            break;
        case 84:
            d->TabOrder();
            break;
        case 85:
            d->Size();
            break;
        case 86:
            d->Inspector();
            break;
        case 87:
            d->Run();
            // The form may have changed the printer.
            if (TPrinterVar* printer = programState().PrinterVar)
                if (const shell::TBarItem* printers = form.bars().Item(QStringLiteral("cbPrinter")))
                    SelectPrinterIfKnown(printers->Text(), *printer);
            break;
        case 116:
            d->Lock();
            break;
        default:
            break;
        }
    }

private:
    TFormularyMediator& m_mediator;
};

class TFormularyCmdFactory : public shell::TCmdFactory_Ge {
public:
    // Null until the mediator's constructor body has run; until then createOperation passes
    // everything to the base factory.
    TFormularyMediator* Mediator = nullptr;

protected:
    std::unique_ptr<shell::TIhmCommand_Ge> createOperation(uint16_t Operation,
                                                           shell::TIhmMediator_Ge& M) override {
        // Holds the identifiers of the switch in TFormularyCmd::Execute, plus 120, which is
        // handled ahead of it. An identifier added to the switch alone would not reach it through
        // this factory.
        static const uint16_t ids[] = {11, 13, 16, 17, 18, 35, 36, 37,  38, 40,
                                       81, 82, 83, 84, 85, 86, 87, 116, 120};
        // The factory is asked for an operation number, not a command identifier, so each
        // identifier is converted before the comparison. Which one matches does not matter: the
        // same class is made for all, and Execute gets the real identifier later.
        for (uint16_t id : ids)
            if (operationOf(id) == Operation && Mediator != nullptr)
                return std::make_unique<TFormularyCmd>(*Mediator);
        return TCmdFactory_Ge::createOperation(Operation, M);
    }
};

} // namespace

// The factory is created for the base constructor, so it can be given its mediator only in the
// body. The cast holds because the factory passed above is a TFormularyCmdFactory.
TFormularyMediator::TFormularyMediator(shell::TMainFormModel& MainForm, IFormularyHost* Host)
    : TIhmMediator_Ge(MainForm, std::make_unique<TFormularyCmdFactory>(),
                      std::make_unique<TFormularyStates>(MainForm, *this, Host)) {
    static_cast<TFormularyCmdFactory&>(Factory()).Mediator = this;
}

TFormularyStates& TFormularyMediator::FormularyState() const {
    return static_cast<TFormularyStates&>(State());
}

TFormularyStates::TFormularyStates(shell::TMainFormModel& MainForm, TFormularyMediator& Mediator,
                                   IFormularyHost* Host)
    : TIhmState_Ge(MainForm), m_mediator(Mediator), m_host(Host) {
    HelpContext = 6100;
    BarsKey = shell::barsKeyOf(QStringLiteral("Forms"));
    // The callback captures this state, so the destructor has to take it back: the host lives
    // longer than the state.
    if (m_host != nullptr)
        m_host->OnResize = [this](int32_t W, int32_t H) { FormResize(W, H); };
}

TFormularyStates::~TFormularyStates() {
    if (m_host != nullptr)
        m_host->OnResize = nullptr;
    // The program's reference to the designer goes with the module.
    programState().FormularyDesignIntf = nullptr;
}

void TFormularyStates::ShowCommonItems() {
    shell::TBarManager& bars = mainForm().bars();
    for (const char* name : {"siFile",
                             "btnOpen",
                             "btnSave",
                             "btnSaveAs",
                             "btnNew",
                             "siEdit",
                             "btnCopy",
                             "btnPaste",
                             "btnCut",
                             "btnDelete",
                             "btnSelectAll",
                             "btnForLockUnlock",
                             "siExecute",
                             "btnRun",
                             "siView",
                             "btnAlignDialog",
                             "btnAlignmentPalette",
                             "btnAlignToGrid",
                             "btnShowInspector",
                             "btnSizeDialog",
                             "btnTabOrder"})
        if (shell::TBarItem* item = bars.Item(QLatin1String(name)))
            item->SetVisible(true);
    TIhmState_Ge::ShowCommonItems();
}

// Ends with two bars showing: the loop hides every bar from StandardBar up, then the standard and
// formatting bars are turned on again before the base class adds its part.
void TFormularyStates::HideAllBars() {
    shell::TBarManager& bars = mainForm().bars();
    for (int32_t i = shell::StandardBar; i < shell::BarCount; ++i)
        bars.Bar(i).SetVisible(false);
    bars.Bar(shell::StandardBar).SetVisible(true);
    bars.Bar(shell::FormattingBar).SetVisible(true);
    TIhmState_Ge::HideAllBars();
}

// The button states are restored after StartDesigner, so they override what the designer set while
// it started or was shown. On the first entry SavedEnabled is all false and the five buttons start
// disabled. If Copy was enabled on leaving, SavedEnabled[1] is true and btnCopy comes back
// enabled.
void TFormularyStates::OnActivate() {
    if (shell::TBarItem* button = mainForm().bars().Item(QStringLiteral("btnModFormulary")))
        button->SetDown(true);
    ShowModuleBars();
    StartDesigner();
    for (int i = 0; i < 5; ++i)
        if (shell::TBarItem* item = mainForm().bars().Item(QLatin1String(DrivenButtons[i])))
            item->SetEnabled(SavedEnabled[i]);
    mainForm().StatusLine().setVisible(false);
}

// The button states are read before the designer is hidden, so that a change it makes through its
// events while hiding is not saved.
void TFormularyStates::OnDeactivate() {
    for (int i = 0; i < 5; ++i)
        if (const shell::TBarItem* item = mainForm().bars().Item(QLatin1String(DrivenButtons[i])))
            SavedEnabled[i] = item->Enabled();
    if (DesignerStarted && designer() != nullptr)
        designer()->ShowDesigner(false);
    if (m_host != nullptr)
        m_host->hideHost();
    mainForm().view().setFormPanelVisible(false);
    mainForm().StatusLine().setVisible(true);
    if (shell::TBarItem* button = mainForm().bars().Item(QStringLiteral("btnModFormulary")))
        button->SetDown(false);
    SaveBarLayout();
}

// A user without the right to this module is sent to the design module if that right is held,
// otherwise to the print module.
void TFormularyStates::ApplyRights() {
    if (isAuthorized(arModFormulary))
        return;
    mainForm().SwitchModule(isAuthorized(arModDesign) ? shell::modDesign : shell::modPrint);
}

// The panel and the host are shown first, because Init takes their window handles and the panel's
// size. With no designer or no host DesignerStarted stays false, so the next activation tries
// again.
void TFormularyStates::StartDesigner() {
    mainForm().view().setFormPanelVisible(true);
    if (m_host != nullptr)
        m_host->showHost();
    IFormularyDesign* d = designer();
    if (d == nullptr || m_host == nullptr)
        return;
    if (DesignerStarted) {
        d->ShowDesigner(true);
        return;
    }
    d->SetInterfaces(programState().DataIntf.get(), programState().TablestoreIntf.get(),
                     programState().PrinterVar);
    const QSize panel = m_host->panelSize();
    d->Init(mainForm().view().nativeHandle(), m_host->containerHandle(), 0, 0, panel.width(),
            panel.height() - 8);
    // The events hold this table by reference, so it must exist for as long as the designer may
    // call them. Identifiers with no item, or with an item that is not a button, are ignored by
    // the setters and answered with false by the queries.
    shell::TRefTable& refs = mainForm().RefTable();
    TFormularyDesignEvents events;
    events.SetItemEnabled = [&refs](uint16_t Id, bool Enabled) {
        if (shell::TBarItem* item = refs.ItemOfCommand(Id);
            item != nullptr && item->Kind() == shell::TBarItemKind::Button)
            item->SetEnabled(Enabled);
    };
    events.IsItemEnabled = [&refs](uint16_t Id) {
        const shell::TBarItem* item = refs.ItemOfCommand(Id);
        return item != nullptr && item->Kind() == shell::TBarItemKind::Button && item->Enabled();
    };
    events.SetItemDown = [&refs](uint16_t Id, bool Down) {
        if (shell::TBarItem* item = refs.ItemOfCommand(Id);
            item != nullptr && item->Kind() == shell::TBarItemKind::Button)
            item->SetDown(Down);
    };
    events.IsItemDown = [&refs](uint16_t Id) {
        const shell::TBarItem* item = refs.ItemOfCommand(Id);
        return item != nullptr && item->Kind() == shell::TBarItemKind::Button && item->Down();
    };
    TFormularyMediator* mediator = &m_mediator;
    // Commands from the designer take the mediator's ordinary route, with an empty sender. The
    // identifier is narrowed to 16 bits, the width the mediator accepts.
    events.ExecuteCommand = [mediator](uint32_t Id) {
        mediator->ExecuteCommand(QString(), uint16_t(Id));
    };
    d->SetEvents(events);
    // Set last, so FormResize ignores any size reported while the host is being shown or the
    // designer initialised.
    DesignerStarted = true;
}

void TFormularyStates::FormResize(int32_t Width, int32_t Height) {
    if (DesignerStarted && designer() != nullptr)
        designer()->ResizeContainer(Width, Height - 4);
}

} // namespace vantu::modules
