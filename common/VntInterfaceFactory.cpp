#include "common/VntInterfaceFactory.h"

#include "accesscontrol/IRights_IT.h"
#include "common/VantuInterface.h"
#include "data/IData_IT.h"
#include "design/IFormularyDesign.h"
#include "importsetup/ITextFileJobs.h"
#include "platform/com/ComObj.h"
#include "printengine/IVexo_It.h"
#include "tablestore/ITablestore_It.h"

namespace vantu {

namespace {

template <ComInterface I> void create(const TGUID& classId, ComPtr<I>& Intf) {
    Intf = InterfaceCast<I>(CreateComObject(classId));
}

} // namespace

void CreateDataIntf(ComPtr<IData_IT>& Intf) {
    create(CLASS_Data, Intf);
}

void CreateTablestoreIntf(ComPtr<ITablestore_It>& Intf) {
    create(CLASS_Tablestore, Intf);
}

void CreatePrinterIntf(TPrinterVar& Var) {
    ComPtr<IPrinter_It> printer;
    create(CLASS_Printer, printer);
    Var.PrinterIntf = printer;
}

void CreatePrinterNativeIntf(TPrinterVar& Var) {
    ComPtr<IPrinterNative_It> printer;
    create(CLASS_PrinterNative, printer);
    Var.PrinterIntf = printer;
}

void CreateRightsIntf(ComPtr<IRights_IT>& Intf) {
    create(CLASS_Rights, Intf);
}

void CreateFormularyDesignIntf(ComPtr<IFormularyDesign>& Intf) {
    create(CLASS_FormularyDesign, Intf);
}

void CreateImportSetupIntf(ComPtr<ITextFileJobs>& Intf) {
    create(CLASS_TextFileJobs, Intf);
}

void CreateVexoNofIntf(ComPtr<IVexoNof_It>& Intf) {
    create(CLASS_VexoNof, Intf);
}

void CreateVexoOleIntf(ComPtr<IVexoOle_It>& Intf) {
    create(CLASS_VexoOle, Intf);
}

} // namespace vantu
