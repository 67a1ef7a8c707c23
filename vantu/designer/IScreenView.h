#pragma once

// What the object property dialogs ask of the designer's view: a redraw after they wrote into
// the objects, and the EAN standard pop-up beside the barcode dialog.
namespace vantu::designer {

class IScreenView {
public:
    virtual ~IScreenView() = default;
    virtual void RedrawAll() = 0;
    // Shown only while the "Ean Warning" setting is on.
    virtual void ShowEanStandardPopup() = 0;
    virtual void CloseEanStandardPopup() = 0;
};

} // namespace vantu::designer
