// The GS1 rules: any text goes through both readers, the checks and both writers; a chain
// that reads in one form, written in either form, reads back to the same fields.

#include "fuzz/FuzzSupport.h"
#include "vantu/document/gGS1AI.h"

#include <cstdlib>

using namespace vantu::document;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vantu::fuzz::setUpProcess(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
    QString message;
    CheckAIData(text, message);
    for (bool bracketed : {true, false}) {
        TAIArray items;
        if (!(bracketed ? ParseBracketedAIs(text, items) : ParseFNC1AIs(text, items)))
            continue;
        CheckAIRequirements(items, message);
        QStringList seen;
        for (const TAIData& item : items)
            CheckAIExclusions(seen, item.Code, message);
        QString asText, asData;
        AIArrayToText(items, asText);
        AIArrayToFNC1Data(items, asData);
        TAIArray fromText, fromData;
        if (!ParseBracketedAIs(asText, fromText) || fromText != items ||
            !ParseFNC1AIs(asData, fromData) || fromData != items)
            std::abort(); // a form written does not read back
    }
    return 0;
}
