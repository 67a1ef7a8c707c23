#pragma once

#include "printengine/IPrinter_It.h"

#include <QBrush>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QString>

#include <cstdint>

// Pen, brush and font of a printer canvas as the printer interface sets them (colours
// 0x00BBGGRR, the system's style codes, font sizes in points), and how they reach a painter
// whose unit is one printer dot.
namespace vantu::printengine {

struct TCanvasTools {
    // Pen style codes: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 clear,
    // 6 inside frame.
    uint32_t PenColor = 0;
    int32_t PenWidth = 1;
    uint8_t PenStyle = 0;
    uint8_t PenMode = 13; // copy the pen colour
    Qt::PenCapStyle PenCap = Qt::RoundCap;
    Qt::PenJoinStyle PenJoin = Qt::RoundJoin;
    // Brush style codes: 0 solid, 1 clear, 2 horizontal, 3 vertical, 4 forward diagonal,
    // 5 backward diagonal, 6 cross, 7 diagonal cross.
    uint32_t BrushColor = 0xFFFFFF;
    uint8_t BrushStyle = 0;
    int32_t CopyMode = 0xCC0020; // source copy
    QString FontName = QStringLiteral("Arial");
    int32_t FontSize = 10; // points
    uint8_t FontStyle = 0; // TPrinterFontStyle bits
    uint32_t FontColor = 0;
    int32_t FontAngle = 0; // degrees, counter-clockwise
    uint8_t FontCharset = 1;
    double FontWidthScale = 1.0;

    // An extended pen: style flags (low bits the dash, 0x100/0x200 square/flat ends,
    // 0x1000/0x2000 bevel/mitre joins), width and colour of the brush; custom dashes
    // (Count lengths) when the dash is 7.
    void SetPenPattern(uint32_t Style, uint32_t Width, const TLogBrush& Brush, uint32_t Count,
                       const uint32_t* Styles);

    QPen pen() const;
    QBrush brush() const;
    // The font at Dpi dots per inch (its pixel size is in dots).
    QFont font(int32_t Dpi) const;
    // Pen, brush and the mode of combining of the painter.
    void apply(QPainter& Painter) const;

    // Writes Text with its top-left corner at (X, Y), turned by FontAngle about that point,
    // on a transparent background, or on the brush's colour with Opaque.
    void drawText(QPainter& Painter, int32_t Dpi, int32_t X, int32_t Y, const QString& Text,
                  bool Opaque = false) const;
    int32_t textHeight(int32_t Dpi, const QString& Text) const;
    int32_t textWidth(int32_t Dpi, const QString& Text) const;
    int32_t ascent(int32_t Dpi) const;

private:
    QList<qreal> m_dashes;
};

// The standard sizes offered for a scalable font.
QStringList standardFontSizes();
// The styles of a scalable font: "0Normal", "1Italic", "2Bold", "3Bold Italic" (translated).
QStringList scalableFontStyles();
// Pitch (1 fixed, 2 variable) of an installed family; false when the family is unknown.
bool fontPitchOf(const QString& Family, uint8_t& PitchAndFamily);

} // namespace vantu::printengine
