/*
 * Edits one user account in a two-page dialog: names, password rules and flags on the first page,
 * profiles on the second. The constructor creates the widgets and then copies the user into them.
 * From there the widgets hold the working state, and the user object is not written until OK has
 * passed its checks, so Cancel leaves it as it was. The mode decides the checks: a new user needs
 * a valid name and a confirmed password, an existing one needs a password just when his lock is
 * being cleared.
 */
#include "accesscontrol/ARUser_Dg.h"

#include "accesscontrol/ARRights_Mg.h"
#include "accesscontrol/ARSvrUsers.h"
#include "common/controls/FormText.h"
#include "common/controls/LineStyleComboBox.h"
#include "common/zUtils.h"
#include "common/zVntRegistry.h"
#include "platform/ui/MessageService.h"

#include <QCheckBox>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vantu::accesscontrol {

namespace {

QString tr_(const char* Text) {
    return TranslateText(QLatin1String(Text));
}

// Tag is the edit's place in the Enter key order, 0 to 4; eventFilter uses it as an index to find
// the edit that follows, so tags and that table must change together.
QLineEdit* edit(const char* Name, int Tag, bool Password = false) {
    auto* e = named(new QLineEdit, Name);
    e->setProperty("Tag", Tag);
    if (Password)
        e->setEchoMode(QLineEdit::Password);
    return e;
}

QCheckBox* check(const char* Name, const char* Caption) {
    return named(new QCheckBox(tr_(Caption)), Name);
}

void showError(const char* Text) {
    messages().messageBox(tr_(Text), tr_("Error"), mtError, mbOK);
}

// Keeps the order of the rows. The result is a snapshot: rows added to the list afterwards do not
// appear in it.
QStringList itemTexts(const QListWidget& List) {
    QStringList texts;
    for (int i = 0; i < List.count(); ++i)
        texts.append(List.item(i)->text());
    return texts;
}

} // namespace

// OldName keeps the name as it was on opening, so that CheckUserName can tell an untouched name
// from a new one. build() must run first, because LoadFromUser writes into the widgets it creates.
TUser_Dg::TUser_Dg(QWidget* Owner, TRights_Mg& Mg, TUser& User, int Mode)
    : QDialog(Owner), User(User), Mode(Mode), Mg(Mg), OldName(User.UserName) {
    build();
    LoadFromUser();
}

