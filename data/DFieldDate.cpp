/*
 * Builds the text of a date: picks a starting date, moves it by the configured increment, then
 * formats it through the parts and the language read from DataSelection. A standard exception on
 * the way is logged and leaves the text empty.
 */
#include "data/DFieldDate.h"

#include "data/zDatTime.h"
#include "platform/datetime/DateTimeFormat.h"

namespace vantu::data {

const filer::TClassInfo& TFieldDate::StaticClassInfo() {
    static const filer::TClassInfo info =
        filer::TClassInfo::Of<TFieldDate, TFieldSystem>("TFieldDate", {});
    return info;
}

void TFieldDate::GetValue(int32_t First, QString& Text) {
    Text.clear();
    try {
        TDateTime date = Date();
        if (First != 1 && !TryStrToDate(Value, date))
            date = Date();
        if (IncrementSys) {
            // The second argument carries the unit: 0 for days, 1 for months, 2 for years. Another
            // increment type returns here with Text still empty from the clear above.
            switch (IncrementType) {
            case TIncrementSystem::DayInc:
                IncrementDate(date, 0, IncrementValue);
                break;
            case TIncrementSystem::MonthInc:
                IncrementDate(date, 1, IncrementValue);
                break;
            case TIncrementSystem::YearInc:
                IncrementDate(date, 2, IncrementValue);
                break;
            default:
                return;
            }
        }
        QStringList parts;
        SplitFormatParts(DataSelection, parts);
        Text = DecryptDate(parts, LanguageOfFormat(DataSelection), date);
    } catch (const std::exception& E) {
        logError(QStringLiteral("DFieldDate"), QStringLiteral("GetValue"),
                 QStringLiteral("Convert Error"), &E);
        Text.clear();
    }
}

} // namespace vantu::data
