/*
 * Runs each dialog as a modal local object; the caller's LastOpenedFiles is written only after OK
 * and keeps its value on cancel.
 */
#include "vantu/shell/options/MOptionsCommands.h"

#include "vantu/shell/options/MAbout_Dg.h"
#include "vantu/shell/options/MOptionIcon_Dg.h"

namespace vantu {

bool ShowOptionsDialog(QWidget* Parent, int32_t& LastOpenedFiles) {
    TOptionIcon_DG dialog(Parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    LastOpenedFiles = dialog.LastOpenedFiles();
    return true;
}

void ShowAboutDialog(QWidget* Parent) {
    TMAboutDlg dialog(Parent);
    dialog.exec();
}

} // namespace vantu
