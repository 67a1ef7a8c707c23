#pragma once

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
};

// Opens one help topic of a family (see HelpTopicFile) in the user's language as the registry
// holds it; a missing or unreadable language shows the English help.
bool ShowHelpTopic(int32_t Topic, int32_t Family);

} // namespace vantu
