// What the Data library does when it is loaded and unloaded, and the class it serves: the Data
// object "Data_It".
#include "data/DData_Imp.h"
#include "data/DRegisterFields.h"
#include "platform/com/ComServer.h"

namespace {

struct TFieldClassRegistration {
    TFieldClassRegistration() { vantu::data::registerFieldClasses(); }
    ~TFieldClassRegistration() { vantu::data::unregisterFieldClasses(); }
} registration;

vantu::TComObjectFactory<vantu::data::TData_Imp>
    DataFactory(vantu::CLASS_Data, QStringLiteral("Data_It"), QStringLiteral("Data_It"));

} // namespace

VANTU_COM_SERVER_EXPORTS()
