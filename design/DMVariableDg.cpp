/*
 * Holds two dialogs of the form designer, one binding a control to a variable and one choosing the
 * form's icon. ShowVariableLink gathers the names for a kind through VariableNamesFor, fills the
 * dialog with Prepare and compares the control's binding before and after. The icon dialog works
 * on its own copy in m_icon, which reaches the design window only in Confirm. In both, a refused
 * change gives no accept, so the dialog stays open.
 */
#include "design/DMVariableDg.h"

#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "design/DMContainer.h"
#include "design/DMNewDg.h"
#include "design/FormPictures.h"
#include "platform/ui/MessageService.h"

#include <QBuffer>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantu::design {

namespace {

QString translated(const char* Text) {
    return TranslateText(QString::fromUtf8(Text));
}

} // namespace

// ---- Variable Link ----

TfrmVariable::TfrmVariable(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("frmVariable"));
    setWindowTitle(translated("Variable Link"));
    setWindowFlags(windowFlags() | Qt::Tool);
    lbVariables = new QListWidget(this);
    lbVariables->setObjectName(QStringLiteral("lbVariables"));
    btnOK = new QPushButton(translated("OK"), this);
    btnOK->setDefault(true);
    btnCancel = new QPushButton(translated("Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(translated("Variable :"), this));
    layout->addWidget(lbVariables);
    layout->addLayout(buttons);
    resize(261, 219);
    connect(btnOK, &QPushButton::clicked, this, &TfrmVariable::Confirm);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lbVariables, &QListWidget::itemDoubleClicked, this, &TfrmVariable::Confirm);
    connect(lbVariables, &QListWidget::currentRowChanged, this,
            [this] { PaintNameRows(*lbVariables); });
}

void TfrmVariable::Prepare(QWidget* Control, int Kind, const QStringList& Names) {
    m_control = Control;
    m_kind = Kind;
    lbVariables->clear();
    lbVariables->addItems(Names);
    // Read by property name, because the control may be an editor, a mask or a combo; without a
    // control the text is empty.
    const QString present = Control ? Control->property("DynamicField").toString() : QString();
    const int at = Names.indexOf(present);
    // With the names A, B and C and a binding to B, row 1 is chosen. An unknown binding falls back
    // to the first name, which OK would then bind, and an empty list has no current row.
    lbVariables->setCurrentRow(at >= 0 ? at : (Names.isEmpty() ? -1 : 0));
    // Painted directly as well, since currentRowChanged is not emitted when the row stays the
    // same, as with an empty list.
    PaintNameRows(*lbVariables);
}

void TfrmVariable::Confirm() {
    QListWidgetItem* item = lbVariables->currentItem();
    // Without a control, a chosen name or a kind from 2 to 4 nothing is bound, and the dialog
    // simply closes.
    if (m_control && item && m_kind >= 2 && m_kind <= 4) {
        try {
            if (auto* edit = qobject_cast<TCustomEditor*>(m_control))
                edit->SetDynamicField(item->text());
            else if (auto* mask = qobject_cast<TCustomMask*>(m_control))
                mask->SetDynamicField(item->text());
            else if (auto* combo = qobject_cast<TCustomCombo*>(m_control))
                combo->SetDynamicField(item->text());
        } catch (const std::exception& e) {
            // A variable whose name another control holds: the binding stays as it was.
            messages().ShowMessage(QString::fromStdString(e.what()));
            return;
        }
    }
    accept();
}

// Kinds 2, 3 and 4 choose the standard, custom and value list names; another kind gives an empty
// list. The collector lives only for this call, so the names are gathered afresh each time. A form
// without Info contributes no documents.
QStringList VariableNamesFor(TfrmDesign& Design, int Kind) {
    TNewCtrl ctrl(*Design.Container());
    ctrl.CollectPublicFields();
    ctrl.CollectFields(Design.Info() ? Design.Info()->Documents : QStringList(), false);
    if (Kind == 2)
        return ctrl.StandardNames;
    if (Kind == 3)
        return ctrl.CustomNames;
    if (Kind == 4)
        return ctrl.ValueListNames;
    return {};
}

