#pragma once

#include "testing/PrinterStubs.h"
#include "vantu/document/gFont.h"

#include <QString>
#include <QStringList>

#include <vector>

// Font figures that do not depend on the installed fonts: a font of size S has ascent S,
// descent S / 4, and every character is S / 2 wide (a doubled width for 'W'); a scaled
// font's own width replaces S / 2. Italic fonts lean with an A width of -1.
namespace vantu::document::testing {

class TFixedMetrics : public IFontMetrics {
public:
    bool GetTextMetrics(const TFont& Font, TTextMetric& M) override {
        if (Fail)
            return false;
        M.Ascent = Font.Size;
        M.Descent = Font.Size / 4;
        M.Height = M.Ascent + M.Descent;
        M.AveCharWidth = Font.Width > 0 ? Font.Width : Font.Size / 2;
        M.Italic = Font.HasStyle(fsItalic);
        return true;
    }
    bool GetCharABCWidths(const TFont& Font, char16_t Code, TABCWidths& W) override {
        if (Fail)
            return false;
        const int32_t Base = Font.Width > 0 ? Font.Width : Font.Size / 2;
        W.A = Font.HasStyle(fsItalic) ? -1 : 0;
        W.B = (Code == u'W' ? 2 * Base : Base) - W.A;
        W.C = 0;
        return true;
    }
    bool GetTextExtent(const TFont& Font, const QString& Text, QSize& Size) override {
        if (Fail)
            return false;
        Size = QSize(static_cast<int>(Text.size()) * (Font.Size / 2), Font.Size + Font.Size / 4);
        return true;
    }
    bool Fail = false;
};

// A Windows printer that writes down what it is asked to print.
class TRecordingPrinter : public vantu::testing::TPrinterStub<> {
public:
    struct TText {
        int32_t X, Y;
        QString Text;
        QString Font;
        int32_t Size;
        int32_t Angle;
    };
    std::vector<TText> Texts;
    QString FontName;
    int32_t FontSize = 0;
    int32_t FontAngle = 0;
    uint8_t FontStyle = 0;
    double WidthScale = 1;
    QRect Clip;
    std::vector<QRect> Fills;
    int32_t Resolution = 300;
    // The printer's own fonts, their sizes and style lines ("0Regular", "1Bold").
    QStringList OwnFonts, OwnSizes, OwnStyles;

    int32_t GetLogPixelsX() override { return Resolution; }
    int32_t GetLogPixelsY() override { return Resolution; }
    int32_t GetHorzRes() override { return 2400; }
    int32_t GetVertRes() override { return 3300; }
    QString GetPrinterName() override { return QStringLiteral("Recorder"); }
    QStringList GetPrinters() override { return {GetPrinterName()}; }
    void GetFontNames(QStringList& S) override { S += OwnFonts; }
    void GetFontSizes(const QString&, QStringList& S, bool) override { S += OwnSizes; }
    void GetFontStyles(const QString&, QStringList& S) override { S += OwnStyles; }
    void SetFontName(const QString& Name) override { FontName = Name; }
    void SetFontStyle(uint8_t Style) override { FontStyle = Style; }
    void SetFontSize(int32_t Size) override { FontSize = Size; }
    void SetFontAngle(int32_t Angle) override { FontAngle = Angle; }
    void SetFontWidthScale(double Scale) override { WidthScale = Scale; }
    // Fixed figures at the printer's resolution: FontSize dots per character.
    int32_t TextHeight(const QString&) override { return FontSize * Resolution / 72; }
    int32_t TextWidth(const QString& Text) override {
        return static_cast<int32_t>(Text.size()) * FontSize * Resolution / 144;
    }
    void SetClipRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) override {
        Clip = QRect(QPoint(X1, Y1), QPoint(X2, Y2));
    }
    void FillRect(const QRect& R) override { Fills.push_back(R); }
    void TextOutW(int32_t X, int32_t Y, const QString& Text) override {
        Texts.push_back({X, Y, Text, FontName, FontSize, FontAngle});
    }
    void ExtTextOut(int32_t X, int32_t Y, const QString& Text) override {
        Texts.push_back({X, Y, Text, FontName, FontSize, FontAngle});
    }
    int32_t GetTextOffset(const QString&) override { return FontSize / 6 + 4; }
};

} // namespace vantu::document::testing
