#include "vantu/document/gPrinterFonts.h"

#include "common/VantuInterface.h"
#include "common/zPrinterFonts.h"

#include <algorithm>

namespace vantu::document {

bool TPrinterVarFonts::IsPrinterFont(const QString& Face) {
    TFontTypeList Fonts;
    GetPrinterFonts(ScreenFonts(), Fonts, m_var);
    // An unknown face counts as a scalable one.
    return !IsTrueTypeFont(Fonts, Face);
}

bool TPrinterVarFonts::GetFontMetrics(const QString& Face, int32_t Size, double& Width,
                                      int32_t& Weight) {
    TPrinterFontMetrics M;
    M.Width = 0;
    M.Size = Size;
    M.Resolution = m_var.PrinterIntf ? m_var.PrinterIntf->GetLogPixelsX() : 0;
    M.Scale = 1.0;
    M.Weight = Weight;
    GetPrinterFontMetrics(Face, M, m_var);
    Width = M.Width;
    Weight = M.Weight;
    return true;
}

bool TPrinterVarFonts::FontHasItalic(const QString& Face) {
    return FontHasStyle(Face, 1, m_var);
}

QString TPrinterVarFonts::NativeFamily(const QString& PrinterName) {
    return NativeFamilyOf ? NativeFamilyOf(PrinterName) : QString();
}

int32_t TPrinterVarFonts::ResolutionY() {
    return m_var.PrinterIntf ? m_var.PrinterIntf->GetLogPixelsY() : 0;
}

double TPrinterVarFonts::FindFontWidth(const QString& Face, int32_t Size) {
    TFontWidthQuery Q;
    Q.Size = Size;
    Q.Resolution = DocumentPixelsPerInch;
    vantu::FindFontWidth(ScreenFonts(), Face, Q);
    return Q.Width;
}

QList<int32_t> TPrinterVarFonts::FontSizes(const QString& Face) {
    QStringList Texts;
    GetPrinterFontSizes(Face, Texts, m_var);
    QList<int32_t> Sizes;
    for (const QString& T : Texts) {
        bool Ok = false;
        const int32_t V = T.trimmed().toInt(&Ok);
        if (Ok && !Sizes.contains(V))
            Sizes.append(V);
    }
    std::sort(Sizes.begin(), Sizes.end());
    return Sizes;
}

QList<int32_t> TPrinterVarFonts::FontStyles(const QString& Face) {
    QList<TFontStyleEntry> Styles;
    GetFontStyles(Face, Styles, m_var);
    QList<int32_t> Codes;
    for (const TFontStyleEntry& S : Styles)
        Codes.append(S.Code);
    return Codes;
}

} // namespace vantu::document
