// What the Data library does when it is loaded and unloaded, and the classes it serves: the
// Data object "Data_It" and the date and time designers "FormatModel_It".
#include "common/zLibraryMessages.h"
#include "data/DData_Imp.h"
#include "data/DFormatModel_Imp.h"
#include "data/DRegisterFields.h"
#include "platform/com/ComServer.h"

namespace {

struct TFieldClassRegistration {
    TFieldClassRegistration() {
        // Its checks, confirmations and designers' warnings reach the person at the screen; an
        // unattended run writes them to the error log.
        vantu::useLibraryMessages();
        vantu::data::registerFieldClasses();
    }
    ~TFieldClassRegistration() { vantu::data::unregisterFieldClasses(); }
} registration;

vantu::TComObjectFactory<vantu::data::TData_Imp>
    DataFactory(vantu::CLASS_Data, QStringLiteral("Data_It"), QStringLiteral("Data_It"));
vantu::TComObjectFactory<vantu::data::TFormatModel_Imp>
    FormatModelFactory(vantu::CLASS_FormatModel, QStringLiteral("FormatModel_It"),
                       QStringLiteral("FormatModel_It"));

} // namespace

VANTU_COM_SERVER_EXPORTS()
