/*
 * Lets dialog code work with any of its widgets through the one TDlgControl interface, without
 * knowing the Qt class behind it. The adapter's only state is a guarded pointer to the widget, so
 * two adapters on the same widget see the same values.
 */
#pragma once

#include "vantu/dialogs/gDlgControl.h"

#include <QPointer>
#include <QWidget>

// The adapter of one widget of a property dialog form: each call goes to the widget kind that
// answers it (check box, speed button, edit, memo, label, combo, list, spin, colour picker,
// line pickers, recent-entries combo, tab page).
namespace vantu::dialogs {

class TQtDlgControl : public TDlgControl {
public:
    // Takes no ownership of the widget. A null widget is accepted, and the calls then do nothing
    // or give neutral answers.
    explicit TQtDlgControl(QWidget* Widget) : m_widget(Widget) {}

    QString Name() const override;
    bool Enabled() const override;
    void SetEnabled(bool Value) override;
    bool Visible() const override;
    void SetVisible(bool Value) override;
    void SetFocus() override;
    bool Checked() const override;
    void SetChecked(bool Value) override;
    bool Grayed() const override;
    // Has no counterpart for switching off; SetChecked with either value ends the grayed state.
    void SetGrayed() override;
    bool AllowAllUp() const override;
    void SetAllowAllUp(bool Value) override;
    QString Text() const override;
    void SetText(const QString& Value) override;
    void SetMaxLength(int Value) override;
    void SetHint(const QString& Value) override;
    QStringList Items() const override;
    void SetItems(const QStringList& Value) override;
    int ItemIndex() const override;
    void SetItemIndex(int Value) override;
    void SetColor(int32_t Value) override;
    void SetFontColor(int32_t Value, bool Bold) override;
    double FloatValue() const override;
    void SetFloatValue(double Value) override;
    int32_t IntValue() const override;
    bool NoDisplay() const override;
    void SetNoDisplay(bool Value) override;
    void SetBounds(double Min, double Max) override;
    void SetStep(double Step, int Decimals) override;
    void SetFloatKind(bool Value) override;
    void SetPrefix(const QString& Value) override;
    TColorChoice ColorChoice() const override;
    void SetColorChoice(TColorChoice Value) override;
    int32_t SelectionColor() const override;
    void ShowColor(int32_t Value) override;
    void ShowButtonFace() override;
    int32_t LineSize() const override;
    void SetLineSize(int32_t Value) override;
    int32_t PenStyle() const override;
    void SetPenStyle(int32_t Value) override;
    void SaveEntries() override;
    void SetPicture(const QImage& Value) override;

    // Gives null once the widget has been deleted, so callers should test the result.
    QWidget* widget() const { return m_widget; }

private:
    // QPointer becomes null when Qt deletes the widget, so an adapter may outlive its form. A new
    // method must test it before use.
    QPointer<QWidget> m_widget;
};

} // namespace vantu::dialogs
