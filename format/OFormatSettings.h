#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// The settings the format plug-in keeps of its own: the values last entered for a new format
// ([Label default] of the program settings file), the paper sizes the new-format wizard offers
// ([Paper Size]), the configured library and the recent background pictures of the properties
// dialog and the wizard (in the dialog settings file). While the program settings file name is
// not set, getters answer their defaults and setters do nothing. Lengths are millimetres.
namespace vantu::format {

// The kind of the last new format, key "Format": "Roll simple column" 1, "Roll multicolumn" 2,
// "Page" 3, "Plastic card" 4; anything else reads as 1.
uint8_t GetDefaultFormatKind();
// A kind outside 1 to 4 stores an empty text.
void SetDefaultFormatKind(uint8_t Kind);
// The text of a kind in the settings and the wizard's summary; empty outside 1 to 4.
QString DefaultKindText(uint8_t Kind);

// Each answers the stored value only while the stored default kind is the getter's kind.
double GetSimpleWidth();
double GetSimpleHeight();
double GetSimpleVGap();
double GetMultipleWidth();
double GetMultipleHeight();
double GetMultipleHGap();
double GetMultipleVGap();
int32_t GetMultipleAcross();
double GetPageWidth();
double GetPageHeight();
double GetPageHGap();
double GetPageVGap();
double GetPageLeftMargin();
double GetPageTopMargin();
int32_t GetPageAcross();
int32_t GetPageDown();
double GetCardWidth();
double GetCardHeight();
// Whatever the stored kind.
double GetSupportWidth();
double GetSupportHeight();
int32_t GetDefaultPaper();

// [Label default] keys as they are stored, read without a kind test (the wizard's starting
// values).
double ReadLabelDefault(const QString& Key, double Default);

void SetDefaultWidth(double Value);
void SetDefaultHeight(double Value);
void SetDefaultHGap(double Value);
void SetDefaultVGap(double Value);
void SetDefaultLeftMargin(double Value);
void SetDefaultTopMargin(double Value);
void SetDefaultSupportWidth(double Value);
void SetDefaultSupportHeight(double Value);
void SetDefaultAcross(int32_t Value);
void SetDefaultDown(int32_t Value);
void SetDefaultPaper(int32_t Value);
void SetDefaultFormatName(const QString& Value);

// Writes nothing for an empty name or a single blank.
void SetLabelsLibraryName(const QString& Value);
// Writes the program settings file to disk; false when it could not be written.
bool UpdateProgramSettings();

// Erases a section of the program settings file.
void EraseIniSection(const QString& Section);

// The Windows paper identifier of a paper constant's name ("DMPAPER_A4" 9); 0 for any other
// text. Case-sensitive.
int16_t GetPaperCode(const QString& Name);

// One paper of the settings or of a printer.
struct TPaperSize {
    int16_t Code = 0;
    QString Name;
    int32_t Width = 0; // whole millimetres
    int32_t Height = 0;
};

// The number of papers of [Paper Size], at least 1.
int32_t GetPaperSizeCount();
// Every paper of [Paper Size] in order: "code name=display name;width;height". A size that
// does not read is 0 x 0. An empty section gives the one paper "A4 Sheet", 210 x 297, code 0.
std::vector<TPaperSize> ReadPaperSizes();

// Recent background pictures: "WF Background image" (wizard) and "Properties Format Dialog
// History" (properties dialog) of the dialog settings file.
void LoadWizardImages(QStringList& Strings, int32_t& Selected);
void SaveWizardImages(const QStringList& Strings, int32_t Selected);
void LoadPropertiesImages(QStringList& Strings, int32_t& Selected);
void SavePropertiesImages(const QStringList& Strings, int32_t Selected);

} // namespace vantu::format
