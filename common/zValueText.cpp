#include "common/zValueText.h"

#include "platform/datetime/DateTime.h"
#include "platform/datetime/DateTimeFormat.h"
#include "platform/text/DelphiFormat.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace vantu {

namespace {

QString valueText(const QVariant& V) {
    if (V.isNull() || !V.isValid())
        return {};
    switch (V.typeId()) {
    case QMetaType::Bool:
        return V.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double:
    case QMetaType::Float:
        return FloatToStr(V.toDouble());
    case QMetaType::QDate:
        return DateToStr(fromQDateTime(V.toDate().startOfDay()));
    case QMetaType::QTime:
        return TimeToStr(fromQDateTime(QDateTime(QDate(1899, 12, 30), V.toTime())));
    case QMetaType::QDateTime:
        return DateTimeToStr(fromQDateTime(V.toDateTime()));
    default:
        return V.toString();
    }
}

} // namespace

QString PrintedValueText(const QVariant& Value, bool Logical) {
    const QString text = valueText(Value);
    if (!Logical)
        return text;
    return text == QLatin1String("0") || text.isEmpty() ? QStringLiteral("False")
                                                        : QStringLiteral("True");
}

} // namespace vantu
