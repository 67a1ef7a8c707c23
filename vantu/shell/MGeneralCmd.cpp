/*
 * Carries out the general commands; each Execute ignores the sender and identifier it is passed.
 * Commands tied to the main window reach its model through their mediator, then use its view or
 * hooks, while the others call program-wide functions directly. The options and printer commands
 * also write results back into the model.
 */
#include "vantu/shell/MGeneralCmd.h"

#include "accesscontrol/IRights_IT.h"
#include "common/VantuInterface.h"
#include "common/zPrinterFonts.h"
#include "common/zUtils.h"
#include "common/zVntRegistry.h"
#include "platform/ui/MessageService.h"
#include "vantu/shell/MBarLayout.h"
#include "vantu/shell/MIhmMediator_Ge.h"
#include "vantu/shell/MShellHooks.h"
#include "vantu/shell/MainFormModel.h"

namespace vantu::shell {

// The extern declaration in the header makes this constant visible to other files; a const at
// namespace scope is otherwise local to its own.
const char* const TechnicalSupportAddress = "https://www.morvi-systems.example/support";

// The model is asked of the mediator at each call and not kept, so the mediator has to outlive the
// command.
TMainFormModel& TMainFormCmd::mainForm() const {
    return m_mediator.mainForm();
}

void TFileUserProfilCmd::Execute(const QString&, uint16_t) {
    if (isProfileSecurityActive()) {
        bool cancel = true;
        programState().RightsIntf->ConnectNewUser(cancel, mainForm().view().nativeHandle());
    }
}

void TChgPwdCmd::Execute(const QString&, uint16_t) {
    if (const ComPtr<IRights_IT>& rights = programState().RightsIntf)
        rights->ChangePwd(mainForm().view().nativeHandle());
}

void TViewCustomizeBarCmd::Execute(const QString&, uint16_t) {
    mainForm().view().customizeBars();
}

void TToolOptionCmd::Execute(const QString&, uint16_t) {
    TMainFormModel& form = mainForm();
    int32_t visibleLastOpened = form.RecentFiles().VisibleCount();
    // A false answer ends the command before the recent files, the child windows or the public
    // fields are touched.
    if (!form.hooks().showOptions(visibleLastOpened))
        return;
    form.RecentFiles().SetVisibleCount(visibleLastOpened);
    form.view().RefreshAllChildren();
    form.hooks().OpenPublicFields();
}

void TToolAddPrinterCmd::Execute(const QString&, uint16_t) {
    TMainFormModel& form = mainForm();
    TBarItem& printers = form.item(QStringLiteral("cbPrinter"));
    // The printer's name is copied before its list is replaced, because its position may shift.
    const QString remembered = printers.Text();
    form.hooks().showPrinterManager();
    TPrinterVar* printer = programState().PrinterVar;
    if (printer == nullptr || !printer->PrinterIntf)
        return;
    // Printers installed in the administration, or outside since the list was read, are offered.
    RefreshPrinterList(*printer);
    form.setPrinterItems(printer->PrinterIntf->GetPrinters());
    // The old choice is found again by name: "B" at 1 in A, B moves to 2 in A, C, B. If it is
    // gone, indexOf gives -1 and the first entry is taken.
    const int32_t index = printers.Items().indexOf(remembered);
    printers.SetItemIndex(index >= 0 ? index : 0);
    // The text is read after the index is set, so a fallback printer is selected too; the port
    // name for the hint is asked for last, after that selection.
    SelectPrinterIfKnown(printers.Text(), *printer);
    printers.SetHint(printer->PrinterIntf->GetPortName());
}

void THelpContentsIndexCmd::Execute(const QString&, uint16_t) {
    ShowHelpTopic(100, 0);
}

namespace {

// A web page of the help commands; one that does not open is told, with why.
void openHelpPage(const QString& Address) {
    if (openWebAddress(Address))
        return;
    const QString shown = Address.trimmed();
    // The address is checked only once opening has failed, to choose the message. The text is
    // translated with %1 still in it, so the lookup does not depend on the address.
    const QString text =
        IsWebAddress(Address)
            ? TranslateText(QStringLiteral("The page %1 cannot be opened: no program of the "
                                           "desktop opens it."))
                  .arg(shown)
            : TranslateText(QStringLiteral("\"%1\" is not a web address: it is not opened."))
                  .arg(shown);
    messages().messageBox(text, TranslateText(QStringLiteral("Help")), mtWarning, mbOK);
}

} // namespace

void THelpOnLineCmd::Execute(const QString&, uint16_t) {
    // The address is read at each execution, so a change in the program state counts from the next
    // use.
    openHelpPage(programState().ProductWebAddress);
}

void THelpTechnicalSupportCmd::Execute(const QString&, uint16_t) {
    openHelpPage(QString::fromLatin1(TechnicalSupportAddress));
}

void THelpWinSupportCmd::Execute(const QString&, uint16_t) {
    ShowHelpTopic(5910, 0);
}

void THelpAboutCmd::Execute(const QString&, uint16_t) {
    mainForm().hooks().showAbout();
}

void TdxManagerResetCmd::Execute(const QString&, uint16_t) {
    applyDefaultBarLayouts();
}

} // namespace vantu::shell
