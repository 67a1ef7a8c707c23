/*
 * Drives a property dialog between its Qt widgets and a mediator. Watched widgets call Changed(),
 * which passes the control's name to the mediator unless the form is loading or has no mediator;
 * the mediator's side reaches widgets by name through adapters the form makes on demand and owns.
 * SetMediator() starts the loading state, so reports begin after EndLoad(). OK goes through
 * confirmByOk() and Cancel through reject(); both raise m_okClose so that the way out is not
 * cancelled a second time, and done() runs the closing work.
 */
#include "vantu/dialogs/zForms.h"

#include "common/ProgramState.h"
#include "common/controls/IniParams.h"
#include "common/controls/LineStyleComboBox.h"
#include "common/controls/MorviColor.h"
#include "common/controls/SpinPub.h"
#include "platform/path/Path.h"
#include "vantu/dialogs/MrvLineCombos.h"
#include "vantu/dialogs/gDlgMediator.h"
#include "vantu/dialogs/gQtDlgControl.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace vantu::dialogs {

QString DlgDesktopIni() {
    const QString set = programState().DlgDesktopIniFile;
    return set.isEmpty() ? QDir(dataRoot()).filePath(QStringLiteral("DlgDesktop.Ini")) : set;
}

TZForm::TZForm(QWidget* Owner, uint8_t Kind) : QDialog(Owner), m_kind(Kind) {
    setAttribute(Qt::WA_DeleteOnClose);
}

TZForm::~TZForm() = default;

void TZForm::SetMediator(TDlgMediator_Ge* Mediator) {
    // Loading starts before the mediator is known, so filling the widgets afterwards is not
    // reported until EndLoad() is called.
    BeginLoad();
    m_mediator = Mediator;
}

TDlgControl* TZForm::FindControl(const QString& Name) {
    // The lower-cased name is the cache key, in line with the case-insensitive search below. An
    // adapter is made at the first request and stays owned by the form, so callers must not delete
    // the pointer.
    const QString key = Name.toLower();
    auto found = m_controls.find(key);
    if (found != m_controls.end())
        return found->second.get();
    for (QWidget* w : findChildren<QWidget*>())
        if (w->objectName().compare(Name, Qt::CaseInsensitive) == 0) {
            auto adapter = std::make_unique<TQtDlgControl>(w);
            TDlgControl* c = adapter.get();
            m_controls.emplace(key, std::move(adapter));
            return c;
        }
    return nullptr;
}

QList<TDlgControl*> TZForm::ControlsOn(const QString& PageName) {
    QList<TDlgControl*> result;
    QWidget* page = nullptr;
    for (QWidget* w : findChildren<QWidget*>())
        if (w->objectName().compare(PageName, Qt::CaseInsensitive) == 0)
            page = w;
    if (!page)
        return result;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || qobject_cast<TLabelPub*>(w))
            continue;
        // Going through FindControl() gives the same cached adapter that a lookup by name gives,
        // not a second one for the same widget.
        if (TDlgControl* c = FindControl(w->objectName()))
            result << c;
    }
    return result;
}

void TZForm::SetModalResult(int Result) {
    done(Result);
}

void TZForm::done(int Result) {
    // Set before the base class closes the dialog, because confirmByOk() reads it after Confirm()
    // returns to learn whether the form has closed.
    m_closed = true;
    FormClose();
    QDialog::done(Result);
}

void TZForm::confirmByOk() {
    m_okClose = true;
    if (m_mediator)
        m_mediator->Confirm();
    if (!m_closed)
        m_okClose = false;
}

void TZForm::Changed(const QString& ControlName) {
    if (m_loading || !m_mediator)
        return;
    if (m_preview)
        m_preview->setEnabled(true);
    m_mediator->ControlChanged(ControlName);
    emit ControlReported(ControlName);
}

void TZForm::reject() {
    if (!m_okClose && m_mediator) {
        // Raised before Cancel() so that a reject() made during it falls through to
        // QDialog::reject() and does not ask the mediator again. This branch does not close the
        // form itself.
        m_okClose = true;
        savePlacement();
        m_mediator->Cancel();
        return;
    }
    QDialog::reject();
}

void TZForm::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(Event);
}

void TZForm::keepPlacement(const QString& Section) {
    m_section = Section;
    m_placement = std::make_unique<TIniParams>(this);
    m_placement->setDefaultSection(Section);
}

void TZForm::restorePlacement() {
    if (m_placement && QFile::exists(DlgDesktopIni()))
        m_placement->LoadPlacement(DlgDesktopIni());
    // A placement kept from a state with fewer rows, or a smaller font, never cuts the form.
    resize(size().expandedTo(sizeHint()));
}

void TZForm::savePlacement() {
    if (m_placement)
        m_placement->SavePlacement(DlgDesktopIni());
}

void TZForm::watch(QWidget* Control) {
    // setChecked() does not emit clicked, but setText() does emit textChanged, so text set by code
    // counts as a change unless the form is loading.
    auto report = [this, Control] { Changed(Control); };
    if (auto* box = qobject_cast<QCheckBox*>(Control))
        connect(box, &QCheckBox::clicked, this, report);
    else if (auto* button = qobject_cast<QAbstractButton*>(Control))
        connect(button, &QAbstractButton::clicked, this, report);
    else if (auto* edit = qobject_cast<QLineEdit*>(Control))
        connect(edit, &QLineEdit::textChanged, this, report);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(Control))
        connect(memo, &QPlainTextEdit::textChanged, this, report);
    else if (auto* combo = qobject_cast<QComboBox*>(Control)) {
        // The user's choices and typing only: lists the program fills are no change.
        connect(combo, &QComboBox::activated, this, report);
        if (combo->lineEdit())
            connect(combo->lineEdit(), &QLineEdit::textEdited, this, report);
    } else if (auto* spin = qobject_cast<TSpinPub*>(Control))
        spin->core().OnChange = [report](SpinPubCore&, double&, int32_t&) { report(); };
    else if (auto* colour = qobject_cast<TMorviColor*>(Control))
        colour->core().OnChange = report;
    else if (auto* size = qobject_cast<TMrvLineSizeCombo*>(Control))
        connect(size, &TMrvLineSizeCombo::OnChange, this, report);
    else if (auto* style = qobject_cast<TMrvLineStyleCombo*>(Control))
        connect(style, &TMrvLineStyleCombo::OnChange, this, report);
}

} // namespace vantu::dialogs
