#pragma once

#include "platform/com/Interface.h"

#include <QString>
#include <QtGui/qwindowdefs.h>

#include <cstdint>
#include <functional>

namespace vantu {

class IData_IT;
class ITablestore_It;
class TPrinterVar;

// What the designer asks of the main window's bar buttons, by command identifier: their
// enabled and down states, and running a command of the module.
struct TFormularyDesignEvents {
    std::function<void(uint16_t CommandId, bool Enabled)> SetItemEnabled;
    std::function<bool(uint16_t CommandId)> GetItemEnabled;
    std::function<void(uint16_t CommandId, bool Down)> SetButtonDown;
    std::function<bool(uint16_t CommandId)> GetButtonDown;
    std::function<void(uint16_t CommandId)> SendCommand;
};

// The run-time designer of custom data-entry forms.
class IFormularyDesign : public IInterface {
public:
    VANTU_INTERFACE(IFormularyDesign, IInterface, "{772CD9A3-A1F3-49C9-A9B3-681C96897424}");

    // Reads the designer's settings from the program settings file again.
    virtual void ReloadSettings() = 0;
    // Switches the designer's texts to the language of that code and translates its captions.
    virtual void SetIdLanguage(int32_t Language) = 0;

    // Makes the designer's container, design surface and property editor inside Parent.
    virtual void Init(WId AppHandle, WId Parent, int32_t Left, int32_t Top, int32_t Width,
                      int32_t Height) = 0;
    // Places the container at 0, 0 with that size.
    virtual void SetSize(int32_t Width, int32_t Height) = 0;
    virtual void SetEvents(const TFormularyDesignEvents& Events) = 0;
    virtual void SetInterfaces(IData_IT* Data, ITablestore_It* Tablestore,
                               TPrinterVar* PrinterVar) = 0;
    // True loads the designer's toolbar layout and activates the surface; False saves the
    // layout, hides its toolbars and deactivates it.
    virtual void ShowDesigner(bool Show) = 0;
    // The designer's own operations on the open form; each catches its own errors.
    virtual void Open() = 0;
    virtual void OpenFile(const QString& Name) = 0;
    virtual void Save() = 0;
    virtual void SaveAs() = 0;
    virtual void New() = 0;
    // Asks to save the open form; false when the user cancels.
    virtual bool CloseQuery() = 0;
    virtual void Copy() = 0;
    virtual void Paste() = 0;
    virtual void Cut() = 0;
    virtual void Delete() = 0;
    virtual void SelectAll() = 0;
    virtual void Lock() = 0;
    virtual void Run() = 0;
    virtual void AlignmentPalette() = 0;
    virtual void Align() = 0;
    virtual void AlignDialog() = 0;
    virtual void TabOrder() = 0;
    virtual void Size() = 0;
    virtual void Inspector() = 0;
};

// The class has the identifier of its interface.
inline constexpr TGUID CLASS_FormularyDesign = IFormularyDesign::IID;

} // namespace vantu