void TUser_Dg::build() {
    setObjectName(QStringLiteral("User_Dg"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    PageControl1 = named(new QTabWidget, "PageControl1");
    // Both pages are built, and both members set, before the first addTab: adding a tab fires
    // currentChanged, whose handler compares the current page with tsMember.
    tsGeneral = buildGeneral();
    tsMember = buildMember();
    PageControl1->addTab(tsGeneral, tr_("General"));
    PageControl1->addTab(tsMember, tr_("Member Of"));

    btnOk = named(new QPushButton(tr_("Ok")), "btnOk");
    btnCancel = named(new QPushButton(tr_("Cancel")), "btnCancel");
    for (QPushButton* button : {btnOk, btnCancel})
        button->setAutoDefault(false);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);
    resize(517, 440);
}

QWidget* TUser_Dg::buildGeneral() {
    auto* page = named(new QWidget, "tsGeneral");
    lbpName = named(new TLabelPub, "lbpName");
    lbpName->setText(tr_("Name"));
    ldbUserName = named(new QLabel(tr_("User Name:")), "ldbUserName");
    edtUserName = edit("edtUserName", 0);
    lblDetailName = named(new QLabel(tr_("Full Name:")), "lblDetailName");
    edtDetailName = edit("edtDetailName", 1);
    lblDesc = named(new QLabel(tr_("Description:")), "lblDesc");
    edtDesc = edit("edtDesc", 2);
    auto* names = new QGridLayout;
    names->addWidget(ldbUserName, 0, 0);
    names->addWidget(edtUserName, 0, 1);
    names->addWidget(lblDetailName, 1, 0);
    names->addWidget(edtDetailName, 1, 1);
    names->addWidget(lblDesc, 2, 0);
    names->addWidget(edtDesc, 2, 1);

    lbpPwd = named(new TLabelPub, "lbpPwd");
    lbpPwd->setText(tr_("Password"));
    pnlPwd = named(new QWidget, "pnlPwd");
    lblPwd = named(new QLabel(tr_("Password:")), "lblPwd");
    edtPwd = edit("edtPwd", 3, true);
    lblConfirmPwd = named(new QLabel(tr_("Confirm Password:")), "lblConfirmPwd");
    edtConfirmPwd = edit("edtConfirmPwd", 4, true);
    auto* password = new QGridLayout(pnlPwd);
    password->setContentsMargins(0, 0, 0, 0);
    password->addWidget(lblPwd, 0, 0);
    password->addWidget(edtPwd, 0, 1);
    password->addWidget(lblConfirmPwd, 1, 0);
    password->addWidget(edtConfirmPwd, 1, 1);

    pnlOption = named(new QWidget, "pnlOption");
    cbMustChangePwd = check("cbMustChangePwd", "User must change password at next login");
    cbMustChangePwd->setChecked(true);
    cbCanNotChangePwd = check("cbCanNotChangePwd", "User cannot change password");
    cbCanNotChangePwd->setEnabled(false);
    cbUnExpiredPwd = check("cbUnExpiredPwd", "Password never expires");
    cbUnExpiredPwd->setChecked(true);
    lblExpire = named(new QLabel(tr_("Expires after")), "lblExpire");
    spExpiredPwd = named(new QSpinBox, "spExpiredPwd");
    // The spin box clamps what it is given: a stored validity of 0 days shows as 1 and one of 400
    // as 365, and SaveToUser writes the clamped number back.
    spExpiredPwd->setRange(1, 365);
    spExpiredPwd->setValue(1);
    lblDays = named(new QLabel(tr_("days.")), "lblDays");
    for (QWidget* w : std::initializer_list<QWidget*>{lblExpire, spExpiredPwd, lblDays})
        w->setEnabled(false);
    cbUnactivate = check("cbUnactivate", "Account is disabled");
    cbLock = check("cbLock", "Account is locked out");
    auto* expiry = new QHBoxLayout;
    expiry->setContentsMargins(20, 0, 0, 0);
    expiry->addWidget(lblExpire);
    expiry->addWidget(spExpiredPwd);
    expiry->addWidget(lblDays);
    expiry->addStretch();
    auto* options = new QVBoxLayout(pnlOption);
    options->setContentsMargins(0, 0, 0, 0);
    for (QCheckBox* box : {cbMustChangePwd, cbCanNotChangePwd, cbUnExpiredPwd})
        options->addWidget(box);
    options->addLayout(expiry);
    options->addWidget(cbUnactivate);
    options->addWidget(cbLock);

    // The first three boxes use clicked, which fires for the person's clicks and not for
    // setChecked, so UpdatePwdChecks can change boxes without calling itself again. For the same
    // reason LoadFromUser has to call the update methods itself.
    connect(cbMustChangePwd, &QCheckBox::clicked, this, [this] { UpdatePwdChecks(); });
    connect(cbCanNotChangePwd, &QCheckBox::clicked, this, [this] { UpdatePwdChecks(); });
    connect(cbUnExpiredPwd, &QCheckBox::clicked, this, [this] { cbUnExpiredPwdClick(); });
    // Here toggled is used, so the password lines follow the lock box when code changes it as
    // well.
    connect(cbLock, &QCheckBox::toggled, this, [this] { showPasswordLines(); });

    // The edits of both sections line up.
    int labelWidth = 0;
    // Names and password sit in two separate grids, which do not share column widths; giving all
    // five labels the width of the widest aligns the edits, whatever the length of the translated
    // captions.
    for (QLabel* label : {ldbUserName, lblDetailName, lblDesc, lblPwd, lblConfirmPwd})
        labelWidth = qMax(labelWidth, label->sizeHint().width());
    for (QLabel* label : {ldbUserName, lblDetailName, lblDesc, lblPwd, lblConfirmPwd})
        label->setMinimumWidth(labelWidth);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(lbpName);
    layout->addLayout(names);
    layout->addWidget(lbpPwd);
    layout->addWidget(pnlPwd);
    layout->addWidget(pnlOption);
    layout->addStretch();

    for (QLineEdit* e : {edtUserName, edtDetailName, edtDesc, edtPwd, edtConfirmPwd})
        e->installEventFilter(this);
    return page;
}

QWidget* TUser_Dg::buildMember() {
    auto* page = named(new QWidget, "tsMember");
    lblProfilsUser = named(new QLabel(tr_("Profiles User:")), "lblProfilsUser");
    lbxUserProfil = named(new QListWidget, "lbxUserProfil");
    lbxUserProfil->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lbxUserProfil->setAcceptDrops(true);
    lbxUserProfil->viewport()->setAcceptDrops(true);
    // A drop adds its profiles at the end of the list wherever it lands, so an insertion mark
    // would mislead.
    lbxUserProfil->setDropIndicatorShown(false);
    pmUserProfil = new QMenu(lbxUserProfil);
    miNewProfil = pmUserProfil->addAction(tr_("NewProfil"));
    miNewProfil->setObjectName(QStringLiteral("miNewProfil"));
    lbxUserProfil->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lbxUserProfil, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& At) { pmUserProfil->popup(lbxUserProfil->mapToGlobal(At)); });
    connect(miNewProfil, &QAction::triggered, this, [this] { btnNewProfilClick(); });

    lblProfilsPossible = named(new QLabel(tr_("Profiles:")), "lblProfilsPossible");
    lbxPossibleProfils = named(new QListWidget, "lbxPossibleProfils");
    lbxPossibleProfils->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lbxPossibleProfils->setDragEnabled(true);
    lbxPossibleProfils->setDragDropMode(QAbstractItemView::DragOnly);
    // Dragging copies, so the list of possible profiles keeps its rows after a drop on the other
    // list.
    lbxPossibleProfils->setDefaultDropAction(Qt::CopyAction);

    QFont bold = font();
    bold.setBold(true);
    btnAddProfil = named(new QPushButton(QStringLiteral("<<")), "btnAddProfil");
    btnAddProfil->setToolTip(tr_("Add Profils"));
    btnAddProfil->setFont(bold);
    btnRemoveProfil = named(new QPushButton(QStringLiteral(">>")), "btnRemoveProfil");
    btnRemoveProfil->setToolTip(tr_("Remove Profils"));
    btnRemoveProfil->setFont(bold);
    btnNewProfil = named(new QPushButton(tr_("New Profile")), "btnNewProfil");
    btnNewProfil->setToolTip(tr_("Create New Profil"));
    for (QPushButton* button : {btnAddProfil, btnRemoveProfil, btnNewProfil})
        button->setAutoDefault(false);
    connect(btnAddProfil, &QPushButton::clicked, this, [this] { AddSelectedProfils(); });
    connect(btnRemoveProfil, &QPushButton::clicked, this, [this] { RemoveSelectedProfils(); });
    connect(btnNewProfil, &QPushButton::clicked, this, [this] { btnNewProfilClick(); });
    connect(lbxPossibleProfils, &QListWidget::itemDoubleClicked, this,
            [this] { AddSelectedProfils(); });
    connect(lbxUserProfil, &QListWidget::itemDoubleClicked, this,
            [this] { RemoveSelectedProfils(); });

    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(btnAddProfil);
    middle->addWidget(btnRemoveProfil);
    middle->addStretch();
    auto* layout = new QGridLayout(page);
    layout->addWidget(lblProfilsUser, 0, 0);
    layout->addWidget(lbxUserProfil, 1, 0);
    layout->addLayout(middle, 1, 1);
    layout->addWidget(lblProfilsPossible, 0, 2);
    layout->addWidget(lbxPossibleProfils, 1, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnNewProfil);
    layout->addLayout(bottom, 2, 0, 1, 3);

    // Two filters are needed: the list itself receives the Delete key, while drag and drop events
    // arrive at its viewport.
    lbxUserProfil->installEventFilter(this);
    lbxUserProfil->viewport()->installEventFilter(this);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        // keyPressEvent reads this property on F1, so help follows the page in view. The value for
        // the first page is also set directly below.
        setProperty("HelpContext", PageControl1->currentWidget() == tsMember ? 7912 : 7911);
    });
    setProperty("HelpContext", 7911);
    return page;
}

