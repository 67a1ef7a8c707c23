#pragma once

#include "data/dialogs/DCustomizedCore.h"
#include "data/dialogs/DFieldGen_Dg.h"

class QListWidget;

namespace vantu {
class TMaskEdit;
}

// "Mask Edit input" properties: the base pages with "Check" second, where the designer picks a
// predefined mask or types one, sets its space character and literal flag and tries it.
namespace vantu::data {

class TCustomizedDlg : public TDefautDlg {
public:
    TCustomizedDlg(TSvrMngField& Server, uint8_t Mode, TReloadField& Reload);

    TCustomizedDlgCore& masked() const { return static_cast<TCustomizedDlgCore&>(core()); }

    TMaskEdit* meDefaultValue = nullptr;
    QListWidget* lbxMask = nullptr;
    QLineEdit* edMask = nullptr;
    QLineEdit* edSpaceCaract = nullptr;
    QCheckBox* cbLiteralCaract = nullptr;
    TMaskEdit* edMaskTest = nullptr;
    TMaskEdit* edCurrentValueMask = nullptr;

protected:
    void loadPages() override;
    void readPages() override;
    void cbDataCounterClick() override;

private:
    // The boxes from the core; a new mask also goes to the three masked edits, emptied but for
    // the values the core holds.
    void showMask();
    void currentValueBox();

    QString m_shownMask;
};

} // namespace vantu::data
