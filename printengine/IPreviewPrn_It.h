#pragma once

#include "printengine/IPrinter_It.h"

#include <functional>

class QObject;

namespace vantu {

class TPrinterVar;

// How a preview shows its pages.
enum TPreviewMode : int32_t {
    PREVIEWDLGMODE = 0,       // the preview window
    PREVIEWBITMAPMODE = 1,    // each page a bitmap file
    PREVIEWCLIPBOARDMODE = 2, // each page a bitmap on the clipboard
};

// The preview service's answers to the window's buttons and controls.
struct TPreviewHandlers {
    // Next and previous page: whether the list ended there, and the first and last label
    // now shown.
    std::function<void(bool& EndOfList, int32_t& FirstLabel, int32_t& LastLabel)> NextPage;
    std::function<void(bool& EndOfList, int32_t& FirstLabel, int32_t& LastLabel)> PreviousPage;
    std::function<void(double Factor)> Zoom;
    std::function<void()> Redraw;
    std::function<void(QObject* Sender, int32_t Value)> Close;
    // The card side (0 front, 1 back); without it the window hides its side tabs.
    std::function<void(int32_t Side)> Side;
};

// The print preview: a printer object that draws on the screen, a bitmap file or the
// clipboard instead of paper. Slots 3 to 88 are those of IPrinter_It; its own follow (89 to
// 104; 99 to 103 repeat 52 to 56 and are served by those).
class IPreviewPrn_It : public IPrinter_It {
public:
    VANTU_INTERFACE(IPreviewPrn_It, IPrinter_It, "{17A7A016-E203-4ED7-9953-8596F2787A03}");

    virtual void SetOutputFileName(const QString& Name) = 0;
    // Writes the page bitmap out as the mode says.
    virtual void Output() = 0;
    // Resolution of the printer the preview stands for, in dots per inch.
    virtual void SetPrinterResolution(int32_t Dpi) = 0;
    // Zooms about the centre of the view.
    virtual void SetZoomFactor(double Factor) = 0;
    virtual void SetZoom(int32_t Percent) = 0;
    // Shows the preview window modally; answers its modal result.
    virtual int32_t ShowPreview(const TPreviewHandlers& Handlers, int32_t TotalLabels,
                                int32_t LabelsPerPage) = 0;
    // The caller's printer holder, for what only the real printer knows; not owned.
    virtual void SetPrinterVar(TPrinterVar* PrinterVar) = 0;
    virtual void SetPreviewMode(int32_t Mode) = 0; // TPreviewMode
    // Style 0 fills up to the border Color, 1 the surface of Color.
    virtual void FloodFill(int32_t X, int32_t Y, uint32_t Color, int32_t Style) = 0;
    virtual void ClearSheet(uint32_t Color) = 0;
    // The band of a card's magnetic stripe.
    virtual void DrawMagneticStripe() = 0;
};

inline constexpr TGUID CLASS_PreviewPrn = TGUID::literal("{BFE46172-5F69-4A0C-9518-514634247E3D}");

} // namespace vantu
