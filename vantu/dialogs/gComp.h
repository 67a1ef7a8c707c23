#pragma once

#include "vantu/dialogs/gDlgControl.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Control wrappers: between one control of a property dialog and the controls manager that
// fills and reads it. A wrapper holds the value the dialog opened with, shows it, reads the
// user's value back and shows the undetermined state of a value that differs between several
// edited objects. Reading back keeps every object's own value where the user gave none.
namespace vantu::dialogs {

// Whether the current user holds a right (by action number).
using TRightsCheck = std::function<bool(int32_t Action)>;

// The variable-field right that the variable-name combo needs.
inline constexpr int32_t kVariableFieldRight = 18;

// The first entry of a variable-name list, standing for no variable: translated "<None>".
QString NoneChoiceText();

class TComp_Ge {
public:
    TComp_Ge(TDlgControl* Control, uint8_t Id) : Control(Control), Id(Id) {}
    virtual ~TComp_Ge() = default;

    virtual void SetInteger(int32_t) {}
    virtual void SetBoolean(bool) {}
    virtual void SetString(const QString&) {}
    virtual void SetFloat(double) {}
    virtual void SetObject(const QImage&) {}
    virtual void SetStyle(int32_t) {}
    virtual QImage GetObject() const { return {}; }
    virtual int32_t GetInteger() const { return 0; }
    virtual QString GetString() const { return {}; }
    virtual bool GetBoolean() const { return false; }
    virtual double GetFloat() const { return 0; }
    virtual int32_t GetStyle() const { return 0; }
    // Nothing while no value is held.
    void Show() {
        if (!Unset)
            DoShow();
    }
    void ShowMerged(const TComp_Ge& Other) {
        if (!Unset)
            DoShowMerged(Other);
    }
    virtual std::unique_ptr<TComp_Ge> Clone() const = 0;
    virtual void Enable() { Control->SetEnabled(true); }
    virtual void SetVisible(bool Value) { Control->SetVisible(Value); }

