/*
 * Prints a time of day: GetValue takes the clock or the stored Value, moves the time if asked,
 * then splits DataSelection into parts and formats them, leaving an empty text after a failure.
 */
#include "data/DFieldTime.h"

#include "data/zDatTime.h"
#include "platform/datetime/DateTimeFormat.h"

namespace vantu::data {

const filer::TClassInfo& TFieldTime::StaticClassInfo() {
    static const filer::TClassInfo info =
        filer::TClassInfo::Of<TFieldTime, TFieldSystem>("TFieldTime", {});
    return info;
}

void TFieldTime::GetValue(int32_t First, QString& Text) {
    Text.clear();
    try {
        TDateTime time = Time();
        // A failed parse reads the clock again, so nothing it left in time is used.
        if (First != 1 && !TryStrToTime(Value, time))
            time = Time();
        if (IncrementSys) {
            switch (IncrementType) {
            case TIncrementSystem::HourInc:
                IncrementTime(time, 0, IncrementValue);
                break;
            case TIncrementSystem::MinutInc:
                IncrementTime(time, 1, IncrementValue);
                break;
            default:
                // Text was cleared at the start, so leaving here prints nothing.
                return;
            }
        }
        QStringList parts;
        SplitFormatParts(DataSelection, parts);
        Text = FormatTimeParts(parts, time);
    } catch (const std::exception& E) {
        logError(QStringLiteral("DFieldTime"), QStringLiteral("GetValue"),
                 QStringLiteral("Convert Error"), &E);
        Text.clear();
    }
}

} // namespace vantu::data
