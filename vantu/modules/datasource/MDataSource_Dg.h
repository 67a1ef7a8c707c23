#pragma once

#include "common/DynamicIntFactory.h"
#include "vantu/modules/datasource/MDataSourceGridsPage.h"
#include "vantu/modules/datasource/MDataSourceModule.h"
#include "vantu/modules/datasource/MDataSourcePages.h"
#include "vantu/shell/MainFormModel.h"

#include <QDialog>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
class QSqlQueryModel;
class QStackedWidget;
class QTableView;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The data-source explorer's window: the tree of the model beside a page area holding the
// module's home page and the phrase page; the topic dialogs; the module's slot filled for the
// program's main window.
namespace vantu {
class TChronicleCombo;
class TFichierButton;
} // namespace vantu

namespace vantu::modules::datasource {

class TDsTreeWidget;

// The module's home page: the three services with their links.
class TzcDataSourcePresDlg : public QWidget {
public:
    TzcDataSourcePresDlg(TDataSourceExplorer& Explorer, QWidget* Parent);
    // A link sends its command to the main window's current module; set by the window.
    std::function<void(const QString& Sender, uint16_t CommandId)> SendCommand;
    // The six links; the one under the mouse is coloured, moving over the page clears them.
    const QList<QPushButton*>& links() const { return m_links; }
    static QColor HoverColor();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;

private:
    void paintLinks(QPushButton* Hovered);
    TDataSourceExplorer& m_explorer;
    QList<QPushButton*> m_links;
};

// The lines of a topic (read-only without the phrase library's use right), or the topic list.
class TszcCataloguePresDlg : public QWidget {
public:
    explicit TszcCataloguePresDlg(QWidget* Parent);
    ~TszcCataloguePresDlg() override;
    void ShowTopic(int32_t TopicId);
    // The line number of the grid's current row; 0 without one.
    int32_t CurrentLine() const;
    // Line Number's key (column 1) or text (column 2) becomes current.
    void SelectCell(int32_t Number, int Column);
    // The edit box's text to the current key or text; the box gets it back when refused.
    void Validate();
    void InsertLine();
    void AddLine();
    void DeleteLine();
    void CopyText();
    void PasteText();
    void CopyAccessKey();
    // The phrase library plug-in's own dialog that resolves typed key paths.
    void TestAccessKey();
    void Refresh() { ShowTopic(CurrentTopic); }
    // The widths of the line number, key and text columns, as kept in the settings.
    std::array<int, 3> ColumnWidths() const { return m_widths; }

    // How the page reaches the phrase library plug-in.
    std::function<void(ComPtr<IPhrasebook_It>&)> GetPhrasebook = GetPhrasebookIntf;
    std::function<void(ComPtr<IPhrasebook_It>&)> ReleasePhrasebook = ReleasePhrasebookIntf;

    int32_t CurrentTopic = 0;
    QTableView* Grid = nullptr;
    QWidget* EditPanel = nullptr;
    QLineEdit* Text = nullptr;
    QMenu* PopTLib1 = nullptr;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void mirror();
    bool gridKey(QKeyEvent* Event);
    void applyWidths();
    std::unique_ptr<QSqlQueryModel> m_model;
    QLabel* m_title = nullptr;
    std::array<int, 3> m_widths{};
    bool m_settingWidths = false;
};

class TzcDatasourceDlg : public QWidget, public IDataSourceView {
public:
    TzcDatasourceDlg(TDataSourceExplorer& Explorer, QWidget* Parent);
    ~TzcDatasourceDlg() override;

    QTreeWidget& tree() const;
    QFrame& treePanel() const { return *m_panel; }
    QSplitter& splitter() const { return *m_splitter; }
    // The tree panel beside the pages (docked) or over them (floating); either way it may be
    // hidden.
    bool treePanelDocked() const { return m_docked; }
    // "imgCross": hides the panel; the next toggle shows it floating.
    void HideTreePanel();
    // "imgBug": docks the panel at the left again.
    void DockTreePanel();
    // The main window's size changed: a floating panel keeps the pages' height.
    void UpdateView();
    // Told whether the panel was put away by its cross, for the main window's info button.
    std::function<void(bool Hidden)> OnPanelHidden;
    bool treePanelPutAway() const { return m_putAway; }
    QLineEdit& nameEditor() const { return *m_nameEditor; }
    TzcDataSourcePresDlg& homePage() const { return *m_home; }
    TszcCataloguePresDlg& phrasePage() const { return *m_phrases; }
    // The record pages; null before their first use.
    TDataSourceFilterDg* filterPage() const { return m_filterPage; }
    TDataSourceQueryDg* queryPage() const { return m_queryPage; }
    TDsGridsPage* gridsPage() const { return m_grids; }
    // The menu last shown; null before the first.
    QMenu* popupMenu() const { return m_menu; }
    // The item of a shown node.
    QTreeWidgetItem* itemOf(const TDsNode* Node) const;