    TDlgControl* Control;
    uint8_t Id;
    bool Unset = true;

protected:
    virtual void DoShow() {}
    virtual void DoShowMerged(const TComp_Ge&) {}
};

// Tab sheets, push buttons, headings and browse buttons: no value, enabled again by kind.
class TValuelessComp : public TComp_Ge {
public:
    using TComp_Ge::TComp_Ge;
    std::unique_ptr<TComp_Ge> Clone() const override {
        return std::make_unique<TValuelessComp>(Control, Id);
    }
};
using TTabSheetComp = TValuelessComp;
using TButtonComp = TValuelessComp;
using TLabelPubComp = TValuelessComp;
using TFichierButtonComp = TValuelessComp;

// A wrapper with one held value of type T.
template <typename T> class TValueComp : public TComp_Ge {
public:
    using TComp_Ge::TComp_Ge;
    T Held{};

protected:
    void hold(const T& Value) {
        Held = Value;
        Unset = false;
    }
    bool sameAs(const TComp_Ge& Other) const {
        const auto* o = dynamic_cast<const TValueComp<T>*>(&Other);
        return o != nullptr && o->Held == Held;
    }
};

class TCheckBoxComp : public TValueComp<bool> {
public:
    using TValueComp::TValueComp;
    void SetBoolean(bool Value) override { hold(Value); }
    bool GetBoolean() const override { return Control->Grayed() ? Held : Control->Checked(); }
    std::unique_ptr<TComp_Ge> Clone() const override;

protected:
    void DoShow() override { Control->SetChecked(Held); }
    void DoShowMerged(const TComp_Ge& Other) override;
};

class TRadioButtonComp : public TValueComp<bool> {
public:
    using TValueComp::TValueComp;
    void SetBoolean(bool Value) override { hold(Value); }
    bool GetBoolean() const override { return Control->Checked(); }
    std::unique_ptr<TComp_Ge> Clone() const override;

protected:
    void DoShow() override { Control->SetChecked(Held); }
};

// A speed button of an alignment group; "down" is its value.
class TSpeedButtonComp : public TValueComp<bool> {
public:
    using TValueComp::TValueComp;
    void SetBoolean(bool Value) override { hold(Value); }
    bool GetBoolean() const override { return Control->AllowAllUp() ? Held : Control->Checked(); }
    std::unique_ptr<TComp_Ge> Clone() const override;

protected:
    void DoShow() override { Control->SetChecked(Held); }
    void DoShowMerged(const TComp_Ge& Other) override;
};

// Edit boxes, memos and labels: an empty text reads back as the held one.
class TEditComp : public TValueComp<QString> {
public:
    using TValueComp::TValueComp;
    void SetString(const QString& Value) override { hold(Value); }
    QString GetString() const override;
    std::unique_ptr<TComp_Ge> Clone() const override;

protected:
    void DoShow() override { Control->SetText(Held); }
    void DoShowMerged(const TComp_Ge& Other) override;
};
using TMemoComp = TEditComp;
using TLabelComp = TEditComp;

// The recent-entries combo saves its list whenever it shows a value.
class TChronicleComboComp : public TEditComp {
public:
    using TEditComp::TEditComp;
    std::unique_ptr<TComp_Ge> Clone() const override;

protected:
    void DoShow() override;
};

class TComboBoxComp : public TEditComp {
public:
    using TEditComp::TEditComp;
    std::unique_ptr<TComp_Ge> Clone() const override;

protected:
    void DoShow() override;
};

// Shows a method that is not in its list as its text all the same.
class TBCCheckDigitComboBoxComp : public TComboBoxComp {
public:
    using TComboBoxComp::TComboBoxComp;
    std::unique_ptr<TComp_Ge> Clone() const override;

protected:
    void DoShow() override;
};

// The variable-name combo: the translated "<None>" stands for no name; enabled only for users
// holding the variable-field right.
class TCbDynamicComp : public TComboBoxComp {
public:
    TCbDynamicComp(TDlgControl* Control, uint8_t Id, TRightsCheck Rights)
        : TComboBoxComp(Control, Id), Rights(std::move(Rights)) {}
    QString GetString() const override;
    void Enable() override;
    std::unique_ptr<TComp_Ge> Clone() const override;
    TRightsCheck Rights;

protected:
    void DoShow() override;
};

// The colour picker: no choice (undetermined) reads back as the held colour, the default
// entry as "no colour".
class TMorviColorComp : public TValueComp<int32_t> {
public:
    using TValueComp::TValueComp;
    void SetInteger(int32_t Value) override { hold(Value); }
    int32_t GetInteger() const override;
    std::unique_ptr<TComp_Ge> Clone() const override;

protected:
    void DoShow() override { Control->ShowColor(Held); }
    void DoShowMerged(const TComp_Ge& Other) override;
};

// The bar colour picker: its default entry is a colour like any other.
class TBCMorviColorComp : public TMorviColorComp {
public:
    using TMorviColorComp::TMorviColorComp;
    int32_t GetInteger() const override;
    std::unique_ptr<TComp_Ge> Clone() const override;
};

// The font colour picker: a picker left without a choice keeps the button face.
class TACTextComp : public TMorviColorComp {
public:
    using TMorviColorComp::TMorviColorComp;
    std::unique_ptr<TComp_Ge> Clone() const override;

protected:
    void DoShow() override;
};

class TMrvLineSizeComboComp : public TValueComp<int32_t> {
public:
    using TValueComp::TValueComp;
    void SetInteger(int32_t Value) override { hold(Value); }
    int32_t GetInteger() const override {
        return Control->NoDisplay() ? Held : Control->LineSize();
    }
    std::unique_ptr<TComp_Ge> Clone() const override;

protected:
    void DoShow() override { Control->SetLineSize(Held); }
    void DoShowMerged(const TComp_Ge& Other) override;
};

class TMrvLineStyleComboComp : public TValueComp<int32_t> {
public:
    using TValueComp::TValueComp;
    void SetStyle(int32_t Value) override { hold(Value); }
    int32_t GetStyle() const override { return Control->NoDisplay() ? Held : Control->PenStyle(); }
    std::unique_ptr<TComp_Ge> Clone() const override;

protected:
    void DoShow() override { Control->SetPenStyle(Held); }
    void DoShowMerged(const TComp_Ge& Other) override;
};

// Spin edits: a blank spin reads back as the held value.
class TSpinPubComp : public TValueComp<double> {
public:
    using TValueComp::TValueComp;
    void SetFloat(double Value) override { hold(Value); }
    void SetInteger(int32_t Value) override { hold(Value); }
    double GetFloat() const override { return Control->NoDisplay() ? Held : Control->FloatValue(); }
    int32_t GetInteger() const override;
    std::unique_ptr<TComp_Ge> Clone() const override;

protected:
    void DoShow() override { Control->SetFloatValue(Held); }
    void DoShowMerged(const TComp_Ge& Other) override;
};

// A size spin with its scale spin (percent): a blank size takes the percentage of each
// object's own size.
class TSpScaledComp : public TSpinPubComp {
public:
    TSpScaledComp(TDlgControl* Control, TDlgControl* Scale, uint8_t Id)
        : TSpinPubComp(Control, Id), Scale(Scale) {}
    double GetFloat() const override;
    void Enable() override;
    std::unique_ptr<TComp_Ge> Clone() const override;
    TDlgControl* Scale;

protected:
    void DoShow() override;
    void DoShowMerged(const TComp_Ge& Other) override;
};

// An edit box with the list box that offers its values.
class TEditWithLbComp : public TEditComp {
public:
    TEditWithLbComp(TDlgControl* Control, TDlgControl* List, uint8_t Id)
        : TEditComp(Control, Id), List(List) {}
    void Enable() override;
    std::unique_ptr<TComp_Ge> Clone() const override;
    TDlgControl* List;

protected:
    void DoShow() override;
};

class TImageComp : public TValueComp<QImage> {
public:
    using TValueComp::TValueComp;
    void SetObject(const QImage& Value) override { hold(Value); }
    QImage GetObject() const override { return Held; }
    std::unique_ptr<TComp_Ge> Clone() const override;

protected:
    void DoShow() override { Control->SetPicture(Held); }
};

// Wrappers of one manager, found by id; the list owns them.
class TZCompList {
public:
    TComp_Ge* Add(std::unique_ptr<TComp_Ge> Comp);
    // The first wrapper with that id; null when none.
    TComp_Ge* Find(uint8_t Id) const;
    void ShowAll();
    void ShowId(uint8_t Id);
    void EnableAll();
    void SetIntegerOf(uint8_t Id, int32_t Value);
    void SetBooleanOf(uint8_t Id, bool Value);
    void SetStringOf(uint8_t Id, const QString& Value);
    void SetStyleOf(uint8_t Id, int32_t Value);
    void SetFloatOf(uint8_t Id, double Value);
    int Count() const { return static_cast<int>(m_items.size()); }
    TComp_Ge* Item(int Index) const { return m_items[static_cast<size_t>(Index)].get(); }

private:
    std::vector<std::unique_ptr<TComp_Ge>> m_items;
};

// The wrapper factories by dialog, from the control id; null for an id the dialog does not
// wrap or a missing control.
std::unique_ptr<TComp_Ge> CreateCommonComp(TDlgControl* Control, uint8_t Id,
                                           const TRightsCheck& Rights);
std::unique_ptr<TComp_Ge> CreateScaledSpinComp(TDlgControl* SizeSpin, TDlgControl* ScaleSpin,
                                               uint8_t Id);
std::unique_ptr<TComp_Ge> CreateFontComp(TDlgControl* Control, uint8_t Id);
std::unique_ptr<TComp_Ge> CreateEditWithListComp(TDlgControl* Edit, TDlgControl* List, uint8_t Id);
std::unique_ptr<TComp_Ge> CreatePictureComp(TDlgControl* Control, uint8_t Id);
std::unique_ptr<TComp_Ge> CreateBarcodeComp(TDlgControl* Control, uint8_t Id);
std::unique_ptr<TComp_Ge> CreateBarcode2DComp(TDlgControl* Control, uint8_t Id);

} // namespace vantu::dialogs
