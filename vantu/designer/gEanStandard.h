#pragma once

#include "common/zEnumDefs.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>

namespace vantu::document {
class TBarCodeData;
class TGlyphData_Ge;
} // namespace vantu::document

// The EAN and UPC standards in the designer, while the "Ean Warning" setting is on: EAN-13,
// UPC-A and EAN-8 symbols snap to the standard sizes of the magnifications 0.80 to 2.00, and
// short tips remind the user of the standards. This is the part without widgets: the size
// tables and rules, the tip texts, and the tips' timing and placement.
namespace vantu::designer {

struct TEanSize {
    double Width = 0; // mm
    double Height = 0;
};
constexpr int32_t kEanSizeRows = 25;
using TEanSizeTable = std::array<TEanSize, kEanSizeRows>;

// Whether the symbology has standard sizes (EAN-13, UPC-A, EAN-8).
bool HasEanStandardSizes(TBarcodeEnum Type);
// The rows of m = 0.80, 0.85 ... 2.00, rounded half up to 0.01 mm; EAN-8's table for EAN-8,
// EAN-13's for the others.
const TEanSizeTable& EanStandardSizes(TBarcodeEnum Type);
// The largest standard row not above Wanted (in mm, by height or by width), kept in the table.
int32_t EanRowForHeight(TBarcodeEnum Type, double WantedMM);
int32_t EanRowForWidth(TBarcodeEnum Type, double WantedMM);

// The size rules the designer installs: bar height in screen pixels, width in printer dots.
void NormaliseEanSizeFromHeight(document::TBarCodeData& Barcode, double Factor);
void NormaliseEanSizeFromWidth(document::TBarCodeData& Barcode, double Factor);

// The status tip's text and help topic by kind (0 standard, 1 colours, 2 dimensions, 3 text);
// false for another kind.
struct TEanTip {
    QString Text;
    int32_t HelpTopic = 0;
};
bool EanTipOfKind(uint8_t Kind, TEanTip& Tip);
// The symbologies whose objects show the status tip: EAN/UPC, GS1-128, ITF-14.
bool ShowsEanTip(TBarcodeEnum Type);

// Where the tips stand: the status tip at the lower right corner of the main window's client
// area, the dialog tip under its dialog (further right under the barcode wizard).
QPoint EanStatusTipPosition(const QRect& MainClient, const QSize& Tip);
QPoint EanDialogTipPosition(const QRect& Dialog, bool BarcodeWizard);

// A tip's life: ticks of its timer, then one-pixel steps that shrink it to nothing. The status
// tip blinks its pictures for 6 ticks; the dialog tip grows in first and stays 3 ticks.
class TEanTipTimeline {
public:
    enum class TPhase { Hidden, Growing, Showing, Shrinking };
    static TEanTipTimeline StatusTip() { return TEanTipTimeline(91, 6, false); }
    static TEanTipTimeline DialogTip() { return TEanTipTimeline(121, 3, true); }

    void Start();
    // One tick of the timer (ignored while not showing).
    void Tick();
    // One pixel of growing or shrinking; false once the tip is fully grown or gone.
    bool Step();
    TPhase Phase() const { return FPhase; }
    int32_t Height() const { return FHeight; }
    int32_t Ticks() const { return FTicks; }
    // The status tip shows its first picture on even ticks.
    bool FirstPictureVisible() const { return FTicks % 2 == 0; }
    int32_t FullHeight() const { return FFull; }

private:
    TEanTipTimeline(int32_t Full, int32_t LastTick, bool Grows)
        : FFull(Full), FLastTick(LastTick), FGrows(Grows) {}
    int32_t FFull;
    int32_t FLastTick;
    bool FGrows;
    TPhase FPhase = TPhase::Hidden;
    int32_t FHeight = 0;
    int32_t FTicks = 0;
};

// What the tips show on: the main window (status tip, help topic of the status line's EAN
// panel). The main window implements it; the rules only decide.
class IEanTipHost {
public:
    virtual ~IEanTipHost() = default;
    virtual void ShowEanStatusTip(const QString& Text) = 0;
    virtual void SetTipHelpTopic(int32_t Topic) = 0;
};

// The status tip for a glyph data (linear barcodes only) when "Ean Warning" is on.
void ShowEanStandardTip(IEanTipHost& Host, document::TGlyphData_Ge& Glyph, uint8_t Kind);
// Installs the size rules and the status tip into the designer values of the program state in
// use; the host must outlive them (nullptr removes them).
void InstallEanStandard(IEanTipHost* Host);

} // namespace vantu::designer
