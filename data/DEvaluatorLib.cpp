#include "data/DEvaluatorLib.h"

#include "common/zErrorMg.h"
#include "platform/com/Plugin.h"

#include <vector>

namespace vantu::data {

namespace {

struct TEvaluatorBinding {
    // One entry per load not yet freed; each evaluation of a nested formula loads again, so the
    // library stays while any of them holds an evaluator of it.
    std::vector<TLibraryHandle> loads;
    ComPtr<IEvaluator> shared;
    TLibraryHandle sharedLibrary = nullptr;
    int holders = 0;
    bool missReported = false;
};

TEvaluatorBinding& binding() {
    static TEvaluatorBinding b;
    return b;
}

void reportMiss(const QString& Info) {
    TEvaluatorBinding& b = binding();
    if (b.missReported)
        return;
    b.missReported = true;
    LogError(QStringLiteral("DEvaluatorLib"), QString(), QStringLiteral("LoadEvaluator"),
             Info + QStringLiteral(": ") + pluginFileName(QStringLiteral("Evaluator.dll")), nullptr,
             Continuable);
}

// A new evaluator and the load that keeps its code; both empty when there is none.
ComPtr<IEvaluator> loadNew(TLibraryHandle& Library) {
    Library = LoadPluginLibrary(QStringLiteral("Evaluator.dll"));
    if (Library == nullptr) {
        reportMiss(QStringLiteral("Evaluator library missing"));
        return nullptr;
    }
    ComPtr<IEvaluator> evaluator = GetPluginInterface<IEvaluator>(Library, GetIEvaluatorExportName);
    if (!evaluator) {
        reportMiss(QStringLiteral("Evaluator export missing"));
        FreePluginLibrary(Library);
        Library = nullptr;
    }
    return evaluator;
}

} // namespace

void LoadEvaluator(ComPtr<IEvaluator>& Evaluator) {
    TEvaluatorBinding& b = binding();
    if (b.shared) {
        Evaluator = b.shared;
        return;
    }
    TLibraryHandle library = nullptr;
    Evaluator = loadNew(library);
    if (library != nullptr)
        b.loads.push_back(library);
}

void ReleaseEvaluator(ComPtr<IEvaluator>& Evaluator) {
    TEvaluatorBinding& b = binding();
    if (!Evaluator)
        return;
    const bool shared = Evaluator == b.shared;
    Evaluator = nullptr; // before its code goes with the library
    if (shared || b.loads.empty())
        return;
    FreePluginLibrary(b.loads.back());
    b.loads.pop_back();
}

void AcquireSharedEvaluator() {
    TEvaluatorBinding& b = binding();
    if (b.holders++ == 0)
        b.shared = loadNew(b.sharedLibrary);
}

void ReleaseSharedEvaluator() {
    TEvaluatorBinding& b = binding();
    if (b.holders == 0 || --b.holders > 0)
        return;
    b.shared = nullptr;
    FreePluginLibrary(b.sharedLibrary);
    b.sharedLibrary = nullptr;
}

} // namespace vantu::data
