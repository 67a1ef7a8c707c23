/*
 * Carries out the preview printer's operations that need more than a plain forward. Drawing and
 * document calls go to the worker inside guarded or answer, which take the operation's name and,
 * for answer, the result to give on failure. Font and counter questions go instead to the real
 * printer found through the worker's printer holder, and paper sizes are computed from the
 * preview's pixels.
 */
#include "printengine/RPreviewPrn_Imp.h"

#include "common/VantuInterface.h"
#include "platform/numeric/Rounding.h"

namespace vantu::printengine {

namespace {

// Converts pixels to tenths of a millimetre; an inch is 254 of them, so PreviewScreenDpi pixels
// give 254. The factor 254.0 makes the arithmetic floating point, so nothing is cut off before the
// rounding.
int32_t tenthsOf(int32_t Pixels) {
    return static_cast<int32_t>(RoundHalfEven(Pixels * 254.0 / PreviewScreenDpi));
}

} // namespace

// Looked up on each call, so a printer changed in the holder is used at once. The pointer is
// borrowed and null when there is no holder or it has no printer; callers must test it.
IPrinter_ItGe* TPreviewPrn_Imp::realPrinter() const {
    TPrinterVar* var = m_in.PrinterVar();
    return var != nullptr ? var->PrinterIntf.get() : nullptr;
}

bool TPreviewPrn_Imp::BeginDoc(const QString&) {
    // The worker returns no result of its own here: true means it came back without failing.
    return answer("BeginDoc", false, [&] {
        m_in.BeginDoc();
        return true;
    });
}

bool TPreviewPrn_Imp::EndDoc() {
    return answer("EndDoc", false, [&] {
        m_in.EndDoc();
        return true;
    });
}

int32_t TPreviewPrn_Imp::GetHorzSize() {
    return tenthsOf(m_in.horzRes());
}

int32_t TPreviewPrn_Imp::GetVertSize() {
    return tenthsOf(m_in.vertRes());
}

// Without a real printer the output arguments keep the values the caller put in them.
void TPreviewPrn_Imp::GetFontMetrics(const QString& FontName, double& Width, int32_t& Size,
                                     int32_t& Resolution, double& Scale, int32_t& Weight) {
    if (IPrinter_ItGe* printer = realPrinter())
        printer->GetFontMetrics(FontName, Width, Size, Resolution, Scale, Weight);
}

void TPreviewPrn_Imp::GetFontPitch(const QString& FontName, uint8_t& PitchAndFamily) {
    if (IPrinter_ItGe* printer = realPrinter())
        printer->GetFontPitch(FontName, PitchAndFamily);
}

int32_t TPreviewPrn_Imp::GetCounterMode() {
    IPrinter_ItGe* printer = realPrinter();
    return printer != nullptr ? printer->GetCounterMode() : 0;
}

int32_t TPreviewPrn_Imp::GetMaxQuantity() {
    IPrinter_ItGe* printer = realPrinter();
    return printer != nullptr ? printer->GetMaxQuantity() : 0;
}

int32_t TPreviewPrn_Imp::GetCounterLimit() {
    IPrinter_ItGe* printer = realPrinter();
    return printer != nullptr ? printer->GetCounterLimit() : 0;
}

void TPreviewPrn_Imp::PaintLabel() {
    guarded("PaintLabel", [&] { m_in.PaintLabel(); });
}

void TPreviewPrn_Imp::TextOut(int32_t, int32_t Y, const QString& Text) {
    guarded("TextOut", [&] { m_in.trackText(Y, Text); });
}

void TPreviewPrn_Imp::Output() {
    guarded("Output", [&] { m_in.Output(); });
}

int32_t TPreviewPrn_Imp::ShowPreview(const TPreviewHandlers& Handlers, int32_t TotalLabels,
                                     int32_t LabelsPerPage) {
    return answer("ShowPreview", 0,
                  [&] { return m_in.ShowPreview(Handlers, TotalLabels, LabelsPerPage); });
}

void TPreviewPrn_Imp::FloodFill(int32_t X, int32_t Y, uint32_t Color, int32_t Style) {
    guarded("FloodFill", [&] { m_in.FloodFill(X, Y, Color, Style); });
}

void TPreviewPrn_Imp::ClearSheet(uint32_t Color) {
    guarded("ClearSheet", [&] { m_in.ClearSheet(Color); });
}

void TPreviewPrn_Imp::DrawMagneticStripe() {
    guarded("DrawMagneticStripe", [&] { m_in.DrawMagneticStripe(); });
}

} // namespace vantu::printengine
