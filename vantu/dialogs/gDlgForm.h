#pragma once

#include "vantu/dialogs/gDlgControl.h"

#include <QList>
#include <QString>

#include <cstdint>

class QObject;

// The property dialog forms as the framework sees them: controls by component name, the
// loading state, the dialog kind and the modal run. The forms themselves are widgets; this is
// the side of them that mediators and managers use.
namespace vantu::dialogs {

class TDlgMediator_Ge;

// Dialog kinds.
enum TDlgKind : uint8_t { dkCommon = 0, dkText = 1, dkPicture = 2, dkBarcode = 3, dkBarcode2D = 4 };

class IDlgForm {
public:
    virtual ~IDlgForm() = default;
    // The QObject of the form, so that its owner can tell when it is gone.
    virtual QObject* FormObject() = 0;
    // The control of that component name, compared without regard to case; null when the
    // form has none. The form owns the adapter.
    virtual TDlgControl* FindControl(const QString& Name) = 0;
    // The controls placed on a page (a tab sheet by name), its section headings left out.
    virtual QList<TDlgControl*> ControlsOn(const QString& PageName) = 0;
    virtual uint8_t DialogKind() const = 0;
    virtual bool Loading() const = 0;
    virtual void BeginLoad() = 0;
    virtual void EndLoad() = 0;
    virtual void SetMediator(TDlgMediator_Ge* Mediator) = 0;
    virtual int32_t HelpContext() const = 0;
    virtual void SetHelpContext(int32_t Value) = 0;
    // Runs the modal loop; answers the modal result (1 OK, 2 Cancel).
    virtual int ShowModal() = 0;
    // Ends the modal loop with that result.
    virtual void SetModalResult(int Result) = 0;
    // Puts the form's top-left corner at that screen point.
    virtual void Place(int Left, int Top) = 0;
};

// Makes the form of a dialog kind: null for a kind it does not know. The designer's forms
// factory serves kind 0 with its common dialog.
class IDlgForms {
public:
    virtual ~IDlgForms() = default;
    virtual IDlgForm* CreateForm(uint8_t Kind) = 0;
};

} // namespace vantu::dialogs
