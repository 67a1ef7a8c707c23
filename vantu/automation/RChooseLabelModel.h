#pragma once

#include "vantu/automation/RFormatRecord.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

// The start-label chooser without widgets: the sheet of a label format drawn to scale in a
// paint box, every label position numbered in print order, and the positions before the chosen
// one crossed out.
namespace vantu {

// One label position as drawn, in paint-box pixels.
struct TLabelView {
    QString Caption; // its number, from 1
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    int CornerWidth = 0;
    int CornerHeight = 0;
    bool Skipped = false;
};

class TChooseLabelModel {
public:
    TChooseLabelModel(const TPaoFormatInfo& Format, QSize PaintBox);

    QRect SheetRect;
    double Scale = 0; // pixels per tenth of a millimetre
    std::vector<TLabelView> Views;

    // The highest position the operator may choose: labels across × labels down.
    int MaxStart() const;
    // Where the choice opens: after the last position used when the format says so, else 1.
    int InitialStart() const;
    // The number of the first view (in list order) holding Point; 0 between labels.
    int ViewAt(QPoint Point) const;
    // Crosses out the views before Start.
    void SetStart(int Start);

private:
    TPaoFormatInfo m_format;
};

} // namespace vantu
