// Formulas as documents bring them, through the evaluator plug-in as its hosts call it: the
// names a formula uses and its value over a few input variables. Any text ends in bounded time
// and memory, and a failed evaluation gives no result.

#include "evaluator/IEvaluator.h"
#include "fuzz/FuzzSupport.h"
#include "platform/com/ComPtr.h"

#include <cstdlib>
#include <dlfcn.h>

using namespace vantu;

namespace {

ComPtr<IEvaluator> Evaluator;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vantu::fuzz::setUpProcess(false);
    // The settings server (the date and time formats of "Data.ini"), then the evaluator.
    vantu::fuzz::loadProgramLibrary("Data.so");
    auto get = reinterpret_cast<TGetIEvaluatorProc>(
        dlsym(vantu::fuzz::loadProgramLibrary("Evaluator.so"), GetIEvaluatorExportName));
    if (get == nullptr)
        qFatal("the evaluator has no factory");
    IInterface* object = nullptr;
    get(&object);
    Evaluator = ComPtr<IInterface>::attach(object).query<IEvaluator>();
    if (!Evaluator)
        qFatal("the evaluator serves no IEvaluator");
    // Released before the plug-in's statics go: its dictionary leaves their list as it ends.
    std::atexit([] { Evaluator = nullptr; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Formulas are 8-bit texts of documents, one line per list entry.
    const QStringList formula =
        QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size)).split(u'\n');
    QStringList names;
    Evaluator->GetIdentifiers(formula, names);
    TEVIdentString text(QStringLiteral("Name"), QStringLiteral("Morvi 42"));
    TEVIdentInt count(QStringLiteral("Count"), 7);
    TEVIdentDouble weight(QStringLiteral("Weight"), 2.5);
    TEVIdentBool flag(QStringLiteral("Flag"), true);
    TEVIdentList inputs;
    for (TEVIdent_GE* ident :
         {static_cast<TEVIdent_GE*>(&text), static_cast<TEVIdent_GE*>(&count),
          static_cast<TEVIdent_GE*>(&weight), static_cast<TEVIdent_GE*>(&flag)})
        inputs.Add(ident);
    TEVError error;
    QString result;
    Evaluator->Evaluate(formula, &error, result, inputs);
    if (!error.Message.isEmpty() && !result.isEmpty())
        std::abort(); // a failure gave a result
    return 0;
}
