#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

// Selection of the current printer in a printer holder, and the fonts that printer offers:
// the scalable (TrueType) faces of the display plus the printer's own device fonts.
namespace vantu {

class TPrinterVar;

// A font face name with its font type: the enumeration's type flags for display faces
// (TrueTypeFontType set for scalable ones), PrinterFontType for the printer's own fonts.
struct TFontTypeEntry {
    QString Name;
    int32_t FontType = 0;
    bool operator==(const TFontTypeEntry&) const = default;
};
using TFontTypeList = QList<TFontTypeEntry>;

inline constexpr int32_t TrueTypeFontType = 4;
inline constexpr int32_t PrinterFontType = 3;

// One face entry of a family as the font enumeration reports it (logical sizes in pixels).
struct TFontFaceEntry {
    QString StyleName;
    int32_t Weight = 400;
    int32_t MaxCharWidth = 0;
    int32_t AvgCharWidth = 0;
    int32_t Height = 0;
    int32_t Width = 0;
    bool TrueType = false;
};

// The font enumeration of a drawing surface.
class IFontEnumerator {
public:
    virtual ~IFontEnumerator() = default;
    // Every family with its font-type flags.
    virtual TFontTypeList Families() = 0;
    // The face entries of one family, in enumeration order.
    virtual QList<TFontFaceEntry> Faces(const QString& FamilyName) = 0;
    // Horizontal pixels per inch of the surface.
    virtual int32_t PixelsPerInchX() = 0;
};

// The display's fonts (Qt's font database), unless tests installed another enumerator.
IFontEnumerator& ScreenFonts();
// Installs an enumerator the caller keeps alive; nullptr goes back to the display.
void SetScreenFonts(IFontEnumerator* Fonts);

// A style of a face: its name and code (0 normal, 1 bold, 2 italic, 3 bold italic).
struct TFontStyleEntry {
    QString Name;
    int32_t Code = 0;
    bool operator==(const TFontStyleEntry&) const = default;
};

// Point size and device resolution in; the character width of the face that fits them out.
struct TFontWidthQuery {
    double Width = 0;
    int32_t Size = 0;
    int32_t Resolution = 0;
};

// What the printer reports of one of its fonts; values it does not know keep the caller's.
struct TPrinterFontMetrics {
    double Width = 0;
    int32_t Size = 0;
    int32_t Resolution = 0;
    double Scale = 1.0;
    int32_t Weight = 0;
};

// Makes the printer Name current in the holder. The holder's object is replaced by a
// printer-native object for a printer driven through a printer-language driver, and by a
// Windows printer object when a native one was current. Without Force, a name equal to the
// current one (in any letter case) changes nothing. Refreshes PrinterResolution and marks
// PrinterFontList stale (program state).
void SelectPrinter(const QString& Name, TPrinterVar& Var, bool Force);
// SelectPrinter without Force, only for another name that the printer object lists.
void SelectPrinterIfKnown(const QString& Name, TPrinterVar& Var);
// The holder's printer object reads the system's printers again, where the list is rebuilt for
// the user (printers installed since are offered); the current printer stays current. A
// printer object without a list of the system's printers (the preview) reads nothing.
void RefreshPrinterList(TPrinterVar& Var);

// The state's PrinterFontList, rebuilt first when a printer selection made it stale.
void GetPrinterFonts(IFontEnumerator& DC, TFontTypeList& Fonts, TPrinterVar& Var);
// True unless FontList holds the face without the TrueType flag; an unknown face counts as
// TrueType.
bool IsTrueTypeFont(const TFontTypeList& FontList, const QString& FontName);
bool IsPrinterTrueTypeFont(IFontEnumerator& DC, const QString& FontName, TPrinterVar& Var);
// Appends the size texts the printer offers for the face.
void GetFontSizes(const TFontTypeList& FontList, const QString& FontName, QStringList& Sizes,
                  TPrinterVar& Var);
void GetPrinterFontSizes(const QString& FontName, QStringList& Sizes, TPrinterVar& Var);
// Appends the face's styles.
void GetFontStyles(const QString& FontName, QList<TFontStyleEntry>& Styles, TPrinterVar& Var);
// Style 0 bold, 1 italic, 2 underline, 3 strike-out; the last two are never offered.
bool FontHasStyle(const QString& FontName, int32_t Style, TPrinterVar& Var);
void FindFontWidth(IFontEnumerator& DC, const QString& FontName, TFontWidthQuery& Query);
void GetPrinterFontMetrics(const QString& FontName, TPrinterFontMetrics& Metrics, TPrinterVar& Var);
void GetPrinterFontPitch(const QString& FontName, uint8_t& PitchAndFamily, TPrinterVar& Var);

} // namespace vantu
