#pragma once

#include "platform/ui/MessageService.h"

namespace vantu {

// The wait cursor while the user waits for the work of a scope (a connection, a lock another
// program holds, a long list filled), shown through the message service where someone can see
// it; the cursor before it comes back however the work ends.
class TWaitCursor {
public:
    TWaitCursor() : m_service(messages()) { m_service.busy(true); }
    ~TWaitCursor() { m_service.busy(false); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;

private:
    MessageService& m_service;
};

} // namespace vantu
