#pragma once

#include <QFont>
#include <QSize>
#include <QString>

#include <cstdint>

// A font description as the text objects store and share it, and the font metrics they
// measure with, behind one interface so that layouts can be checked with fixed figures.
namespace vantu::document {

enum TFontStyleBit : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// The resolution every document measurement is made at.
inline constexpr int32_t DocumentPixelsPerInch = 96;

class TFont {
public:
    QString Name = QStringLiteral("Arial");
    int32_t Size = 10; // points
    uint8_t Style = 0; // TFontStyleBit
    int32_t Color = 0; // 0x00BBGGRR
    uint8_t Charset = 0;
    // Logical overrides of a scaled or printer font: average character width in pixels
    // (0 keeps the face's own), and the escapement in tenths of a degree.
    int32_t Width = 0;
    int32_t Escapement = 0;

    bool HasStyle(TFontStyleBit Bit) const { return (Style & Bit) != 0; }
    void SetStyle(TFontStyleBit Bit, bool On) { Style = On ? (Style | Bit) : (Style & ~Bit); }
    // Face (letter case counts), style, size, colour and character set.
    bool SameAs(const TFont& Other) const {
        return Name == Other.Name && Style == Other.Style && Size == Other.Size &&
               Color == Other.Color && Charset == Other.Charset;
    }
    // Takes Other's value; a face name equal to the one held is not copied (a font is taken
    // a few times a character while a text is measured and drawn).
    void Assign(const TFont& Other) {
        if (Name != Other.Name)
            Name = Other.Name;
        Size = Other.Size;
        Style = Other.Style;
        Color = Other.Color;
        Charset = Other.Charset;
        Width = Other.Width;
        Escapement = Other.Escapement;
    }
    // Height in pixels at the document resolution, taken positive.
    int32_t PixelHeight() const;
    // The Qt font at PixelSize pixels; NaturalAverageWidth scales Width into a stretch.
    QFont ToQFont(int32_t PixelSize, int32_t NaturalAverageWidth = 0) const;
};

struct TTextMetric {
    int32_t Ascent = 0;
    int32_t Descent = 0;
    int32_t Height = 0;
    int32_t AveCharWidth = 0;
    bool Italic = false;
};

struct TABCWidths {
    int32_t A = 0;
    int32_t B = 0;
    int32_t C = 0;
};

// Figures of a font in pixels at the document resolution, unzoomed. Every call answers False
// when the figures cannot be read.
class IFontMetrics {
public:
    virtual ~IFontMetrics() = default;
    virtual bool GetTextMetrics(const TFont& Font, TTextMetric& Metric) = 0;
    virtual bool GetCharABCWidths(const TFont& Font, char16_t Code, TABCWidths& Widths) = 0;
    virtual bool GetTextExtent(const TFont& Font, const QString& Text, QSize& Size) = 0;
    // The face the system really uses for the font (a substitute when it lacks the face).
    virtual QString RealizedFace(const TFont& Font) { return Font.Name; }
};

// The metrics of the installed fonts, through Qt.
class TQtFontMetrics : public IFontMetrics {
public:
    bool GetTextMetrics(const TFont& Font, TTextMetric& Metric) override;
    bool GetCharABCWidths(const TFont& Font, char16_t Code, TABCWidths& Widths) override;
    bool GetTextExtent(const TFont& Font, const QString& Text, QSize& Size) override;
    QString RealizedFace(const TFont& Font) override;
    // The font as these metrics measure it.
    static QFont QtFont(const TFont& Font);
};

IFontMetrics& QtFontMetrics();

} // namespace vantu::document
