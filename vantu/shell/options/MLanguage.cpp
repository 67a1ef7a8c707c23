#include "vantu/shell/options/MLanguage.h"

#include "accesscontrol/IRights_IT.h"
#include "common/VantuInterface.h"
#include "common/zVntRegistry.h"
#include "data/IData_IT.h"
#include "design/IFormularyDesign.h"
#include "importsetup/ITextFileJobs.h"
#include "tablestore/ITablestore_It.h"

namespace vantu {

const QList<TLanguage>& InterfaceLanguages() {
    // 2 is the language a missing setting stands for; the help files know 1, 3, 4 and 5.
    static const QList<TLanguage> languages{
        {2, QStringLiteral("English")}, {1, QStringLiteral("French")},
        {4, QStringLiteral("German")},  {5, QStringLiteral("Italian")},
        {3, QStringLiteral("Spanish")}, {6, QStringLiteral("Dutch")}};
    return languages;
}

void ApplyLanguage(int32_t Code) {
    if (const auto& switchTexts = languageSwitch().SwitchProgramLanguage)
        switchTexts(Code);
    TProgramState& program = programState();
    TZVntRegistry().SetLanguage(Code);
    if (program.DataIntf)
        program.DataIntf->SetIdLanguage(Code);
    if (program.TablestoreIntf)
        program.TablestoreIntf->SetIdLanguage(Code);
    if (program.PrinterVar && program.PrinterVar->PrinterIntf)
        program.PrinterVar->PrinterIntf->SetLanguage(Code);
    if (program.RightsIntf)
        program.RightsIntf->SetIdLanguage(Code);
    if (program.FormularyDesignIntf)
        program.FormularyDesignIntf->SetIdLanguage(Code);
    if (program.ImportSetupIntf)
        program.ImportSetupIntf->SetIdLanguage(Code);
}

} // namespace vantu
