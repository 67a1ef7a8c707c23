/*
 * Ties dialog controls to the values of the objects being edited. A component keeps a value in
 * Held, shows it in its control and reads it back; when several objects differ, the merged show
 * puts the control in a neutral state, and several of the getters then answer Held instead of the
 * control's content. TZCompList owns the components and reaches them by id, ignoring ids it does
 * not hold. The factories choose the component class from the id and return null when a control is
 * missing or the id is not theirs.
 */
#include "vantu/dialogs/gComp.h"

#include "common/zUtils.h"
#include "platform/numeric/Rounding.h"

namespace vantu::dialogs {

namespace {

// The fill colour that stands for no fill, read back from a picker's default entry.
constexpr int32_t kNoColour = 0xFFCCFF;

// W is deduced from the argument's static type, so each class has to pass its own *this. A
// subclass that only inherits Clone would be copied as its parent and lose its own behaviour.
template <typename W> std::unique_ptr<TComp_Ge> copyOf(const W& Source) {
    return std::make_unique<W>(Source);
}

QString noneText() {
    return NoneChoiceText();
}

} // namespace

QString NoneChoiceText() {
    return TranslateText(QStringLiteral("<None>"));
}

// ---- check boxes and buttons ----

std::unique_ptr<TComp_Ge> TCheckBoxComp::Clone() const {
    return copyOf(*this);
}

// A grayed box tells the user that the objects disagree, which neither checked nor unchecked could
// express.
void TCheckBoxComp::DoShowMerged(const TComp_Ge& Other) {
    if (sameAs(Other))
        Control->SetChecked(Held);
    else
        Control->SetGrayed();
}

std::unique_ptr<TComp_Ge> TRadioButtonComp::Clone() const {
    return copyOf(*this);
}

std::unique_ptr<TComp_Ge> TSpeedButtonComp::Clone() const {
    return copyOf(*this);
}

void TSpeedButtonComp::DoShowMerged(const TComp_Ge& Other) {
    if (sameAs(Other)) {
        Control->SetChecked(Held);
    } else {
        // All-up is allowed before the button is released, so that a group can show no pressed
        // button when the objects differ.
        Control->SetAllowAllUp(true);
        Control->SetChecked(false);
    }
}

// ---- texts ----

QString TEditComp::GetString() const {
    const QString text = Control->Text();
    // An empty edit is what DoShowMerged leaves for differing texts, so it reads as the held
    // string instead of as an empty one.
    return text.isEmpty() ? Held : text;
}

std::unique_ptr<TComp_Ge> TEditComp::Clone() const {
    return copyOf(*this);
}

void TEditComp::DoShowMerged(const TComp_Ge& Other) {
    Control->SetText(sameAs(Other) ? Held : QString());
}

std::unique_ptr<TComp_Ge> TChronicleComboComp::Clone() const {
    // Built anew from the control and the id instead of through copyOf, so the held text is not
    // handed to the clone.
    return std::make_unique<TChronicleComboComp>(Control, Id);
}

void TChronicleComboComp::DoShow() {
    Control->SetText(Held);
    Control->SaveEntries();
}

std::unique_ptr<TComp_Ge> TComboBoxComp::Clone() const {
    return copyOf(*this);
}

void TComboBoxComp::DoShow() {
    // indexOf gives -1 for a text that is not in the list, and that index is passed on as it is.
    Control->SetItemIndex(static_cast<int>(Control->Items().indexOf(Held)));
}

std::unique_ptr<TComp_Ge> TBCCheckDigitComboBoxComp::Clone() const {
    return copyOf(*this);
}

void TBCCheckDigitComboBoxComp::DoShow() {
    TComboBoxComp::DoShow();
    // Setting the text after the index covers a value missing from the list, for which the index
    // alone would be -1.
    Control->SetText(Held);
}

// Three cases: an empty combo reads as Held, the "<None>" entry reads as an empty name, and other
// text reads as itself. DoShow is the counterpart that shows an empty Held as "<None>".
QString TCbDynamicComp::GetString() const {
    const QString text = Control->Text();
    if (text.isEmpty())
        return Held;
    return text == noneText() ? QString() : text;
}

void TCbDynamicComp::Enable() {
    TComboBoxComp::Enable();
    // Runs after the inherited Enable so that the right has the last word. With no Rights function
    // set, the combo ends up disabled.
    Control->SetEnabled(Rights && Rights(kVariableFieldRight));
}

std::unique_ptr<TComp_Ge> TCbDynamicComp::Clone() const {
    return copyOf(*this);
}

void TCbDynamicComp::DoShow() {
    Control->SetText(Held.isEmpty() ? noneText() : Held);
}

// ---- colours ----

int32_t TMorviColorComp::GetInteger() const {
    // ccNone is the state DoShowMerged sets for differing colours, so it falls back to Held. The
    // default entry means no fill and is turned into kNoColour.
    switch (Control->ColorChoice()) {
    case ccNone:
        return Held;
    case ccDefault:
        return kNoColour;
    default:
        return Control->SelectionColor();
    }
}

std::unique_ptr<TComp_Ge> TMorviColorComp::Clone() const {
    return copyOf(*this);
}

void TMorviColorComp::DoShowMerged(const TComp_Ge& Other) {
    if (sameAs(Other)) {
        Control->ShowColor(Held);
    } else {
        Control->SetColorChoice(ccNone);
        Control->ShowButtonFace();
    }
}

int32_t TBCMorviColorComp::GetInteger() const {
    // Unlike TMorviColorComp, the default entry gets no special value here: whatever is chosen,
    // the picker's selection colour is returned.
    return Control->ColorChoice() == ccNone ? Held : Control->SelectionColor();
}

std::unique_ptr<TComp_Ge> TBCMorviColorComp::Clone() const {
    return copyOf(*this);
}

std::unique_ptr<TComp_Ge> TACTextComp::Clone() const {
    return copyOf(*this);
}

void TACTextComp::DoShow() {
    // Held is painted only if the picker already has a choice; one still at ccNone keeps the
    // neutral button face.
    if (Control->ColorChoice() != ccNone)
        Control->ShowColor(Held);
    else
        Control->ShowButtonFace();
}

// ---- line pickers ----

std::unique_ptr<TComp_Ge> TMrvLineSizeComboComp::Clone() const {
    return copyOf(*this);
}

void TMrvLineSizeComboComp::DoShowMerged(const TComp_Ge& Other) {
    if (sameAs(Other))
        Control->SetLineSize(Held);
    else
        Control->SetNoDisplay(true);
}

std::unique_ptr<TComp_Ge> TMrvLineStyleComboComp::Clone() const {
    return copyOf(*this);
}

void TMrvLineStyleComboComp::DoShowMerged(const TComp_Ge& Other) {
    if (sameAs(Other))
        Control->SetPenStyle(Held);
    else
        Control->SetNoDisplay(true);
}

// ---- spins ----

int32_t TSpinPubComp::GetInteger() const {
    // A blank spin has no number of its own to offer, so the held value is rounded to an integer
    // and returned instead.
    return Control->NoDisplay() ? static_cast<int32_t>(RoundHalfEven(Held)) : Control->IntValue();
}

std::unique_ptr<TComp_Ge> TSpinPubComp::Clone() const {
    return copyOf(*this);
}

void TSpinPubComp::DoShowMerged(const TComp_Ge& Other) {
    if (sameAs(Other)) {
        Control->SetFloatValue(Held);
    } else {
        Control->SetFloatValue(0);
        Control->SetNoDisplay(true);
        // Once Held is cleared, GetInteger answers 0 for as long as the spin stays blank and no
        // new value is held.
        Held = 0;
    }
}

double TSpScaledComp::GetFloat() const {
    if (Control->NoDisplay())
        return Held * Scale->FloatValue() / 100.0;
    return Control->FloatValue();
}

void TSpScaledComp::Enable() {
    TSpinPubComp::Enable();
    Scale->SetEnabled(true);
}

std::unique_ptr<TComp_Ge> TSpScaledComp::Clone() const {
    return copyOf(*this);
}

void TSpScaledComp::DoShow() {
    Control->SetFloatValue(Held);
    // The size just shown is the new 100 percent; a scale left over from before would no longer
    // match it.
    Scale->SetFloatValue(100);
}

void TSpScaledComp::DoShowMerged(const TComp_Ge& Other) {
    if (sameAs(Other)) {
        Control->SetFloatValue(Held);
    } else {
        // Held is left alone here, unlike in TSpinPubComp, because GetFloat still needs it to
        // scale a blank size.
        Control->SetNoDisplay(true);
        Control->SetFloatValue(0);
    }
}

// ---- edit with list, image ----

void TEditWithLbComp::Enable() {
    TEditComp::Enable();
    List->SetEnabled(true);
}

std::unique_ptr<TComp_Ge> TEditWithLbComp::Clone() const {
    return copyOf(*this);
}

void TEditWithLbComp::DoShow() {
    Control->SetText(Held);
    // The list follows the edit: it selects the entry equal to the text, or gets index -1 when
    // there is none.
    List->SetItemIndex(static_cast<int>(List->Items().indexOf(Held)));
}

std::unique_ptr<TComp_Ge> TImageComp::Clone() const {
    return copyOf(*this);
}

// ---- lists ----

TComp_Ge* TZCompList::Add(std::unique_ptr<TComp_Ge> Comp) {
    if (!Comp)
        return nullptr;
    m_items.push_back(std::move(Comp));
    return m_items.back().get();
}

// A linear search in which the first match wins. Add does not reject a repeated id, so a second
// component with the same id is reached by ShowAll and EnableAll but not by the methods that take
// an id.
TComp_Ge* TZCompList::Find(uint8_t Id) const {
    for (const auto& c : m_items)
        if (c->Id == Id)
            return c.get();
    return nullptr;
}

void TZCompList::ShowAll() {
    for (const auto& c : m_items)
        c->Show();
}

void TZCompList::ShowId(uint8_t Id) {
    if (TComp_Ge* c = Find(Id))
        c->Show();
}

void TZCompList::EnableAll() {
    for (const auto& c : m_items)
        c->Enable();
}

void TZCompList::SetIntegerOf(uint8_t Id, int32_t Value) {
    if (TComp_Ge* c = Find(Id))
        c->SetInteger(Value);
}
void TZCompList::SetBooleanOf(uint8_t Id, bool Value) {
    if (TComp_Ge* c = Find(Id))
        c->SetBoolean(Value);
}
void TZCompList::SetStringOf(uint8_t Id, const QString& Value) {
    if (TComp_Ge* c = Find(Id))
        c->SetString(Value);
}
void TZCompList::SetStyleOf(uint8_t Id, int32_t Value) {
    if (TComp_Ge* c = Find(Id))
        c->SetStyle(Value);
}
void TZCompList::SetFloatOf(uint8_t Id, double Value) {
    if (TComp_Ge* c = Find(Id))
        c->SetFloat(Value);
}

// ---- factories ----

namespace {
// Both ends are included, so in(Id, 2, 11) accepts 2 as well as 11.
bool in(uint8_t Id, int From, int To) {
    return Id >= From && Id <= To;
}
} // namespace

// The id ranges do not overlap, so the order of the tests has no effect; ids between them, such as
// 12 to 22, give null. Rights is used for id 41 alone.
std::unique_ptr<TComp_Ge> CreateCommonComp(TDlgControl* Control, uint8_t Id,
                                           const TRightsCheck& Rights) {
    if (!Control)
        return nullptr;
    if (in(Id, 2, 11))
        return std::make_unique<TValuelessComp>(Control, Id);
    if (Id == 23 || Id == 24)
        return std::make_unique<TMorviColorComp>(Control, Id);
    if (in(Id, 25, 31) || in(Id, 85, 87))
        return std::make_unique<TCheckBoxComp>(Control, Id);
    if (in(Id, 32, 40))
        return std::make_unique<TSpinPubComp>(Control, Id);
    if (Id == 41)
        return std::make_unique<TCbDynamicComp>(Control, Id, Rights);
    if (in(Id, 42, 48))
        return std::make_unique<TSpeedButtonComp>(Control, Id);
    if (Id == 49)
        return std::make_unique<TMrvLineSizeComboComp>(Control, Id);
    if (Id == 50)
        return std::make_unique<TMrvLineStyleComboComp>(Control, Id);
    if (in(Id, 51, 72))
        return std::make_unique<TLabelComp>(Control, Id);
    if (Id == 84)
        return std::make_unique<TChronicleComboComp>(Control, Id);
    return nullptr;
}

std::unique_ptr<TComp_Ge> CreateScaledSpinComp(TDlgControl* SizeSpin, TDlgControl* ScaleSpin,
                                               uint8_t Id) {
    // Only 32 and 35 pair a size with a scale. CreateCommonComp also accepts both ids but returns
    // a plain spin component without the scale, so the caller's choice of factory decides.
    if (!SizeSpin || !ScaleSpin || (Id != 32 && Id != 35))
        return nullptr;
    return std::make_unique<TSpScaledComp>(SizeSpin, ScaleSpin, Id);
}

std::unique_ptr<TComp_Ge> CreateFontComp(TDlgControl* Control, uint8_t Id) {
    if (!Control)
        return nullptr;
    if (in(Id, 8, 10))
        return std::make_unique<TValuelessComp>(Control, Id);
    if (Id == 73 || Id == 74)
        return std::make_unique<TRadioButtonComp>(Control, Id);
    if (Id == 75)
        return std::make_unique<TComboBoxComp>(Control, Id);
    if (Id == 76 || Id == 77)
        return std::make_unique<TACTextComp>(Control, Id);
    return nullptr;
}

std::unique_ptr<TComp_Ge> CreateEditWithListComp(TDlgControl* Edit, TDlgControl* List, uint8_t Id) {
    if (!Edit || !List || !in(Id, 81, 83))
        return nullptr;
    return std::make_unique<TEditWithLbComp>(Edit, List, Id);
}

std::unique_ptr<TComp_Ge> CreatePictureComp(TDlgControl* Control, uint8_t Id) {
    if (!Control)
        return nullptr;
    if (Id == 84)
        return std::make_unique<TChronicleComboComp>(Control, Id);
    // Ids 84 to 87 get the same classes as in CreateCommonComp; 88 is a check box only here.
    if (in(Id, 85, 88))
        return std::make_unique<TCheckBoxComp>(Control, Id);
    if (Id == 89)
        return std::make_unique<TLabelComp>(Control, Id);
    if (Id == 90)
        return std::make_unique<TValuelessComp>(Control, Id);
    return nullptr;
}

std::unique_ptr<TComp_Ge> CreateBarcodeComp(TDlgControl* Control, uint8_t Id) {
    if (!Control)
        return nullptr;
    if (Id == 91 || Id == 110 || Id == 123)
        return std::make_unique<TValuelessComp>(Control, Id);
    if (in(Id, 96, 98))
        return std::make_unique<TImageComp>(Control, Id);
    // Id 128 is a label in the middle of the spin ids, which is why the spin test below is split
    // into 124 to 127 and 129 to 134.
    if (in(Id, 99, 106) || in(Id, 111, 122) || Id == 128)
        return std::make_unique<TLabelComp>(Control, Id);
    if (in(Id, 107, 109) || in(Id, 140, 143))
        return std::make_unique<TCheckBoxComp>(Control, Id);
    if (in(Id, 124, 127) || in(Id, 129, 134))
        return std::make_unique<TSpinPubComp>(Control, Id);
    if (Id == 135)
        return std::make_unique<TComboBoxComp>(Control, Id);
    if (Id == 136)
        return std::make_unique<TBCCheckDigitComboBoxComp>(Control, Id);
    if (Id == 137 || Id == 138)
        return std::make_unique<TEditComp>(Control, Id);
    if (Id == 139)
        return std::make_unique<TBCMorviColorComp>(Control, Id);
    return nullptr;
}

std::unique_ptr<TComp_Ge> CreateBarcode2DComp(TDlgControl* Control, uint8_t Id) {
    if (!Control)
        return nullptr;
    // The ids shared with CreateBarcodeComp, which are 102, 111, 112, 135 and 139, get the same
    // class there. Keep the two in step when changing one of them.
    switch (Id) {
    case 102:
    case 111:
    case 112:
    case 146:
    case 147:
    case 157:
    case 158:
    case 159:
    case 160:
    case 163:
    case 164:
    case 165:
    case 169:
    case 170:
        return std::make_unique<TLabelComp>(Control, Id);
    case 135:
    case 155:
    case 156:
    case 161:
    case 162:
        return std::make_unique<TComboBoxComp>(Control, Id);
    case 139:
        return std::make_unique<TBCMorviColorComp>(Control, Id);
    case 145:
    case 149:
    case 151:
    case 153:
    case 154:
        return std::make_unique<TValuelessComp>(Control, Id);
    case 148:
    case 152:
        return std::make_unique<TSpinPubComp>(Control, Id);
    case 150:
        return std::make_unique<TMemoComp>(Control, Id);
    case 166:
    case 167:
    case 168:
        return std::make_unique<TEditComp>(Control, Id);
    default:
        return nullptr;
    }
}

} // namespace vantu::dialogs