// True for both the administrator and the guest; their profile lists cannot be changed here.
bool TUser_Dg::isFixed() const {
    return User.GetFixed() != fuNone;
}

// The order matters. The possible profiles are filled before the mode is applied, because
// SetNewMode looks for the guest profile among them. UpdatePwdChecks also comes first, because it
// enables boxes that SetModifyMode may then disable. A mode other than dmNew is treated as
// modifying.
void TUser_Dg::LoadFromUser() {
    edtUserName->setText(User.UserName);
    edtDetailName->setText(User.DetailName);
    edtDesc->setText(User.Description);
    cbMustChangePwd->setChecked(User.MustChgPwd);
    cbCanNotChangePwd->setChecked(User.GetCanNotChgPwd());
    cbUnExpiredPwd->setChecked(User.UnexpiredPwd);
    spExpiredPwd->setValue(User.NbDayUsesPwd);
    cbUnactivate->setChecked(!User.GetActiveUser());
    m_wasLocked = User.GetLockUser();
    cbLock->setChecked(m_wasLocked);
    lbxUserProfil->clear();
    lbxUserProfil->addItems(User.Profils);
    FillPossibleProfils();
    UpdatePwdChecks();
    cbUnExpiredPwdClick();
    if (Mode == dmNew)
        SetNewMode();
    else
        SetModifyMode();
}

