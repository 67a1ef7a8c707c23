#pragma once

#include "platform/com/ComPtr.h"
#include "printengine/IPrinter_It.h"

#include <QString>
#include <QtGui/qwindowdefs.h>

#include <functional>

// The process-wide names of the main program: its paths and product texts, the printer
// holder and the component objects created once at start-up.
namespace vantu {

// A caller includes the interface it uses from the component library's own folder.
class IData_IT;
class IFormularyDesign;
class IRights_IT;
class ITablestore_It;
class ITextFileJobs;

// Set once by the general initialisation (InitApplicationPaths). ApplicationDir is the data
// root with a trailing "/": settings, help, samples and placements live there.
extern QString ApplicationDir;
extern QString ApplicationIniFile; // ApplicationDir + "Vantu.ini"
extern QString HelpFileName;       // ApplicationDir + "Vantu.hlp"
extern QString DlgDesktopIniFile;  // ApplicationDir + "DlgDesktop.Ini"
extern QString SamplesDir;         // ApplicationDir + "Samples/"
extern QString ProductTitle;
extern QString ProductWebAddress;
extern QString PrintServicesHost;

// The name under which a second instance hands its document to the running one, and the
// event type registered for it in this process.
inline constexpr const char* OpenFileMessageName = "wm_Vantu_OpenFile";
int OpenFileMessageId();

// The main window's handle, handed to the libraries that adopt it as their parent window.
extern WId ApplicationHandle;

// The holder of the current printer object of the print engine: a Windows printer object
// (IPrinter_It) or a printer-native object (IPrinterNative_It). It is passed to the libraries
// that print for the main program as a plain object; they use the printer, never free it.
// Selecting another kind of printer replaces the interface, not the holder.
class TPrinterVar {
public:
    ComPtr<IPrinter_ItGe> PrinterIntf;
};

extern TPrinterVar* PrinterVar;
extern ComPtr<IData_IT> DataIntf;
extern ComPtr<ITablestore_It> TablestoreIntf;
extern ComPtr<IRights_IT> RightsIntf;
extern ComPtr<IFormularyDesign> FormularyDesignIntf;
extern ComPtr<ITextFileJobs> ImportSetupIntf;

// Points the paths at the data root (read now from the environment).
void InitApplicationPaths();

// Start-up: completes a pending configuration restore through the backup plug-in, creates the
// printer holder and the core objects (data first: it loads the Data library the settings
// accessors need). AdvanceProgress, when given, is called after each step. A class that is
// not registered raises EOleSysError and ends the start-up.
void CreateCoreIntfs(const std::function<void()>& AdvanceProgress = {});
// Hands the database layer to the data object, and the main window and the printer holder to
// the import setup object.
void ConnectCoreIntfs();
// End of the process: releases the core objects and the printer holder in their order.
void ReleaseCoreIntfs();

} // namespace vantu
