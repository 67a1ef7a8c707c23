#pragma once

// The document drawing service "GDI_It" and the automation documents service "GDIOle_It" in the
// process-local class table, as the main program serves them to its own print engine.
namespace vantu::automation {

void RegisterDocumentServiceClasses();
void RevokeDocumentServiceClasses();

} // namespace vantu::automation
