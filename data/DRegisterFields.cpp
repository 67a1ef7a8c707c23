/*
 * Adds the field classes and the counting rules to the component registry and takes them out
 * again. Both functions walk the same list, so what is registered and what is unregistered cannot
 * drift apart.
 */
#include "data/DRegisterFields.h"

#include "data/DFieldCalculated.h"
#include "data/DFieldDate.h"
#include "data/DFieldInputCustom.h"
#include "data/DFieldInputStandard.h"
#include "data/DFieldInputValueList.h"
#include "data/DFieldRecord.h"
#include "data/DFieldTime.h"
#include "data/DFolioField.h"
#include "data/DInterpretationField.h"

namespace vantu::data {

namespace {

const filer::TClassInfo* const* classes() {
    // The closing nullptr ends both walks, so a new class goes before it. As a function-local
    // static the list is built once, when it is first asked for, and its address stays valid for
    // later calls.
    static const filer::TClassInfo* const list[] = {&TFieldInputStandard::StaticClassInfo(),
                                                    &TFieldInputValueList::StaticClassInfo(),
                                                    &TFieldInputCustom::StaticClassInfo(),
                                                    &TFieldRecord::StaticClassInfo(),
                                                    &TFieldDate::StaticClassInfo(),
                                                    &TFieldTime::StaticClassInfo(),
                                                    &TFieldCalculated::StaticClassInfo(),
                                                    &TFolioField::StaticClassInfo(),
                                                    &TInterpretationField::StaticClassInfo(),
                                                    &TFolioComplex::StaticClassInfo(),
                                                    nullptr};
    return list;
}

} // namespace

void registerFieldClasses() {
    for (auto* info = classes(); *info != nullptr; ++info)
        filer::RegisterClass(**info);
}

void unregisterFieldClasses() {
    for (auto* info = classes(); *info != nullptr; ++info)
        filer::UnRegisterClass(**info);
}

} // namespace vantu::data
