/*
 * Prints labels through printer-native objects. SetGraphicObjectList swaps the glyphs for native
 * ones and picks a strategy from the driver's model option, PrepareOutput lends the strategy the
 * view's lists and settings, and PrintPage runs it once per label offset. FFirstPass marks the
 * first page, the time when varying glyphs are collected; SetFormat sets it again. PrepareOutput
 * has to precede PrintPage, because a strategy without its pointers prints nothing.
 */
#include "vantu/designer/gTPrintView.h"

#include "vantu/objects/gNativeGlyphes.h"

namespace vantu::designer {

using namespace document;
using objects::TNativeGlyphes;

// ---- Strategies ----

void TTPrintViewStrat_Ge::printAll(TZGlyphList* Glyphs) {
    if (!Glyphs || !FPrinterVar || !FViewData)
        return;
    for (TGlyph_Ge* G : *Glyphs)
        if (auto* N = dynamic_cast<TNativeGlyphes*>(G))
            N->Print(*FPrinterVar, *FViewData);
}

void TStrat_Optimize::Execute() {
    // FFirst holds for the whole first page: with three labels on it, the full list goes out three
    // times before the varying list takes over.
    printAll(FFirst ? FAllGlyphs : FVaryingGlyphs);
}

void TStrat_AllGlyph::Execute() {
    printAll(FAllGlyphs);
}

// ---- TTPrintView ----

TTPrintView::TTPrintView(IInfoP_It* JobInfo) : TPrintView_Ge(JobInfo) {
    FPrinterVar = FJobInfo ? FJobInfo->GetPrinterVar() : nullptr;
    if (FPrinterVar && FPrinterVar->PrinterIntf)
        FPrinterVar->PrinterIntf->SetJobInfo(JobInfo);
    FFirstPass = true;
}

TTPrintView::~TTPrintView() {
    FStrategy.reset();
}

void TTPrintView::SetFormat(int32_t Width, int32_t Height, int32_t CornerWidth,
                            int32_t CornerHeight, const QString& Background) {
    FFirstPass = true;
    // The driver takes the label format from the format library itself.
    TPrintView_Ge::SetFormat(Width, Height, CornerWidth, CornerHeight, Background);
}

void TTPrintView::SetGraphicObjectList(TGlyphDataGroups& Layers) {
    TPrintView_Ge::SetGraphicObjectList(Layers);
    objects::TNativeObjectFactory Factory;
    for (int32_t i = 0; i < FGlyphs->Count(); ++i)
        FGlyphs->SetItem(i, Factory.CreateNativeObject(FGlyphs->GetItem(i), FJobInfo.get()));
    // Stays 0, and so selects TStrat_AllGlyph, when there is no printer interface or it is not a
    // native one.
    int32_t Kind = 0;
    if (FPrinterVar && FPrinterVar->PrinterIntf)
        if (auto* Native = dynamic_cast<IPrinterNative_It*>(FPrinterVar->PrinterIntf.get()))
            Kind = Native->GetModelOption(0, 0);
    FStrategyKind = static_cast<uint8_t>(Kind);
    // Every label sends every object unless the driver keeps the first label's fields.
    if (Kind == 1)
        FStrategy = std::make_unique<TStrat_Optimize>();
    else
        FStrategy = std::make_unique<TStrat_AllGlyph>();
}

void TTPrintView::PrepareOutput() {
    if (!FStrategy)
        FStrategy = std::make_unique<TStrat_AllGlyph>();
    FStrategy->FFirst = FFirstPass;
    FStrategy->FViewData = &FViewData;
    FStrategy->FAllGlyphs = FGlyphs;
    FStrategy->FVaryingGlyphs = FVaryingGlyphs;
    FStrategy->FPrinterVar = FPrinterVar;
}

void TTPrintView::RegisterVaryingGlyph(const QString&, TGlyph_Ge* Glyph) {
    // Registrations after the first page are ignored, so the varying list keeps what that page
    // collected.
    if (!FFirstPass || !FVaryingGlyphs)
        return;
    if (auto* N = dynamic_cast<TNativeGlyphes*>(Glyph))
        N->SetFieldIndex(2);
    FVaryingGlyphs->Add(Glyph);
}

void TTPrintView::PrintPage(IInterface* Storage, TPrinterVar& PrinterVar) {
    takePrinterResolution(PrinterVar);
    readPageLabels();
    for (int32_t i = 0; i < FOffsets.Count(); ++i) {
        // With more offsets than labels, the remaining positions print without new values being
        // applied.
        if (i < static_cast<int32_t>(FLabels.size()))
            ApplyLabelValues(*FLabels[static_cast<size_t>(i)]);
        TPrintView_Ge::PrintPage(Storage, PrinterVar);
        // Set after the base call and just before Execute, so the strategy draws at this label's
        // offset.
        FViewData.SetTransform({double(FOffsets.Items(i).X), double(FOffsets.Items(i).Y)},
                               FObjectScale, 0);
        if (FStrategy)
            FStrategy->Execute();
    }
    // Cleared after the loop so that it covers the whole page. The strategy has its own copy from
    // PrepareOutput, which must change as well.
    if (FFirstPass) {
        FFirstPass = false;
        if (FStrategy)
            FStrategy->FFirst = false;
    }
    if (FValuesFile)
        FValuesFile->CloseStreams();
    FLabels.clear();
}

} // namespace vantu::designer
