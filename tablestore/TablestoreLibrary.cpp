// The Tablestore library and the class it serves: the database layer's object "Tablestore_It".
#include "platform/com/ComServer.h"
#include "tablestore/STTablestore_Imp.h"

namespace {

vantu::TComObjectFactory<vantu::tablestore::TTablestore_Imp>
    TablestoreFactory(vantu::CLASS_Tablestore, QStringLiteral("Tablestore_It"),
                      QStringLiteral("Tablestore_It"));

} // namespace

VANTU_COM_SERVER_EXPORTS()
