/*
 * Registers TFieldInput as a child of TField_Gen, with no published properties of its own.
 */
#include "data/DFieldInput.h"

namespace vantu::data {

const filer::TClassInfo& TFieldInput::StaticClassInfo() {
    static const filer::TClassInfo info =
        filer::TClassInfo::Of<TFieldInput, TField_Gen>("TFieldInput", {});
    return info;
}

} // namespace vantu::data