// Clearing also drops the selection, so a caller that wants a row selected must do so after this
// call. Profiles the user already holds are listed too; AddSelectedProfils skips them.
void TUser_Dg::FillPossibleProfils() {
    lbxPossibleProfils->clear();
    for (const TProfil* profil : Mg.Profils)
        lbxPossibleProfils->addItem(profil->ProfilName);
}

void TUser_Dg::SetNewMode() {
    setWindowTitle(tr_("New User"));
    lbpPwd->show();
    pnlPwd->show();
    cbLock->hide();
    const QString guest = QStringLiteral("Default");
    // A new user starts with the "Default" profile, provided the manager has one and the user
    // handed in does not hold it already. This comparison is case-sensitive.
    if (!itemTexts(*lbxPossibleProfils).contains(guest) ||
        itemTexts(*lbxUserProfil).contains(guest))
        return;
    lbxUserProfil->addItem(guest);
}

void TUser_Dg::SetModifyMode() {
    setWindowTitle(tr_("Modify User"));
    cbLock->show();
    // Just after loading, the lock box still matches the user, so this hides the password lines
    // until the person clears the lock.
    showPasswordLines();
    if (!isFixed())
        return;
    // From here on the user is a built-in one: his name is fixed, he can be neither locked nor
    // disabled, and his profiles stay as they are. Hidden boxes keep their state, and SaveToUser
    // still reads them.
    edtUserName->setReadOnly(true);
    cbLock->hide();
    cbUnactivate->hide();
    for (QPushButton* button : {btnAddProfil, btnRemoveProfil, btnNewProfil})
        button->setEnabled(false);
    miNewProfil->setVisible(false);
    if (User.GetFixed() == fuAdmin) {
        if (!User.HasPassword())
            cbMustChangePwd->setEnabled(false);
        cbCanNotChangePwd->hide();
    } else {
        // For the guest the options go as well; the password edits were already hidden by
        // showPasswordLines.
        pnlOption->hide();
        lbpPwd->hide();
    }
}

// Depends on the widgets and on the lock state at opening, not on the user's current state, so the
// answer stays the same while SaveToUser is writing. Ticking the box again makes it false.
bool TUser_Dg::unlocking() const {
    return Mode == dmModify && m_wasLocked && !cbLock->isChecked();
}

void TUser_Dg::showPasswordLines() {
    // A new user's password lines stay visible whatever the lock box does.
    if (Mode != dmModify)
        return;
    const bool temporary = unlocking();
    lbpPwd->setVisible(temporary);
    pnlPwd->setVisible(temporary);
    if (temporary) {
        lbpPwd->setText(tr_("Temporary password"));
        // The temporary password is changed at the next login.
        cbMustChangePwd->setChecked(true);
        UpdatePwdChecks();
    }
}

