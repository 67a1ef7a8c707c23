#pragma once

#include "platform/com/ComPtr.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <memory>

namespace vantu {

class IFormat_It;
class IPreviewPrn_It;

// The values of a label format that a preview page is made from, in tenths of a millimetre.
struct TPrevFormatValues {
    int32_t Kind = 0; // 1 simple roll, 2 multiple roll, 3 page, 4 card
    int32_t SupWidth = 0;
    int32_t SupHeight = 0;
    int32_t XOffset = 0;
    int32_t LeftMargin = 0;
    int32_t TopMargin = 0;
    int32_t HGap = 0;
    int32_t VGap = 0;
    int32_t LabAccross = 0;
    int32_t LabDown = 0;
    int32_t LabWidth = 0;
    int32_t LabHeight = 0;
    int32_t StartCorner = 0; // 0 top left, 1 top right, 2 bottom left, 3 bottom right
    int32_t SensImp = 0;     // 0 row by row, else column by column

    // The format the plug-in has loaded.
    static TPrevFormatValues Of(IFormat_It& Format);
};

// The preview page of one kind of label format: its size and the top-left corner of every label
// on it in print order (tenths of a millimetre), and the painting of its background. In window
// mode the page has a white border of 10 mm; bitmap and clipboard pages have none.
class TPreviewFormat {
public:
    // DotsPerTenth: the resolution of the printer the preview stands for, per tenth of a
    // millimetre. Printer may be null for the geometry alone.
    TPreviewFormat(IPreviewPrn_It* Printer, double DotsPerTenth);
    virtual ~TPreviewFormat();

    // The page of a format of that kind; none for an unknown kind.
    static std::unique_ptr<TPreviewFormat> Create(int32_t Kind, IPreviewPrn_It* Printer,
                                                  double DotsPerTenth);

    void SetMode(int32_t Mode);
    // Computes the page and its positions, and gives the printer the page size.
    void Load(const TPrevFormatValues& Format);
    virtual void DrawSheet();

    int32_t SheetWidth = 0;
    int32_t SheetHeight = 0;
    QList<QPoint> Offsets;

protected:
    virtual void compute(const TPrevFormatValues& Format) = 0;
    int32_t dots(double Tenths) const;
    // The grey support (tenths of a millimetre) as a polygon with a pen of PenColor; its
    // corners in printer dots.
    QRect drawSupport(const QRect& Support, uint32_t PenColor);

    ComPtr<IPreviewPrn_It> m_printer;
    double m_dotsPerTenth;
    int32_t m_mode = 0;
    int32_t m_marginX = 100;
    int32_t m_marginY = 100;
};

// A single label on a roll, the support band behind it.
class TPrevSimpleFmt : public TPreviewFormat {
public:
    using TPreviewFormat::TPreviewFormat;
    void DrawSheet() override;

protected:
    void compute(const TPrevFormatValues& Format) override;
    int32_t m_supportWidth = 0;
};

// Labels across a roll; right to left from a right-hand start corner.
class TPrevMultiFmt : public TPrevSimpleFmt {
public:
    using TPrevSimpleFmt::TPrevSimpleFmt;

protected:
    void compute(const TPrevFormatValues& Format) override;
};

// A page of labels in rows and columns, in the order of its start corner and print direction.
class TPrevPageFmt : public TPreviewFormat {
public:
    using TPreviewFormat::TPreviewFormat;
    void DrawSheet() override;

protected:
    void compute(const TPrevFormatValues& Format) override;
    int32_t m_supportWidth = 0;
    int32_t m_supportHeight = 0;
};

// A card, alone on its page.
class TPrevCardFmt : public TPreviewFormat {
public:
    using TPreviewFormat::TPreviewFormat;

protected:
    void compute(const TPrevFormatValues& Format) override;
};

} // namespace vantu
