#pragma once

#include "vantu/designer/gPrintView_Ge.h"

// The print view of printers driven through a printer-language driver: every object of the
// label is wrapped in its printer-native object, and a strategy the driver chooses sends, for
// each label, every object or only those whose content changes from label to label.
namespace vantu::designer {

class TTPrintViewStrat_Ge {
public:
    virtual ~TTPrintViewStrat_Ge() = default;
    virtual void Execute() {}

    bool FFirst = false;
    document::TViewData* FViewData = nullptr;
    TZGlyphList* FAllGlyphs = nullptr;
    TZGlyphList* FVaryingGlyphs = nullptr;
    TPrinterVar* FPrinterVar = nullptr;

protected:
    // Each entry, a printer-native object, prints in list order.
    void printAll(TZGlyphList* Glyphs);
};

// The first page sends every object, later labels only the varying ones.
class TStrat_Optimize : public TTPrintViewStrat_Ge {
public:
    void Execute() override;
};

// Every label sends every object.
class TStrat_AllGlyph : public TTPrintViewStrat_Ge {
public:
    void Execute() override;
};

class TTPrintView : public TPrintView_Ge {
public:
    explicit TTPrintView(IInfoP_It* JobInfo);
    ~TTPrintView() override;

    void RegisterVaryingGlyph(const QString& Name, TGlyph_Ge* Glyph) override;
    void PrepareOutput() override;
    void SetGraphicObjectList(TGlyphDataGroups& Layers) override;
    void SetFormat(int32_t Width, int32_t Height, int32_t CornerWidth, int32_t CornerHeight,
                   const QString& Background) override;
    void PrintPage(IInterface* Storage, TPrinterVar& PrinterVar) override;

    std::unique_ptr<TTPrintViewStrat_Ge> FStrategy;
    uint8_t FStrategyKind = 0;
    bool FFirstPass = true;
    TPrinterVar* FPrinterVar = nullptr;
};

} // namespace vantu::designer
