/*
 * Switches on interactive messages, then the error-log sink, for the calling library.
 */
#include "common/zLibraryMessages.h"

#include "common/zErrorMg.h"
#include "platform/ui/InteractiveMessageService.h"

namespace vantu {

void useLibraryMessages() {
    useInteractiveMessages();
    InstallErrorLogSink();
}

} // namespace vantu
