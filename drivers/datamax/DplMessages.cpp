/*
 * Passes driver errors to the message service, with OK as the only button.
 */
#include "drivers/datamax/DplMessages.h"

#include "platform/ui/MessageService.h"

namespace vantu::datamax {

void showDplError(const QString& Text) {
    messages().messageBox(Text, QString(), mtError, mbOK);
}

} // namespace vantu::datamax
