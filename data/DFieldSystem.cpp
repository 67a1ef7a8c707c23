/*
 * Publishes the system field's increment, selection and format settings by name and copies them
 * between fields. A setting has to appear both in the published list and in Assign to be covered
 * by both.
 */
#include "data/DFieldSystem.h"

namespace vantu::data {

const filer::TClassInfo& TFieldSystem::StaticClassInfo() {
    using namespace filer::published;
    using F = TFieldSystem;
    static const filer::TClassInfo info = filer::TClassInfo::Of<F, TField_Gen>(
        "TFieldSystem", {
                            Boolean("IncrementSys", &F::IncrementSys),
                            Integer("IncrementValue", &F::IncrementValue),
                            String("DataSelection", &F::DataSelection),
                            Enumeration("IncrementType", &F::IncrementType, incrementSystemNames()),
                            String("FormatName", &F::FormatName),
                        });
    return info;
}

void TFieldSystem::Assign(TField_Gen& Source) {
    TField_Gen::Assign(Source);
    // The cast gives null when the source's base field is of another kind; then just the part
    // handled by TField_Gen is taken over and the settings here keep their values.
    auto* source = dynamic_cast<TFieldSystem*>(Source.GetBaseField());
    if (source == nullptr)
        return;
    IncrementSys = source->IncrementSys;
    IncrementValue = source->IncrementValue;
    DataSelection = source->DataSelection;
    IncrementType = source->IncrementType;
    FormatName = source->FormatName;
}

} // namespace vantu::data
