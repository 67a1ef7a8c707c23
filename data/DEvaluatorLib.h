#pragma once

#include "evaluator/IEvaluator.h"
#include "platform/com/ComPtr.h"

// The formula evaluator plug-in "Evaluator.dll" (Evaluator.so in the program folder, loaded by
// its full path). Outside a print run every evaluation loads and frees the library; the field
// manager holds a shared evaluator for a whole run so that every formula uses one load.
namespace vantu::data {

// The shared evaluator while one is held; otherwise a new one from the library, which stays
// loaded until the matching ReleaseEvaluator. A missing library or export leaves Evaluator
// empty; the first miss of the process is logged.
void LoadEvaluator(ComPtr<IEvaluator>& Evaluator);
// Drops Evaluator, then the load that LoadEvaluator made (none while a shared one is held).
void ReleaseEvaluator(ComPtr<IEvaluator>& Evaluator);
// Counted: the first holder loads the shared evaluator, the last one frees it and the library.
void AcquireSharedEvaluator();
void ReleaseSharedEvaluator();

} // namespace vantu::data
