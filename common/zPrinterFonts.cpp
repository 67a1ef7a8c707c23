/*
 * Switches a printer holder to another printer and answers which fonts, sizes, styles and widths
 * are on offer there. Selecting a printer marks the font list in the program state stale; the next
 * query of that list rebuilds it from the display's scalable families and the printer's own names.
 * Whether a face counts as TrueType in the list then decides if its styles come from the display
 * or from the printer object. The size and metric queries use the holder's printer object without
 * testing for one, so a printer must be selected first.
 */
#include "common/zPrinterFonts.h"

#include "common/ProgramState.h"
#include "common/VantuInterface.h"
#include "common/VntInterfaceFactory.h"
#include "common/zConvert.h"
#include "common/zUtils.h"
#include "platform/numeric/Rounding.h"
#include "printengine/IPrinterList_It.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

namespace vantu {

namespace {

// The display's fonts through Qt's font database, which needs the GUI application; a run
// without one (a service, a tool) sees no display fonts.
class TQtScreenFonts : public IFontEnumerator {
public:
    static bool hasFontDatabase() {
        return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    }

    TFontTypeList Families() override {
        TFontTypeList result;
        if (!hasFontDatabase())
            return result;
        for (const QString& family : QFontDatabase::families()) {
            // Scalable outlines stand where the system had its TrueType faces.
            const int32_t type = QFontDatabase::isScalable(family) ? TrueTypeFontType : 0;
            result.append({family, type});
        }
        return result;
    }

    QList<TFontFaceEntry> Faces(const QString& FamilyName) override {
        QList<TFontFaceEntry> result;
        // Qt answers an unknown family with a substitute font, whose metrics would pass for the
        // wanted one's; an unknown name therefore gives no faces.
        if (!hasFontDatabase() ||
            !QFontDatabase::families().contains(FamilyName, Qt::CaseInsensitive))
            return result;
        const bool scalable = QFontDatabase::isScalable(FamilyName);
        for (const QString& style : QFontDatabase::styles(FamilyName)) {
            // A bitmap family gives an entry for each style and size; a scalable one gives one
            // entry per style, measured at the default font's size.
            QList<int> sizes;
            if (!scalable)
                sizes = QFontDatabase::pointSizes(FamilyName, style);
            if (sizes.isEmpty())
                sizes.append(QFont().pointSize());
            for (int size : sizes) {
                QFont font = QFontDatabase::font(FamilyName, style, size);
                const QFontMetrics metrics(font);
                TFontFaceEntry entry;
                entry.StyleName = style;
                // Weights are folded to the two values GetFontStyles tests for: DemiBold and
                // heavier become 700, the rest 400.
                entry.Weight =
                    QFontDatabase::weight(FamilyName, style) >= QFont::DemiBold ? 700 : 400;
                entry.MaxCharWidth = metrics.maxWidth();
                entry.AvgCharWidth = metrics.averageCharWidth();
                entry.Height = metrics.height();
                entry.Width = metrics.averageCharWidth();
                entry.TrueType = scalable;
                result.append(entry);
            }
        }
        return result;
    }

