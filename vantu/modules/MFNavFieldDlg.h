#pragma once

#include "vantu/modules/IFieldNavigator.h"

#include <QFrame>
#include <QPointer>
#include <QStringList>

#include <cstdint>
#include <memory>

class QAbstractItemModel;
class QModelIndex;
class QLabel;
class QTableView;
class QToolButton;

// The "Field Navigator": a small pane over the designer's view that pages through the records
// behind a label's record variables, so that the label previews with the record chosen. The
// records come through the program's data module, on the database layer it holds; the
// variables' record context from the variable data object of the program state.
namespace vantu::modules {

class TCommonsDM;

class TFNavFieldDlg : public QFrame, public IFieldNavigator {
public:
    // Parent: the main window; Module: the data module (the program's when null).
    explicit TFNavFieldDlg(QWidget* Parent, TCommonsDM* Module = nullptr);
    ~TFNavFieldDlg() override;

    // IFieldNavigator
    void SetFields(const QStringList& Names, const QString& DocumentFile,
                   const QString& PublicFile) override;
    void SetRecordChanged(TRecordChanged Callback) override;
    void PlaceOver(QWidget* Control) override;
    void Show() override;
    void Hide() override;
    bool IsVisible() const override;

    // The records of the label's context; false when it names no table or query or the layer
    // cannot open them.
    bool UpdateGrid();
    void UpdateDims();
    // The details button: shows or hides the records grid.
    void btnDetailsClick();
    // The navigator's buttons: 0 first, 1 prior, 2 next, 3 last.
    void dbnNavigatorClick(int Button);
    // A record chosen in the grid (a click, a double click, the arrow keys).
    void dbgViewGridChangeNode(int Row);

    // What the pane shows, for its window and for tests.
    QString Caption() const;
    QString CountText() const;
    QString PanelText() const;
    bool GridShown() const;
    int CurrentRecord() const { return m_row + 1; }

    QString TableName;
    QString QueryName;
    QString DocumentFile;
    QString PublicStore;
    QStringList Context;
    QStringList Fields;
    bool GridWanted = false;
    int GridHeight = 300;

protected:
    void changeEvent(QEvent* Event) override;

private:
    bool openRecords();
    void gridRowChanged(const QModelIndex& Current);
    void moved(bool Redraw);
    void showCount();
    int recordCount();
    TNavigatorRecord currentRecord() const;

    TCommonsDM* m_module;
    TRecordChanged m_onRecordChange;
    QAbstractItemModel* m_rows = nullptr;
    QStringList m_pairs;
    int m_row = -1;
    QLabel* m_caption = nullptr;
    QWidget* m_navPanel = nullptr;
    QWidget* m_countPanel = nullptr;
    QLabel* m_navText = nullptr;
    QToolButton* m_details = nullptr;
    QWidget* m_navigator = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_count = nullptr;
};

// The pane as the designer's views share it, over the main window. The main window may be
// destroyed first, taking its child pane along: the shared pane then does nothing.
std::shared_ptr<IFieldNavigator> CreateFieldNavigator(QWidget* MainWindow);

} // namespace vantu::modules
