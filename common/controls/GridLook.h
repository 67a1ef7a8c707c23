#pragma once

#include "common/zUtils.h"

#include <QHeaderView>
#include <QStyledItemDelegate>

#include <functional>

class QTableView;
class QTreeView;

// The look the program's grids share: column headers in the common gradient and striped rows.
namespace vantu {

class TGradientHeader : public QHeaderView {
public:
    explicit TGradientHeader(QWidget* Parent = nullptr);
    // The sort mark of a column; without it the mark follows the header's sort indicator
    // when that is shown.
    std::function<TColumnSort(int Logical)> SortOf;

protected:
    void paintSection(QPainter* Painter, const QRect& Rect, int Logical) const override;
};

// Rows that are not selected take the common striped colours.
class TStripedRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const override;
};

// Puts the common look on a grid or a tree: the gradient header, keeping the old header's
// stretch, clicks and sort mark, and striped rows.
void UseGridLook(QTableView& Grid);
void UseGridLook(QTreeView& Tree);

} // namespace vantu
