/*
 * Keeps one program-wide pointer without owning the window, so it must be reset before the window
 * is destroyed.
 */
#include "data/DProcessDlg.h"

namespace vantu::data {

namespace {

TProcessDlg* currentDlg = nullptr;

} // namespace

TProcessDlg* processDlg() {
    return currentDlg;
}
void setProcessDlg(TProcessDlg* Dlg) {
    currentDlg = Dlg;
}

} // namespace vantu::data