// Keeps "must change" and "cannot change" from being ticked together. Both are enabled first, then
// the one that conflicts is disabled; if a user is loaded with both set, "must change" wins and
// the other is cleared.
void TUser_Dg::UpdatePwdChecks() {
    cbMustChangePwd->setEnabled(true);
    cbCanNotChangePwd->setEnabled(true);
    if (cbMustChangePwd->isChecked()) {
        cbCanNotChangePwd->setChecked(false);
        cbCanNotChangePwd->setEnabled(false);
    } else if (cbCanNotChangePwd->isChecked()) {
        cbMustChangePwd->setChecked(false);
        cbMustChangePwd->setEnabled(false);
    }
    // While a lock is being cleared, the forced change at the next login cannot be unticked.
    if (unlocking())
        cbMustChangePwd->setEnabled(false);
}

void TUser_Dg::cbUnExpiredPwdClick() {
    const bool expires = !cbUnExpiredPwd->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{lblExpire, spExpiredPwd, lblDays})
        w->setEnabled(expires);
}

void TUser_Dg::AddSelectedProfils() {
    if (isFixed())
        return;
    const QStringList held = itemTexts(*lbxUserProfil);
    for (int i = 0; i < lbxPossibleProfils->count(); ++i) {
        QListWidgetItem* item = lbxPossibleProfils->item(i);
        // The target list is read again for each row, so names that differ in case alone are added
        // once: with "Clerk" and "clerk" both selected, the first goes in and the second is
        // skipped.
        if (item->isSelected() && !held.contains(item->text(), Qt::CaseInsensitive) &&
            !itemTexts(*lbxUserProfil).contains(item->text(), Qt::CaseInsensitive))
            lbxUserProfil->addItem(item->text());
    }
}

void TUser_Dg::RemoveSelectedProfils() {
    if (isFixed())
        return;
    // Each pass removes one selected row and starts over, because removal shifts the rows below:
    // with rows 0 and 1 selected, taking row 0 moves the other to row 0, where a single forward
    // pass would miss it.
    while (!lbxUserProfil->selectedItems().isEmpty()) {
        for (int i = 0; i < lbxUserProfil->count(); ++i) {
            if (lbxUserProfil->item(i)->isSelected()) {
                // takeItem hands the item over to the caller, so it must be deleted here.
                delete lbxUserProfil->takeItem(i);
                break;
            }
        }
    }
}

void TUser_Dg::btnNewProfilClick() {
    bool cancel = true;
    QString name;
    // Saved at once by the manager, whatever this dialog does later.
    Mg.CreateProfil(cancel, name);
    // The cancel flag is not consulted. The list is refilled either way, and if the returned name
    // matches no row, nothing is selected and AddSelectedProfils adds nothing.
    FillPossibleProfils();
    lbxPossibleProfils->clearSelection();
    const QList<QListWidgetItem*> found = lbxPossibleProfils->findItems(name, Qt::MatchExactly);
    if (!found.isEmpty())
        found.first()->setSelected(true);
    AddSelectedProfils();
}

void TUser_Dg::showGeneralWithFocus(QLineEdit* Edit) {
    // The page is switched first, since an edit on a hidden page cannot take the focus at once.
    PageControl1->setCurrentWidget(tsGeneral);
    Edit->setFocus();
}

bool TUser_Dg::CheckUserName() {
    const QString name = edtUserName->text();
    // An unchanged name skips both tests; otherwise Exists would find the account being edited and
    // refuse it, and a built-in user could not be saved.
    if (Mode == dmModify && name == OldName)
        return true;
    const char* error = nullptr;
    if (!TSvrUsers::IsValidUserName(name))
        error = "Invalid User Name.";
    else if (Mg.Users.Exists(name))
        error = "User Name already exists. Please enter a new User Name.";
    if (!error)
        return true;
    showGeneralWithFocus(edtUserName);
    edtUserName->selectAll();
    showError(error);
    return false;
}

