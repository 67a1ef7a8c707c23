// What the Data library does when it is loaded and unloaded.
#include "data/DRegisterFields.h"

namespace {

struct TFieldClassRegistration {
    TFieldClassRegistration() { vantu::data::RegisterFieldClasses(); }
    ~TFieldClassRegistration() { vantu::data::UnRegisterFieldClasses(); }
} registration;

} // namespace
