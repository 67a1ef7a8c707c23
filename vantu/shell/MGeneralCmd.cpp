#include "vantu/shell/MGeneralCmd.h"

#include "common/VantuInterface.h"
#include "common/zPrinterFonts.h"
#include "common/zUtils.h"
#include "common/zVntRegistry.h"
#include "vantu/shell/MBarLayout.h"
#include "vantu/shell/MIhmMediator_Ge.h"
#include "vantu/shell/MShellHooks.h"
#include "vantu/shell/MainFormModel.h"

namespace vantu::shell {

const char* const TechnicalSupportAddress = "https://www.morvi-systems.example/support";

TMainFormModel& TMainFormCmd::MainForm() const {
    return m_mediator.MainForm();
}

void TFileUserProfilCmd::Execute(const QString&, uint16_t) {
    if (IsProfileSecurityActive())
        programState().RightsIntf->ConnectNewUser(MainForm().View().WindowHandle());
}

void TChgPwdCmd::Execute(const QString&, uint16_t) {
    if (const ComPtr<IRights_IT>& rights = programState().RightsIntf)
        rights->ChangePwd(MainForm().View().WindowHandle());
}

void TViewCustomizeBarCmd::Execute(const QString&, uint16_t) {
    MainForm().View().CustomizeBars();
}

void TToolOptionCmd::Execute(const QString&, uint16_t) {
    TMainFormModel& form = MainForm();
    int32_t visibleLastOpened = form.RecentFiles().VisibleCount();
    if (!form.Hooks().ShowOptions(visibleLastOpened))
        return;
    form.RecentFiles().SetVisibleCount(visibleLastOpened);
    form.View().RefreshAllChildren();
    form.Hooks().OpenPublicFields();
}

void TToolAddPrinterCmd::Execute(const QString&, uint16_t) {
    TMainFormModel& form = MainForm();
    TBarItem& printers = form.Item(QStringLiteral("cbPrinter"));
    const QString remembered = printers.Text();
    form.Hooks().ShowPrinterManager();
    TPrinterVar* printer = programState().PrinterVar;
    if (printer == nullptr || !printer->PrinterIntf)
        return;
    form.SetPrinterItems(printer->PrinterIntf->GetPrinters());
    const int32_t index = printers.Items().indexOf(remembered);
    printers.SetItemIndex(index >= 0 ? index : 0);
    SelectPrinterIfKnown(printers.Text(), *printer);
    printers.SetHint(printer->PrinterIntf->GetPortName());
}

void THelpContentsIndexCmd::Execute(const QString&, uint16_t) {
    ShowHelpTopic(100, 0);
}

void THelpOnLineCmd::Execute(const QString&, uint16_t) {
    OpenWebAddress(programState().ProductWebAddress);
}

void THelpTechnicalSupportCmd::Execute(const QString&, uint16_t) {
    OpenWebAddress(QString::fromLatin1(TechnicalSupportAddress));
}

void THelpWinSupportCmd::Execute(const QString&, uint16_t) {
    ShowHelpTopic(5910, 0);
}

void THelpAboutCmd::Execute(const QString&, uint16_t) {
    MainForm().Hooks().ShowAbout();
}

void TdxManagerResetCmd::Execute(const QString&, uint16_t) {
    ApplyDefaultBarLayouts();
}

} // namespace vantu::shell
