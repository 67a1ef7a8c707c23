/*
 * Snaps EAN-13, UPC-A and EAN-8 symbols to rows of a size table, and decides what the tips say,
 * where they stand and how long they last. InstallEanStandard puts the entry points into the
 * designer values. On a resize the changed side is turned into millimetres, rowFor picks a row and
 * apply writes both sides back from it. TEanTipTimeline needs Start first, then Tick while showing
 * and Step while growing or shrinking.
 */
#include "vantu/designer/gEanStandard.h"

#include "common/zConvert.h"
#include "common/zVntIniFile.h"
#include "vantu/document/DesignerValues.h"
#include "vantu/document/gBarCodeData.h"

#include <cmath>

namespace vantu::designer {

using document::TBarCodeData;

namespace {

TEanSizeTable makeTable(double Width, double Height) {
    TEanSizeTable t;
    // Half up at 0.01 mm; the small bias keeps 0.005 steps that binary fractions miss.
    auto round2 = [](double V) { return std::floor(V * 100 + 0.5 + 1e-7) / 100; };
    for (int32_t i = 0; i < kEanSizeRows; ++i) {
        // Working from the integer 80 + 5 * i keeps rounding error from adding up over the rows:
        // row 0 is 0.80, row 4 is 1.00, row 24 is 2.00.
        const double m = (80 + 5 * i) / 100.0;
        t[static_cast<size_t>(i)] = {round2(Width * m), round2(Height * m)};
    }
    return t;
}

// Needs a column that rises with the row, as the answer is the row before the first larger one. By
// EAN-13 height, 24 mm stops at row 3 (24.61) and gives row 2 (23.32); anything under 20.73 gives
// row 0.
template <typename Column> int32_t rowFor(const TEanSizeTable& Table, double Wanted, Column Of) {
    for (int32_t i = 0; i < kEanSizeRows; ++i)
        if (Of(Table[static_cast<size_t>(i)]) > Wanted)
            return i == 0 ? 0 : i - 1;
    return kEanSizeRows - 1;
}

double mmToScreen(double MM) {
    return MM * ScreenPixelsPerInch() / 25.4;
}

double screenToMM(double Pixels) {
    return Pixels * 25.4 / ScreenPixelsPerInch();
}

// Sets both sides from one row, so the symbol takes the table's proportions whichever side was
// resized. Row is not checked here and must be 0 to 24, which rowFor ensures.
void apply(TBarCodeData& Barcode, int32_t Row) {
    const TEanSize& size = EanStandardSizes(Barcode.BarcodeType)[static_cast<size_t>(Row)];
    Barcode.BarHeight = mmToScreen(size.Height);
    Barcode.Width = PixelToPrinterDots(mmToScreen(size.Width)).X;
}

bool snaps(const TBarCodeData& Barcode) {
    return GetEanWarning() && HasEanStandardSizes(Barcode.BarcodeType);
}

} // namespace

bool HasEanStandardSizes(TBarcodeEnum Type) {
    return Type == bc_EAN13 || Type == bc_EAN8 || Type == bc_UPCA;
}

const TEanSizeTable& EanStandardSizes(TBarcodeEnum Type) {
    static const TEanSizeTable ean13 = makeTable(37.29, 25.91);
    static const TEanSizeTable ean8 = makeTable(26.73, 21.31);
    return Type == bc_EAN8 ? ean8 : ean13;
}

int32_t EanRowForHeight(TBarcodeEnum Type, double WantedMM) {
    return rowFor(EanStandardSizes(Type), WantedMM, [](const TEanSize& S) { return S.Height; });
}

int32_t EanRowForWidth(TBarcodeEnum Type, double WantedMM) {
    return rowFor(EanStandardSizes(Type), WantedMM, [](const TEanSize& S) { return S.Width; });
}

void NormaliseEanSizeFromHeight(TBarCodeData& Barcode, double /*Factor*/) {
    if (snaps(Barcode))
        apply(Barcode, EanRowForHeight(Barcode.BarcodeType, screenToMM(Barcode.BarHeight)));
}

void NormaliseEanSizeFromWidth(TBarCodeData& Barcode, double /*Factor*/) {
    if (!snaps(Barcode))
        return;
    // The width is held in printer dots, so it passes through pixels to reach millimetres, the
    // reverse of the way apply takes.
    TDoublePoint pixels;
    PrinterDotsToPixel(Barcode.Width, pixels);
    apply(Barcode, EanRowForWidth(Barcode.BarcodeType, screenToMM(pixels.X)));
}

// Kind is the index into the table, so the order of the entries matters: kind 2 has topic 13013
// and kind 3 has 13012. Tip is left untouched when Kind is above 3.
bool EanTipOfKind(uint8_t Kind, TEanTip& Tip) {
    static const TEanTip tips[] = {
        {QStringLiteral("When you use a normalized barcode, status bar informations can help you "
                        "to respect the standards."),
         13010},
        {QStringLiteral("Don't forget! Ean colors are normalized. Click on the status bar to "
                        "consult the allowed colors combination."),
         13011},
        {QStringLiteral("Don't forget! Ean dimensions are normalized. Click on the status bar to "
                        "consult the dimension table."),
         13013},
        {QStringLiteral("Don't forget! Ean text is normalized. Click on the status bar for consult "
                        "the allowed Font/Color/Size."),
         13012},
    };
    if (Kind >= std::size(tips))
        return false;
    Tip = tips[Kind];
    return true;
}

bool ShowsEanTip(TBarcodeEnum Type) {
    switch (Type) {
    case bc_EAN13:
    case bc_EAN8:
    case bc_UPCE:
    case bc_UPCA:
    case bc_EAN128:
    case bc_ITF14:
        return true;
    default:
        return false;
    }
}

QPoint EanStatusTipPosition(const QRect& MainClient, const QSize& Tip) {
    // Flush with the corner: the tip is drawn inside the client area, which would cut off
    // anything past its edges.
    return {MainClient.left() + MainClient.width() - Tip.width(),
            MainClient.top() + MainClient.height() - Tip.height()};
}

QPoint EanDialogTipPosition(const QRect& Dialog, bool BarcodeWizard) {
    const int left =
        BarcodeWizard ? static_cast<int>(std::lround(1.5 * Dialog.left())) : Dialog.left();
    return {left, Dialog.top() + Dialog.height()};
}

void TEanTipTimeline::Start() {
    FTicks = 0;
    FPhase = FGrows ? TPhase::Growing : TPhase::Showing;
    FHeight = FGrows ? 0 : FFull;
}

void TEanTipTimeline::Tick() {
    if (FPhase != TPhase::Showing)
        return;
    ++FTicks;
    if (FTicks >= FLastTick)
        FPhase = TPhase::Shrinking;
}

// The result tells the caller whether to keep stepping. Shrinking from height 2 gives 1 and true,
// then 0, Hidden and false; while Showing or Hidden nothing moves.
bool TEanTipTimeline::Step() {
    if (FPhase == TPhase::Growing) {
        if (++FHeight >= FFull)
            FPhase = TPhase::Showing;
        return FPhase == TPhase::Growing;
    }
    if (FPhase == TPhase::Shrinking) {
        if (--FHeight <= 0) {
            FHeight = 0;
            FPhase = TPhase::Hidden;
        }
        return FPhase == TPhase::Shrinking;
    }
    return false;
}

void ShowEanStandardTip(IEanTipHost& Host, document::TGlyphData_Ge& Glyph, uint8_t Kind) {
    if (!GetEanWarning())
        return;
    auto* barcode = dynamic_cast<TBarCodeData*>(&Glyph);
    TEanTip tip;
    if (barcode == nullptr || !EanTipOfKind(Kind, tip))
        return;
    // Set before the symbology is checked, so a barcode type that shows no tip still changes the
    // help topic.
    Host.SetTipHelpTopic(tip.HelpTopic);
    if (ShowsEanTip(barcode->BarcodeType))
        Host.ShowEanStatusTip(tip.Text);
}

void InstallEanStandard(IEanTipHost* Host) {
    document::TDesignerValues& values = document::designerValues();
    if (Host == nullptr) {
        values.NormaliseEanSizeFromHeight = nullptr;
        values.NormaliseEanSizeFromWidth = nullptr;
        values.ShowEanStandardTip = nullptr;
        return;
    }
    values.NormaliseEanSizeFromHeight = &NormaliseEanSizeFromHeight;
    values.NormaliseEanSizeFromWidth = &NormaliseEanSizeFromWidth;
    // The lambda keeps the bare Host pointer, so the rules must be removed with nullptr before the
    // host is destroyed.
    values.ShowEanStandardTip = [Host](document::TGlyphData_Ge& Glyph, uint8_t Kind) {
        ShowEanStandardTip(*Host, Glyph, Kind);
    };
}

} // namespace vantu::designer
