// What the Data library does when it is loaded and unloaded.
#include "data/DRegisterFields.h"

namespace {

struct TFieldClassRegistration {
    TFieldClassRegistration() { vantu::data::registerFieldClasses(); }
    ~TFieldClassRegistration() { vantu::data::unregisterFieldClasses(); }
} registration;

} // namespace
