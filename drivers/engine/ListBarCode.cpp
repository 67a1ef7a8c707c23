/*
 * Sizes a model's barcode table from its settings, as blank items, and looks items up by symbology
 * number.
 */
#include "drivers/engine/ListBarCode.h"

#include "drivers/engine/DrvMessages.h"

#include <new>

namespace vantu::drvengine {

bool TListBarCode::Initialise() {
    try {
        // The default settings give 20 + 20 = 40 items with 10 ratio entries each; a negative sum
        // gives an empty list.
        const int32_t count = qMax(0, Setting(8) + Setting(9));
        Items.assign(static_cast<size_t>(count), TBarCode{});
        for (TBarCode& item : Items) {
            item.RatioCount = Setting(2);
            item.RatioTable.assign(static_cast<size_t>(qMax(0, Setting(2))), {});
        }
        return true;
    } catch (const std::bad_alloc&) {
        Items.clear();
        showDriverError(SBarcodeListError);
        return false;
    }
}

const TBarCode* TListBarCode::Find(uint16_t TypeCode) const {
    for (const TBarCode& item : Items)
        if (item.TypeCode == TypeCode)
            return &item;
    return nullptr;
}

} // namespace vantu::drvengine
