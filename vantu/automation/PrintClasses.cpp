/*
 * Pairs class identifiers with the names an error message can show, one list for each kind of
 * print, and probes such a list for classes that cannot be obtained. The print server checks the
 * session list this way before it creates its session, and joins the returned names into the
 * reason it gives its client.
 */
#include "vantu/automation/PrintClasses.h"

#include "data/IData_IT.h"
#include "formulary/IFormul_It.h"
#include "platform/com/ComObj.h"
#include "platform/com/ComServer.h"
#include "printengine/IDispatch_It.h"
#include "printengine/IInfoP_It.h"
#include "printengine/IVexo_It.h"
#include "tablestore/ITablestore_It.h"
#include "vantu/automation/IGDI_It.h"
#include "vantu/automation/IPreview_It.h"

namespace vantu::automation {

QList<TPrintClass> documentPrintClasses() {
    return {{CLASS_VexoNof, QStringLiteral("VexoNof_It")},
            {CLASS_InfoP, QStringLiteral("InfoP_It")},
            {CLASS_GDI, QStringLiteral("GDI_It")},
            {CLASS_Dispatch, QStringLiteral("Dispatch_It")},
            {CLASS_Data, QStringLiteral("Data_IT")},
            {CLASS_Tablestore, QStringLiteral("Tablestore_It")},
            {CLASS_Formul, QStringLiteral("Formul_It")},
            {CLASS_Preview, QStringLiteral("Preview_It")}};
}

QList<TPrintClass> sessionClasses() {
    return {{CLASS_VexoOle, QStringLiteral("VexoOle_It")},
            {CLASS_GDIOle, QStringLiteral("GDIOle_It")},
            {CLASS_Data, QStringLiteral("Data_IT")},
            {CLASS_Tablestore, QStringLiteral("Tablestore_It")}};
}

QStringList uncreatableClasses(const QList<TPrintClass>& Classes) {
    QStringList missing;
    for (const TPrintClass& entry : Classes) {
        // The class object alone: no object is made, its library is loaded as a print would.
        ComPtr<IClassFactory> factory;
        // A successful call that leaves the pointer null counts as missing too. The loop goes on
        // after a miss, so that one message can name them all.
        if (Failed(CoGetClassObject(entry.ClassID, IClassFactory::IID, factory.putVoid())) ||
            !factory)
            missing << entry.Name;
    }
    return missing;
}

} // namespace vantu::automation
