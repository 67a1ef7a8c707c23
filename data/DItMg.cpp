/*
 * Holds the database layer and the print information of one Data object and hands them out as
 * plain pointers. The members keep the references, so a caller that needs a pointer beyond the
 * next Set or Release call must take its own.
 */
#include "data/DItMg.h"

#include "common/zErrorMg.h"
#include "platform/com/ComObj.h"
#include "printengine/IInfoP_It.h"
#include "tablestore/ITablestore_It.h"

namespace vantu::data {

IInterface* TInterfaceMg::GetInterface(uint8_t Kind) {
    if (Kind == 0)
        return GetTablestore();
    if (Kind == 1)
        return m_printInfo.get();
    return nullptr;
}

ITablestore_It* TInterfaceMg::GetTablestore() {
    if (!m_database) {
        try {
            m_database = InterfaceCast<ITablestore_It>(CreateComObject(CLASS_Tablestore));
        } catch (const std::exception& E) {
            // After a failure the member stays null, so the next call tries to create the layer
            // again.
            LogError(QStringLiteral("DItMg"), QStringLiteral("TInterfaceMg"),
                     QStringLiteral("GetInterface"), QStringLiteral("Tablestore"), &E, Continuable);
        }
    }
    return m_database.get();
}

void TInterfaceMg::SetTablestore(IInterface* Intf) {
    m_database = Intf ? ComPtr<IInterface>(Intf).query<ITablestore_It>() : nullptr;
}

void TInterfaceMg::SetPrintInfo(IInterface* Intf) {
    m_printInfo = Intf ? ComPtr<IInterface>(Intf).query<IInfoP_It>() : nullptr;
}

} // namespace vantu::data
