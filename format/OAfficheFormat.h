#pragma once

#include "format/OFormatGen.h"

#include <QLine>
#include <QPoint>
#include <QStringList>

#include <cstdint>
#include <memory>

class QPainter;
class QPaintDevice;

// The two pictures the format dialogs draw while a format is edited: the label alone, and the
// labels on their support (a strip of roll, or a sheet). Both are drawn to scale, number the
// labels in print order, hatch whatever overflows the support and show a dimension arrow on
// the value being edited. They draw with QPainter on any device the dialog supplies: 335 x 235
// pixels for the label, 335 x 380 for the layout.
namespace vantu::format {

inline constexpr int LabelPictureWidth = 335;
inline constexpr int LabelPictureHeight = 235;
inline constexpr int LayoutPictureWidth = 335;
inline constexpr int LayoutPictureHeight = 380;

// Highlight codes: the value whose dimension arrow is shown (0 none).
enum THighlight : uint8_t {
    hlNone = 0,
    hlLabelWidth = 1,
    hlLabelHeight = 2,
    hlSupWidth = 3,
    hlSupHeight = 4,
    hlLeftMargin = 5,
    hlTopMargin = 6,
    hlXOffset = 7,
    hlYOffset = 8,
    hlXRadius = 9,
    hlYRadius = 10,
    hlVGap = 11,
    hlHGap = 12,
};

// One label at a place of a picture, its sizes in pixels at the picture's scale.
class TLabelGr {
public:
    explicit TLabelGr(const TLabelFormat* Shape) : Shape(Shape) {}

    const TLabelFormat* Shape;
    int Left = 0;
    int Top = 0;
    double Scale = 0; // pixels per tenth of a millimetre
    int WidthPx = 0;
    int HeightPx = 0;
    int RadiusXPx = 0;
    int RadiusYPx = 0;

    void ComputePixelSizes();
    // The rounded label with the painter's pen and brush, the background picture inside it.
    void DrawShape(QPainter& Canvas, bool WithBackground);
    // The rounded label, its text centred when it fits with 2 pixels to spare on each side.
    void DrawNumbered(QPainter& Canvas, const QString& Text);
    // The line of a label-picture highlight (width, height, X or Y radius).
    QLine DimensionLine(uint8_t Code) const;

private:
    void drawOutline(QPainter& Canvas);
};

// Dimension arrows: a line with a head at each end and a dotted leader to the edit field.
class TAfficheFleche {
public:
    QPoint MidPoint;
    bool Vertical = false;

    void Draw(QPainter& Canvas, QPoint Anchor, QLine Line);
    // A span shorter than 10 pixels gets its heads outside, pointing inwards.
    void DrawArrow(QPainter& Canvas, QLine Line);
    void DrawLeader(QPainter& Canvas, QPoint Anchor);
};

// The label picture: the label centred at the largest scale that fits 250 x 165 pixels.
class TAfficheLabel {
public:
    TAfficheLabel(QPaintDevice* Canvas, TLabelGr* LabelGroup)
        : Canvas(Canvas), LabelGroup(LabelGroup) {}

    QPaintDevice* Canvas;
    TLabelGr* LabelGroup;
    uint8_t Highlight = hlNone;
    TAfficheFleche Arrow;

    void Draw();
};

// The layout picture of a simple, multiple or page format. Cards have none.
class TAfficheLayout {
public:
    virtual ~TAfficheLayout() = default;

    // The layout of the format's kind; null for a card or an unknown kind.
    static std::unique_ptr<TAfficheLayout>
    Create(QPaintDevice* Canvas, const TFormatGen* EditedFormat, TLabelGr* LabelGroup);

    QPaintDevice* Canvas;
    TLabelGr* LabelGroup;
    const TFormatGen* EditedFormat;
    double ExtentWidth = 0; // tenths of a millimetre
    double ExtentHeight = 0;
    double Scale = 0;
    uint8_t Highlight = hlNone;
    TAfficheFleche Arrow;
    QPoint Origin; // top-left corner of the support
    int SupWidthPx = 0;
    int VGapPx = 0;
    int LabWidthPx = 0;
    int LabHeightPx = 0;

