#pragma once

#include "data/dialogs/DFieldGen_Dg.h"
#include "data/dialogs/DValueListCore.h"

class QAction;
class QComboBox;

#include <QTableWidget>

#include <functional>

// "Value List input" properties: the base pages with "Check" second, a grid where the designer
// types the values the operator picks from, and the default value chosen among them.
namespace vantu::data {

// A grid of values: a numbered row per value, cells edited in place, Enter adds a row, and the
// menu "Add", "Delete", "Insert", "Move Up", "Move Down". It edits the rows it is bound to.
class TValueGrid : public QTableWidget {
public:
    explicit TValueGrid(QWidget* Parent = nullptr);

    void setRows(TValueRows* Rows);
    TValueRows* rows() const { return m_rows; }
    // Shows the bound rows with Row selected.
    void showRows(int Row);
    // A cell being typed in goes into the rows.
    void takeEdit();

    QAction* pmAdd = nullptr;
    QAction* pmDelete = nullptr;
    QAction* pmInsert = nullptr;
    QAction* pmMoveUp = nullptr;
    QAction* pmMoveDown = nullptr;
    // After a cell edit or a command; ValuesChanged is false when only an empty row was added.
    std::function<void(bool ValuesChanged)> OnRowsEdited;

protected:
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void command(int (TValueRows::*Command)(int));

    TValueRows* m_rows = nullptr;
    bool m_filling = false;
};

class TValueListdlg : public TDefautDlg {
public:
    TValueListdlg(TSvrMngField& Server, uint8_t Mode, TReloadField& Reload);

    TValueListDlgCore& list() const { return static_cast<TValueListDlgCore&>(core()); }

    QComboBox* cbDefaultValue = nullptr;
    TValueGrid* sgValueList = nullptr;
    QComboBox* edCurrentValueList = nullptr;

protected:
    void loadPages() override;
    void readPages() override;
    void cbDataCounterClick() override;

private:
    void showChoices();
    void currentValueBox();
};

} // namespace vantu::data
