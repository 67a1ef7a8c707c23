/*
 * Keeps per-user values under two keys of HKEY_CURRENT_USER, one for the language and one for the
 * parameters, and opens help topics in the stored language. Every access builds its own
 * TZRegistry, so the calls share no state but the registry itself. The parameter getters go
 * through two read helpers that swallow registry exceptions, and their setters go through one
 * write helper. The language methods open their key themselves and let exceptions out, so a caller
 * such as ShowHelpTopic has to catch them.
 */
#include "common/zVntRegistry.h"

#include "common/zRegistry.h"
#include "common/zUtils.h"
#include "platform/path/Path.h"
#include "platform/ui/MessageService.h"

namespace vantu {

namespace {
const QString LanguageKey = QStringLiteral("\\Software\\Morvi Systems\\Vantu\\Language");
const QString LanguageValue = QStringLiteral("Language");
const QString ParamsKey = QStringLiteral("\\Software\\Morvi Systems\\Vantu\\Params");

// A missing key or value, and a value of another type, read as empty.
QString readStringParam(const QString& Name) {
    TZRegistry reg;
    reg.RootKey = TRegistryRoot::HKEY_CURRENT_USER;
    try {
        if (reg.OpenKeyReadOnly(ParamsKey) && reg.ValueExists(Name))
            return reg.ReadString(Name);
    } catch (const ERegistryException&) {
    }
    return QString();
}

// A stored 0 and a value that is missing or cannot be read give the same answer, so a caller
// cannot tell them apart.
int32_t readIntegerParam(const QString& Name) {
    TZRegistry reg;
    reg.RootKey = TRegistryRoot::HKEY_CURRENT_USER;
    try {
        if (reg.OpenKeyReadOnly(ParamsKey) && reg.ValueExists(Name))
            return reg.ReadInteger(Name);
    } catch (const ERegistryException&) {
    }
    return 0;
}

// The callback runs only once the key is open, and it borrows reg, which dies with this call. When
// the key can be neither opened nor created the value is dropped and the setter returns normally.
template <class Write> void writeParam(Write&& write) {
    TZRegistry reg;
    reg.RootKey = TRegistryRoot::HKEY_CURRENT_USER;
    if (reg.OpenKey(ParamsKey, true))
        write(reg);
}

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

QString TZVntRegistry::GetLastUser() {
    return readStringParam(QStringLiteral("LastUser"));
}

void TZVntRegistry::SetLastUser(const QString& Name) {
    writeParam([&](TZRegistry& reg) { reg.WriteString(QStringLiteral("LastUser"), Name); });
}

QString TZVntRegistry::GetValue1() {
    return readStringParam(QStringLiteral("Value1"));
}

void TZVntRegistry::SetValue1(const QString& Value) {
    writeParam([&](TZRegistry& reg) { reg.WriteString(QStringLiteral("Value1"), Value); });
}

int32_t TZVntRegistry::GetValue2() {
    return readIntegerParam(QStringLiteral("Value2"));
}

void TZVntRegistry::SetValue2(int32_t Value) {
    writeParam([&](TZRegistry& reg) { reg.WriteInteger(QStringLiteral("Value2"), Value); });
}

bool ShowHelpTopic(int32_t Topic, int32_t Family) {
    // The value stays -1 when GetLanguage throws, which is also its answer for a missing key, so
    // both cases ask HelpTopicFile for the same topic.
    int32_t language = -1;
    try {
        language = TZVntRegistry().GetLanguage();
    } catch (const ERegistryException&) {
        // An unreadable language shows the English help.
    }
    const QString topic = HelpTopicFile(Topic, Family, language, programDir());
    if (ShowHtmlHelp(topic))
        return true;
    // The user has been told by the time false is returned, so a caller need not report the
    // failure again.
    messages().messageBox(HtmlHelpFailure(topic), TranslateText(QStringLiteral("Help")), mtWarning,
                          mbOK);
    return false;
}

} // namespace vantu
