/*
 * Holds the constant tables from which the models are configured, and the search by display name.
 * A model row names its family, and the model first takes the family's limits and then the row's
 * values that are not 0. Both tables are built on first use and live until the program ends, so
 * references and pointers to their rows may be kept.
 */
#include "drivers/epl/EplModels.h"

namespace vantu::epl {

namespace {

using F = TEplFamily;
using S = TSequenceVariant;

// The position in each list is the number of the button in the settings dialog, the value is the
// code stored for it: button 0 stores 2 with Tlp2046Speeds but 0 with TlpSpeeds.
const std::vector<int32_t> NoSpeeds;
const std::vector<int32_t> Tlp2046Speeds{2, 3, 4, 5, 6};
const std::vector<int32_t> TlpSpeeds{0, 1, 2, 4, -1};

} // namespace

const TEplFamilyRow& familyRow(TEplFamily Family) {
    static const TEplFamilyRow rows[] = {
        {"LP", 40, 203, 78, 127, "DEHSVWY"},
        {"LP", 20, 203, 104, 533, "DEVWY"},
        // The QB models set their own values.
        {"QB45", 30, 0, 0, 0, ""},
        {"TLP", 10, 203, 104, 533, "DEHSVWY"},
    };
    // The enumerator is the row's index, so the rows must stay in the order of TEplFamily, and a
    // new family needs its row at the same place.
    return rows[static_cast<int>(Family)];
}

const std::vector<TEplModelRow>& eplModels() {
    // The numbers follow the order of TEplModelRow: resolution, width, three lengths, then units
    // before and after. TLP 3642, for example, sets resolution 300 and lengths 297, leaves the
    // width 0 and so keeps the 104 of the TLP family, and has its units set to 11.8 after the
    // defaults.
    static const std::vector<TEplModelRow> rows = {
        {"Companion+ (200 dpi)", "TP_COMPP", "COMPP", "COMPP.Ini", F::Companion, S::Companion, 0, 0,
         0, 0, 0, 0, 0, NoSpeeds},
        {"P-2242 (200 dpi)", "TP_P2242", "P2242", "P2242.Ini", F::P, S::Base, 0, 0, 533, 533, 533,
         0, 0, NoSpeeds},
        {"Orion (200 dpi)", "TP_Orion", "Orion", "Orion.Ini", F::P, S::Base, 0, 0, 279, 559, 559, 0,
         0, NoSpeeds},
        {"TLP 2046 (200 dpi)", "TP_Tlp2046", "TLP2046", "TLP2046.ini", F::TLP, S::TLP2046, 0, 0, 0,
         0, 0, 0, 0, Tlp2046Speeds},
        {"TLP 2242 (200 dpi)", "TP_Tlp2242", "TLP2242", "TLP2242.Ini", F::TLP, S::Base, 0, 0, 0, 0,
         0, 0, 0, TlpSpeeds},
        {"TLP 2642 (200 dpi)", "TP_Tlp2642", "TLP2642", "TLP2642.ini", F::TLP, S::TLP, 0, 0, 0, 0,
         0, 0, 0, TlpSpeeds},
        {"TLP 2722 (200 dpi)", "TP_Tlp2722", "TLP2722", "TLP2722.ini", F::TLP, S::TLP, 0, 0, 0, 0,
         0, 0, 0, TlpSpeeds},
        {"TLP 2824 (200 dpi)", "TP_Tlp2824", "TLP2824", "TLP2824.ini", F::TLP, S::TLP, 0, 54, 558,
         558, 558, 0, 0, TlpSpeeds},
        {"TLP 2742 (200 dpi)", "TP_Tlp2742", "TLP2742", "TLP2742.ini", F::TLP, S::TLP, 0, 0, 0, 0,
         0, 0, 0, TlpSpeeds},
        {"TLP 2844 (200 dpi)", "TP_Tlp2844", "TLP2844", "TLP2844.ini", F::TLP, S::TLP, 0, 0, 558,
         558, 558, 0, 0, TlpSpeeds},
        {"TLP 2746 (200 dpi)", "TP_Tlp2746", "TLP2746", "TLP2746.ini", F::TLP, S::TLP2046, 0, 0, 0,
         0, 0, 0, 0, Tlp2046Speeds},
        {"TLP 3642 (300 dpi)", "TP_Tlp3642", "TLP3642", "TLP3642.Ini", F::TLP, S::TLP, 300, 0, 297,
         297, 297, 0, 11.8, TlpSpeeds},
        {"TLP 3742 (300 dpi)", "TP_Tlp3742", "TLP3742", "TLP3742.Ini", F::TLP, S::TLP, 300, 0, 297,
         297, 297, 0, 11.8, TlpSpeeds},
        {"TLP 3842 (300 dpi)", "TP_Tlp3842", "TLP3842", "TLP3842.Ini", F::TLP, S::TLP, 300, 0, 558,
         558, 558, 0, 11.8, TlpSpeeds},
        {"QB-440 (200 dpi)", "TP_QB440v", "QB440V", "QB440V.Ini", F::QB, S::QB, 203, 104, 381, 381,
         889, 0, 0, NoSpeeds},
        {"QB-450 (300 dpi)", "TP_QB450v", "QB450V", "QB450V.Ini", F::QB, S::QB, 306, 127, 297, 297,
         996, 12.0, 0, NoSpeeds},
        {"QB-485 (300 dpi)", "TP_QB485", "QB485", "QB485.Ini", F::QB, S::QB485, 306, 213, 320, 320,
         661, 12.0, 0, NoSpeeds},
        {"Strata (200 dpi)", "TP_Strat", "Strat", "Strat.Ini", F::TLP, S::Strata, 0, 216, 279, 279,
         559, 0, 0, TlpSpeeds},
    };
    return rows;
}

const TEplModelRow* findEplModel(const QString& DisplayName) {
    // The resolution in brackets is part of the name: "TLP 2844" alone finds nothing.
    for (const TEplModelRow& row : eplModels())
        if (DisplayName == QLatin1String(row.DisplayName))
            return &row;
    return nullptr;
}

} // namespace vantu::epl
