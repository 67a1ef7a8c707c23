#include "common/zVntRegistry.h"

#include "common/zRegistry.h"
#include "common/zUtils.h"
#include "platform/path/Path.h"

namespace vantu {

namespace {
const QString LanguageKey = QStringLiteral("\\Software\\Morvi Systems\\Vantu\\Language");
const QString LanguageValue = QStringLiteral("Language");
} // namespace

int32_t TZVntRegistry::GetLanguage() {
    TZRegistry reg;
    reg.RootKey = TRegistryRoot::HKEY_CURRENT_USER;
    if (!reg.OpenKey(LanguageKey, false))
        return -1;
    const int32_t code = reg.ValueExists(LanguageValue) ? reg.ReadInteger(LanguageValue) : 2;
    reg.CloseKey();
    return code;
}

void TZVntRegistry::SetLanguage(int32_t Code) {
    TZRegistry reg;
    reg.RootKey = TRegistryRoot::HKEY_CURRENT_USER;
    if (!reg.OpenKey(LanguageKey, true))
        return;
    reg.WriteInteger(LanguageValue, Code);
    reg.CloseKey();
}

bool ShowHelpTopic(int32_t Topic, int32_t Family) {
    int32_t language = -1;
    try {
        language = TZVntRegistry().GetLanguage();
    } catch (const ERegistryException&) {
        // An unreadable language shows the English help.
    }
    return ShowHtmlHelp(HelpTopicFile(Topic, Family, language, programDir()));
}

} // namespace vantu
