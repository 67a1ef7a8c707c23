#pragma once

#include "common/zClasses.h"
#include "data/zInfoFields.h"
#include "printengine/IInfoP_It.h"

namespace vantu {

// The values entered for a print job (one record per variable, its name and Value), as the
// data-entry form or the automation object hands them to the job's information record, which
// owns them: freeing the list frees its records, the last one first.
class TInfoFieldValues : public TInfoFieldList, public TZList<TInfoField_Gen> {
public:
    ~TInfoFieldValues() override { FreeObjects(); }
};

} // namespace vantu
