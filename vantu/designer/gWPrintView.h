#pragma once

#include "vantu/designer/gPrintView_Ge.h"
#include "vantu/document/GFormat.h"

// The print views of printers driven through drawing: for every label of a page, the label
// format and then every object at the label's offset, scaled to printer dots. Cards print the
// face the print engine asks for and take the magnetic stripe with the printed face when the
// job encodes it.
namespace vantu::designer {

class TWPrintView : public TPrintView_Ge {
public:
    explicit TWPrintView(IInfoP_It* JobInfo);
    ~TWPrintView() override;

    void RegisterVaryingGlyph(const QString& Name, TGlyph_Ge* Glyph) override;
    void SetFormat(int32_t Width, int32_t Height, int32_t CornerWidth, int32_t CornerHeight,
                   const QString& Background) override;
    void PrintPage(IInterface* Storage, TPrinterVar& PrinterVar) override;

    std::unique_ptr<document::TFormat> FFormat;
};

// One face of a card: the back when the job prints the back only, else the front.
class TWOneSidePrintView : public TWPrintView {
public:
    explicit TWOneSidePrintView(IInfoP_It* JobInfo);
    void SetGraphicObjectList(TGlyphDataGroups& Faces) override;

    uint8_t FSides = 0;

protected:
    // The objects of face Index; a face the document lacks prints nothing and is logged.
    void buildFace(TGlyphDataGroups& Faces, size_t Index, TZGlyphList& Glyphs);
};

// Both faces of a card, one page per face.
class TWTwoSidesPrintView : public TWOneSidePrintView {
public:
    explicit TWTwoSidesPrintView(IInfoP_It* JobInfo);
    ~TWTwoSidesPrintView() override;

    void CreateGlyphList() override;
    void FreeGlyphList() override;
    void CreateVaryingList() override;
    void FreeVaryingList() override;
    void SetGraphicObjectList(TGlyphDataGroups& Faces) override;
    void Prepare(IInterface* Storage) override;
    void PrintPage(IInterface* Storage, TPrinterVar& PrinterVar) override;

    std::vector<std::unique_ptr<TZGlyphList>> FFaceGlyphs;
    std::vector<std::unique_ptr<TZGlyphList>> FFaceVaryingGlyphs;

private:
    // The base lists only point at one face's lists while that face is prepared or printed.
    void showFace(size_t Face);
    void hideFace();
};

// Whether the magnetic stripe goes with the printed face.
class TWStripeWrapper {
public:
    TWStripeWrapper(TPrintView_Ge* View, IInfoP_It* JobInfo);
    // Front or back only: with encoding on, the first stripe of the other face joins the
    // printed one (the same object, listed in both), unless it holds one; with encoding off,
    // the printed face's first stripe is left out. Both faces: as designed.
    void AdjustStripeFaces(TGlyphDataGroups& Faces);

    ComPtr<IInfoP_It> FJobInfo;
    TPrintView_Ge* FView;
};

// What both stripe views do alike: a stripe's three tracks each take the value of their own
// field, fixed or per label.
template <class Base> class TWStripeView : public Base {
public:
    explicit TWStripeView(IInfoP_It* JobInfo)
        : Base(JobInfo), FStripeWrapper(std::make_unique<TWStripeWrapper>(this, JobInfo)) {}

    void SetGraphicObjectList(TGlyphDataGroups& Faces) override;
    bool GetGlyphVariableName(QString& Name, TGlyph_Ge* Glyph) override;
    void AssignFixedValues() override;
    void AssignFixedValue(const QString& Name, TGlyph_Ge* Glyph) override;
    void ApplyLabelValues(TEtiqInfo& Label) override;
    void ApplyLabelValue(const QString& Name, TGlyph_Ge* Glyph, TEtiqInfo& Label) override;

    std::unique_ptr<TWStripeWrapper> FStripeWrapper;

private:
    // Whether the entry is a stripe, its track fields in Names ("t1|t2|t3|").
    bool isStripe(TGlyph_Ge* Glyph, QString& Names);
};

using TWOneSideStripePrintView = TWStripeView<TWOneSidePrintView>;
using TWToSidesStripePrintView = TWStripeView<TWTwoSidesPrintView>;

} // namespace vantu::designer