bool TUser_Dg::checkPassword() {
    // A mismatch and a password that IsValidPassword refuses end the same way: both edits are
    // emptied and the person starts again in the first.
    if (edtPwd->text() == edtConfirmPwd->text() && TSvrUsers::IsValidPassword(edtPwd->text()))
        return true;
    showGeneralWithFocus(edtPwd);
    edtPwd->clear();
    edtConfirmPwd->clear();
    showError("The password was not correctly confirmed. Please ensure that the password and "
              "confirmation match exactly.");
    return false;
}

bool TUser_Dg::CheckNewUser() {
    // Every new user gets a password now: an account without one cannot be entered.
    return CheckUserName() && checkPassword();
}

void TUser_Dg::SaveToUser() {
    // Settings with accessors go through them, because the administrator's class overrides those
    // setters; the plain fields are written directly.
    User.UserName = edtUserName->text();
    User.DetailName = edtDetailName->text();
    User.Description = edtDesc->text();
    User.MustChgPwd = cbMustChangePwd->isChecked();
    User.SetCanNotChgPwd(cbCanNotChangePwd->isChecked());
    User.UnexpiredPwd = cbUnExpiredPwd->isChecked();
    User.NbDayUsesPwd = spExpiredPwd->value();
    User.SetActiveUser(!cbUnactivate->isChecked());
    // The temporary password is stored before the lock is taken off below. Its validity counts
    // from today, and the change at the next login is set regardless of the box.
    if (unlocking()) {
        User.SetPassword(edtPwd->text());
        User.DayOfLastModif = TodayNumber();
        User.MustChgPwd = true;
    }
    User.SetLockUser(cbLock->isChecked());
    User.Profils = itemTexts(*lbxUserProfil);
}

// In new mode unlocking() is false, so SaveToUser leaves the password alone and it is stored here,
// with today as the first day of its validity.
void TUser_Dg::SaveNewUser() {
    SaveToUser();
    User.SetPassword(edtPwd->text());
    User.DayOfLastModif = TodayNumber();
}

// All checks run before the first write, so a refused entry leaves the dialog open and the user
// untouched.
void TUser_Dg::btnOkClick() {
    setResult(0);
    if (Mode == dmNew) {
        if (!CheckNewUser())
            return;
        SaveNewUser();
    } else {
        if (!CheckUserName() || (unlocking() && !checkPassword()))
            return;
        SaveToUser();
    }
    accept();
}

void TUser_Dg::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1) {
        ShowHelpTopic(property("HelpContext").toInt(), 0);
        return;
    }
    QDialog::keyPressEvent(Event);
}

// Returning true consumes the event, so neither the watched widget nor the dialog sees it.
bool TUser_Dg::eventFilter(QObject* Watched, QEvent* Event) {
    switch (Event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(Event)->key();
        if (Watched == lbxUserProfil) {
            if (key == Qt::Key_Delete) {
                RemoveSelectedProfils();
                return true;
            }
            break;
        }
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            break;
        QLineEdit* const next[] = {edtDetailName, edtDesc, edtPwd, edtConfirmPwd};
        const int tag = Watched->property("Tag").toInt();
        // Enter walks through the edits and presses OK in the last. If the next edit is hidden,
        // the focus stays: in the description (tag 2) of a user who is not being unlocked, next[2]
        // is the hidden password edit, so Enter does nothing.
        if (tag == 4)
            btnOk->click();
        else if (tag >= 0 && tag < 4 && next[tag]->isVisibleTo(this) && next[tag]->isEnabled())
            next[tag]->setFocus();
        return true;
    }
    case QEvent::DragEnter:
    // The moves must be accepted as well as the entry, or the list's own handling could refuse the
    // drop. Both event classes derive from QDropEvent, which makes the cast valid.
    case QEvent::DragMove:
        if (Watched == lbxUserProfil->viewport()) {
            static_cast<QDropEvent*>(Event)->acceptProposedAction();
            return true;
        }
        break;
    case QEvent::Drop:
        if (Watched == lbxUserProfil->viewport()) {
            auto* drop = static_cast<QDropEvent*>(Event);
            // Reporting a copy keeps the source list from removing its dragged rows, as it would
            // after a move. The dropped data is not read: the selection of the source list is
            // added instead, with the usual test for duplicates.
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            AddSelectedProfils();
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(Watched, Event);
}

} // namespace vantu::accesscontrol
