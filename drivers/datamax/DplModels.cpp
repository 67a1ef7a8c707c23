/*
 * Builds the table of printer models once and answers lookups in it. Speed lists are ranges of
 * letters; speedEntryText turns a letter into the text shown, and Entries does so for a whole
 * list. buildModels first writes the base rows with small row builders, then marks the model whose
 * forced position belongs in the defaults, and last appends copies of base rows under new names.
 * That order matters, since the copies take over what was set before them. dplModels keeps the
 * result for the whole run, and findDplModel hands out pointers into it.
 */
#include "drivers/datamax/DplModels.h"

#include <cstring>

namespace vantu::datamax {

namespace {

// The speed entries from 1.0 ('A') to 12.0 ('W') inches per second.
const char* const SpeedEntries[] = {
    "1.0  (ips) / 25  (mms)",  "1.5  (ips) / 38  (mms)",  "2.0  (ips) / 51  (mms)",
    "2.5  (ips) / 63  (mms)",  "3.0  (ips) / 76  (mms)",  "3.5  (ips) / 89  (mms)",
    "4.0  (ips) / 102 (mms)",  "4.5  (ips) / 114 (mms)",  "5.0  (ips) / 127 (mms)",
    "5.5  (ips) / 140 (mms)",  "6.0  (ips) / 152 (mms)",  "6.5  (ips) / 165 (mms)",
    "7.0  (ips) / 178 (mms)",  "7.5  (ips) / 191 (mms)",  "8.0  (ips) / 203 (mms)",
    "8.5  (ips) / 216 (mms)",  "9.0  (ips) / 227 (mms)",  "9.5  (ips) / 241 (mms)",
    "10.0  (ips) / 254 (mms)", "10.5  (ips) / 267 (mms)", "11.0  (ips) / 279 (mms)",
    "11.5  (ips) / 292 (mms)", "12.0  (ips) / 305 (mms)",
};

using S = TSequenceVariant;
using D = TDialogVariant;
using C = TCaptionForm;
using P = TSpeedSpelling;

// Both ends are speed letters, and each letter is half an inch per second above the one before:
// sp('C', 'G') runs from 2.0 over 2.5, 3.0 and 3.5 to 4.0. The spelling changes how an entry
// reads, not its letter.
constexpr TSpeedList sp(char First, char Last, P Spelling = P::Standard) {
    return TSpeedList{First, Last, Spelling};
}
// Stands for no list of the model's own. dplDialogChanges tests First for 0 before it replaces the
// page-feed entries, so the form keeps those it has. The other three lists are replaced without
// such a test, so this belongs in the page-feed place only.
constexpr TSpeedList Preset{};

// The four lists have the same type, so the compiler cannot catch a swap. Their order is print,
// feed, backup, page feed, the same as that of the indexes in ApplySpeedChoices.
TDplDialogRow dialog(TSpeedList Print, TSpeedList Feed, TSpeedList Backup, TSpeedList PageFeed,
                     D Variant, bool Voltage30, C Caption, const char* Failure) {
    return TDplDialogRow{Print, Feed, Backup, PageFeed, Variant, Voltage30, Caption, Failure};
}

// Speeds by letter: C 2.0, E 3.0, G 4.0, I 5.0, K 6.0, O 8.0, S 10.0, W 12.0; F 3.5.
const TDplDialogRow Ovation =
    dialog(sp('A', 'C'), sp('A', 'C'), sp('A', 'C'), Preset, D::Standard, false, C::A, "");
// The Prodigy spelling changes the entry for 'D', which lies within 'A' to 'G'. The backup list is
// the single letter 'E' (3.0), so it needs no special spelling.
const TDplDialogRow Prodigy = dialog(sp('A', 'G', P::Prodigy), sp('A', 'G', P::Prodigy),
                                     sp('E', 'E'), Preset, D::Prodigy, false, C::A, "");
// The Allegro variant leaves the cutter controls alone; only the Prodigy variant hides them.
const TDplDialogRow ProdigyPlus =
    dialog(sp('C', 'O'), sp('C', 'O'), sp('C', 'I'), Preset, D::Allegro, false, C::A, "");
const TDplDialogRow ESeries =
    dialog(sp('A', 'G'), sp('A', 'G'), sp('A', 'C'), sp('A', 'G'), D::Standard, true, C::B, "");

TDplDialogRow with(TDplDialogRow Row, const char* Failure) {
    // Row is a copy, so the shared row keeps its empty message and other models can still start
    // from it.
    Row.FailureMessage = Failure;
    return Row;
}

// Builds a base row. Resolution, Width, Length and CutterLength are neighbouring integers, so a
// swapped pair still compiles. Length ends up in SetMaxLabelLength and CutterLength in
// SetAltMaxLabelLength; for Allegro they are 210 and 213.
TDplModelRow model(const char* Display, const char* Class, const char* Model, const char* File,
                   S Sequence, const char* SequenceClass, const char* Prefix, int32_t Resolution,
                   int32_t Width, int32_t Length, int32_t CutterLength, const char* Font,
                   int32_t Forced, bool Ellipses, const TDplDialogRow& Dialog) {
    // The dialog section is derived from the model name: "Alg" gives "DLG_Alg". Parent is null
    // because a base row copies no other, and TopOfFormInDefaults stays false until the loop in
    // buildModels sets it.
    return TDplModelRow{
        Display, Class,    Model,         File,   QStringLiteral("DLG_") + QLatin1String(Model),
        nullptr, Sequence, SequenceClass, Prefix, Resolution,
        Width,   Length,   CutterLength,  Font,   Forced,
        false,   Ellipses, Dialog};
}

// The font is chosen row by row and does not follow from the resolution: the 600 dpi I4604 names
// DPL203.FON, the 152 dpi Prodigy DPL300.FON.
const char* const F203 = "DPL203.FON";
const char* const F289 = "DPL289.FON";
const char* const F300 = "DPL300.FON";
const char* const Dpld = "TDPLDSeq";

std::vector<TDplModelRow> buildModels() {
    // Class names must be unique here, since the renaming models find their parent by them. A
    // forced position of 0 means none: the two plain Prodigy rows force 250, the Prodigy MAX and
    // Prodigy Plus rows 110. The resolution that counts is the number in the row, not the one in
    // the display name.
    std::vector<TDplModelRow> rows = {
        model("Allegro (203 dpi)", "TP_Alg", "Alg", "Alg.Ini", S::Alg, "TSequence_Alg",
              "TType_Alg_", 203, 104, 210, 213, F203, 0, false,
              dialog(sp('C', 'C'), sp('C', 'C'), sp('C', 'C'), Preset, D::Allegro, false, C::B,
                     "Exception in Alg")),
        model("Allegro2 (203 dpi)", "TP_Alg2", "Alg2", "Alg2.Ini", S::Alg2, "TSequence_Alg2",
              "TType_Alg2_", 203, 104, 203, 203, F203, 0, false,
              dialog(sp('C', 'E'), sp('C', 'E'), sp('C', 'E'), Preset, D::Allegro, false, C::A,
                     "Exception in Alg2")),
        model("DMX 400 (203 dpi)", "TP_DMX400", "Dmx400", "Dmx400.Ini", S::DPLD, Dpld,
              "TType_DMX400_", 203, 104, 406, 1270, F203, 0, true,
              dialog(sp('C', 'G'), sp('C', 'I'), sp('C', 'I'), Preset, D::Standard, false, C::A,
                     "Exception in DMX400")),
        model("DMX 430 (289 dpi)", "TP_DMX430", "DMX430", "DMX430.Ini", S::DPLD, Dpld,
              "TType_DMX430_", 289, 101, 406, 1168, F289, 0, true,
              dialog(sp('C', 'K'), sp('C', 'K'), sp('C', 'I'), Preset, D::Standard, false, C::A,
                     "Exception in DMX430")),
        model("DMX 600 (300 dpi)", "TP_DMX600", "DMX600", "DMX600.Ini", S::DPLD, Dpld,
              "TType_DMX600_", 300, 163, 406, 1626, F300, 0, true,
              dialog(sp('C', 'O'), sp('C', 'S', P::Dmx600), sp('C', 'I'), Preset, D::Standard,
                     false, C::A, "Exception in DMX600")),
        model("DMX 800 (300 dpi)", "TP_DMX800", "DMX800", "DMX800.Ini", S::DPLD, Dpld,
              "TType_DMX800_", 300, 216, 203, 1626, F300, 0, true,
              dialog(sp('C', 'I'), sp('C', 'K'), sp('C', 'I'), Preset, D::Standard, false, C::A,
                     "Exception in DMX800")),
        model("Ovation (203 dpi)", "TP_Ova", "Ova", "Ova.Ini", S::DPLD, Dpld, "TType_Ova_", 203,
              105, 305, 305, F203, 0, true, with(Ovation, "Exception in Ova")),
        model("Ovation (300 dpi)", "TP_Ova300", "Ova300", "Ova300.Ini", S::DPLD, Dpld,
              "TType_Ova300_", 300, 105, 305, 305, F203, 0, true,
              with(Ovation, "Exception in Ova")),
        model("Ovation 2 (203 dpi)", "TP_Ova2", "Ova2", "Ova2.Ini", S::DPLD, Dpld, "TType_Ova2_",
              203, 105, 305, 305, F203, 0, true, with(Ovation, "Exception in Ova2")),
        model("Prodigy (152 dpi)", "TP_Pro152", "Pro152", "Pro152", S::Pro152, "TSequence_Pro152",
              "TType_Pro152_", 152, 119, 2539, 2539, F300, 250, false,
              with(Prodigy, "Exception in Pro152")),
        model("Prodigy (203 dpi)", "TP_Pro203", "Pro203", "Pro203", S::Pro203, "TSequence_Pro203",
              "TType_Pro203_", 203, 112, 2539, 2539, F300, 250, false,
              with(Prodigy, "Exception in Pro203")),
        model("Prodigy MAX (203 dpi)", "TP_ProM203", "ProM203", "ProM203.Ini", S::DPLD, Dpld,
              "TType_ProM203_", 203, 104, 305, 305, F203, 110, true,
              dialog(sp('C', 'S'), sp('C', 'S'), sp('C', 'I'), Preset, D::Standard, false, C::A,
                     "Exception in ProM203")),
        model("Prodigy MAX (300 dpi)", "TP_ProM300", "ProM300", "ProM300.Ini", S::DPLD, Dpld,
              "TType_ProM300_", 300, 104, 533, 533, F300, 110, true,
              dialog(sp('C', 'O'), sp('C', 'O'), sp('C', 'I'), Preset, D::Standard, false, C::A,
                     "Exception in ProM300")),
        model("Prodigy Plus (152 dpi)", "TP_ProP152", "ProP152", "ProP152.Ini", S::ProP152,
              "TSequence_ProP152", "TType_ProP152_", 152, 104, 254, 514, F300, 110, false,
              with(ProdigyPlus, "Exception in ProP152")),
        model("Prodigy Plus (203 dpi)", "TP_ProP203", "ProP203", "ProP203.Ini", S::ProP203,
              "TSequence_ProP203", "TType_ProP203_", 203, 104, 254, 514, F203, 110, false,
              with(ProdigyPlus, "Exception in ProP203")),
        model("Prodigy Plus Linerless (203 dpi)", "TP_ProPL", "ProPL", "ProPL.Ini", S::ProPL,
              "TSequence_ProPL", "TType_ProPL_", 203, 104, 254, 514, F203, 110, false,
              with(ProdigyPlus, "Exception in ProPL")),
        model("Titan 6200 (203 dpi)", "TP_Titan62", "Titan62", "Titan62.Ini", S::Titan62T,
              "TSequence_Titan62T", "TType_Titan62_", 203, 168, 254, 2515, F203, 0, true,
              dialog(sp('C', 'K'), sp('C', 'K'), sp('C', 'G'), Preset, D::Standard, false, C::A,
                     "Exception in Titan62")),
        model("WinOvation (203 dpi)", "TP_WinOva", "WinOva", "WinOva.Ini", S::DPLD, Dpld,
              "TType_WinOva_", 203, 105, 610, 610, F203, 0, true,
              with(Ovation, "Exception in WinOva")),
        model("E4203 (203 dpi)", "TP_E4203", "E4203", "E4203.Ini", S::DPLD, Dpld, "TType_E4203_",
              203, 104, 508, 508, F203, 0, true, with(ESeries, "Exception in E4203")),
        model("E4204 (203 dpi)", "TP_E4204", "E4204", "E4204.Ini", S::DPLD, Dpld, "TType_E4204_",
              203, 104, 508, 508, F203, 0, true, with(ESeries, "Exception in E4204")),
        model("E4304 (300 dpi)", "TP_E4304", "E4304", "E4304.Ini", S::DPLD, Dpld, "TType_E4304_",
              300, 105, 508, 508, F203, 0, true, with(ESeries, "Exception in E4304")),
        // Works at 300 dots per inch whatever its name says.
        model("ET4204 (203 dpi)", "TP_ET4204", "ET4204", "ET4204.Ini", S::DPLD, Dpld,
              "TType_ET4204_", 300, 104, 508, 508, F203, 0, true,
              with(ESeries, "Exception in ET4204")),
        model("ET4304 (300 dpi)", "TP_ET4304", "ET4304", "ET4304.Ini", S::DPLD, Dpld,
              "TType_ET4304_", 300, 105, 508, 508, F203, 0, true,
              with(ESeries, "Exception in ET4304")),
        model("I4206 (203 dpi)", "TP_I4206", "I4206", "I4206.Ini", S::DPLD, Dpld, "TType_I4206_",
              203, 104, 2540, 2540, F203, 0, true,
              dialog(sp('C', 'K'), sp('C', 'K'), sp('C', 'I'), sp('C', 'K'), D::Standard, false,
                     C::B, "Exception in DMX400")),
        model("I4208 (203 dpi)", "TP_I4208", "I4208", "I4208.Ini", S::DPLD, Dpld, "TType_I4208_",
              203, 104, 2540, 2540, F203, 0, true,
              dialog(sp('C', 'O'), sp('C', 'O'), sp('C', 'I'), sp('C', 'O'), D::Standard, false,
                     C::B, "Exception in DMX400")),
        model("I4212 (203 dpi)", "TP_I4212", "I4212", "I4212.Ini", S::DPLD, Dpld, "TType_I4212_",
              203, 104, 2540, 2540, F203, 0, true,
              dialog(sp('C', 'W'), sp('C', 'W'), sp('C', 'I'), sp('C', 'W'), D::Standard, false,
                     C::B, "Exception in DMX400")),
        model("I4308 (300 dpi)", "TP_I4308", "I4308", "I4308.Ini", S::DPLD, Dpld, "TType_I4308_",
              300, 106, 2540, 2540, F203, 0, true,
              dialog(sp('C', 'O'), sp('C', 'O'), sp('C', 'I'), sp('C', 'O'), D::Standard, false,
                     C::B, "Exception in DMX400")),
        model("I4406 (406 dpi)", "TP_I4406", "I4406", "I4406.Ini", S::DPLD, Dpld, "TType_I4406_",
              406, 104, 2540, 2540, F203, 0, true,
              dialog(sp('C', 'K'), sp('C', 'K'), sp('C', 'I'), sp('C', 'K'), D::Standard, false,
                     C::B, "Exception in DMX400")),
        model("I4604 (600 dpi)", "TP_I4604", "I4604", "I4604.Ini", S::DPLD, Dpld, "TType_I4604_",
              600, 106, 2540, 2540, F203, 0, true,
              dialog(sp('C', 'G'), sp('C', 'G'), sp('C', 'G'), sp('C', 'G'), D::Standard, false,
                     C::B, "Exception in DMX400")),
        model("M4206 (203 dpi)", "TP_M4206", "M4206", "M4206.Ini", S::DPLD, Dpld, "TType_M4206_",
              203, 104, 508, 508, F203, 0, true, with(ESeries, "Exception in M4206")),
        model("PE42 (203 dpi)", "TP_PE42", "PE42", "PE42.Ini", S::DPLD, Dpld, "TType_PE42_", 203,
              104, 406, 1626, F300, 0, true,
              dialog(sp('C', 'S'), sp('C', 'S'), sp('C', 'I'), Preset, D::Standard, false, C::A,
                     "Exception in PE42")),
        model("PE43 (300 dpi)", "TP_PE43", "PE43", "PE43.Ini", S::DPLD, Dpld, "TType_PE43_", 300,
              104, 406, 1626, F300, 0, true,
              dialog(sp('C', 'O'), sp('C', 'O'), sp('C', 'I'), Preset, D::Standard, false, C::A,
                     "Exception in PE43")),
        model("ST3210 (203 dpi)", "TP_ST3210", "ST3210", "ST3210.Ini", S::DPLD, Dpld,
              "TType_ST3210_", 203, 80, 482, 1270, F203, 0, true,
              dialog(sp('C', 'S'), sp('F', 'S'), sp('C', 'I'), Preset, D::Standard, true, C::A,
                     "Exception in DMX400")),
        model("ST3306 (300 dpi)", "TP_ST3306", "ST3306", "ST3306.Ini", S::DPLD, Dpld,
              "TType_ST3306_", 300, 80, 482, 1270, F203, 0, true,
              dialog(sp('C', 'S'), sp('F', 'S'), sp('C', 'I'), Preset, D::Standard, true, C::A,
                     "Exception in DMX400")),
        // Works at 203 dots per inch whatever its name says.
        model("W6208 (200 dpi)", "TP_w6208", "W6208", "W6208.Ini", S::DPLD, Dpld, "TType_W6208_",
              203, 168, 2515, 2515, F300, 0, true,
              dialog(sp('C', 'O'), sp('C', 'S', P::W62), sp('C', 'I'), sp('C', 'S', P::W62),
                     D::Standard, false, C::B, "Exception in W6208")),
        model("W6308 (300 dpi)", "TP_W6308", "W6308", "W6308.Ini", S::DPLD, Dpld, "TType_W6308_",
              300, 162, 2515, 2515, F300, 0, true,
              dialog(sp('C', 'O'), sp('C', 'S', P::W62), sp('C', 'I'), sp('C', 'S', P::W62),
                     D::Standard, false, C::B, "Exception in W6308")),
        model("W8306 (300 dpi)", "TP_W8306", "W8306", "W8306.Ini", S::DPLD, Dpld, "TType_W8306_",
              300, 216, 2515, 2515, F300, 0, true,
              dialog(sp('C', 'K'), sp('C', 'O'), sp('C', 'I'), sp('C', 'K'), D::Standard, false,
                     C::B, "Exception in W8306")),
        model("XL (203 dpi)", "TP_XL", "XL", "XL.Ini", S::DPLD, Dpld, "TType_XL_", 203, 104, 482,
              1270, F203, 0, true,
              dialog(sp('C', 'K'), sp('A', 'K'), sp('C', 'I'), Preset, D::Standard, false, C::A,
                     "Exception in DMX400")),
    };
    // Only TP_ProM300 has its forced position (110) in the defaults too; TP_ProM203 forces the
    // same 110 but gets it from LoadSettings. This must run before the copying below, so that
    // TP_D480300 takes the mark over from its parent.
    for (TDplModelRow& row : rows)
        row.TopOfFormInDefaults = std::strcmp(row.ClassName, "TP_ProM300") == 0;

    // The renaming models: a name, a settings file and a dialog section of their own, the
    // rest of their parent.
    struct TRename {
        const char* Display;
        const char* Class;
        // The ClassName of a base row, in the same case. If none matches, the model is left out
        // without an error.
        const char* Parent;
        // Model and File are what TDplModel passes to its base class, so a renamed model has a
        // settings file apart from its parent's.
        const char* Model;
        const char* File;
        const char* Section;
    };
    // Resolution, sizes, font, sequence, forced position, ellipses and dialog come from the
    // parent, down to the failure message: D425 reports "Exception in Ova".
    const TRename renames[] = {
        {"D425 (203 dpi)", "TP_D425", "TP_Ova", "D425", "D425.Ini", "DLG_D425"},
        {"D450 (203 dpi)", "TP_D450", "TP_Alg", "D450", "D450.Ini", "DLG_D450"},
        {"D455 (203 dpi)", "TP_D455", "TP_Alg2", "D455", "D455.Ini", "DLG_D455"},
        // Renames the 203-dpi Prodigy whatever its name says.
        {"D460 (152 dpi)", "TP_D460", "TP_Pro203", "D460", "D460.Ini", "DLG_D460"},
        {"D465 (203 dpi)", "TP_D465", "TP_DMX400", "D465", "D465.Ini", "DLG_D465"},
        {"D470 (152 dpi)", "TP_D470152", "TP_ProP152", "D470152", "D470152.Ini", "DLG_D470152"},
        {"D470 (203 dpi)", "TP_D470203", "TP_ProP203", "D470203", "D470203.Ini", "DLG_D470203"},
        {"D475 (289 dpi)", "TP_D475", "TP_DMX430", "D475", "D475.Ini", "DLG_D475"},
        {"D480 (203 dpi)", "TP_D480203", "TP_ProM203", "D480203", "D480203.Ini", "DLG_D480203"},
        {"D480 (300 dpi)", "TP_D480300", "TP_ProM300", "D480300", "D480300.Ini", "DLG_D480300"},
        {"D660 (203 dpi)", "TP_D660", "TP_Titan62", "D660", "D660.Ini", "DLG_D660"},
        {"D680 (300 dpi)", "TP_D680", "TP_DMX600", "D680", "D680.Ini", "DLG_D680"},
        {"D850 (300 dpi)", "TP_D850", "TP_DMX800", "D850", "D850.Ini", "DLG_D850"},
    };
    // Taken before anything is appended, so only base rows are searched: a renaming model cannot
    // be the parent of another.
    const size_t models = rows.size();
    for (const TRename& rename : renames) {
        for (size_t i = 0; i < models; ++i) {
            // Compares the text, as equal literals need not share an address.
            if (std::strcmp(rows[i].ClassName, rename.Parent) != 0)
                continue;
            // A copy is needed: the parent row must stay as it is, and push_back may move the
            // rows, which would leave a reference dangling.
            TDplModelRow row = rows[i];
            row.DisplayName = rename.Display;
            row.ClassName = rename.Class;
            row.Parent = rename.Parent;
            row.ModelName = rename.Model;
            row.SettingsFile = rename.File;
            row.DialogSection = QLatin1String(rename.Section);
            rows.push_back(row);
            // The first match ends the search, so an entry adds one row at most. For D460 that is
            // a copy of TP_Pro203, with 203 dpi and a forced 250.
            break;
        }
    }
    return rows;
}

} // namespace

QStringList TSpeedList::Entries() const {
    QStringList entries;
    // Entry i is the text of Letter(i), the same call that ApplySpeedChoices uses to store a
    // choice, so index and letter stay in step.
    for (int32_t i = 0; i < Count(); ++i)
        entries << speedEntryText(Letter(i), Spelling);
    return entries;
}

QString speedEntryText(char Letter, TSpeedSpelling Spelling) {
    // Keeps the table index below within 0 to 22; other letters give an empty string. For example
    // 'G' - 'A' is 6, the entry for 4.0 ips.
    if (Letter < 'A' || Letter > 'W')
        return {};
    // Each special spelling replaces a single entry of the table. This one reads 53 where the
    // table has 63; the letter stays 'D'.
    if (Letter == 'D' && Spelling == TSpeedSpelling::Prodigy)
        return QStringLiteral("2.5  (ips) / 53  (mms)");
    // One space before "(ips)" where the table has two. The W6208 and W6308 feed and page-feed
    // lists end with 'S' and so reach it.
    if (Letter == 'S' && Spelling == TSpeedSpelling::W62)
        return QStringLiteral("10.0 (ips) / 254 (mms)");
    // Reached by the feed list of DMX 600 and of its copy D680.
    if (Letter == 'S' && Spelling == TSpeedSpelling::Dmx600)
        return QStringLiteral("10.0 (ips)/ 254 (mms)");
    return QString::fromLatin1(SpeedEntries[Letter - 'A']);
}

const std::vector<TDplModelRow>& dplModels() {
    // Built on the first call and constant afterwards, so pointers and references to rows stay
    // valid while the program runs and a TDplModel can hold its row by reference.
    static const std::vector<TDplModelRow> rows = buildModels();
    return rows;
}

// Walks the rows in order and compares the whole name, case included: "D460 (152 dpi)" finds a
// row, "D460" alone gives null, which the caller must test for. Of two equal names the first would
// win.
const TDplModelRow* findDplModel(const QString& DisplayName) {
    for (const TDplModelRow& row : dplModels())
        if (DisplayName == QLatin1String(row.DisplayName))
            return &row;
    return nullptr;
}

} // namespace vantu::datamax
