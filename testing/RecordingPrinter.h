/*
 * Stands in for a Windows printer and keeps a log of the drawing calls and of font, brush and pen
 * changes. Setters store the current state and add a line to Calls; text and picture calls then
 * copy the font name or brush colour in force into their own entry. The order of setter and
 * drawing call therefore decides what an entry holds. Operations not overridden here, such as
 * Draw, CopyRect and NewPage, leave no trace.
 */
#pragma once

#include "testing/PrinterStubs.h"

#include <QImage>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

// A Windows printer object for tests that writes down what it is asked to draw, in order:
// each drawing call as one line of Calls ("Polygon (1,1) (9,1) ...", "TextOut 0 60 ~2;"),
// and the shapes, texts and pictures in their own lists for closer looks.
namespace vantu::testing {

class TRecordingPrinter : public TPrinterStub<> {
public:
    struct TTextCall {
        int32_t X, Y;
        QString Text;
        QString Font;
    };
    struct TPictureCall {
        QRect Rect; // as given: right and bottom lie outside
        QImage Picture;
        uint32_t BrushColor;
    };

    int32_t Resolution = 300;
    int32_t NumColors = -1;
    // Answers QueryOption for every option number, not for one in particular.
    bool Preview = false;

    QStringList Calls;
    std::vector<QPolygon> Polygons;
    std::vector<QPolygon> Polylines;
    std::vector<TTextCall> Texts;
    std::vector<TPictureCall> Pictures;
    // Target rectangles only; the metafile itself is not kept.
    std::vector<QRect> Metafiles;
    QString FontName;
    uint32_t BrushColor = 0xFFFFFF;
    uint8_t BrushStyle = 0;
    // The pen fields follow SetPenPattern alone; SetPenStyle, SetPenWidth and SetPenColor keep
    // their empty stub bodies.
    uint32_t PenStyle = 0;
    uint32_t PenWidth = 0;
    uint32_t PenColor = 0;

    int32_t GetLogPixelsX() override { return Resolution; }
    int32_t GetLogPixelsY() override { return Resolution; }
    int32_t GetNumColors() override { return NumColors; }
    bool QueryOption(int32_t) override { return Preview; }
    QString GetPrinterName() override { return QStringLiteral("Recorder"); }

    void SetFontName(const QString& Name) override {
        FontName = Name;
        Calls << QStringLiteral("SetFontName %1").arg(Name);
    }
    void SetBrushColor(uint32_t Color) override {
        BrushColor = Color;
        // At least six hex digits, padded with zeros: 0xFF is written as "0000ff".
        Calls << QStringLiteral("SetBrushColor %1").arg(Color, 6, 16, QChar(u'0'));
    }
    void SetBrushStyle(uint8_t Style) override {
        BrushStyle = Style;
        Calls << QStringLiteral("SetBrushStyle %1").arg(Style);
    }
    void SetPenPattern(uint32_t Style, uint32_t Width, const TLogBrush& Brush, uint32_t,
                       const uint32_t*) override {
        PenStyle = Style;
        PenWidth = Width;
        PenColor = Brush.Color;
        // Style is in hex without a prefix and width in decimal: style 0x10200, width 2 and colour
        // 0xFF give "SetPenPattern 10200 2 0000ff".
        Calls << QStringLiteral("SetPenPattern %1 %2 %3")
                     .arg(Style, 0, 16)
                     .arg(Width)
                     .arg(Brush.Color, 6, 16, QChar(u'0'));
    }
    void Polygon(const QPolygon& Points) override {
        Polygons.push_back(Points);
        Calls << QStringLiteral("Polygon ") + points(Points);
    }
    void Polyline(const QPolygon& Points) override {
        Polylines.push_back(Points);
        Calls << QStringLiteral("Polyline ") + points(Points);
    }
    void StretchDraw(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2,
                     const QImage& Graphic) override {
        // The two-point QRect constructor takes its second corner as inside, so right() returns X2
        // unchanged but width() is one more than X2 - X1: 0 to 100 gives 101.
        Pictures.push_back({QRect(QPoint(X1, Y1), QPoint(X2, Y2)), Graphic, BrushColor});
        Calls << QStringLiteral("StretchDraw %1 %2 %3 %4").arg(X1).arg(Y1).arg(X2).arg(Y2);
    }
    int32_t PlayMetafile(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, const QPicture&) override {
        Metafiles.push_back(QRect(QPoint(X1, Y1), QPoint(X2, Y2)));
        Calls << QStringLiteral("PlayMetafile %1 %2 %3 %4").arg(X1).arg(Y1).arg(X2).arg(Y2);
        return 1;
    }
    void TextOut(int32_t X, int32_t Y, const QString& Text) override {
        Texts.push_back({X, Y, Text, FontName});
        // Text is filled in last, so a percent sign in it is not taken for a place marker.
        Calls << QStringLiteral("TextOut %1 %2 %3").arg(X).arg(Y).arg(Text);
    }
    // Both variants are logged as TextOut, so a test cannot tell which one the caller used.
    void TextOutW(int32_t X, int32_t Y, const QString& Text) override { TextOut(X, Y, Text); }
    void ExtTextOut(int32_t X, int32_t Y, const QString& Text) override { TextOut(X, Y, Text); }
    void FillRect(const QRect& Rect) override {
        // Writes the inclusive edges: QRect(0, 0, 10, 5) gives "FillRect 0 0 9 4".
        Calls << QStringLiteral("FillRect %1 %2 %3 %4")
                     .arg(Rect.left())
                     .arg(Rect.top())
                     .arg(Rect.right())
                     .arg(Rect.bottom());
    }

    static QString points(const QPolygon& Points) {
        QStringList S;
        for (const QPoint& P : Points)
            S << QStringLiteral("(%1,%2)").arg(P.x()).arg(P.y());
        return S.join(u' ');
    }
};

} // namespace vantu::testing
