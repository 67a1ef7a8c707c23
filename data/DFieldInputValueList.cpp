/*
 * Offers the operator a list of choices and prints the chosen one with its affixes. The choices
 * are not a published property: DefineProperties stores them beside the inherited data.
 */
#include "data/DFieldInputValueList.h"

namespace vantu::data {

const filer::TClassInfo& TFieldInputValueList::StaticClassInfo() {
    static const filer::TClassInfo info =
        filer::TClassInfo::Of<TFieldInputValueList, TFieldInput>("TFieldInputValueList", {});
    return info;
}

void TFieldInputValueList::GetValue(int32_t, QString& Text) {
    Text.clear();
    // The default is written into Value itself, so later calls and other readers of Value see the
    // same choice.
    if (Value.isEmpty() && !List.isEmpty())
        Value = List.first();
    if (!Value.isEmpty())
        Text = decorated(Value);
}

int32_t TFieldInputValueList::GetMaxLength() {
    // Choices of 3, 8 and 5 characters give 8; an empty list gives 0.
    int32_t longest = 0;
    for (const QString& choice : List)
        longest = std::max(longest, int32_t(choice.size()));
    return longest;
}

void TFieldInputValueList::Assign(TField_Gen& Source) {
    TFieldInput::Assign(Source);
    if (auto* source = dynamic_cast<TFieldInputValueList*>(Source.GetBaseField()))
        List.append(source->List);
}

void TFieldInputValueList::DefineProperties(filer::TFiler& Filer) {
    TFieldInput::DefineProperties(Filer);
    defineStringList(Filer, List, *this, QStringLiteral("DFieldInputValueList"));
}

} // namespace vantu::data
