// The GS1 rules: any text goes through both readers, the checks and both writers; a chain
// that reads writes out in forms that read back to as many fields.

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
        // A value holding "(", ")" or "^" cannot be told from the next field in either form.
        bool plainValues = true;
        for (const TAIData& item : items)
            for (QChar c : item.Value)
                plainValues = plainValues && c != u'(' && c != u')' && c != u'^';
        QString asText, asData;
        AIArrayToText(items, asText);
        AIArrayToFNC1Data(items, asData);
        TAIArray fromText, fromData;
        if (plainValues &&
            (!ParseBracketedAIs(asText, fromText) || fromText.size() != items.size() ||
             !ParseFNC1AIs(asData, fromData) || fromData.size() != items.size()))
            std::abort(); // a form written does not read back
    }
    return 0;
}
