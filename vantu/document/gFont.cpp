#include "vantu/document/gFont.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace vantu::document {

int32_t TFont::PixelHeight() const {
    // As the drawing API turns points into a logical height: rounded, halves away from zero.
    return static_cast<int32_t>(std::lround(std::fabs(Size) * DocumentPixelsPerInch / 72.0));
}

QFont TFont::ToQFont(int32_t PixelSize, int32_t NaturalAverageWidth) const {
    QFont F(Name);
    F.setPixelSize(std::max(1, PixelSize));
    F.setBold(HasStyle(fsBold));
    F.setItalic(HasStyle(fsItalic));
    F.setUnderline(HasStyle(fsUnderline));
    F.setStrikeOut(HasStyle(fsStrikeOut));
    if (Width > 0 && NaturalAverageWidth > 0)
        F.setStretch(std::clamp(Width * 100 / NaturalAverageWidth, 1, 4000));
    F.setKerning(false);
    F.setHintingPreference(QFont::PreferNoHinting);
    return F;
}

QFont TQtFontMetrics::QtFont(const TFont& Font) {
    if (Font.Width <= 0)
        return Font.ToQFont(Font.PixelHeight());
    TFont Plain = Font;
    Plain.Width = 0;
    const QFontMetrics M(Plain.ToQFont(Plain.PixelHeight()));
    return Font.ToQFont(Font.PixelHeight(), M.averageCharWidth());
}

bool TQtFontMetrics::GetTextMetrics(const TFont& Font, TTextMetric& Metric) {
    const QFontMetrics M(QtFont(Font));
    Metric.Ascent = M.ascent();
    Metric.Descent = M.descent();
    Metric.Height = M.height();
    Metric.AveCharWidth = M.averageCharWidth();
    Metric.Italic = Font.HasStyle(fsItalic);
    return true;
}

bool TQtFontMetrics::GetCharABCWidths(const TFont& Font, char16_t Code, TABCWidths& Widths) {
    const QFontMetrics M(QtFont(Font));
    const QChar C(Code);
    const int Advance = M.horizontalAdvance(C);
    Widths.A = M.leftBearing(C);
    Widths.C = M.rightBearing(C);
    Widths.B = Advance - Widths.A - Widths.C;
    return true;
}

bool TQtFontMetrics::GetTextExtent(const TFont& Font, const QString& Text, QSize& Size) {
    const QFontMetrics M(QtFont(Font));
    Size = QSize(M.horizontalAdvance(Text), M.height());
    return true;
}

QString TQtFontMetrics::RealizedFace(const TFont& Font) {
    return QFontInfo(QtFont(Font)).family();
}

IFontMetrics& QtFontMetrics() {
    static TQtFontMetrics Metrics;
    return Metrics;
}

} // namespace vantu::document
