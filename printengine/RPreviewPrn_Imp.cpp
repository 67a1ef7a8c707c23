#include "printengine/RPreviewPrn_Imp.h"

#include "common/VantuInterface.h"
#include "platform/numeric/Rounding.h"
#include "printengine/ComGuards.h"

namespace vantu::printengine {

namespace {

constexpr TGuardPlace Place{"RPreviewPrn_Imp", "TPreviewPrn_Imp"};

template <class Work> void guarded(const char* Method, Work work) {
    runOrLog(Place, Method, work);
}

template <class T, class Work> T answer(const char* Method, T Failed, Work work) {
    return answerOrLog(Place, Method, Failed, work);
}

int32_t tenthsOf(int32_t Pixels) {
    return static_cast<int32_t>(RoundHalfEven(Pixels * 254.0 / PreviewScreenDpi));
}

} // namespace

IPrinter_ItGe* TPreviewPrn_Imp::realPrinter() const {
    TPrinterVar* var = m_in.PrinterVar();
    return var != nullptr ? var->PrinterIntf.get() : nullptr;
}

bool TPreviewPrn_Imp::BeginDoc(const QString&) {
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

void TPreviewPrn_Imp::GetFontMetrics(const QString& FontName, double& Width, int32_t& Size,
                                     int32_t& Resolution, double& Scale, int32_t& Weight) {
    if (IPrinter_ItGe* printer = realPrinter())
        printer->GetFontMetrics(FontName, Width, Size, Resolution, Scale, Weight);
}

void TPreviewPrn_Imp::GetFontPitch(const QByteArray& FontName, uint8_t& PitchAndFamily) {
    if (IPrinter_ItGe* printer = realPrinter())
        printer->GetFontPitch(FontName, PitchAndFamily);
}

int32_t TPreviewPrn_Imp::TextHeight(const QString& Text) {
    return answer("TextHeight", 0, [&] { return m_in.TextHeight(Text); });
}

int32_t TPreviewPrn_Imp::TextWidth(const QString& Text) {
    return answer("TextWidth", 0, [&] { return m_in.TextWidth(Text); });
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

void TPreviewPrn_Imp::Polygon(const QPolygon& Points) {
    guarded("Polygon", [&] { m_in.Polygon(Points); });
}

void TPreviewPrn_Imp::Polyline(const QPolygon& Points) {
    guarded("Polyline", [&] { m_in.Polyline(Points); });
}

void TPreviewPrn_Imp::Draw(int32_t X, int32_t Y, const QImage& Picture) {
    guarded("Draw", [&] { m_in.Draw(X, Y, Picture); });
}

void TPreviewPrn_Imp::StretchDraw(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2,
                                  const QImage& Graphic) {
    guarded("StretchDraw",
            [&] { m_in.StretchDraw(QRect(QPoint(X1, Y1), QPoint(X2 - 1, Y2 - 1)), Graphic); });
}

int32_t TPreviewPrn_Imp::PlayMetafile(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2,
                                      const QPicture& Metafile) {
    return answer("PlayMetafile", 0, [&] {
        return m_in.PlayMetafile(QRect(QPoint(X1, Y1), QPoint(X2 - 1, Y2 - 1)), Metafile);
    });
}

void TPreviewPrn_Imp::TextOut(int32_t, int32_t Y, const QString& Text) {
    guarded("TextOut", [&] { m_in.trackText(Y, Text); });
}

void TPreviewPrn_Imp::CopyRect(const QRect& Dest, const QRect& Source) {
    guarded("CopyRect", [&] { m_in.CopyRect(Dest, Source); });
}

void TPreviewPrn_Imp::FillRect(const QRect& Rect) {
    guarded("FillRect", [&] { m_in.FillRect(Rect); });
}

void TPreviewPrn_Imp::ExtTextOut(int32_t X, int32_t Y, const QString& Text) {
    guarded("ExtTextOut", [&] { m_in.ExtTextOut(X, Y, Text); });
}

void TPreviewPrn_Imp::TextOutW(int32_t X, int32_t Y, const QString& Text) {
    guarded("TextOutW", [&] { m_in.TextOutW(X, Y, Text); });
}

int32_t TPreviewPrn_Imp::GetTextDescent(const QString& Text) {
    return answer("GetTextDescent", 0, [&] { return m_in.GetTextDescent(Text); });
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
