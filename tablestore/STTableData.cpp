/*
 * Answers three questions about a column's data type: what its enumerator is called, whether its
 * values are text, and whether they are dates or times. The functions keep no state and do not
 * call each other, so they can be used in any order.
 */
#include "tablestore/STTableData.h"

namespace vantu::tablestore {

QString FieldTypeName(TFieldType Type) {
    switch (Type) {
    case TFieldType::ftUnknown:
        return QStringLiteral("ftUnknown");
    case TFieldType::ftString:
        return QStringLiteral("ftString");
    case TFieldType::ftSmallint:
        return QStringLiteral("ftSmallint");
    case TFieldType::ftInteger:
        return QStringLiteral("ftInteger");
    case TFieldType::ftWord:
        return QStringLiteral("ftWord");
    case TFieldType::ftBoolean:
        return QStringLiteral("ftBoolean");
    case TFieldType::ftFloat:
        return QStringLiteral("ftFloat");
    case TFieldType::ftCurrency:
        return QStringLiteral("ftCurrency");
    case TFieldType::ftBCD:
        return QStringLiteral("ftBCD");
    case TFieldType::ftDate:
        return QStringLiteral("ftDate");
    case TFieldType::ftTime:
        return QStringLiteral("ftTime");
    case TFieldType::ftDateTime:
        return QStringLiteral("ftDateTime");
    case TFieldType::ftBytes:
        return QStringLiteral("ftBytes");
    case TFieldType::ftVarBytes:
        return QStringLiteral("ftVarBytes");
    case TFieldType::ftAutoInc:
        return QStringLiteral("ftAutoInc");
    case TFieldType::ftBlob:
        return QStringLiteral("ftBlob");
    case TFieldType::ftMemo:
        return QStringLiteral("ftMemo");
    case TFieldType::ftGraphic:
        return QStringLiteral("ftGraphic");
    case TFieldType::ftFmtMemo:
        return QStringLiteral("ftFmtMemo");
    case TFieldType::ftLargeint:
        return QStringLiteral("ftLargeint");
    case TFieldType::ftWideString:
        return QStringLiteral("ftWideString");
    case TFieldType::ftFixedChar:
        return QStringLiteral("ftFixedChar");
    case TFieldType::ftGuid:
        return QStringLiteral("ftGuid");
    case TFieldType::ftTimeStamp:
        return QStringLiteral("ftTimeStamp");
    }
    // Reached only by a value outside the enumerators, such as one cast from the number 99. The
    // switch has no default label, so a compiler can warn when a new enumerator gets no case.
    return QStringLiteral("ftUnknown");
}

// Memos and GUIDs count as text, while ftBlob, ftGraphic and the two byte types do not. A new
// enumerator gives false until it is added here.
bool IsTextType(TFieldType Type) {
    return Type == TFieldType::ftString || Type == TFieldType::ftWideString ||
           Type == TFieldType::ftFixedChar || Type == TFieldType::ftMemo ||
           Type == TFieldType::ftFmtMemo || Type == TFieldType::ftGuid;
}

// No type belongs to both this group and the text group, so the two tests can be made in either
// order; ftInteger, for one, is in neither.
bool IsDateTimeType(TFieldType Type) {
    return Type == TFieldType::ftDate || Type == TFieldType::ftTime ||
           Type == TFieldType::ftDateTime || Type == TFieldType::ftTimeStamp;
}

} // namespace vantu::tablestore
