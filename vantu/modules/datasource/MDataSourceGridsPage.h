#pragma once

#include "vantu/modules/datasource/MDataSourceGrids.h"

#include <QWidget>

#include <memory>

class QLabel;
class QSqlQueryModel;
class QTableView;

namespace vantu::modules {
class TCommonsDM;
}

namespace vantu::modules::datasource {

// The two stacked catalogue grids of the page area; the lower one follows the upper one's row
// through a bound key. A table node shows its records alone in the upper grid.
class TDsGridsPage : public QWidget {
public:
    explicit TDsGridsPage(QWidget* Parent);
    ~TDsGridsPage() override;
    // False for a node without grids.
    bool Show(const TDsNode& Node);

    QLabel* paTopText = nullptr;
    QTableView* dxDBGrid1 = nullptr;
    QWidget* paBottomDBGrid = nullptr;
    QLabel* paBottomText = nullptr;
    QTableView* dxDBGrid2 = nullptr;

private:
    bool showTableRecords(const TDsNode& Node, TCommonsDM& Module);
    void topRowChanged();
    std::unique_ptr<QSqlQueryModel> m_top;
    std::unique_ptr<QSqlQueryModel> m_bottom;
    std::optional<TGridDef> m_detail;
};

} // namespace vantu::modules::datasource
