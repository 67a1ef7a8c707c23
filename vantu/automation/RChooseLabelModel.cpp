/*
 * Turns a label format into pixel rectangles that fit a paint box, for drawing and for finding the
 * label under a click. The constructor fixes the scale, places the sheet in the middle and appends
 * the labels in print order. The label at index i is therefore position i + 1, which the hit test
 * and the skip marks both rely on.
 */
#include "vantu/automation/RChooseLabelModel.h"

#include "platform/numeric/Rounding.h"

#include <QPointF>

#include <cmath>
#include <limits>

namespace vantu {

namespace {

// a / b as the form divides, a missing size counting as no limit.
double ratio(double a, double b) {
    // Infinity makes the missing side lose the comparison of scales, so the other side decides.
    return b != 0 ? a / b : std::numeric_limits<double>::infinity();
}

int rounded(double Value) {
    // Ties go to the even number: 2.5 becomes 2 and 3.5 becomes 4.
    return static_cast<int>(RoundHalfEven(Value));
}

} // namespace

TChooseLabelModel::TChooseLabelModel(const TPaoFormatInfo& Format, QSize PaintBox)
    : m_format(Format) {
    const double boxWidth = PaintBox.width();
    const double boxHeight = PaintBox.height();
    const double supWidth = Format.SupWidth;
    // A strip of labels across a roll is drawn with 20 pixels of roll above and below it.
    const bool strip = Format.Kind == 2;
    const double sheetHeight = strip ? Format.LabHeight + 40 : Format.SupHeight;
    // The tighter side sets the scale, less 20 pixels for a margin. In a box of 352 × 393, a sheet
    // of 210 × 297 has ratios 1.68 and 1.32, so the height decides: 373 / 297 gives about 1.256,
    // and the sheet is drawn 264 × 373.
    if (ratio(boxHeight, sheetHeight) > ratio(boxWidth, supWidth))
        Scale = ratio(boxWidth - 20, supWidth);
    else
        Scale = ratio(boxHeight - 20, sheetHeight);
    // Reached when no usable size is left; the labels then shrink to nothing instead of passing
    // infinity to the rounding.
    if (!std::isfinite(Scale))
        Scale = 0;
    const int width = rounded(supWidth * Scale);
    const int height =
        strip ? rounded(Format.LabHeight * Scale + 40) : rounded(Format.SupHeight * Scale);
    SheetRect =
        QRect((PaintBox.width() - width) / 2, (PaintBox.height() - height) / 2, width, height);

    const int across = Format.LabAccross;
    const int down = Format.LabDown;
    const int count = across * down;
    const double stepX = (Format.LabWidth + Format.HGap) * Scale;
    const double stepY = (Format.LabHeight + Format.VGap) * Scale;
    const bool fromRight = Format.StartCorner == 1 || Format.StartCorner == 3;
    const bool fromBottom = Format.StartCorner == 2 || Format.StartCorner == 3;
    std::vector<QPointF> corners;
    if (strip) {
        // From the right, the first label sits in the last column and the step is negative: 3
        // across with a step of 50 gives 100, 50, 0.
        const double first = Format.XOffset * Scale + (fromRight ? stepX * (across - 1) : 0);
        const double step = fromRight ? -stepX : stepX;
        for (int i = 0; i < count; ++i)
            corners.emplace_back(first + step * i, 0);
    } else {
        const double x0 = Format.LeftMargin * Scale + (fromRight ? stepX * (across - 1) : 0);
        const double y0 = Format.TopMargin * Scale + (fromBottom ? stepY * (down - 1) : 0);
        const double sx = fromRight ? -stepX : stepX;
        const double sy = fromBottom ? -stepY : stepY;
        // Zero numbers the labels row by row, other values column by column. With 2 across and 3
        // down from the top left, label 2 is beside label 1 in the first case and below it in the
        // second.
        if (Format.SensImp == 0) {
            for (int row = 0; row < down; ++row)
                for (int col = 0; col < across; ++col)
                    corners.emplace_back(x0 + sx * col, y0 + sy * row);
        } else {
            for (int col = 0; col < across; ++col)
                for (int row = 0; row < down; ++row)
                    corners.emplace_back(x0 + sx * col, y0 + sy * row);
        }
    }
    const int top = SheetRect.top() + (strip ? 20 : 0);
    for (const QPointF& corner : corners) {
        TLabelView view;
        view.Caption = QString::number(Views.size() + 1);
        // Each corner is rounded from its exact position, so rounding errors do not add up across
        // the sheet.
        view.X = SheetRect.left() + rounded(corner.x());
        view.Y = top + rounded(corner.y());
        view.Width = rounded(Format.LabWidth * Scale);
        view.Height = rounded(Format.LabHeight * Scale);
        view.CornerWidth = rounded(Format.XRadius * 2 * Scale);
        view.CornerHeight = rounded(Format.YRadius * 2 * Scale);
        Views.push_back(view);
    }
}

int TChooseLabelModel::MaxStart() const {
    return m_format.LabAccross * m_format.LabDown;
}

int TChooseLabelModel::InitialStart() const {
    // After a sheet that ended at label 5, a format with StartLast set proposes 6.
    return m_format.StartLast ? m_format.LastEnd + 1 : 1;
}

int TChooseLabelModel::ViewAt(QPoint Point) const {
    for (size_t i = 0; i < Views.size(); ++i) {
        const TLabelView& view = Views[i];
        // Gaps and margins belong to no label and fall through to 0; if rectangles touch or
        // overlap, the lower position wins.
        if (QRect(view.X, view.Y, view.Width, view.Height).contains(Point))
            return static_cast<int>(i) + 1;
    }
    return 0;
}

void TChooseLabelModel::SetStart(int Start) {
    // Marks are set afresh for all labels, so moving the start back also clears them; a start of 1
    // skips none.
    for (size_t i = 0; i < Views.size(); ++i)
        Views[i].Skipped = static_cast<int>(i) + 1 < Start;
}

} // namespace vantu