bool ShowVariableLink(TfrmDesign& Design, QWidget* Control, int Kind) {
    // The result comes from comparing the binding, not from how the dialog was closed, so OK on
    // the name already bound returns false. Control must not be null here, although Prepare allows
    // it.
    const QString before = Control->property("DynamicField").toString();
    TfrmVariable dialog(&Design);
    dialog.Prepare(Control, Kind, VariableNamesFor(Design, Kind));
    dialog.exec();
    return Control->property("DynamicField").toString() != before;
}

// ---- Load Picture ----

TfrmIconForm::TfrmIconForm(TfrmDesign& Design, QWidget* Parent)
    : QDialog(Parent), m_design(Design) {
    setObjectName(QStringLiteral("frmIconForm"));
    setWindowTitle(translated("Load Picture"));
    imgIcon = new QLabel(this);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    imgIcon->setFixedSize(203, 180);
    imgIcon->setAlignment(Qt::AlignCenter);
    imgIcon->setAutoFillBackground(true);
    btnLoad = new QPushButton(translated("Load..."), this);
    btnOK = new QPushButton(translated("OK"), this);
    btnOK->setDefault(true);
    btnCancel = new QPushButton(translated("Cancel"), this);
    btnClear = new QPushButton(translated("Clear"), this);
    auto* group = new QGroupBox(this);
    auto* groupLayout = new QHBoxLayout(group);
    groupLayout->addWidget(imgIcon, 0, Qt::AlignCenter);
    auto* side = new QVBoxLayout;
    side->addWidget(btnLoad);
    side->addWidget(btnClear);
    side->addStretch();
    side->addWidget(btnOK);
    side->addWidget(btnCancel);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(side);
    connect(btnLoad, &QPushButton::clicked, this, &TfrmIconForm::Load);
    connect(btnClear, &QPushButton::clicked, this, &TfrmIconForm::Clear);
    connect(btnOK, &QPushButton::clicked, this, &TfrmIconForm::Confirm);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Must come before the icon is fetched: Clear sets the background but also empties m_icon.
    Clear();
    m_icon = Design.Icon();
    showIcon();
}

void TfrmIconForm::showIcon() {
    // Empty or undecodable data gives a null image, and the label is then blanked.
    const QImage image = DecodeImage(m_icon);
    imgIcon->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
}

void TfrmIconForm::Load() {
    const QString chosen = messages().openFileName(translated("Load Picture"), GetImagesDirectory(),
                                                   QStringLiteral("Icons (*.ico)|*.ico"));
    if (!chosen.isEmpty()) {
        QFile file(chosen);
        if (file.open(QIODevice::ReadOnly)) {
            // Only a picture that reads is kept, as it came; one no form can keep is refused
            // before it is read whole or decoded.
            const QByteArray data = file.read(kMaxPictureFile + 1);
            // One byte more than the limit was asked for, so a longer file shows itself by its
            // size without being read to the end. The decoded size is tested before DecodeImage
            // runs, so an oversized picture is never unpacked.
            const qint64 decoded = ImageBytes(data);
            if (data.size() > kMaxPictureFile || decoded > kMaxPictureBytes)
                messages().ShowMessage(TranslateText(kPictureTooLargeMessage));
            else if (DecodeImage(data).isNull())
                messages().ShowMessage(translated("The file is not a readable icon."));
            else
                m_icon = data;
        }
    }
    // Also runs after a cancelled or refused choice, when it shows the icon kept from before.
    showIcon();
}

void TfrmIconForm::Clear() {
    imgIcon->setPixmap(QPixmap());
    // Only the dialog's copy is emptied; the form keeps its icon until Confirm, so Cancel undoes a
    // Clear.
    m_icon.clear();
    QPalette palette = imgIcon->palette();
    palette.setColor(QPalette::Window,
                     imgIcon->palette().color(QPalette::Inactive, QPalette::WindowText));
    imgIcon->setPalette(palette);
}

void TfrmIconForm::Confirm() {
    // The present icon is kept so that FitPicture can be given a way back. The dialog closes only
    // when FitPicture returns true; otherwise another icon can be chosen.
    const QByteArray before = m_design.Icon();
    if (m_design.FitPicture(
            ImageBytes(before), ImageBytes(m_icon), [this] { m_design.SetIcon(m_icon); },
            [this, &before] { m_design.SetIcon(before); }))
        accept();
}

} // namespace vantu::design
