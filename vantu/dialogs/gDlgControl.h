#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>

// What the property dialogs' framework sees of one control of a form: a thin adapter that the
// form hands out by component name. Each control kind answers the calls that make sense for it
// and ignores the others, so wrappers, managers and observers never touch a widget.
namespace vantu::dialogs {

// The colour picker's choice: none (undetermined), a colour picked, the default entry picked.
enum TColorChoice : uint8_t { ccNone = 0, ccColor = 1, ccDefault = 2 };

class TDlgControl {
public:
    virtual ~TDlgControl() = default;

    virtual QString Name() const = 0;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool Value) = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool Value) = 0;
    virtual void SetFocus() {}

    // Check boxes, radio buttons, speed buttons (Checked is "down").
    virtual bool Checked() const { return false; }
    virtual void SetChecked(bool) {}
    // A check box in its grey state (and, set, allowed to show it).
    virtual bool Grayed() const { return false; }
    virtual void SetGrayed() {}
    // Speed buttons: a group whose buttons may all be up.
    virtual bool AllowAllUp() const { return false; }
    virtual void SetAllowAllUp(bool) {}

    // Captions, edit boxes, memos, combo boxes.
    virtual QString Text() const { return {}; }
    virtual void SetText(const QString&) {}
    virtual void SetMaxLength(int) {}
    virtual void SetHint(const QString&) {}
    // Item lists of combo and list boxes; -1 for no item.
    virtual QStringList Items() const { return {}; }
    virtual void SetItems(const QStringList&) {}
    virtual int ItemIndex() const { return -1; }
    virtual void SetItemIndex(int) {}
    // The box's background colour (0x00BBGGRR; system colours with the top bit).
    virtual void SetColor(int32_t) {}
    // Bold red or plain green figures.
    virtual void SetFontColor(int32_t, bool) {}

    // Spin edits.
    virtual double FloatValue() const { return 0; }
    virtual void SetFloatValue(double) {}
    virtual int32_t IntValue() const { return 0; }
    virtual bool NoDisplay() const { return false; }
    virtual void SetNoDisplay(bool) {}
    // Bounds, step and decimals, in the unit the spin shows.
    virtual void SetBounds(double, double) {}
    virtual void SetStep(double, int) {}
    virtual void SetFloatKind(bool) {}
    virtual void SetPrefix(const QString&) {}

    // Colour pickers.
    virtual TColorChoice ColorChoice() const { return ccDefault; }
    virtual void SetColorChoice(TColorChoice) {}
    virtual int32_t SelectionColor() const { return 0; }
    // Shows a colour without telling the form; ccNone keeps the button face.
    virtual void ShowColor(int32_t) {}
    virtual void ShowButtonFace() {}

    // Line size and line style pickers.
    virtual int32_t LineSize() const { return 0; }
    virtual void SetLineSize(int32_t) {}
    virtual int32_t PenStyle() const { return 0; }
    virtual void SetPenStyle(int32_t) {}

    // Recent-entries combos keep their list at once.
    virtual void SaveEntries() {}

    // Images.
    virtual void SetPicture(const QImage&) {}
};

} // namespace vantu::dialogs
