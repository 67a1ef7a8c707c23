/*
 * Lets the person create, rename, describe and delete profiles and toggle their actions in a tree.
 * Selected points into Mg.Profils, and each handler writes its change there at once; OK and Cancel
 * differ only in the dialog's result, so a caller that wants to undo must keep its own copy.
 * Selection runs from the list's row through UpdateCurrent, which finds the profile by name, to
 * ShowProfil, which fills the fields. Updating marks the times when the code itself fills them, so
 * that handlers do not take this for typing.
 */
#include "accesscontrol/ARProfils_Dg.h"

#include "accesscontrol/ARRights_Mg.h"
#include "accesscontrol/ARSvrProfils.h"
#include "common/controls/FormText.h"
#include "common/zUtils.h"
#include "common/zVntRegistry.h"
#include "vantu/modules/FrameActionGrp.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vantu::accesscontrol {

namespace {

constexpr int HelpContext = 7907;

QString tr_(const char* Text) {
    return TranslateText(QLatin1String(Text));
}

} // namespace

TProfils_Dg::TProfils_Dg(QWidget* Owner, TRights_Mg& Mg, const QString& Name, int Mode)
    : QDialog(Owner), Mg(Mg), Mode(Mode), InitialName(Name) {
    build();
    FillProfils();
    // The tree has to exist before a profile is selected, because NewProfil and SelectProfil both
    // end in ShowProfil, which marks the granted actions in it.
    FrameAG->BuildTree();
    if (Mode == dmNew)
        NewProfil(InitialName);
    else
        SelectProfil(InitialName);
    ShowProfil();
}

TProfils_Dg::~TProfils_Dg() {
    // The child widgets are still alive here; the QWidget base destructor deletes them after this
    // body.
    FrameAG->ClearTree();
}

void TProfils_Dg::build() {
    setObjectName(QStringLiteral("Profils_Dg"));
    setWindowTitle(tr_("Profile Management"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    MainMenu1 = named(new QMenuBar(this), "MainMenu1");
    QMenu* profiles = MainMenu1->addMenu(tr_("Profiles"));
    miNew = profiles->addAction(tr_("New Profile"));
    miNew->setObjectName(QStringLiteral("miNew"));
    miDeleteProfil = profiles->addAction(tr_("Delete Profile"));
    miDeleteProfil->setObjectName(QStringLiteral("miDeleteProfil"));

    lbxProfils = named(new QListWidget, "lbxProfils");
    pmProfils = new QMenu(lbxProfils);
    NewProfil1 = pmProfils->addAction(tr_("New Profile"));
    NewProfil1->setObjectName(QStringLiteral("NewProfil1"));
    DeleteProfil1 = pmProfils->addAction(tr_("Delete Profile"));
    DeleteProfil1->setObjectName(QStringLiteral("DeleteProfil1"));
    lbxProfils->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lbxProfils, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& At) { pmProfils->popup(lbxProfils->mapToGlobal(At)); });
    for (QAction* action : {miNew, NewProfil1})
        connect(action, &QAction::triggered, this, [this] { NewProfil(QString()); });
    for (QAction* action : {miDeleteProfil, DeleteProfil1})
        connect(action, &QAction::triggered, this, [this] { DeleteProfil(); });
    connect(lbxProfils, &QListWidget::itemClicked, this, [this] { UpdateCurrent(); });
    lbxProfils->installEventFilter(this);

    edtCurrentProfil = named(new QLineEdit, "edtCurrentProfil");
    // textEdited reports typing only, so the setText calls in ShowProfil and in the handler itself
    // do not come back here.
    connect(edtCurrentProfil, &QLineEdit::textEdited, this, [this] { edtCurrentProfilChange(); });
    FrameAG = named(new TFrameActionGrp, "FrameAG");
    // Mouse presses in a scrolling view arrive at its viewport, so a filter on the tree widget
    // itself would not see them.
    FrameAG->tvGrpAct->viewport()->installEventFilter(this);
    lblDescription = named(new QLabel(tr_("Description:")), "lblDescription");
    mmDescription = named(new QPlainTextEdit, "mmDescription");
    mmDescription->setMaximumHeight(fontMetrics().lineSpacing() * 4 + 12);
    // textChanged, unlike textEdited, is also sent by setPlainText, which is why the handler tests
    // Updating.
    connect(mmDescription, &QPlainTextEdit::textChanged, this, [this] { mmDescriptionChange(); });

    btOk = named(new QPushButton(tr_("OK")), "btOk");
    btCancel = named(new QPushButton(tr_("Cancel")), "btCancel");
    for (QPushButton* button : {btOk, btCancel})
        button->setAutoDefault(false);
    connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* right = new QVBoxLayout;
    right->addWidget(edtCurrentProfil);
    right->addWidget(FrameAG, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(lbxProfils, 2);
    top->addLayout(right, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOk);
    buttons->addWidget(btCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(MainMenu1);
    layout->addLayout(top, 1);
    layout->addWidget(lblDescription);
    layout->addWidget(mmDescription);
    layout->addLayout(buttons);
    resize(480, 540);
}

void TProfils_Dg::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    if (Mode == dmNew)
        edtCurrentProfil->setFocus();
    else
        lbxProfils->setFocus();
}

void TProfils_Dg::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1) {
        ShowHelpTopic(HelpContext, 0);
        return;
    }
    QDialog::keyPressEvent(Event);
}

