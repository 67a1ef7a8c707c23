/*
 * Shows the given text as an error box of the message service with an OK button alone.
 */
#include "drivers/epl/EplMessages.h"

#include "platform/ui/MessageService.h"

namespace vantu::epl {

void showEplError(const QString& Text) {
    messages().messageBox(Text, QString(), mtError, mbOK);
}

} // namespace vantu::epl
