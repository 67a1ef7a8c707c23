#include "evaluator/Evaluator_IMP.h"
#include "platform/com/ComPtr.h"

// The plug-in's one export: a new evaluator, its reference handed to the caller.
extern "C" __attribute__((visibility("default"))) void GetIEvaluator(vantu::IInterface** Intf) {
    if (Intf == nullptr)
        return;
    *Intf = nullptr;
    try {
        vantu::ComPtr<vantu::IEvaluator> evaluator(new vantu::evaluator::TEvaluator_IMP);
        *Intf = evaluator.detach();
    } catch (...) {
    }
}
