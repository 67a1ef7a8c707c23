#include "vantu/modules/MRecordDelegate.h"

#include "common/zUtils.h"
#include "platform/text/DelphiFormat.h"

#include <QAbstractProxyModel>
#include <QSqlField>
#include <QSqlQueryModel>
#include <QSqlRecord>

namespace vantu::modules {

namespace {

QString logicalText(bool Value) {
    return TranslateText(Value ? QStringLiteral("True") : QStringLiteral("False"));
}

bool isFloating(const QVariant& Value) {
    return Value.typeId() == QMetaType::Double || Value.typeId() == QMetaType::Float;
}

// A number as the user's locale writes it: the field's decimals when the database gives them,
// else up to 15 significant digits; written out in full below 10^15 rather than with an
// exponent.
QString numberText(double Value, int Decimals) {
    if (Decimals >= 0)
        return FloatToStrF(Value, TFloatFormat::ffFixed, 15, Decimals);
    const QString general = FloatToStr(Value);
    if (!general.contains(u'E'))
        return general;
    QString fixed = FloatToStrF(Value, TFloatFormat::ffFixed, 15, 18);
    const QChar separator = defaultFormatSettings().DecimalSeparator;
    if (fixed.contains(separator) && !fixed.contains(u'E')) {
        while (fixed.endsWith(u'0'))
            fixed.chop(1);
        if (fixed.endsWith(separator))
            fixed.chop(1);
    }
    return fixed;
}

// The decimals the answer declares for the cell's column; -1 when it declares none. A floating
// column declaring none (0: Firebird's DOUBLE PRECISION and FLOAT) is an approximate one, whose
// decimals are those of its value.
int declaredDecimals(const QModelIndex& Index) {
    QModelIndex at = Index;
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(at.model()))
        at = proxy->mapToSource(at);
    const auto* rows = qobject_cast<const QSqlQueryModel*>(at.model());
    if (rows == nullptr || !at.isValid())
        return -1;
    const int precision = rows->record().field(at.column()).precision();
    return precision > 0 ? precision : -1;
}

} // namespace

// ---- Record cells ----

QString TRecordDelegate::displayText(const QVariant& Value, const QLocale& Locale) const {
    if (Value.typeId() == QMetaType::Bool)
        return logicalText(Value.toBool());
    if (isFloating(Value))
        return numberText(Value.toDouble(), -1);
    return QStyledItemDelegate::displayText(Value, Locale);
}

bool TRecordDelegate::IsLogical(const QModelIndex& Index) {
    QModelIndex at = Index;
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(at.model()))
        at = proxy->mapToSource(at);
    const auto* rows = qobject_cast<const QSqlQueryModel*>(at.model());
    return rows != nullptr && at.isValid() &&
           rows->record().field(at.column()).metaType().id() == QMetaType::Bool;
}

void TRecordDelegate::initStyleOption(QStyleOptionViewItem* Option,
                                      const QModelIndex& Index) const {
    QStyledItemDelegate::initStyleOption(Option, Index);
    // SQLite keeps a logical field as 0 or 1; the column's declared kind tells it apart
    const QVariant value = Index.data(Qt::DisplayRole);
    if (!value.isNull() && value.typeId() != QMetaType::Bool && IsLogical(Index))
        Option->text = logicalText(value.toBool());
    else if (!value.isNull() && isFloating(value))
        Option->text = numberText(value.toDouble(), declaredDecimals(Index));
}

} // namespace vantu::modules
