/*
 * Supplies the Qt windows behind the connection mediators and decides whether and how they run.
 * InstallConnectionForms has to be called before a TFConnectDlg is made, since that class asks for
 * its window in its constructor. The mediator reaches the controls by name, and the buttons and
 * Enter call back into it. The modal runs here go through RunConnectionDialog, where an installed
 * runner takes the place of exec.
 */
#include "tablestore/connection/STConnectForms.h"

#include "common/zUtils.h"
#include "platform/ui/InteractiveMessageService.h"
#include "platform/ui/MessageService.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

namespace vantu::tablestore {

namespace {

// The object names are more than labels: control() and Edit() find the widgets by them, so a
// changed name cuts off the mediator without an error.
template <typename W> W* named(W* Widget, const QString& Name) {
    Widget->setObjectName(Name);
    return Widget;
}

QString tr_(const char* Text) {
    return TranslateText(QString::fromUtf8(Text));
}

// One runner for the whole process, created on first use; while it is empty, dialogs run by their
// own exec.
TConnectionDialogRunner& runner() {
    static TConnectionDialogRunner current;
    return current;
}

QWidget* activeOwner() {
    return QApplication::activeWindow();
}

// Null tells the mediator that no window exists, and it then works on its own windowless form.
std::unique_ptr<IConnectDlgForm> connectForm(TFConnectDlg& Mediator) {
    if (!ConnectionWindowsAvailable())
        return nullptr;
    return std::make_unique<TFConnectDlgForm>(Mediator, activeOwner());
}

std::unique_ptr<IParamsDlgForm> paramsForm() {
    if (!ConnectionWindowsAvailable())
        return nullptr;
    return std::make_unique<TFParamsDlgForm>(activeOwner());
}

} // namespace

// Hands back the runner it replaces, so that a caller can put it back later.
TConnectionDialogRunner SetConnectionDialogRunner(TConnectionDialogRunner Runner) {
    return std::exchange(runner(), std::move(Runner));
}

int RunConnectionDialog(QDialog& Dialog) {
    if (runner())
        return runner()(Dialog);
    return Dialog.exec();
}

// An installed runner counts as a window being available even without a screen, because it answers
// the dialogs itself.
bool ConnectionWindowsAvailable() {
    return runner() || hasScreenForPeople();
}

void InstallConnectionForms() {
    SetConnectDlgFormSource(&connectForm);
    SetParamsDlgFormSource(&paramsForm);
}

// "Database connection" -------------------------------------------------------------------

TFConnectDlgForm::TFConnectDlgForm(TFConnectDlg& Mediator, QWidget* Owner)
    : QDialog(Owner), m_mediator(Mediator) {
    setObjectName(QStringLiteral("FConnectDlg"));
    setWindowTitle(tr_("Database connection"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Panel = named(new QFrame, QStringLiteral("Panel"));
    Panel->setFrameShape(QFrame::StyledPanel);
    L_DataBase = named(new QLabel, QStringLiteral("L_DataBase"));
    // The text is a path or a connection string; plain format keeps QLabel from reading something
    // like "<b>" in it as markup.
    L_DataBase->setTextFormat(Qt::PlainText);
    L_User = named(new QLabel(tr_("User :")), QStringLiteral("L_User"));
    E_User = named(new QLineEdit, QStringLiteral("E_User"));
    L_Password = named(new QLabel(tr_("Password :")), QStringLiteral("L_Password"));
    E_Password = named(new QLineEdit, QStringLiteral("E_Password"));
    E_Password->setEchoMode(QLineEdit::Password);
    L_Param = named(new QLabel(tr_("Parameters :")), QStringLiteral("L_Param"));
    Ed_Param = named(new QLineEdit, QStringLiteral("Ed_Param"));
    L_User->setBuddy(E_User);
    L_Password->setBuddy(E_Password);
    L_Param->setBuddy(Ed_Param);
    BtnOk = named(new QPushButton(tr_("Ok")), QStringLiteral("BtnOk"));
    BtnCancel = named(new QPushButton(tr_("Cancel")), QStringLiteral("BtnCancel"));
    BtnOk->setDefault(true);

    auto* title = new QHBoxLayout(Panel);
    title->addWidget(L_DataBase);
    auto* edits = new QGridLayout;
    edits->addWidget(L_User, 0, 0);
    edits->addWidget(E_User, 0, 1);
    edits->addWidget(L_Password, 1, 0);
    edits->addWidget(E_Password, 1, 1);
    edits->addWidget(L_Param, 2, 0);
    edits->addWidget(Ed_Param, 2, 1);
    edits->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel);
    layout->addLayout(edits);
    layout->addStretch(1);
    layout->addLayout(buttons);
    // The window follows its size hint, so it grows when the parameters row is made visible; the
    // user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    E_User->setMinimumWidth(E_User->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 18);
    setTabOrder(E_User, E_Password);
    setTabOrder(E_Password, Ed_Param);

    // OK and Enter in an edit make one attempt; the mediator closes the window when it works
    connect(BtnOk, &QPushButton::clicked, this, [this] { m_mediator.BtnOkClick(); });
    for (QLineEdit* edit : {E_User, E_Password, Ed_Param})
        connect(edit, &QLineEdit::returnPressed, this, [this] { m_mediator.BtnOkClick(); });
    // The default button would answer Enter a second time.
    BtnOk->setAutoDefault(false);
    BtnOk->setDefault(false);
    // Without this, Enter in an edit could press Cancel, as QDialog falls back on an auto-default
    // button when there is no default one.
    BtnCancel->setAutoDefault(false);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Searches nested children too, which is needed for L_DataBase inside Panel. An unknown name gives
// null; the callers then do nothing or answer an empty text.
QWidget* TFConnectDlgForm::control(const QString& Name) const {
    return findChild<QWidget*>(Name);
}

QString TFConnectDlgForm::Text(const QString& Control) const {
    if (Control == QLatin1String("Ed_Param"))
        return Ed_Param->isModified() ? Ed_Param->text() : m_params;
    if (auto* edit = qobject_cast<QLineEdit*>(control(Control)))
        return edit->text();
    if (auto* label = qobject_cast<QLabel*>(control(Control)))
        return label->text();
    return {};
}

void TFConnectDlgForm::SetText(const QString& Control, const QString& Text) {
    if (Control == QLatin1String("Ed_Param"))
        m_params = Text;
    if (auto* edit = qobject_cast<QLineEdit*>(control(Control))) {
        edit->setText(Text);
        // Text set by the mediator must not count as typed, or Text() would stop answering
        // m_params.
        edit->setModified(false);
    } else if (auto* label = qobject_cast<QLabel*>(control(Control))) {
        label->setText(Text);
    }
}

// Also works before the window is on screen: a control hidden then stays hidden when the dialog
// opens, and one made visible appears with it.
void TFConnectDlgForm::SetVisible(const QString& Control, bool Visible) {
    if (QWidget* widget = control(Control))
        widget->setVisible(Visible);
}

void TFConnectDlgForm::SetFocus(const QString& Control) {
    if (QWidget* widget = control(Control))
        widget->setFocus();
}

int TFConnectDlgForm::ShowModal() {
    E_User->setFocus();
    return RunConnectionDialog(*this) == QDialog::Accepted ? mrOk : mrCancel;
}

// Ends the modal loop, so the ShowModal call still waiting further up returns the matching result.
void TFConnectDlgForm::Close(int ModalResult) {
    done(ModalResult == mrOk ? QDialog::Accepted : QDialog::Rejected);
}

void TFConnectDlgForm::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    // A window can receive several show events, for instance after being minimized; the test lets
    // FormShow run only for the first.
    if (!m_mediator.Shown)
        m_mediator.FormShow();
}

// "Parameters" ----------------------------------------------------------------------------

TFParamsDlgForm::TFParamsDlgForm(QWidget* Owner) : QDialog(Owner) {
    setObjectName(QStringLiteral("FParamsDlg"));
    setWindowTitle(tr_("Parameters"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ScrollBox = named(new QScrollArea, QStringLiteral("ScrollBox"));
    ScrollBox->setWidgetResizable(true);
    // This widget stays for the life of the dialog; Ask only replaces what is inside it.
    m_rows = named(new QWidget, QStringLiteral("Rows"));
    ScrollBox->setWidget(m_rows);
    BtnOk = named(new QPushButton(tr_("OK")), QStringLiteral("BtnOk"));
    BtnCancel = named(new QPushButton(tr_("Cancel")), QStringLiteral("BtnCancel"));
    BtnOk->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ScrollBox, 1);
    layout->addLayout(buttons);
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Goes from the name to its position and from there to the widget, so "Edit2" belongs to the third
// name. The names have to be distinct, as a repeated one leads to its first position.
QLineEdit* TFParamsDlgForm::Edit(const QString& Name) const {
    const int index = static_cast<int>(m_names.indexOf(Name));
    if (index < 0)
        return nullptr;
    return m_rows->findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(index));
}

// Builds one row for each name, runs the dialog and reads the edits back. On Cancel, Values is
// left untouched; on OK it is replaced by one text per name, in the order of Names. The first
// argument is not used.
bool TFParamsDlgForm::Ask(const QString&, const QStringList& Names, QStringList& Values) {
    m_names = Names;
    // A widget takes a new layout only once the old one is gone. Deleting the layout leaves its
    // widgets alive, so they are deleted separately; otherwise a leftover "Edit0" could be found
    // in place of the new one.
    delete m_rows->layout();
    qDeleteAll(m_rows->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    auto* grid = new QGridLayout(m_rows);
    for (int i = 0; i < Names.size(); ++i) {
        // names may hold any character: the edits are named by position
        auto* label = named(new QLabel(Names[i]), QStringLiteral("Label%1").arg(i));
        label->setTextFormat(Qt::PlainText);
        auto* edit = named(new QLineEdit, QStringLiteral("Edit%1").arg(i));
        edit->setAccessibleName(Names[i]);
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 16);
        label->setBuddy(edit);
        grid->addWidget(label, i, 0);
        grid->addWidget(edit, i, 1);
    }
    grid->setColumnStretch(1, 1);
    // The empty row after the last one takes the spare height and keeps the edits together at the
    // top: with three names in rows 0 to 2, row 3 stretches.
    grid->setRowStretch(static_cast<int>(Names.size()), 1);
    if (!Names.isEmpty())
        Edit(Names.first())->setFocus();
    if (RunConnectionDialog(*this) != QDialog::Accepted)
        return false;
    Values.clear();
    for (const QString& name : Names)
        Values << Edit(name)->text();
    return true;
}

// The edit is the parent, so the filter lives exactly as long as the edit it watches.
TCheckedEdit::TCheckedEdit(QLineEdit& Edit, QList<const QWidget*> Buttons, bool ReturnPresses)
    : QObject(&Edit), m_buttons(std::move(Buttons)), m_returnPresses(ReturnPresses) {
    Edit.installEventFilter(this);
}

// Notes whether the editing is ending because the user went for one of the given buttons. When
// FocusOut arrives, focusWidget() already names the widget gaining the focus, so a mouse click on
// a listed button sets the flag, while moving to it with Tab clears it. Return ends the editing
// without moving the focus, so it takes the answer given at construction.
bool TCheckedEdit::eventFilter(QObject* Watched, QEvent* Event) {
    // seen before the edit itself ends the editing
    if (Event->type() == QEvent::FocusOut)
        m_leftForButton = static_cast<QFocusEvent*>(Event)->reason() == Qt::MouseFocusReason &&
                          m_buttons.contains(QApplication::focusWidget());
    else if (Event->type() == QEvent::KeyPress &&
             (static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Return ||
              static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Enter))
        m_leftForButton = m_returnPresses;
    // The event is only watched; the base class lets it go on to the edit.
    return QObject::eventFilter(Watched, Event);
}

} // namespace vantu::tablestore
