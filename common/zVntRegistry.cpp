#include "common/zVntRegistry.h"

#include "common/zRegistry.h"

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

} // namespace vantu
