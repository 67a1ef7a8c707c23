/*
 * Shows driver errors and warnings as message boxes with an OK button, translating the fixed texts
 * but not those already filled in.
 */
#include "drivers/engine/DrvMessages.h"

#include "common/zUtils.h"
#include "platform/ui/MessageService.h"

namespace vantu::drvengine {

void showDriverError(const char* Text) {
    messages().messageBox(TranslateText(QString::fromUtf8(Text)), QString(), mtError, mbOK);
}

void showDriverErrorText(const QString& Text) {
    messages().messageBox(Text, QString(), mtError, mbOK);
}

void showDriverWarning(const char* Text) {
    messages().messageBox(TranslateText(QString::fromUtf8(Text)), QString(), mtWarning, mbOK);
}

// Raised inside a TDrv_Imp operation, this ends as a log entry and that operation's failure value.
void abstractCall(const char* Operation) {
    throw EDriverError(QStringLiteral("Abstract Error: ") + QString::fromLatin1(Operation));
}

} // namespace vantu::drvengine
