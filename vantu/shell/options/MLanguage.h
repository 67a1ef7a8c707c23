#pragma once

#include "common/ProgramState.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

// The languages of the user interface, and the switch to another one.
namespace vantu {

struct TLanguage {
    int32_t Code; // as the registry keeps it
    QString Name;
};

// English, French, German, Italian, Spanish and Dutch.
const QList<TLanguage>& InterfaceLanguages();
// The dictionary file of the language of Code beside the program; empty for English, which
// needs none.
QString DictionaryFileOf(int32_t Code);
// English, and each other language whose dictionary file lies beside the program.
QList<TLanguage> OfferedLanguages();
// The language chosen in the options: applied when its dictionary is there (English always);
// else the user is told which file is missing, the log gets one record, nothing changes, and
// the result is false.
bool ChooseLanguage(int32_t Code);

// The language switch of the program's own texts, a part of the program state.
struct TLanguageSwitch {
    // The program's own texts switch to the language of Code; set by the start-up when it
    // loads a dictionary.
    std::function<void(int32_t)> SwitchProgramLanguage;
};

inline TLanguageSwitch& languageSwitch() {
    return programState().part<TLanguageSwitch>();
}

// The chosen language: the program's texts switch, the registry keeps it, and each component
// gets it, in this order: variable data, database layer, the printer object of the program's
// printer holder, rights, form designer, import setup (when there is one).
void ApplyLanguage(int32_t Code);

} // namespace vantu
