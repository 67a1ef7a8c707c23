/*
 * Prints an operator's entry made through an edit mask and works out from the mask how long that
 * entry can be. The mask and its settings are published properties, and Assign carries them from
 * one field to another.
 */
#include "data/DFieldInputCustom.h"

namespace vantu::data {

const filer::TClassInfo& TFieldInputCustom::StaticClassInfo() {
    using namespace filer::published;
    using F = TFieldInputCustom;
    static const filer::TClassInfo info = filer::TClassInfo::Of<F, TFieldInput>(
        "TFieldInputCustom", {
                                 String("Mask", &F::Mask),
                                 Integer("NumMask", &F::NumMask),
                                 String("SpaceCaract", &F::SpaceCaract),
                                 Boolean("LiteralCaract", &F::LiteralCaract),
                             });
    return info;
}

void TFieldInputCustom::GetValue(int32_t, QString& Text) {
    Text.clear();
    if (!Value.isEmpty())
        Text = decorated(Value);
}

// For "!99/99/0000;1;_" the '!' is skipped, the ten characters of "99/99/0000" are counted, and
// the first ';' ends the scan: the result is 10.
int32_t maskTextLength(const QString& Mask) {
    int32_t positions = 0;
    for (qsizetype i = 0; i < Mask.size(); ++i) {
        const QChar ch = Mask[i];
        if (ch == u'\\') {
            // The next character is a literal position of its own.
            ++i;
            // A backslash that ends the mask escapes nothing and adds no position.
            if (i < Mask.size())
                ++positions;
            continue;
        }
        if (ch == u';')
            break; // the fields that follow are settings, not positions
        if (ch == u'!' || ch == u'<' || ch == u'>')
            continue;
        ++positions;
    }
    return positions;
}

int32_t TFieldInputCustom::GetMaxLength() {
    return maskTextLength(Mask);
}

void TFieldInputCustom::Assign(TField_Gen& Source) {
    TFieldInput::Assign(Source);
    // The base field is what gets cast, so a decorated source works too; a source of another class
    // hands over the common part alone.
    auto* source = dynamic_cast<TFieldInputCustom*>(Source.GetBaseField());
    if (source == nullptr)
        return;
    Mask = source->Mask;
    SpaceCaract = source->SpaceCaract;
    LiteralCaract = source->LiteralCaract;
    NumMask = source->NumMask;
}

} // namespace vantu::data
