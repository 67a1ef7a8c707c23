/*
 * Lays out the sheet of a label format for the preview and draws the support that lies behind the
 * labels. Create picks the class for the format's kind; Load lets its compute turn the format into
 * a sheet size and a list of label positions in print order, all in tenths of a millimetre.
 * DrawSheet converts these to printer dots. SetMode must come before Load, because compute builds
 * the margins into its results, and DrawSheet relies on what Load stored.
 */
#include "vantu/automation/RPreviewFormat.h"

#include "format/IFormat_It.h"
#include "platform/numeric/Rounding.h"
#include "printengine/IPreviewPrn_It.h"

#include <QPolygon>
#include <QRect>

namespace vantu {

namespace {

constexpr uint32_t SupportColor = 0xC0C0C0;
constexpr uint32_t PageColor = 0xE1FFFF;
constexpr uint32_t Black = 0x000000;
// The printer's solid brush and pen styles.
constexpr uint8_t Solid = 0;

} // namespace

// Takes a copy of the values, so the layout needs no further calls to the plug-in.
TPrevFormatValues TPrevFormatValues::Of(IFormat_It& Format) {
    TPrevFormatValues v;
    v.Kind = Format.GetFormatType();
    v.SupWidth = Format.GetSupWidth();
    v.SupHeight = Format.GetSupHeight();
    v.XOffset = Format.GetXOffset();
    v.LeftMargin = Format.GetLeftMargin();
    v.TopMargin = Format.GetTopMargin();
    v.HGap = Format.GetHGap();
    v.VGap = Format.GetVGap();
    v.LabAccross = Format.GetLabAccross();
    v.LabDown = Format.GetLabDown();
    v.LabWidth = Format.GetLabWidth();
    v.LabHeight = Format.GetLabHeight();
    v.StartCorner = Format.GetStartCorner();
    v.SensImp = Format.GetSensImp();
    return v;
}

TPreviewFormat::TPreviewFormat(IPreviewPrn_It* Printer, double DotsPerTenth)
    : m_printer(Printer), m_dotsPerTenth(DotsPerTenth) {}

TPreviewFormat::~TPreviewFormat() = default;

std::unique_ptr<TPreviewFormat> TPreviewFormat::Create(int32_t Kind, IPreviewPrn_It* Printer,
                                                       double DotsPerTenth) {
    switch (Kind) {
    case 1:
        return std::make_unique<TPrevSimpleFmt>(Printer, DotsPerTenth);
    case 2:
        return std::make_unique<TPrevMultiFmt>(Printer, DotsPerTenth);
    case 3:
        return std::make_unique<TPrevPageFmt>(Printer, DotsPerTenth);
    case 4:
        return std::make_unique<TPrevCardFmt>(Printer, DotsPerTenth);
    }
    // Any other kind, 0 for a format not found among them, gives null, which the caller has to
    // check.
    return nullptr;
}

void TPreviewFormat::SetMode(int32_t Mode) {
    m_mode = Mode;
    // Mode 0 leaves 100 tenths, or 10 mm, on each side of the support; other modes leave none. A
    // sheet already loaded keeps its old size until the next Load.
    m_marginX = m_marginY = Mode == 0 ? 100 : 0;
}

void TPreviewFormat::Load(const TPrevFormatValues& Format) {
    // compute only appends, so without this a second Load would add its positions to the old ones.
    Offsets.clear();
    compute(Format);
    if (m_printer)
        m_printer->SetPaperSize(SheetWidth, SheetHeight);
}

int32_t TPreviewFormat::dots(double Tenths) const {
    // Ties go to the even number: at 0.5 dots per tenth, 5 tenths give 2.5 and become 2, while 7
    // give 3.5 and become 4.
    return int32_t(RoundHalfEven(Tenths * m_dotsPerTenth));
}

// The derived classes call this before drawing the support, which the clearing would otherwise
// wipe out.
void TPreviewFormat::DrawSheet() {
    if (m_printer && m_mode == 0)
        m_printer->ClearSheet(PageColor);
}

void TPrevSimpleFmt::compute(const TPrevFormatValues& F) {
    SheetWidth = F.SupWidth + 2 * m_marginX;
    // The extra 100 shows 50 tenths of support above and below the label. In mode 0 a label 500
    // high gives a sheet of 800: the support runs from 100 to 700 and the label from 150 to 650.
    SheetHeight = F.LabHeight + 2 * m_marginY + 100;
    m_supportWidth = F.SupWidth;
    Offsets.append(QPoint(F.XOffset + m_marginX, m_marginY + 50));
}

QRect TPreviewFormat::drawSupport(const QRect& Support, uint32_t PenColor) {
    // Needs a printer; callers check for one. The far edges are left plus width and top plus
    // height, because QRect's own right() and bottom() lie one less.
    const int32_t left = dots(Support.left());
    const int32_t right = dots(Support.left() + Support.width());
    const int32_t top = dots(Support.top());
    const int32_t bottom = dots(Support.top() + Support.height());
    // The labels of the sheet drawn before may have left other styles on the printer.
    m_printer->SetPenStyle(Solid);
    m_printer->SetBrushStyle(Solid);
    m_printer->SetPenWidth(1);
    m_printer->SetPenColor(PenColor);
    m_printer->SetBrushColor(SupportColor);
    m_printer->Polygon(QPolygon({{left, top}, {right, top}, {right, bottom}, {left, bottom}}));
    // Built from two corner points, so right() and bottom() of the result are exactly the edges
    // drawn.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

void TPrevSimpleFmt::DrawSheet() {
    TPreviewFormat::DrawSheet();
    if (!m_printer)
        return;
    const QRect band = drawSupport(
        QRect(m_marginX, m_marginY, m_supportWidth, SheetHeight - 2 * m_marginY), SupportColor);
    const int32_t left = band.left();
    const int32_t right = band.right();
    const int32_t top = band.top();
    const int32_t bottom = band.bottom();
    // The band's own outline has the fill colour and does not show. Mode 0 adds black lines one
    // dot outside it at the left and right; the top and bottom get none.
    if (m_mode == 0) {
        m_printer->SetPenColor(Black);
        m_printer->Polyline(QPolygon({{left - 1, top}, {left - 1, bottom}}));
        m_printer->Polyline(QPolygon({{right + 1, top}, {right + 1, bottom}}));
    }
}

void TPrevMultiFmt::compute(const TPrevFormatValues& F) {
    SheetWidth = F.SupWidth + 2 * m_marginX;
    SheetHeight = F.LabHeight + 2 * m_marginY + 100;
    m_supportWidth = F.SupWidth;
    // Corners 1 and 3 are the right-hand ones, where the order of the columns is reversed. With
    // three labels of width 300, a gap of 30, an XOffset of 20 and a margin of 100, the x
    // positions are then 780, 450 and 120.
    const bool rightFirst = F.StartCorner == 1 || F.StartCorner == 3;
    for (int32_t k = 0; k < F.LabAccross; ++k) {
        const int32_t n = rightFirst ? F.LabAccross - 1 - k : k;
        Offsets.append(QPoint(F.XOffset + m_marginX + n * (F.LabWidth + F.HGap), m_marginY + 50));
    }
}

void TPrevPageFmt::compute(const TPrevFormatValues& F) {
    SheetWidth = F.SupWidth + 2 * m_marginX;
    SheetHeight = F.SupHeight + 2 * m_marginY;
    m_supportWidth = F.SupWidth;
    m_supportHeight = F.SupHeight;
    const bool rightFirst = F.StartCorner == 1 || F.StartCorner == 3;
    const bool bottomFirst = F.StartCorner == 2 || F.StartCorner == 3;
    const auto column = [&](int32_t k) { return rightFirst ? F.LabAccross - 1 - k : k; };
    const auto row = [&](int32_t k) { return bottomFirst ? F.LabDown - 1 - k : k; };
    const auto add = [&](int32_t i, int32_t j) {
        Offsets.append(QPoint(F.LeftMargin + m_marginX + i * (F.LabWidth + F.HGap),
                              F.TopMargin + m_marginY + j * (F.LabHeight + F.VGap)));
    };
    // The order of the list is the print order. With 2 columns, 3 rows and start corner 3, the
    // first (column, row) pairs along the rows are (1,2), (0,2), (1,1); down the columns they are
    // (1,2), (1,1), (1,0). The corner only mirrors the indices, so both loops stay the same for
    // all four corners.
    if (F.SensImp == 0) {
        for (int32_t r = 0; r < F.LabDown; ++r)
            for (int32_t c = 0; c < F.LabAccross; ++c)
                add(column(c), row(r));
    } else {
        for (int32_t c = 0; c < F.LabAccross; ++c)
            for (int32_t r = 0; r < F.LabDown; ++r)
                add(column(c), row(r));
    }
}

void TPrevPageFmt::DrawSheet() {
    TPreviewFormat::DrawSheet();
    // Outside mode 0 the pen has the colour of the fill, so the page shows no outline.
    if (m_printer)
        drawSupport(QRect(m_marginX, m_marginY, m_supportWidth, m_supportHeight),
                    m_mode == 0 ? Black : SupportColor);
}

void TPrevCardFmt::compute(const TPrevFormatValues& F) {
    // The card is the label itself: support size, offsets and gaps of the format play no part, and
    // the single position sits right at the margins.
    SheetWidth = F.LabWidth + 2 * m_marginX;
    SheetHeight = F.LabHeight + 2 * m_marginY;
    Offsets.append(QPoint(m_marginX, m_marginY));
}

} // namespace vantu
