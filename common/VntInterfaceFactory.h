#pragma once

#include "platform/com/ComPtr.h"

// Creation of the component libraries' objects by class identifier. Each creator stores a
// new object, cast to its interface, in the caller's variable. A class that is not registered
// raises EOleSysError, an object without the interface EIntfCastError; neither is caught here.
namespace vantu {

// A caller includes the interface it uses from the component library's own folder.
class IData_IT;
class IFormularyDesign;
class IRights_IT;
class ITablestore_It;
class ITextFileJobs;
class IVexoNof_It;
class IVexoOle_It;

class TPrinterVar;

void CreateDataIntf(ComPtr<IData_IT>& Intf);
void CreateTablestoreIntf(ComPtr<ITablestore_It>& Intf);
// A new Windows printer object into the holder.
void CreatePrinterIntf(TPrinterVar& Var);
// A new printer-native object into the holder.
void CreatePrinterNativeIntf(TPrinterVar& Var);
void CreateRightsIntf(ComPtr<IRights_IT>& Intf);
void CreateFormularyDesignIntf(ComPtr<IFormularyDesign>& Intf);
void CreateImportSetupIntf(ComPtr<ITextFileJobs>& Intf);
// One print job per use.
void CreateVexoNofIntf(ComPtr<IVexoNof_It>& Intf);
// One document-printing object per use.
void CreateVexoOleIntf(ComPtr<IVexoOle_It>& Intf);

} // namespace vantu
