// The Formulary library: the data-entry form of print jobs ("Formul_It") and the input dialog
// of automation prints ("OleFormul_It").
#include "formulary/FFormul_Imp.h"
#include "platform/com/ComServer.h"

namespace {

vantu::TComObjectFactory<vantu::formulary::TFormul_Imp>
    FormulFactory(vantu::CLASS_Formul, QStringLiteral("Formul_It"), QStringLiteral("Formul_It"));
vantu::TComObjectFactory<vantu::formulary::TOleFormul_Imp>
    OleFormulFactory(vantu::CLASS_OleFormul, QStringLiteral("OleFormul_It"),
                     QStringLiteral("OleFormul_It"));

} // namespace

VANTU_COM_SERVER_EXPORTS()
