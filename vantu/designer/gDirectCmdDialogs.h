#pragma once

#include "vantu/designer/IDesignerDialogs.h"
#include "vantu/designer/gDirectCmd.h"

#include <QPoint>

#include <functional>

// The direct commands that open a dialog on the selection or on the card's magnetic stripe:
// the object properties of a double click, the text, picture and barcode property dialogs,
// the insertion of a stripe with its encoding dialog.
namespace vantu::designer {

// A property dialog on the selection, undone as an attribute change.
class TPropertiesDlgCmd : public TChangeAttributCmd {
public:
    using TChangeAttributCmd::TChangeAttributCmd;

protected:
    // Runs the property dialog of Kind on the selection at ScreenPoint; true when it ended with
    // OK. Nothing opens unless an unlocked object is selected.
    bool runDialog(uint8_t Kind, const QPoint& ScreenPoint, IDesignerDialogs* Dialogs,
                   const std::function<bool(int32_t)>& IsAuthorize);
};

// The common "Object properties" dialog of a double click; it needs the right to change
// documents and a document that allows changes.
class TDoubleClickCmd : public TPropertiesDlgCmd {
public:
    using TPropertiesDlgCmd::TPropertiesDlgCmd;
    bool Run(const QPoint& ScreenPoint, IDesignerDialogs* Dialogs,
             const std::function<bool(int32_t)>& IsAuthorize);
    void Undo() override;
    void Redo() override;
};

// The property dialogs of one kind: 1 text, 2 picture, 3 linear barcode, 4 2D barcode.
class TSetAttributeDlgCmd : public TPropertiesDlgCmd {
public:
    TSetAttributeDlgCmd(TMDIChild* Child, uint8_t Kind) : TPropertiesDlgCmd(Child), m_kind(Kind) {}
    bool Run(const QPoint& ScreenPoint, IDesignerDialogs* Dialogs,
             const std::function<bool(int32_t)>& IsAuthorize);

private:
    uint8_t m_kind;
};

class TSetFontCmd : public TSetAttributeDlgCmd {
public:
    explicit TSetFontCmd(TMDIChild* Child) : TSetAttributeDlgCmd(Child, 1) {}
};

class TSetImageCmd : public TSetAttributeDlgCmd {
public:
    explicit TSetImageCmd(TMDIChild* Child) : TSetAttributeDlgCmd(Child, 2) {}
};

class TSetBarcodeCmd : public TSetAttributeDlgCmd {
public:
    explicit TSetBarcodeCmd(TMDIChild* Child) : TSetAttributeDlgCmd(Child, 3) {}
};

class TSetBarcode2DCmd : public TSetAttributeDlgCmd {
public:
    explicit TSetBarcode2DCmd(TMDIChild* Child) : TSetAttributeDlgCmd(Child, 4) {}
};

// Puts the magnetic stripe on the card (the one it has, if any) as wide as the label and opens
// its encoding dialog; OK gives the stripe the tracks edited. Nothing is recorded.
class TInsMagneticStripeCmd : public TDirectCmd {
public:
    TInsMagneticStripeCmd(TMDIChild* Child, IDesignerDialogs* Dialogs)
        : TDirectCmd(Child), m_dialogs(Dialogs) {}
    void Apply() override;
    void Undo() override {}
    void Redo() override {}
    // Whether the encoding dialog ended with OK.
    bool Confirmed = false;

private:
    IDesignerDialogs* m_dialogs;
};

} // namespace vantu::designer
