/*
 * Lists the interface languages, finds out which of them have a dictionary file, and switches the
 * running program to one. ChooseLanguage is the checked way in: it looks for the dictionary and
 * only then calls ApplyLanguage, which tests nothing about the code and passes it to the program's
 * texts, the registry and the components that are present. The same numeric code is used
 * throughout.
 */
#include "vantu/shell/options/MLanguage.h"

#include "accesscontrol/IRights_IT.h"
#include "common/VantuInterface.h"
#include "common/zDictionary.h"
#include "common/zErrorMg.h"
#include "common/zUtils.h"
#include "common/zVntRegistry.h"
#include "data/IData_IT.h"
#include "design/IFormularyDesign.h"
#include "importsetup/ITextFileJobs.h"
#include "platform/path/Path.h"
#include "platform/ui/MessageService.h"
#include "tablestore/ITablestore_It.h"

#include <QDir>
#include <QFileInfo>

namespace vantu {

namespace {

const QString DictionaryFile = QStringLiteral("AllVantu.mld");
constexpr int32_t EnglishCode = 2;

} // namespace

// The order is that of display, not of the codes: position 0 holds code 2. Look a language up by
// its Code, never by its position.
const QList<TLanguage>& InterfaceLanguages() {
    // 2 is the language a missing setting stands for; the help files know 1, 3, 4 and 5.
    static const QList<TLanguage> languages{
        {2, QStringLiteral("English")}, {1, QStringLiteral("French")},
        {4, QStringLiteral("German")},  {5, QStringLiteral("Italian")},
        {3, QStringLiteral("Spanish")}, {6, QStringLiteral("Dutch")}};
    return languages;
}

QString DictionaryFileOf(int32_t Code) {
    return TDictionary::languageFileName(QDir(programDir()).filePath(DictionaryFile), Code);
}

// Keeps the order of InterfaceLanguages. English needs no file, so the result is never empty; with
// dictionaries for codes 1 and 6 only, it is English, French, Dutch.
QList<TLanguage> OfferedLanguages() {
    QList<TLanguage> offered;
    for (const TLanguage& language : InterfaceLanguages()) {
        const QString file = DictionaryFileOf(language.Code);
        if (language.Code == EnglishCode || (!file.isEmpty() && QFileInfo(file).isFile()))
            offered << language;
    }
    return offered;
}

bool ChooseLanguage(int32_t Code) {
    const QString file = DictionaryFileOf(Code);
    // The same test as in OfferedLanguages, made again because the file may have gone since the
    // list was shown.
    if (Code != EnglishCode && (file.isEmpty() || !QFileInfo(file).isFile())) {
        // With no file name for the code, the log and the message name the base dictionary
        // instead.
        const QString named = file.isEmpty() ? QStringLiteral("AllVantu.mld") : file;
        LogError(QStringLiteral("MLanguage"), QStringLiteral("none"),
                 QStringLiteral("ChooseLanguage"),
                 QStringLiteral("Error loading dictionary : ") + named, nullptr, Continuable);
        messages().messageBox(TranslateText(QStringLiteral("The dictionary file %1 is missing: "
                                                           "the interface keeps its language."))
                                  .arg(named),
                              QString(), mtError, mbOK, 0);
        return false;
    }
    ApplyLanguage(Code);
    return true;
}

void ApplyLanguage(int32_t Code) {
    // Calling an empty std::function throws, so the switch is skipped while none has been set.
    if (const auto& switchTexts = languageSwitch().SwitchProgramLanguage)
        switchTexts(Code);
    TProgramState& program = programState();
    TZVntRegistry().SetLanguage(Code);
    // A component that is not loaded is passed over; the others still get the code.
    if (program.DataIntf)
        program.DataIntf->SetIdLanguage(Code);
    if (program.TablestoreIntf)
        program.TablestoreIntf->SetIdLanguage(Code);
    // The holder is tested before the printer object inside it, as either may be absent.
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
