#pragma once

#include <QString>

#include <cstdint>

namespace vantu {

// Reader and writer of the user-interface language, kept per user in the registry key
// "\Software\Morvi Systems\Vantu\Language", value "Language".
class TZVntRegistry {
public:
    // -1 when the key does not exist; 2 (the code a missing value stands for) when the key
    // exists without the value. A value that is not an integer raises ERegistryException.
    int32_t GetLanguage();
    // Creates the key when missing. Nothing is reported when it cannot be written.
    void SetLanguage(int32_t Code);

    // The values of the rights library in the key "\Software\Morvi Systems\Vantu\Params":
    // "LastUser", the name typed at the last login; "Value1", the Administrator's stored
    // password; "Value2", the copy of the profile security switch. A missing key or value, or
    // one of another type, reads as empty (0); a write creates the key, and one that cannot be
    // made is skipped.
    QString GetLastUser();
    void SetLastUser(const QString& Name);
    QString GetValue1();
    void SetValue1(const QString& Value);
    int32_t GetValue2();
    void SetValue2(int32_t Value);
};

// Opens one help topic of a family (see HelpTopicFile) in the user's language as the registry
// holds it; a missing or unreadable language shows the English help. A topic that does not open
// is told through the message service, with why (HtmlHelpFailure), and answers false.
bool ShowHelpTopic(int32_t Topic, int32_t Family);

} // namespace vantu
