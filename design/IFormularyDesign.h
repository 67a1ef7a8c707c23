#pragma once

#include "platform/com/Interface.h"

#include <QString>

#include <QtGui/qwindowdefs.h>

#include <cstdint>
#include <functional>

class QWidget;

namespace vantu {

class IData_IT;
class ITablestore_It;
class TPrinterVar;

// The host's bar buttons as the designer sees them, by the host's command numbers: their
// enabled and down states, and running a host command. An unset call-back is skipped; an
// unset query answers false.
struct TFormularyDesignEvents {
    std::function<void(uint16_t CommandId, bool Enabled)> SetItemEnabled;
    std::function<bool(uint16_t CommandId)> IsItemEnabled;
    std::function<void(uint16_t CommandId, bool Down)> SetItemDown;
    std::function<bool(uint16_t CommandId)> IsItemDown;
    std::function<void(uint32_t CommandId)> ExecuteCommand;
};

// The run-time designer of custom data-entry forms, embedded in the host's Form design module.
// The host's order: SetInterfaces, Init, SetEvents at the first activation; ShowDesigner at
// each later one. Every operation from ResizeContainer on does nothing before Init.
class IFormularyDesign : public IInterface {
public:
    VANTU_INTERFACE(IFormularyDesign, IInterface, "{772CD9A3-A1F3-49C9-A9B3-681C96897424}");

    // Builds the container, design window and property inspector inside ParentWindow (a
    // widget's window identifier); the two integers are not used.
    virtual void Init(WId AppHandle, WId ParentWindow, int32_t Reserved1, int32_t Reserved2,
                      int32_t Width, int32_t Height) = 0; // 3
    // Places the container at 0, 0 with that size.
    virtual void ResizeContainer(int32_t Width, int32_t Height) = 0;  // 4
    virtual void SetEvents(const TFormularyDesignEvents& Events) = 0; // 5
    // Data and PrintParam reach the designer at Init; the database layer is not used.
    virtual void SetInterfaces(IData_IT* Data, ITablestore_It* Tablestore,
                               TPrinterVar* PrintParam) = 0; // 6
    // The container window; none before Init.
    virtual QWidget* GetContainer() = 0; // 7
    // True loads the designer's bar layout and activates the surface; False saves the layout,
    // hides its bars and deactivates it.
    virtual void ShowDesigner(bool Visible) = 0;        // 8
    virtual void Open() = 0;                            // 9
    virtual void OpenFile(const QString& FileName) = 0; // 10
    virtual void SaveAs() = 0;                          // 11
    virtual void Save() = 0;                            // 12
    virtual void New() = 0;                             // 13
    // Asks to save a modified form; false when the user cancels or the save failed.
    virtual bool CloseQuery() = 0;       // 14
    virtual void Copy() = 0;             // 15
    virtual void Paste() = 0;            // 16
    virtual void Cut() = 0;              // 17
    virtual void Delete() = 0;           // 18
    virtual void SelectAll() = 0;        // 19
    virtual void Lock() = 0;             // 20
    virtual void Run() = 0;              // 21
    virtual void AlignmentPalette() = 0; // 22
    virtual void Align() = 0;            // 23
    virtual void AlignDialog() = 0;      // 24
    virtual void TabOrder() = 0;         // 25
    virtual void Size() = 0;             // 26
    virtual void Inspector() = 0;        // 27
    // Reads the designer's settings from the program settings file again.
    virtual void ReloadSettings() = 0; // 28
    // Switches the designer's texts to the language of that code.
    virtual void SetIdLanguage(int32_t Language) = 0; // 29
};

// The class has the identifier of its interface.
inline constexpr TGUID CLASS_FormularyDesign = IFormularyDesign::IID;

} // namespace vantu
