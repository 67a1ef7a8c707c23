// A test build of the evaluator plug-in "Evaluator.so": it counts its factory calls, which the
// loader tests read through the probe export while the library is loaded.
#include "evaluator/IEvaluator.h"
#include "platform/com/InterfacedObject.h"

using namespace vantu;

namespace {

int FactoryCalls = 0;

class TFakeEvaluator : public TInterfacedObject<IEvaluator> {
public:
    void GetIdentifiers(const QStringList&, QStringList&) override {}
    void GetFunctions(QList<TEvaluatorInfo>&) override {}
    void GetOperators(QList<TEvaluatorInfo>&) override {}
    void GetKeyWords(QList<TEvaluatorInfo>&) override {}
    void SetIdLanguage(int32_t) override {}
    void Evaluate(const QStringList&, TEVError*, QString&, const TEVIdentList&) override {}
};

} // namespace

extern "C" __attribute__((visibility("default"))) int FakePluginFactoryCalls() {
    return FactoryCalls;
}

extern "C" __attribute__((visibility("default"))) void GetIEvaluator(IInterface** Intf) {
    ++FactoryCalls;
    auto* evaluator = new TFakeEvaluator;
    evaluator->AddRef();
    *Intf = evaluator;
}
