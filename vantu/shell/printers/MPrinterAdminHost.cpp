#include "vantu/shell/printers/MPrinterAdminHost.h"

#include "common/VantuInterface.h"
#include "common/zPrinterFonts.h"
#include "common/zUtils.h"
#include "platform/ui/MessageService.h"

#include <QWidget>

namespace vantu {

namespace {

class TPrinterVarHost : public IPrinterAdminHost {
public:
    explicit TPrinterVarHost(TPrinterVar& Var) : m_var(Var) {}

    void RebuildPrinterList() override {
        RefreshPrinterList(m_var);
        if (m_var.PrinterIntf)
            m_var.PrinterIntf->GetPrinters();
    }

    void ShowProperties(const QString& Name, QWidget* Parent) override {
        if (!m_var.PrinterIntf)
            return;
        // Another printer's settings must not open in place of a printer the object lacks. The
        // row's name is the printer's own, to the letter: a page queue may be called as a native
        // printer but for its letter case, so the selection is forced.
        if (!m_var.PrinterIntf->GetPrinters().contains(Name)) {
            messages().messageBox(
                TranslateText(QStringLiteral("The printer \"%1\" is not installed")).arg(Name),
                QString(), mtError, mbOK);
            return;
        }
        if (m_var.PrinterIntf->GetPrinterName() != Name)
            SelectPrinter(Name, m_var, true);
        if (m_var.PrinterIntf)
            m_var.PrinterIntf->PrinterPropertiesDialog(Parent ? Parent->window()->winId() : 0);
    }

private:
    TPrinterVar& m_var;
};

} // namespace

std::unique_ptr<IPrinterAdminHost> PrinterVarHost(TPrinterVar& Var) {
    return std::make_unique<TPrinterVarHost>(Var);
}

} // namespace vantu
