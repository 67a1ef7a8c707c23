#pragma once

#include "vantu/dialogs/gDlgForm.h"

#include <QDialog>
#include <QPointer>

#include <map>
#include <memory>

class QPushButton;

namespace vantu {
class TIniParams;
}

// The base of the property dialog forms: bound to its mediator, carries its dialog kind, keeps
// the loading state that keeps programmatic filling from counting as the user's changes, hands
// its controls out by component name and frees itself when it closes.
namespace vantu::dialogs {

class TZForm : public QDialog, public IDlgForm {
    Q_OBJECT

public:
    TZForm(QWidget* Owner, uint8_t Kind);
    ~TZForm() override;

    QObject* FormObject() override { return this; }
    TDlgControl* FindControl(const QString& Name) override;
    QList<TDlgControl*> ControlsOn(const QString& PageName) override;
    uint8_t DialogKind() const override { return m_kind; }
    bool Loading() const override { return m_loading; }
    void BeginLoad() override { m_loading = true; }
    void EndLoad() override { m_loading = false; }
    void SetMediator(TDlgMediator_Ge* Mediator) override;
    int32_t HelpContext() const override { return m_helpContext; }
    void SetHelpContext(int32_t Value) override { m_helpContext = Value; }
    int ShowModal() override { return exec(); }
    void SetModalResult(int Result) override;
    void Place(int Left, int Top) override { move(Left, Top); }

    TDlgMediator_Ge* Mediator() const { return m_mediator; }
    // A control the user changed: the mediator records it unless the form is loading.
    void Changed(const QString& ControlName);
    void Changed(QObject* Control) { Changed(Control->objectName()); }
    // Closing: the dialog's own work (placement, pop-ups), then the form is freed.
    void done(int Result) override;

signals:
    // A change reported while the form was not loading (tests and the forms' own follow-ups).
    void ControlReported(const QString& ControlName);

protected:
    virtual void FormClose() { savePlacement(); }
    // Cancel, Escape and a close other than by OK restore the objects.
    void reject() override;
    void keyPressEvent(QKeyEvent* Event) override;
    // Placement kept in "DlgDesktop.Ini" of the data root under Section.
    void keepPlacement(const QString& Section);
    void restorePlacement();
    void savePlacement();
    // Watches the usual change signals of a named control.
    void watch(QWidget* Control);
    // OK: the mediator confirms. When it refuses a value and the dialog stays open, the flag
    // is cleared again, so that Cancel still gives the objects back.
    void confirmByOk();
    // OK closing: Cancel is not asked on the way out.
    bool m_okClose = false;
    QPushButton* m_preview = nullptr;

private:
    uint8_t m_kind;
    bool m_loading = false;
    bool m_closed = false;
    int32_t m_helpContext = 0;
    TDlgMediator_Ge* m_mediator = nullptr;
    std::map<QString, std::unique_ptr<TDlgControl>> m_controls;
    std::unique_ptr<TIniParams> m_placement;
    QString m_section;
};

// The path of "DlgDesktop.Ini": the program state's, else the one of the data root.
QString DlgDesktopIni();

} // namespace vantu::dialogs