bool TProfils_Dg::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == lbxProfils && Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(Event)->key();
        if (key == Qt::Key_Insert) {
            NewProfil(QString());
            return true;
        }
        if (key == Qt::Key_Delete) {
            DeleteProfil();
            return true;
        }
    } else if (Watched == FrameAG->tvGrpAct->viewport() &&
               Event->type() == QEvent::MouseButtonPress) {
        // Every mouse button toggles.
        ActionPressed(static_cast<QMouseEvent*>(Event)->position().toPoint());
    }
    // The press is passed on after the toggle, so the tree still handles it too.
    return QDialog::eventFilter(Watched, Event);
}

QString TProfils_Dg::GetSelectedName() const {
    const QListWidgetItem* item = lbxProfils->currentItem();
    // A list widget can have a current item that is not selected; that counts as no selection and
    // gives an empty name.
    return item && item->isSelected() ? item->text() : QString();
}

void TProfils_Dg::FillProfils() {
    // The earlier value is put back instead of false, so a caller that has already set the guard
    // keeps it. Clearing the list drops the selection, and callers select a row afterwards.
    const bool updating = Updating;
    Updating = true;
    lbxProfils->clear();
    for (const TProfil* profil : Mg.Profils)
        lbxProfils->addItem(profil->ProfilName);
    Updating = updating;
}

void TProfils_Dg::NewProfil(const QString& Name) {
    QString name = Name;
    TSvrProfils::MakeUniqueName(name, Mg.Profils);
    // The profile joins Mg.Profils first and the rows are rebuilt from there; only then can
    // SelectProfil find its row.
    Mg.Profils.Add(std::make_unique<TProfil>(nullptr, name));
    FillProfils();
    SelectProfil(name);
}

void TProfils_Dg::SelectProfil(const QString& Name) {
    const QList<QListWidgetItem*> found = lbxProfils->findItems(Name, Qt::MatchExactly);
    // A name that is not listed falls back to the first row. With an empty list there is no item,
    // and UpdateCurrent sets Selected to null.
    QListWidgetItem* item = found.isEmpty() ? lbxProfils->item(0) : found.first();
    if (item)
        lbxProfils->setCurrentItem(item);
    UpdateCurrent();
}

void TProfils_Dg::UpdateCurrent() {
    const QString name = GetSelectedName();
    // Find returns the first match without regard to case, so the names must stay unique in that
    // sense, or a row could select another row's profile.
    Selected = name.isEmpty() ? nullptr : Mg.Profils.Find(name);
    ShowProfil();
}

void TProfils_Dg::ShowProfil() {
    // Without the guard, setPlainText would run mmDescriptionChange and write the text straight
    // back into the profile.
    Updating = true;
    if (Selected) {
        FrameAG->SetActions(Selected->Actions);
        mmDescription->setPlainText(Selected->Description.join(u'\n'));
        edtCurrentProfil->setText(Selected->ProfilName);
        // A built-in profile keeps its name and actions and cannot be deleted; its description can
        // still be edited.
        const bool fixed = Selected->Fixed != fpNone;
        edtCurrentProfil->setReadOnly(fixed);
        miDeleteProfil->setVisible(!fixed);
        DeleteProfil1->setVisible(!fixed);
    }
    Updating = false;
}

void TProfils_Dg::DeleteProfil() {
    if (!Selected)
        return;
    const int row = lbxProfils->currentRow();
    if (!Mg.Profils.DeleteProfil(Selected->ProfilName))
        return;
    // The object is already freed, so the pointer is cleared before anything else can use it.
    Selected = nullptr;
    FillProfils();
    // Goes to the row above the deleted one: after row 3 comes row 2, and row 0 stays at 0.
    lbxProfils->setCurrentRow(qMax(0, row - 1));
    UpdateCurrent();
}

void TProfils_Dg::mmDescriptionChange() {
    if (Updating || !Selected)
        return;
    Selected->Description = mmDescription->toPlainText().split(u'\n');
    // Splitting an empty text gives a list with one empty string; clearing it keeps an empty
    // description from becoming one blank line.
    if (mmDescription->toPlainText().isEmpty())
        Selected->Description.clear();
}

void TProfils_Dg::edtCurrentProfilChange() {
    if (Updating || !Selected || Selected->Fixed != fpNone)
        return;
    QString name = edtCurrentProfil->text();
    // The names are compared while Selected still has its previous name in the list; the new one
    // is assigned below.
    TSvrProfils::MakeUniqueName(name, Mg.Profils);
    const int row = lbxProfils->currentRow();
    Updating = true;
    if (QListWidgetItem* item = lbxProfils->item(row))
        item->setText(name);
    Selected->ProfilName = name;
    // The text differs only when MakeUniqueName changed it. setText moves the cursor to the end,
    // so the old position is restored within the new length: 7 in a name of 5 characters becomes
    // 5.
    if (edtCurrentProfil->text() != name) {
        const int cursor = edtCurrentProfil->cursorPosition();
        edtCurrentProfil->setText(name);
        edtCurrentProfil->setCursorPosition(qMin(cursor, int(name.size())));
    }
    Updating = false;
}

void TProfils_Dg::ActionPressed(const QPoint& Position) {
    TNodeCtxt* node = FrameAG->NodeAt(Position);
    // Groups stand for no single action, and built-in profiles keep their set, so a press there
    // does nothing.
    if (!node || !Selected || Selected->Fixed != fpNone || node->State == TNodeCtxt::nsGroup)
        return;
    if (node->State == TNodeCtxt::nsGranted)
        Selected->Actions.Exclude(node->Code);
    else
        Selected->Actions.Include(node->Code);
    // The toggle above goes by the node's State, so the tree has to be brought in line with the
    // changed set before the next press.
    FrameAG->SetActions(Selected->Actions);
}

} // namespace vantu::accesscontrol
