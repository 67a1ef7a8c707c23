#pragma once

#include "common/ProgramState.h"
#include "platform/com/ComPtr.h"
#include "printengine/IPrinter_It.h"

#include <QString>
#include <QtGui/qwindowdefs.h>

#include <cstdint>
#include <functional>

// The main program's printer holder and the start-up and end of its core objects. The paths,
// product texts, the holder in use and the core objects are members of the program state
// (ProgramState.h).
namespace vantu {

// The name under which a second instance hands its document to the running one, and the
// event type registered for it in this process.
inline constexpr const char* OpenFileMessageName = "wm_Vantu_OpenFile";
int OpenFileMessageId();

// The holder of the current printer object of the print engine: a Windows printer object
// (IPrinter_It) or a printer-native object (IPrinterNative_It). It is passed to the libraries
// that print for the main program as a plain object; they use the printer, never free it.
// Selecting another kind of printer replaces the interface, not the holder.
class TPrinterVar {
public:
    ComPtr<IPrinter_ItGe> PrinterIntf;
};

// Points the state's paths at the data root (read now from the environment).
void InitApplicationPaths();

// The core classes, one bit each. A build creates only the classes whose libraries it holds;
// the interfaces of the others stay empty and their callers treat them as absent.
enum TCoreClass : uint8_t {
    ccData = 1,
    ccTablestore = 2,
    ccPrinter = 4,
    ccRights = 8,
    ccFormularyDesign = 16,
    ccImportSetup = 32
};
using TCoreClasses = uint8_t;
inline constexpr TCoreClasses AllCoreClasses = 63;

// Start-up: completes a pending configuration restore through the backup plug-in, creates the
// printer holder and the core objects of Served, in their order (data first). AdvanceProgress,
// when given, is called after the holder and after each object's turn. A class that is not
// registered raises EOleSysError and ends the start-up.
void CreateCoreIntfs(const std::function<void()>& AdvanceProgress = {},
                     TCoreClasses Served = AllCoreClasses);
// Hands the database layer to the data object, and the main window and the printer holder to
// the import setup object; an absent object is skipped.
void ConnectCoreIntfs();
// End of the process: releases the core objects and the printer holder in their order.
void ReleaseCoreIntfs();

// Whether the connected user holds the right Action. Without the rights object every right
// is held.
bool isAuthorized(int32_t Action);
// Whether profile security is on; never without the rights object.
bool isProfileSecurityActive();

} // namespace vantu
