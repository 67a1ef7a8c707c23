#pragma once

#include "common/zClasses.h"

#include <QString>

#include <cstdint>
#include <vector>

// The counter variables of a print job: per counter, whether the printer can print it itself
// and the barcode symbologies that print it. The print engine makes the list; the label's
// layers fill it in (CheckFolioFields).
namespace vantu {

class TFolioInfo {
public:
    // Status of a counter.
    static constexpr uint8_t NotExamined = 0;
    static constexpr uint8_t PrintableByPrinter = 1;
    static constexpr uint8_t NotPrintableByPrinter = 2;

    explicit TFolioInfo(const QString& Name) : m_name(Name) {}

    const QString& GetName() const { return m_name; }
    uint8_t GetStatus() const { return m_status; }
    void SetStatus(uint8_t Value) { m_status = Value; }
    // TBarcodeEnum values, in the order the layers met them.
    std::vector<int32_t>& GetBarcodeTypes() { return m_barcodeTypes; }
    const std::vector<int32_t>& GetBarcodeTypes() const { return m_barcodeTypes; }

private:
    QString m_name;
    uint8_t m_status = NotExamined;
    std::vector<int32_t> m_barcodeTypes;
};

// The job's counters; the list owns them.
class TFolioInfoList : public TZOwnedList<TFolioInfo> {
public:
    TFolioInfo* GetItem(std::int32_t Index) const { return Items(Index); }
};

} // namespace vantu
