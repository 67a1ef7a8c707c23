#pragma once

#include "data/dialogs/DFieldGen_Dg.h"
#include "data/dialogs/DValueListCore.h"

class QAction;
class QComboBox;
class QTableWidget;

// "Value List input" properties: the base pages with "Check" second, a grid where the designer
// types the values the operator picks from, and the default value chosen among them.
namespace vantu::data {

class TValueListdlg : public TDefautDlg {
public:
    TValueListdlg(TSvrMngField& Server, uint8_t Mode, TReloadField& Reload);

    TValueListDlgCore& list() const { return static_cast<TValueListDlgCore&>(core()); }

    QComboBox* cbDefaultValue = nullptr;
    QTableWidget* sgValueList = nullptr;
    QComboBox* edCurrentValueList = nullptr;
    QAction* pmAdd = nullptr;
    QAction* pmDelete = nullptr;
    QAction* pmInsert = nullptr;
    QAction* pmMoveUp = nullptr;
    QAction* pmMoveDown = nullptr;

protected:
    void loadPages() override;
    void readPages() override;
    void cbDataCounterClick() override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // The grid and both lists from the core; Row is selected.
    void showRows(int Row);
    void showChoices();
    void command(int (TValueListDlgCore::*Command)(int));
    void currentValueBox();

    bool m_filling = false;
};

} // namespace vantu::data