    // IDataSourceView
    void TreeChanged() override;
    void ShowNodePage(const TDsNode* Node) override;
    void Popup(const TDsPopupMenu& Menu, int X, int Y) override;
    bool IsActiveForm() const override;
    void FocusTree() override;
    void ToggleTreePanel() override;
    void EditNodeName(TDsNode* Node) override;
    bool Confirm(const QString& Question) override;
    void Message(const QString& Text) override;
    QWidget* DialogParent() const override;
    WId AppWindow() const override;
    void ImportTopic(int32_t TopicId) override;
    void AddTopicDialog() override;
    void ShowTopic(int32_t TopicId) override;

protected:
    void resizeEvent(QResizeEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    friend class TDsTreeWidget;
    void placeFloating();
    void undock();
    void focusMoved(QWidget* Now);
    void addItems(QTreeWidgetItem* Parent, TDsNode& Node);
    void currentChanged(QTreeWidgetItem* Item);
    void nameEditorDone();
    // Escape in the name box: nothing of the rename or the new topic is kept.
    void nameEditorCancelled();
    // A filter's or a query's page over the program's data module; false for other nodes.
    bool showRecordPage(const TDsNode& Node);

    TDataSourceExplorer& m_explorer;
    TDsTreeWidget* m_tree = nullptr;
    QFrame* m_panel = nullptr;
    QSplitter* m_splitter = nullptr;
    QToolButton* m_bug = nullptr;
    QToolButton* m_cross = nullptr;
    bool m_docked = true;
    bool m_putAway = false;
    int m_panelWidth = 240;
    QLineEdit* m_nameEditor = nullptr;
    QStackedWidget* m_pages = nullptr;
    TzcDataSourcePresDlg* m_home = nullptr;
    TszcCataloguePresDlg* m_phrases = nullptr;
    TDataSourceFilterDg* m_filterPage = nullptr;
    TDataSourceQueryDg* m_queryPage = nullptr;
    TDsGridsPage* m_grids = nullptr;
    QMenu* m_menu = nullptr;
    bool m_filling = false;
};

// "Add Topic / Subtopic": a valid name not taken under the chosen topic.
class TDlgAdTopic : public QDialog {
public:
    explicit TDlgAdTopic(QWidget* Parent);
    QLineEdit* TopicName = nullptr;
    QTreeWidget* TreeTopic = nullptr;
    QPushButton* OkButton = nullptr;
    QLabel* ErrorText = nullptr;

private:
    void updateOk();
    void accept() override;
};

// "Import a topic": a text file read into the chosen topic by one of three modes. A file that
// cannot be imported names its first bad line and the dialog stays open.
class TDlgTopic : public QDialog {
public:
    explicit TDlgTopic(QWidget* Parent);
    // The target before the user picks one in the tree (0: none).
    void SetTopic(int32_t TopicId);
    TChronicleCombo* DirTopic = nullptr;
    TFichierButton* Browse = nullptr;
    QTreeWidget* TreeTopic = nullptr;
    QButtonGroup* ImportMode = nullptr;
    QPushButton* OkButton = nullptr;
    QLabel* ErrorText = nullptr;

protected:
    void showEvent(QShowEvent* Event) override;
    void done(int Result) override;

private:
    int32_t target() const;
    void updateOk();
    void accept() override;
    int32_t m_preset = 0;
    bool m_picked = false;
};

// The topic tree of the dialogs: "Text Library" (id 0) over every topic, fully expanded,
// each item holding its topic id.
void BuildTopicTree(QTreeWidget& Tree);

// The mediator of the module slot for the program's main window, with the explorer window in
// its form panel; null for any other window.
std::unique_ptr<shell::TIhmMediator_Ge> createDataSourceMediator(shell::TMainFormModel& Form);

} // namespace vantu::modules::datasource
