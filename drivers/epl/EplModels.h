#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// The 18 EPL2 printer models as rows of one table over the four families: identity, the
// family, the command sequence variant, and the values a model sets over its family's.
namespace vantu::epl {

enum class TEplFamily { Companion, P, QB, TLP };

// Which family variant of the label framing a model writes.
enum class TSequenceVariant {
    Companion, // stored forms only through "^T", its own media and print commands
    Base,      // Orion, P-2242, TLP 2242
    QB,        // QB-440, QB-450: verifier options, own print commands
    QB485,     // QB-485: QB without the verifier options
    TLP,       // cut adjustment before the orientation
    Strata,    // TLP with the label height as continuous length
    TLP2046,   // TLP 2046 and 2746: own reference point, continuous gap 1
};

// What a family sets when the model's defaults are set.
struct TEplFamilyRow {
    const char* Code;
    int32_t ModelGroup;
    int32_t Resolution;
    int32_t PrintWidth;
    int32_t MaxLabelLength;
    const char* ResetLetters;
};

const TEplFamilyRow& familyRow(TEplFamily Family);

struct TEplModelRow {
    const char* DisplayName;
    const char* ClassName;
    const char* Key; // also the tag of its field classes
    const char* SettingsFile;
    TEplFamily Family;
    TSequenceVariant Sequence;
    // 0: the family's value.
    int32_t Resolution;
    int32_t PrintWidth;
    int32_t MaxLabelLength;
    int32_t AltMaxLabelLength;
    int32_t ExpandedMaxLabelLength;
    // Units per millimetre set before the defaults (the line size follows them) or after.
    double UnitsBefore;
    double UnitsAfter;
    // The speed codes of the settings dialog's buttons; -1 leaves the setting.
    std::vector<int32_t> SpeedCodes;

    QString DialogSection() const { return QStringLiteral("DLG_") + QLatin1String(Key); }
};

const std::vector<TEplModelRow>& eplModels();
// The row of a display name compared exactly; null for none.
const TEplModelRow* findEplModel(const QString& DisplayName);

} // namespace vantu::epl