    virtual void ComputeExtent() = 0;
    virtual void ComputeScale();
    virtual void ComputeOrigin() = 0;
    virtual void ComputePixelSizes();
    virtual void Draw();

    // The numbers of the labels, row by row from the top and left to right in each row.
    QStringList Numbering() const;
    // The print-order number of the label at a row and column, both from 0.
    int LabelNumber(int Row, int Column) const;

protected:
    TAfficheLayout(QPaintDevice* Canvas, const TFormatGen* EditedFormat, TLabelGr* LabelGroup)
        : Canvas(Canvas), LabelGroup(LabelGroup), EditedFormat(EditedFormat) {}

    // The support and its labels, after the background.
    virtual void DrawBody(QPainter& Canvas) = 0;
    // The arrow line and its anchor of a highlight code; false when the kind has none.
    virtual bool HighlightLine(uint8_t Code, QLine& Line, QPoint& Anchor) const = 0;
    // Code 8 first draws the line the Y offset is measured from.
    virtual void DrawReferenceLine(QPainter&) {}

    // Horizontal extent of a block of labels placed Offset from the support's left edge.
    double BlockExtent(double Offset, double Block, double Support) const;
    int px(double Tenths) const;
};

// A strip of roll with one column of labels.
class TAfficheSimple : public TAfficheLayout {
public:
    TAfficheSimple(QPaintDevice* Canvas, const TFormatGen* EditedFormat, TLabelGr* LabelGroup)
        : TAfficheLayout(Canvas, EditedFormat, LabelGroup) {}

    int StripHeightPx = 0;
    int XOffsetPx = 0;
    int YOffsetPx = 0;

    void ComputeExtent() override;
    void ComputeOrigin() override;
    void ComputePixelSizes() override;

protected:
    void DrawBody(QPainter& Canvas) override;
    bool HighlightLine(uint8_t Code, QLine& Line, QPoint& Anchor) const override;
    void DrawReferenceLine(QPainter& Canvas) override;
    // Width of the labels side by side (one for the simple kind).
    virtual double BlockWidth() const;
    virtual int HGapPixels() const { return 0; }
    // The labels of the strip: the full row numbered when the kind numbers them.
    virtual void DrawLabels(QPainter& Canvas);
};

// A strip of roll with several labels across: the simple strip with its labels numbered.
class TAfficheMultiple : public TAfficheSimple {
public:
    TAfficheMultiple(QPaintDevice* Canvas, const TFormatGen* EditedFormat, TLabelGr* LabelGroup)
        : TAfficheSimple(Canvas, EditedFormat, LabelGroup) {}

    int HGapPx = 0;

    void ComputePixelSizes() override;

protected:
    bool HighlightLine(uint8_t Code, QLine& Line, QPoint& Anchor) const override;
    double BlockWidth() const override;
    int HGapPixels() const override { return HGapPx; }
    void DrawLabels(QPainter& Canvas) override;
};

// A sheet with rows and columns of labels.
class TAffichePage : public TAfficheLayout {
public:
    TAffichePage(QPaintDevice* Canvas, const TFormatGen* EditedFormat, TLabelGr* LabelGroup)
        : TAfficheLayout(Canvas, EditedFormat, LabelGroup) {}

    int SupHeightPx = 0;
    int LeftMarginPx = 0;
    int TopMarginPx = 0;
    int HGapPx = 0;

    void ComputeExtent() override;
    void ComputeOrigin() override;
    void ComputePixelSizes() override;

protected:
    void DrawBody(QPainter& Canvas) override;
    bool HighlightLine(uint8_t Code, QLine& Line, QPoint& Anchor) const override;

private:
    void drawLabels(QPainter& Canvas);
};

} // namespace vantu::format
