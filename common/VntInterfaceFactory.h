#pragma once

#include "accesscontrol/IRights_IT.h"
#include "data/IData_IT.h"
#include "design/IFormularyDesign.h"
#include "importsetup/ITextFileJobs.h"
#include "platform/com/ComPtr.h"
#include "printengine/IPrinter_It.h"
#include "printengine/IVexo_It.h"
#include "tablestore/ITablestore_It.h"

// Creation of the component libraries' objects by class identifier. Each creator stores a
// new object, cast to its interface, in the caller's variable. A class that is not registered
// raises EOleSysError, an object without the interface EIntfCastError; neither is caught here.
namespace vantu {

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
