#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// The 51 printer models of the DPL family as rows of one table: 38 models and 13 that give a
// model another name (they take every value of their parent but their identity). A row holds
// what a model fixes: its identity, resolution and limits, the printer data it forces, its
// label-header variant, whether it prints ellipses, and the data of its settings dialog.
namespace vantu::datamax {

// The label-header variants: which commands of the family header a model leaves out or writes
// in its own form.
enum class TSequenceVariant {
    DPLD,     // the family header
    Alg,      // Allegro: modules A and B cleared one by one, no format attribute
    Alg2,     // as Alg
    ProP152,  // Prodigy Plus: as Alg
    ProP203,  // as Alg
    ProPL,    // as Alg
    Pro152,   // Prodigy: no buffer command, "CLEAR" forms of the memory clear, "W", no attribute
    Pro203,   // as Pro152
    Titan62T, // no format attribute
};

enum class TDialogVariant { Standard, Allegro, Prodigy };
// A: the form's own caption, a space and the driver name; B: "Printer parameters" instead.
enum class TCaptionForm { A, B };
// Spellings of some entries: the two Prodigy models write 2.5 ips as 53 mm/s in their print
// and feed lists; W6208 and W6308 write 10.0 ips with one blank in their feed and page-feed
// lists, DMX 600 without the blank before the slash in its feed list.
enum class TSpeedSpelling { Standard, Prodigy, W62, Dmx600 };

// A run of speed entries from First to Last (DPL speed letters, 'A' 1.0 inch per second, one
// letter per further 0.5); First 0 is the form's preset page-feed list (2.0 to 5.0).
struct TSpeedList {
    char First = 0;
    char Last = 0;
    TSpeedSpelling Spelling = TSpeedSpelling::Standard;

    int32_t Count() const { return First == 0 ? 7 : Last - First + 1; }
    // The letter of the entry at Index, the speed the user sees.
    char Letter(int32_t Index) const {
        return static_cast<char>((First == 0 ? 'C' : First) + Index);
    }
    QStringList Entries() const;
};

// What the settings dialog of the model needs.
struct TDplDialogRow {
    TSpeedList Print;
    TSpeedList Feed;
    TSpeedList Backup;
    TSpeedList PageFeed;
    TDialogVariant Variant = TDialogVariant::Standard;
    bool Voltage30 = false; // the head voltage accepts up to 30 instead of 20
    TCaptionForm Caption = TCaptionForm::A;
    const char* FailureMessage = "";
};

struct TDplModelRow {
    const char* DisplayName;
    const char* ClassName;
    const char* ModelName;
    const char* SettingsFile; // in the driver's settings folder
    QString DialogSection;    // "DLG_" and the model name
    const char* Parent;       // the renamed model's class, or null
    TSequenceVariant Sequence;
    const char* SequenceClass;
    const char* FieldPrefix; // the field family, "TType_Ova_" and the like
    int32_t Resolution;      // dots per inch, both ways
    int32_t PrintWidth;      // millimetres
    int32_t MaxLabelLength;
    int32_t MaxCutterLabelLength;
    const char* FontFile;
    // Forced into "Top of Form" and "Form Stop Position" after every load; 0 forces nothing.
    int32_t ForcedTopOfForm;
    bool TopOfFormInDefaults; // Prodigy MAX (300 dpi) sets it in its defaults too
    bool Ellipses;
    TDplDialogRow Dialog;
};

// Every row, models first in the order of their display names' table, then the renaming ones.
const std::vector<TDplModelRow>& dplModels();
// The row of a display name, compared exactly; null for none.
const TDplModelRow* findDplModel(const QString& DisplayName);

// "1.0  (ips) / 25  (mms)" and the like.
QString speedEntryText(char Letter, TSpeedSpelling Spelling = TSpeedSpelling::Standard);

} // namespace vantu::datamax
