#pragma once

#include "platform/com/ComPtr.h"
#include "printengine/IInfoP_It.h"
#include "tablestore/ITablestore_It.h"

#include <cstdint>

// The database layer and the print information of one Data object, for the record fields and
// the print runs.
namespace vantu::data {

class TInterfaceMg {
public:
    virtual ~TInterfaceMg() = default;
    // Kind 0: the database layer, created by its class identifier and kept when none is held
    // (null when it cannot be created); 1: the print information; otherwise null.
    IInterface* GetInterface(uint8_t Kind);
    ITablestore_It* GetTablestore();
    IInfoP_It* GetPrintInfo() const { return m_printInfo.get(); }
    // Anything but a database layer leaves none.
    void SetTablestore(IInterface* Intf);
    // Anything but a print information leaves none.
    void SetPrintInfo(IInterface* Intf);
    void ReleasePrintInfo() { m_printInfo = nullptr; }

private:
    ComPtr<ITablestore_It> m_database;
    ComPtr<IInfoP_It> m_printInfo;
};

} // namespace vantu::data
