#pragma once

#include "vantu/modules/MModuleExplorer.h"

#include <QWidget>

#include <memory>
#include <unordered_map>

class QLabel;
class QMenu;
class QSplitter;
class QStackedWidget;
class QStandardItem;
class QStandardItemModel;
class QToolButton;
class QTreeView;

// The explorer window of the Print, Administration and Printing-service modules: the tree
// pane, the page area and the banner. It draws what its TModuleExplorer holds and hands it the
// user's actions; everything that decides is there.
namespace vantu::modules {

class TModule_Dg : public QWidget, public IModuleExplorerView {
public:
    TModule_Dg(shell::TMainFormModel& MainForm, QWidget* Parent);
    ~TModule_Dg() override;

    TModuleExplorer& explorer() { return *m_explorer; }
    QTreeView& treeView() { return *m_tree; }
    QStackedWidget& pageArea() { return *m_client; }
    QMenu& popupMenu() { return *m_popup; }
    // The view's item of a drawn node.
    QStandardItem* itemOf(const TViewNode* Node) const;

    // IModuleExplorerView
    void treeLoaded() override;
    void treeStateChanged() override;
    void displayModeChanged() override;
    void setExplorerVisible(bool Visible) override;
    void startRename() override;
    void titlesChanged() override;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void addItems(QStandardItem* Parent, TViewNode& Node);
    TViewNode* nodeOf(const QModelIndex& Index) const;
    void selectionChanged();
    void showPopup(const QPoint& Pos);
    void LayoutBanner();

    std::unique_ptr<TModuleExplorer> m_explorer;
    QSplitter* m_splitter = nullptr;
    QWidget* m_treePane = nullptr;
    QLabel* m_treeTitle = nullptr;
    QToolButton* m_cross = nullptr;
    QToolButton* m_bug = nullptr;
    QTreeView* m_tree = nullptr;
    QStandardItemModel* m_model = nullptr;
    QStackedWidget* m_client = nullptr;
    QToolButton* m_infoButton = nullptr;
    QMenu* m_popup = nullptr;
    std::unordered_map<const TViewNode*, QStandardItem*> m_items;
    bool m_drawing = false;
    QString m_renameOld;
};

// The base of every page form: shown in the explorer's page area.
class TIhmSub_Dg_Ge : public QWidget, public IModulePage {
public:
    TIhmSub_Dg_Ge(TModule_Dg& Explorer, TIhmSubMediator_Ge& Mediator);
    void ShowPage() override;
    void HidePage() override;
    TIhmSubMediator_Ge& mediator() const { return m_mediator; }

private:
    QStackedWidget& m_area;
    TIhmSubMediator_Ge& m_mediator;
};

} // namespace vantu::modules
