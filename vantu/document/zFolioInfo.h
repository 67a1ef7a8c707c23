#pragma once

#include "common/zClasses.h"

#include <QString>
#include <cstdint>

namespace vantu {

// One counter field of a print job, as the printer-counter check sees it: whether the printer
// can run it itself, and the barcode kinds (TBarcodeEnum values) that print it.
class TFolioInfo {
public:
    enum TStatus : uint8_t { fsUnchecked = 0, fsUsable = 1, fsNotUsable = 2 };

    explicit TFolioInfo(const QString& Name) : m_name(Name) {}
    ~TFolioInfo() { m_barcodeTypes.FreeObjects(); }
    TFolioInfo(const TFolioInfo&) = delete;
    TFolioInfo& operator=(const TFolioInfo&) = delete;

    const QString& GetName() const { return m_name; }
    uint8_t GetStatus() const { return m_status; }
    void SetStatus(uint8_t Value) { m_status = Value; }
    // The entry keeps and frees the boxes of this list.
    TIntegerList& GetBarcodeTypes() { return m_barcodeTypes; }

private:
    QString m_name;
    uint8_t m_status = fsUnchecked;
    TIntegerList m_barcodeTypes;
};

// The counter list of a job; it owns its entries.
class TFolioInfoList : public TZOwnedList<TFolioInfo> {};

} // namespace vantu
