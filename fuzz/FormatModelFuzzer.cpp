// Date and time format models as "Data.ini" stores them: any text splits into parts, its
// language reads as one of the six, and the parts format a date and a time without fault; the
// parts joined again split back the same, and a language put after them reads back.

#include "data/zDatTime.h"
#include "fuzz/FuzzSupport.h"
#include "platform/text/Cp1252.h"

#include <cstdlib>

using namespace vantu;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vantu::fuzz::setUpProcess(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = fromCp1252(vantu::fuzz::inputBytes(data, size));
    QStringList parts;
    SplitFormatParts(text, parts);
    const uint8_t language = LanguageOfFormat(text);
    if (language > flDutch)
        std::abort();
    // a day at the turn of a year and a moment in the afternoon
    for (const TDateTime moment :
         {EncodeDate(2024, 12, 31) + EncodeTime(15, 7, 9, 250), EncodeDate(1999, 1, 1)}) {
        DecryptDate(parts, language, moment);
        FormatTimeParts(parts, moment);
    }

    const QString joined = JoinFormatParts(parts);
    QStringList again;
    SplitFormatParts(joined, again);
    if (again != parts)
        std::abort();
    static const char* const languages[] = {"English", "French",  "German",
                                            "Italian", "Spanish", "Dutch"};
    for (uint8_t i = 0; i <= flDutch; ++i)
        if (LanguageOfFormat(joined + u';' + QLatin1String(languages[i])) != i)
            std::abort();
    return 0;
}
