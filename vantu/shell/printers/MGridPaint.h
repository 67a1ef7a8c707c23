#pragma once

#include <QHeaderView>
#include <QIcon>
#include <QStyledItemDelegate>

// The look the program's grids share: striped rows and column headers with a gradient.
namespace vantu {

class TGradientHeaderView : public QHeaderView {
    Q_OBJECT

public:
    explicit TGradientHeaderView(QWidget* parent = nullptr);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

// Paints unselected rows striped, then the cell as usual.
class TStripedRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

// The pictures of the printer lists, by row kind (TPrinterRowImage).
QIcon PrinterRowIcon(int Image);

} // namespace vantu
