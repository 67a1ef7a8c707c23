#pragma once

class QWidget;

// What the object property dialogs ask of the designer's view: a redraw after they wrote into
// the objects, and the EAN standard pop-up beside the barcode dialog.
namespace vantu::designer {

class IScreenView {
public:
    virtual ~IScreenView() = default;
    virtual void RedrawAll() = 0;
    // Shown in Dialog by its "Ean Standard" button Anchor, only while the "Ean Warning"
    // setting is on; no dialog, no pop-up.
    virtual void ShowEanStandardPopup(QWidget* Dialog = nullptr, QWidget* Anchor = nullptr) = 0;
    virtual void CloseEanStandardPopup(QWidget* Dialog = nullptr) = 0;
};

} // namespace vantu::designer
