#pragma once
// What the harnesses of stored variable fields do with the counters they read: each one's
// value and next value, as a preview and a print compute them.

#include "data/DFolioField.h"
#include "data/DListField.h"
#include "platform/error/EVantuError.h"

#include <cstdlib>

namespace vantu::fuzz {

inline void stepCounters(const data::TListField& Fields) {
    for (data::TField_Gen* field : Fields) {
        auto* counter = dynamic_cast<data::TFolioField*>(field->GetDecorator(data::dkCounter));
        if (counter == nullptr)
            continue;
        try {
            const QString shown = counter->Folio->FormatValue(counter->CurrentValue);
            const QString next = counter->Folio->GetNextValue(counter->CurrentValue);
            // A value has the counter's digits, and no counter more than the most there are.
            if (shown.size() > data::MaxCounterDigits || next.size() > data::MaxCounterDigits)
                std::abort();
        } catch (const EVantuError&) {
            // A digit count no counter has is refused.
        }
    }
}

} // namespace vantu::fuzz