    int32_t PixelsPerInchX() override {
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            if (QScreen* screen = app->primaryScreen())
                return static_cast<int32_t>(screen->logicalDotsPerInchX());
        return 96;
    }
};

IFontEnumerator* InstalledScreenFonts = nullptr;

IPrinter_ItGe& printerOf(TPrinterVar& Var) {
    return *Var.PrinterIntf;
}

bool hasCode(const QList<TFontStyleEntry>& styles, int32_t code) {
    for (const TFontStyleEntry& s : styles)
        if (s.Code == code)
            return true;
    return false;
}

} // namespace

IFontEnumerator& ScreenFonts() {
    if (InstalledScreenFonts != nullptr)
        return *InstalledScreenFonts;
    static TQtScreenFonts screen;
    return screen;
}

void SetScreenFonts(IFontEnumerator* Fonts) {
    InstalledScreenFonts = Fonts;
}

void SelectPrinter(const QString& Name, TPrinterVar& Var, bool Force) {
    if (!Var.PrinterIntf) {
        // A holder without a printer object yet starts with a Windows printer object.
        CreatePrinterIntf(Var);
    }
    if (!Force && printerOf(Var).GetPrinterName().compare(Name, Qt::CaseInsensitive) == 0)
        return;
    // The present object is asked before it is let go. One that can print is kept for a printer
    // that is not native, and is only given the new name.
    if (printerOf(Var).IsNativePrinter(Name)) {
        Var.PrinterIntf = nullptr;
        CreatePrinterNativeIntf(Var);
    } else if (!printerOf(Var).CanPrint()) {
        Var.PrinterIntf = nullptr;
        CreatePrinterIntf(Var);
    }
    // Taken only now, because the object may just have been replaced. The name is set before the
    // resolution is read, so that the state gets the new printer's values.
    IPrinter_ItGe& printer = printerOf(Var);
    printer.SetPrinterName(Name);
    TProgramState& state = programState();
    state.PrinterResolution = QPoint(printer.GetLogPixelsX(), printer.GetLogPixelsY());
    state.PrinterFontsStale = true;
}

void SelectPrinterIfKnown(const QString& Name, TPrinterVar& Var) {
    // The exact comparison lets a name differing only in case through, but SelectPrinter then
    // returns without a change. With no printer object nothing happens here, whereas SelectPrinter
    // would create one.
    if (!Var.PrinterIntf || printerOf(Var).GetPrinterName() == Name)
        return;
    if (printerOf(Var).GetPrinters().contains(Name, Qt::CaseInsensitive))
        SelectPrinter(Name, Var, false);
}

void RefreshPrinterList(TPrinterVar& Var) {
    ComPtr<IPrinterList_It> List;
    if (Var.PrinterIntf && Supports<IPrinterList_It>(Var.PrinterIntf, List))
        List->RefreshPrinters();
}

void GetPrinterFonts(IFontEnumerator& DC, TFontTypeList& Fonts, TPrinterVar& Var) {
    TProgramState& state = programState();
    // DC is read only while the list is stale; otherwise the stored list answers for whichever
    // enumerator is passed.
    if (state.PrinterFontsStale) {
        state.PrinterFontList.clear();
        for (const TFontTypeEntry& family : DC.Families())
            if (family.FontType & TrueTypeFontType)
                state.PrinterFontList.append(family);
        QStringList own;
        if (Var.PrinterIntf)
            printerOf(Var).GetFontNames(own);
        // The display's families stand first, so a name both offer is found as TrueType. Type 3
        // has no bit in common with the TrueType flag 4, so a name only the printer has is not.
        for (const QString& name : own)
            state.PrinterFontList.append({name, PrinterFontType});
        state.PrinterFontsStale = false;
    }
    Fonts = state.PrinterFontList;
}

bool IsTrueTypeFont(const TFontTypeList& FontList, const QString& FontName) {
    for (const TFontTypeEntry& entry : FontList)
        if (entry.Name.compare(FontName, Qt::CaseInsensitive) == 0)
            return (entry.FontType & TrueTypeFontType) != 0;
    return true;
}

bool IsPrinterTrueTypeFont(IFontEnumerator& DC, const QString& FontName, TPrinterVar& Var) {
    TFontTypeList fonts;
    GetPrinterFonts(DC, fonts, Var);
    return IsTrueTypeFont(fonts, FontName);
}

void GetFontSizes(const TFontTypeList& FontList, const QString& FontName, QStringList& Sizes,
                  TPrinterVar& Var) {
    QStringList sizes;
    printerOf(Var).GetFontSizes(FontName, sizes, IsTrueTypeFont(FontList, FontName));
    Sizes << sizes;
}

void GetPrinterFontSizes(const QString& FontName, QStringList& Sizes, TPrinterVar& Var) {
    QStringList sizes;
    printerOf(Var).GetFontSizes(FontName, sizes,
                                IsPrinterTrueTypeFont(ScreenFonts(), FontName, Var));
    Sizes << sizes;
}

// Styles are gathered as texts of a code digit and a name, such as 1Bold, and split at the end. A
// bitmap family of the display also takes the first branch, unless the printer has a font of that
// name: the font list leaves it out, and a name not in the list counts as TrueType.
void GetFontStyles(const QString& FontName, QList<TFontStyleEntry>& Styles, TPrinterVar& Var) {
    QStringList lines;
    if (IsPrinterTrueTypeFont(ScreenFonts(), FontName, Var)) {
        for (const TFontFaceEntry& face : ScreenFonts().Faces(FontName)) {
            if (face.TrueType) {
                // A scalable face offers every style; the codes are those the style buttons
                // and the text data read (1 bold, 2 italic).
                lines =
                    QStringList{QStringLiteral("0") + TranslateText(QStringLiteral("Normal")),
                                QStringLiteral("1") + TranslateText(QStringLiteral("Bold")),
                                QStringLiteral("2") + TranslateText(QStringLiteral("Italic")),
                                QStringLiteral("3") + TranslateText(QStringLiteral("Bold Italic"))};
                break;
            }
            QString name = face.StyleName;
            int32_t code = 0;
            // A widest character of at least twice the average is taken for an italic face: with
            // an average of 8, a maximum of 16 at weight 400 gives code 2, while 15 leaves 0.
            if (face.MaxCharWidth >= 2 * face.AvgCharWidth) {
                if (face.Weight == 400)
                    code = 2;
                else if (face.Weight == 700)
                    code = 3;
            } else if (face.Weight == 700) {
                code = 1;
            }
            // An unnamed face is named by its weight alone, which also replaces an italic code
            // found above.
            if (name.isEmpty()) {
                if (face.Weight == 400) {
                    name = TranslateText(QStringLiteral("Normal"));
                    code = 0;
                } else if (face.Weight == 700) {
                    name = TranslateText(QStringLiteral("Bold"));
                    code = 1;
                }
            }
            const QString line = QString::number(code) + name;
            if (!lines.contains(line))
                lines.append(line);
        }
    } else {
        printerOf(Var).GetFontStyles(FontName, lines);
    }
    for (const QString& line : lines) {
        if (line.isEmpty() || !line.at(0).isDigit())
            continue;
        Styles.append({line.mid(1), line.at(0).digitValue()});
    }
}

bool FontHasStyle(const QString& FontName, int32_t Style, TPrinterVar& Var) {
    if (Style != 0 && Style != 1)
        return false;
    QList<TFontStyleEntry> styles;
    GetFontStyles(FontName, styles, Var);
    // The style numbers are not the codes: style 0 looks for code 1 and style 1 for code 2, while
    // code 3 serves both.
    return hasCode(styles, 3) || hasCode(styles, Style == 0 ? 1 : 2);
}

void FindFontWidth(IFontEnumerator& DC, const QString& FontName, TFontWidthQuery& Query) {
    const int32_t screenPpi = DC.PixelsPerInchX();
    for (const TFontFaceEntry& face : DC.Faces(FontName)) {
        // The first face's width is the fallback when the caller brought none; a nonzero width
        // stays unless a face fits.
        if (Query.Width == 0)
            Query.Width = face.Width;
        if (face.TrueType && screenPpi != 0) {
            // Size 10 at resolution 192 on a surface of 96 pixels per inch gives 20, so heights
            // from 10 to 30 fit. When several faces fit, the last one stands.
            const int64_t h =
                RoundHalfEven(static_cast<double>(Query.Size) * Query.Resolution / screenPpi);
            const int64_t diff = face.Height - h;
            if (diff >= -10 && diff <= 10)
                Query.Width = face.Width;
        }
    }
}

void GetPrinterFontMetrics(const QString& FontName, TPrinterFontMetrics& Metrics,
                           TPrinterVar& Var) {
    printerOf(Var).GetFontMetrics(FontName, Metrics.Width, Metrics.Size, Metrics.Resolution,
                                  Metrics.Scale, Metrics.Weight);
}

void GetPrinterFontPitch(const QString& FontName, uint8_t& PitchAndFamily, TPrinterVar& Var) {
    printerOf(Var).GetFontPitch(FontName, PitchAndFamily);
}

} // namespace vantu
