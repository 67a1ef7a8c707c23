#pragma once

#include <QStyledItemDelegate>

namespace vantu::modules {

// The cells of the record grids: a logical field reads "True" or "False", whether its values
// come as truth values or, as a database that stores them as numbers gives them, in a column
// of that kind; a floating-point number reads as the user's locale writes it, with its field's
// decimals when the database declares them, written out in full (no exponent below 10^15).
class TRecordDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& Value, const QLocale& Locale) const override;
    // Whether the cell's column holds a logical field, by the kind its answer gives it.
    static bool IsLogical(const QModelIndex& Index);

protected:
    void initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const override;
};

} // namespace vantu::modules
