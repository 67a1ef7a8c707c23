/*
 * Builds a property dialog for the selected objects and steers it while it runs. The builder
 * stores the selection and creates form and mediator; the mediator's constructor then calls back
 * into the builder for the controls manager that fits the form. Execute prepares that manager and
 * enters the modal loop, during which changes, OK, Apply and Cancel are passed on to
 * ControlsManager. The mediator owns the main manager in m_manager, whereas ControlsManager is a
 * plain pointer that the barcode mediators move to the state manager in force.
 */
#include "vantu/dialogs/gDlgMediator.h"

#include "vantu/dialogs/gBarcode2dControls_Mg.h"
#include "vantu/dialogs/gBarcodeControls_Mg.h"
#include "vantu/dialogs/gFontControls_Mg.h"
#include "vantu/document/gStripeData.h"

#include "common/zUtils.h"
#include "platform/error/EVantuError.h"

#include <QObject>

namespace vantu::dialogs {

using namespace vantu::document;

namespace {
// These two must agree with the modal results IDlgForm works with, since Execute compares
// ShowModal's answer with the first.
constexpr int kModalOk = 1;
constexpr int kModalCancel = 2;
constexpr int32_t kBaseHelpContext = 100;
} // namespace

// The table is indexed by kind, 0 to 4: kind 3 gives 2441, while 5 and above fall back to 100.
int32_t DialogHelpContext(uint8_t Kind) {
    static constexpr int32_t contexts[] = {2446, 2440, 2445, 2441, 2442};
    return Kind < 5 ? contexts[Kind] : kBaseHelpContext;
}

// ---- builder ----

TDlgBuilder::TDlgBuilder(IDlgForms& Forms, TRightsCheck Rights)
    : Forms(Forms), Rights(std::move(Rights)) {}

std::unique_ptr<TDlgMediator_Ge> TDlgBuilder::CreateMediator(uint8_t Kind,
                                                             const TGlyphDataList& Selection,
                                                             designer::IScreenView* View) {
    // Refused before a form is made, so there is nothing to free on this path.
    if (Kind > dkBarcode2D)
        return nullptr;
    // Must come before a mediator is made, because its constructor calls CreateControlsManager,
    // which reads this selection.
    this->Selection = Selection;
    IDlgForm* form = Forms.CreateForm(Kind);
    switch (Kind) {
    case dkCommon:
        return std::make_unique<TCommonDlgMediator>(Kind, View, *this, form);
    case dkText:
        return std::make_unique<TTextDlgMediator>(Kind, View, *this, form);
    case dkPicture:
        return std::make_unique<TImgDlgMediator>(Kind, View, *this, form);
    case dkBarcode:
        return std::make_unique<TBCDlgMediator>(View, *this, form);
    default:
        return std::make_unique<TBC2DDlgMediator>(View, *this, form);
    }
}

// The manager follows the kind the form reports, not the one passed to CreateMediator. Null means
// there is nothing to edit.
std::unique_ptr<TControls_Mg_Ge> TDlgBuilder::CreateControlsManager(IDlgForm& Form) {
    std::unique_ptr<TControls_Mg_Ge> m;
    switch (Form.DialogKind()) {
    case dkCommon:
        m = CreateCommonControlsManager(Form);
        break;
    case dkText:
        m = CreateFontControlsManager(Form);
        break;
    case dkPicture:
        m = CreatePictureControlsManager(Form);
        break;
    case dkBarcode:
        m = CreateBarcodeControlsManager(Form);
        break;
    case dkBarcode2D:
        m = CreateBarcode2DControlsManager(Form);
        break;
    default:
        break;
    }
    // Sets the rights of the outer manager only. The members of a composite received theirs in
    // managerOver.
    if (m)
        m->Rights = Rights;
    return m;
}

namespace {

// The cast to D is unchecked, so the caller must have established the object's class first, as
// commonManager does with its dynamic_cast tests.
template <typename M, typename O, typename D>
std::unique_ptr<TControls_Mg_Ge> managerOver(IDlgForm& Form, TGlyphData_Ge& Data,
                                             const TRightsCheck& Rights) {
    auto m = std::make_unique<M>(&Form, NewObserver<O>(static_cast<D&>(Data)));
    m->Rights = Rights;
    return m;
}

// The common manager of an object, by its class; null for the kinds without one.
std::unique_ptr<TControls_Mg_Ge> commonManager(IDlgForm& Form, TGlyphData_Ge& Data,
                                               const TRightsCheck& Rights) {
    if (dynamic_cast<TLineData*>(&Data))
        return managerOver<TLineControls_Mg, TDlgLineObs, TLineData>(Form, Data, Rights);
    if (dynamic_cast<TRectData*>(&Data))
        return managerOver<TRectControls_Mg, TDlgRectObs, TRectData>(Form, Data, Rights);
    if (dynamic_cast<TCercleData*>(&Data))
        return managerOver<TCercleControls_Mg, TDlgCercleObs, TCercleData>(Form, Data, Rights);
    if (dynamic_cast<TBitmapData*>(&Data))
        return managerOver<TImgControls_Mg, TDlgImgObs, TBitmapData>(Form, Data, Rights);
    if (dynamic_cast<TTextData*>(&Data))
        return managerOver<TTextControls_Mg, TDlgTextObs, TTextData>(Form, Data, Rights);
    if (dynamic_cast<TBarCodeData*>(&Data))
        return managerOver<TBCControls_Mg, TDlgBarCodeObs, TBarCodeData>(Form, Data, Rights);
    if (dynamic_cast<TBarcode2DData*>(&Data))
        return managerOver<TBC2DControls_Mg, TDlgBarCode2DObs, TBarcode2DData>(Form, Data, Rights);
    return nullptr;
}

} // namespace

// Lists the same seven classes as commonManager. A class added to one has to be added to the
// other, or this answer no longer matches what the builder can edit.
bool TDlgBuilder::HasCommonManager(const TGlyphData_Ge& Data) {
    return dynamic_cast<const TLineData*>(&Data) || dynamic_cast<const TRectData*>(&Data) ||
           dynamic_cast<const TCercleData*>(&Data) || dynamic_cast<const TBitmapData*>(&Data) ||
           dynamic_cast<const TTextData*>(&Data) || dynamic_cast<const TBarCodeData*>(&Data) ||
           dynamic_cast<const TBarcode2DData*>(&Data);
}

std::unique_ptr<TControls_Mg_Ge> TDlgBuilder::CreateCommonControlsManager(IDlgForm& Form) {
    std::vector<std::unique_ptr<TControls_Mg_Ge>> members;
    for (TGlyphData_Ge* data : Selection)
        if (auto m = commonManager(Form, *data, Rights))
            members.push_back(std::move(m));
    // Nothing to edit: no manager, and the dialog is not shown.
    if (members.empty())
        return nullptr;
    // The selection's size decides, not the number of members: two selected objects of which one
    // has no manager still give a composite, with a single member.
    if (Selection.size() > 1)
        return std::make_unique<TCommonCompositeControls_Mg>(&Form, std::move(members));
    return std::move(members.front());
}

// Looks at the first selected object only. A barcode gets the observer for its text, which is how
// the linear barcode dialog reuses the font dialog.
std::unique_ptr<TControls_Mg_Ge> TDlgBuilder::CreateFontControlsManager(IDlgForm& Form) {
    if (Selection.empty())
        return nullptr;
    if (auto* barcode = dynamic_cast<TBarCodeData*>(Selection.front()))
        return std::make_unique<TFontControls_Mg>(&Form, NewObserver<TDlgBCTextObs>(*barcode));
    if (auto* text = dynamic_cast<TTextData*>(Selection.front()))
        return std::make_unique<TFontControls_Mg>(&Form, NewObserver<TDlgTextObs>(*text));
    return nullptr;
}

std::unique_ptr<TControls_Mg_Ge> TDlgBuilder::CreatePictureControlsManager(IDlgForm& Form) {
    auto* data = Selection.empty() ? nullptr : dynamic_cast<TBitmapData*>(Selection.front());
    if (!data)
        return nullptr;
    return std::make_unique<TBitmapControls_Mg>(&Form, NewObserver<TDlgImgObs>(*data));
}

// TBCDlgMediator casts the result to TBarcodeControls_Mg without a check, so this must keep
// returning that class or one derived from it. The 2D method below is bound to its mediator in the
// same way.
std::unique_ptr<TControls_Mg_Ge> TDlgBuilder::CreateBarcodeControlsManager(IDlgForm& Form) {
    auto* data = Selection.empty() ? nullptr : dynamic_cast<TBarCodeData*>(Selection.front());
    if (!data)
        return nullptr;
    return std::make_unique<TBarcodeControls_Mg>(&Form, NewObserver<TDlgBarCodeObs>(*data));
}

std::unique_ptr<TControls_Mg_Ge> TDlgBuilder::CreateBarcode2DControlsManager(IDlgForm& Form) {
    auto* data = Selection.empty() ? nullptr : dynamic_cast<TBarcode2DData*>(Selection.front());
    if (!data)
        return nullptr;
    return std::make_unique<TBarcode2DControls_Mg>(&Form, NewObserver<TDlgBarCode2DObs>(*data));
}

// ---- mediators ----

TDlgMediator_Ge::TDlgMediator_Ge(uint8_t Kind, designer::IScreenView* View, TDlgBuilder& Builder,
                                 IDlgForm* Form)
    : View(View), m_form(Form), m_formObject(Form ? Form->FormObject() : nullptr) {
    if (!Form)
        return;
    Form->SetMediator(this);
    m_manager = Builder.CreateControlsManager(*Form);
    ControlsManager = m_manager.get();
    Form->SetHelpContext(kBaseHelpContext);
    Form->SetHelpContext(DialogHelpContext(Kind));
    // A dialog with nothing to edit is never shown.
    if (!m_manager) {
        // The form goes at once, and m_form is cleared with it so that the pointer does not
        // outlive the form.
        delete m_formObject.data();
        m_form = nullptr;
    }
}

TDlgMediator_Ge::~TDlgMediator_Ge() {
    // A form that was never run is the mediator's to free.
    if (m_formObject)
        m_formObject->deleteLater();
}

void TDlgMediator_Ge::redraw() {
    if (View)
        View->RedrawAll();
}

// The order matters: enabling works on the wrappers that CreateControls makes, and disabling any
// later would switch those controls off again.
void TDlgMediator_Ge::prepare() {
    ControlsManager->DisableControls();
    ControlsManager->CreateControls();
    ControlsManager->EnableControls();
}

// False covers more than Cancel: it is also the answer without a form or manager, and after an OK
// that wrote nothing. The virtual prepare lets the barcode mediators switch to their state manager
// before the form is shown.
bool TDlgMediator_Ge::Execute() {
    IDlgForm* form = Form();
    if (!form || !ControlsManager)
        return false;
    prepare();
    return form->ShowModal() == kModalOk;
}

void TDlgMediator_Ge::ControlChanged(const QString& ControlName) {
    // The answer is dropped on purpose: a control already recorded, or one without a wrapper,
    // needs no further action.
    if (ControlsManager)
        ControlsManager->MarkChanged(ControlName);
}

// A value that does not convert (a font size that is no number) is shown; nothing is
// committed and the dialog stays open.
bool TDlgMediator_Ge::write(bool All, bool& Wrote) {
    // Reset first, so that callers read false when the write throws.
    Wrote = false;
    // No manager counts as success with nothing written, so Confirm still closes the dialog, with
    // the Cancel result.
    if (!ControlsManager)
        return true;
    try {
        // Only ApplyAll reports whether something was written; after Apply, Wrote stays false.
        // Exceptions other than EVantuError pass through to the caller.
        if (All)
            Wrote = ControlsManager->ApplyAll();
        else
            ControlsManager->Apply();
        return true;
    } catch (const EVantuError& e) {
        BeepMessageDlg(QString::fromUtf8(e.what()), mtError);
        return false;
    }
}

// OK with no changed control ends as a Cancel: ApplyAll gives false, the modal result is 2 and
// Execute answers false. When the write fails, the early return leaves the modal loop running.
void TDlgMediator_Ge::Confirm() {
    bool wrote = false;
    if (!write(true, wrote))
        return;
    if (IDlgForm* form = Form())
        form->SetModalResult(wrote ? kModalOk : kModalCancel);
    redraw();
}

// Leaves the modal result alone, so the dialog stays open, and redraws after each write that did
// not fail, even if no control had changed.
void TDlgMediator_Ge::Apply() {
    bool wrote = false;
    if (write(false, wrote))
        redraw();
}

// The manager restores before the view is redrawn, so that the screen shows the objects as they
// are after the cancel.
void TDlgMediator_Ge::Cancel() {
    if (ControlsManager)
        ControlsManager->Cancel();
    if (IDlgForm* form = Form())
        form->SetModalResult(kModalCancel);
    redraw();
}

void TDlgMediator_Ge::Reload() {
    if (ControlsManager)
        ControlsManager->ResetSize();
}

// Positions are recomputed before they are shown, otherwise the form would display the old ones. A
// composite does this for its members and then merges the results, since its own wrappers stand
// for several objects. With a null manager the cast gives null and neither branch runs.
void TDlgMediator_Ge::RotationChanged() {
    if (auto* composite = dynamic_cast<TCompositeControls_Mg*>(ControlsManager)) {
        composite->RecomputeRotatedPositions();
        composite->MergePositions();
    } else if (ControlsManager) {
        ControlsManager->RecomputeRotatedPosition();
        ControlsManager->ShowPosition();
    }
}

void TDlgMediator_Ge::Place(int Left, int Top) {
    if (IDlgForm* form = Form())
        form->Place(Left, Top);
}

// ---- linear barcode ----

TBCDlgMediator::TBCDlgMediator(designer::IScreenView* View, TDlgBuilder& Builder, IDlgForm* Form)
    : TDlgMediator_Ge(dkBarcode, View, Builder, Form),
      MainManager(static_cast<TBarcodeControls_Mg*>(m_manager.get())), m_builder(Builder) {}

// Precondition: ControlsManager is set and is a TBarcodeControls_Mg. The cast is unchecked, so the
// managers that GetActive answers must derive from that class too.
TBarcodeControls_Mg& TBCDlgMediator::Active() const {
    return static_cast<TBarcodeControls_Mg&>(*ControlsManager);
}

void TBCDlgMediator::prepare() {
    ControlsManager->DisableControls();
    ControlsManager->CreateControls();
    // Switching between creating and enabling leaves the enabling to the state manager. The main
    // manager stays owned by m_manager.
    ControlsManager = ControlsManager->GetActive();
    ControlsManager->EnableControls();
}

bool TBCDlgMediator::Execute() {
    return TDlgMediator_Ge::Execute();
}

void TBCDlgMediator::ControlChanged(const QString& ControlName) {
    TDlgMediator_Ge::ControlChanged(ControlName);
}

// Differs from the base in that a changed font also counts: with nothing written here but
// FontChanged set, the result is 1 rather than 2.
void TBCDlgMediator::Confirm() {
    bool wrote = false;
    if (!write(true, wrote))
        return;
    if (IDlgForm* form = Form())
        form->SetModalResult(wrote || FontChanged ? kModalOk : kModalCancel);
    redraw();
}

void TBCDlgMediator::SetSymbology(const QString& Name) {
    Active().SetSymbology(Name);
    // A new symbology can put another state manager in force. Without this step, later changes and
    // queries would still go to the previous one.
    ControlsManager = ControlsManager->GetActive();
}

// This and the calls below go to the manager in force, so their answers follow the symbology set
// last.
int32_t TBCDlgMediator::CheckDigitCount() const {
    return Active().CheckDigitCount();
}
QString TBCDlgMediator::CheckDigitName(int32_t Index) const {
    return Active().CheckDigitName(Index);
}
QString TBCDlgMediator::SampleData() const {
    return Active().SampleData();
}
int32_t TBCDlgMediator::MaxDataLength() const {
    return Active().MaxDataLength();
}
bool TBCDlgMediator::IsValidData(const QString& Text) const {
    return Active().IsValidData(Text);
}
void TBCDlgMediator::ToggleManualRatio() {
    Active().ToggleManualRatio();
}
void TBCDlgMediator::ComputeWideBar(const QString& Spin) {
    Active().ComputeWideBar(Spin);
}
void TBCDlgMediator::SyncControl(const QString& Control) {
    Active().SyncControl(Control);
}
void TBCDlgMediator::UpdateInfo() {
    Active().UpdateInfo();
}
bool TBCDlgMediator::IsModuleState() const {
    return Active().IsModuleState();
}

// A second builder is used because CreateMediator overwrites the builder's selection, which here
// becomes the list that AddBarcodeData fills. The nested dialog writes its changes on its own OK,
// before the barcode dialog is closed; false means it was cancelled, wrote nothing or had nothing
// to edit.
bool TBCDlgMediator::EditFont() {
    TDlgBuilder builder(m_builder.Forms, m_builder.Rights);
    TGlyphDataList list;
    Active().AddBarcodeData(list);
    auto mediator = builder.CreateMediator(dkText, list, View);
    return mediator && mediator->Execute();
}

// ---- 2D barcode ----

TBC2DDlgMediator::TBC2DDlgMediator(designer::IScreenView* View, TDlgBuilder& Builder,
                                   IDlgForm* Form)
    : TDlgMediator_Ge(dkBarcode2D, View, Builder, Form),
      MainManager(static_cast<TBarcode2DControls_Mg*>(m_manager.get())) {}

// Same precondition as in the linear mediator, here with TBarcode2DControls_Mg as the class that
// the main manager and its states must have.
TBarcode2DControls_Mg& TBC2DDlgMediator::Active() const {
    return static_cast<TBarcode2DControls_Mg&>(*ControlsManager);
}

void TBC2DDlgMediator::prepare() {
    ControlsManager->DisableControls();
    ControlsManager->CreateControls();
    // Taken after CreateControls and before enabling, as for linear barcodes, so that the manager
    // in force decides which controls are enabled.
    ControlsManager = ControlsManager->GetActive();
    ControlsManager->EnableControls();
}

bool TBC2DDlgMediator::Execute() {
    return TDlgMediator_Ge::Execute();
}

void TBC2DDlgMediator::ModuleChanged(const QString& Spin) {
    Active().ModuleChanged(Spin);
}

void TBC2DDlgMediator::SetSymbology(const QString& Name) {
    Active().SetSymbology(Name);
    // Fetched again after each change of symbology, so that ModuleChanged, SecurityChanged and
    // IsValid reach the manager that belongs to the new one.
    ControlsManager = ControlsManager->GetActive();
}

bool TBC2DDlgMediator::SecurityChanged() {
    return Active().SecurityChanged();
}

bool TBC2DDlgMediator::IsValid() {
    return Active().IsValid();
}

} // namespace vantu::dialogs
