#pragma once

#include "vantu/modules/datasource/MDataSourceModule.h"

#include <QDialog>
#include <QString>

#include <memory>

class QMenu;
class QPushButton;
class QSqlQueryModel;
class QTabBar;
class QTableView;

namespace vantu::modules::datasource {

// The first column of the manager: the picture (an index of its eight) and the description of a
// variable's stored Type; -1 and no text for a Type it does not know.
struct TVariableTypeImage {
    int Image = -1;
    QString Description;
};
TVariableTypeImage VariableTypeImage(const QString& Type);
// The role under which that column gives the picture's index.
inline constexpr int VariableTypeImageRole = Qt::UserRole + 1;

// "Variable Manager": the variables by category, made, changed and deleted through the
// variable data object. Without the right to use variables it only browses.
class TDSFieldManager : public QDialog {
public:
    TDSFieldManager(TDataSourceExplorer& Explorer, QWidget* Parent);
    ~TDSFieldManager() override;

    // 0 All, 1 Input, 2 Database, 3 System, 4 Formula.
    void ShowTab(int Tab);
    // Tag: 0 mask edit, 1 free, 2 value list, 3 database, 4 date, 5 time, 7 formula, 6 the
    // variable wizard; any other creates nothing.
    void AddField(int Tag);
    void DeleteCurrent();
    void PropertiesOfCurrent();
    QString CurrentName() const;

    QPushButton* SpeedButton1 = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnProperties = nullptr;
    QPushButton* btnClose = nullptr;
    QTabBar* Tabs = nullptr;
    QTableView* dxGrid = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    bool ReadOnly = false;

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void fillMenu(QMenu& Menu);
    void refresh();
    void updateMenus();
    TDataSourceExplorer& m_explorer;
    std::unique_ptr<QSqlQueryModel> m_rows;
    int m_tab = 0;
    QString m_caption;
    TCtxtType m_kind = ctNoNode;
};

} // namespace vantu::modules::datasource
