/*
 * Builds the picture dialog in code and handles its opening and closing. Edits to the path and the
 * check boxes are reported through the base form, and Preview hands over to the mediator. The list
 * of recent files is read when the dialog is built and again when it is shown, and it is written
 * back on closing.
 */
#include "vantu/dialogs/gBitmap_dg.h"

#include "common/controls/ChronicleCombo.h"
#include "common/controls/FormLayout.h"
#include "common/zVntIniFile.h"
#include "vantu/dialogs/gDlgMediator.h"
#include "vantu/dialogs/gDlgParts.h"
#include "vantu/document/gBitmapData.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vantu::dialogs {

TBitmapDlg::TBitmapDlg(QWidget* Owner, uint8_t Kind) : TZForm(Owner, Kind) {
    setObjectName(QStringLiteral("BitmapDlg"));
    setWindowTitle(tr_("Image properties"));
    keepPlacement(QStringLiteral("BitmapDlg"));

    auto* pages = named(new QTabWidget, "pcImage");
    // There is a single page, so a tab bar would offer nothing to choose.
    pages->tabBar()->hide();
    auto* page = named(new QWidget, "tabImage");
    pages->addTab(page, QString());

    hcImagePath = named(new TChronicleCombo, "hcImagePath");
    // The combo takes file name and folder separately, so the ini path is split. Both, and the
    // section, must be set before LoadEntries reads the list.
    const QFileInfo desktop(DlgDesktopIni());
    hcImagePath->core().FileName = desktop.fileName();
    hcImagePath->core().FilePath = desktop.absolutePath();
    hcImagePath->core().Section = QStringLiteral("Bitmap Dlg combo");
    hcImagePath->setMinimumContentsLength(30);
    // The recent files are there from the start, so that showing a path keeps them.
    hcImagePath->LoadEntries();
    BtnOpenFish = named(new TFichierButton, "BtnOpenFish");
    BtnOpenFish->setText(QStringLiteral("..."));
    // Only what the picture loader reads.
    BtnOpenFish->Filter = document::PictureFileFilter();
    BtnOpenFish->setDirChronicleCombo(hcImagePath);
    chbImageMirror = check("chbImageMirror", "Mirror image");
    chbImageReverse = check("chbImageReverse", "Reverse video");
    chbImageRealSize = check("chbImageRealSize", "Real Size");
    chbAcquire = check("chbAcquire", "Acquire at Printing");

    TPageGrid grid(page);
    grid.heading(heading("lpSource", "Image file name"));
    grid.row(label("LblSelectImage", "Select an image:"));
    auto* path = new QWidget;
    auto* pathRow = new QHBoxLayout(path);
    pathRow->setContentsMargins(0, 0, 0, 0);
    // The stretch of 1 gives spare width to the path, while the button keeps its size.
    pathRow->addWidget(hcImagePath, 1);
    pathRow->addWidget(BtnOpenFish);
    grid.row(path);
    grid.heading(heading("lpOptions", "Options"));
    grid.row(chbImageMirror);
    grid.row(chbImageReverse);
    grid.row(chbImageRealSize);
    grid.heading(heading("LabelPub1", "Data source"));
    grid.row(chbAcquire);
    grid.end();

    btnOk = button("btnOk", "OK");
    btnCancel = button("btnCancel", "Cancel");
    btnApply = button("btnApply", "Preview");
    m_preview = btnApply;
    auto* main = new QVBoxLayout(this);
    main->addWidget(pages, 1);
    main->addLayout(dialogButtonRow({btnOk, btnCancel, btnApply}));

    // A new path can arrive through either of two signals, and both lead to the same Changed call.
    connect(hcImagePath, &TChronicleCombo::OnChange, this, [this] { Changed(hcImagePath); });
    connect(hcImagePath, &TChronicleCombo::OnChoosePath, this, [this] { Changed(hcImagePath); });
    for (QCheckBox* box : {chbImageMirror, chbImageReverse, chbImageRealSize, chbAcquire})
        watch(box);
    connect(btnOk, &QPushButton::clicked, this, &TBitmapDlg::btnOkClick);
    connect(btnApply, &QPushButton::clicked, this, &TBitmapDlg::btnApplyClick);
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
}

void TBitmapDlg::showEvent(QShowEvent* Event) {
    TZForm::showEvent(Event);
    restorePlacement();
    BtnOpenFish->InitialDir = GetImagesDirectoryOnDisk();
    // If a load is already under way, its owner is the one to end it. EndLoad is therefore called
    // below only when this method started the load.
    const bool loading = Loading();
    BeginLoad();
    // Kept aside because the list is about to be read again; it is then added and set as the
    // current text. An empty path is put back but not added as an entry.
    const QString current = hcImagePath->currentText();
    hcImagePath->LoadEntries();
    if (!current.isEmpty())
        hcImagePath->AddEntry(current);
    hcImagePath->setCurrentText(current);
    if (!loading)
        EndLoad();
    // Comes after the combo has been refilled, so the dialog opens with Preview off whatever the
    // refill did.
    btnApply->setEnabled(false);
    m_okClose = false;
    btnOk->setFocus();
}

// Does not look at how the dialog was closed: the recent files and the placement are saved after
// Cancel too.
void TBitmapDlg::FormClose() {
    hcImagePath->SaveEntries();
    savePlacement();
}

void TBitmapDlg::btnOkClick() {
    confirmByOk();
}

void TBitmapDlg::btnApplyClick() {
    // Done before Apply, so whatever Apply does to the button stands. Without a mediator nothing
    // is applied, but the button still goes off.
    btnApply->setEnabled(false);
    if (TDlgMediator_Ge* m = Mediator())
        m->Apply();
}

} // namespace vantu::dialogs
