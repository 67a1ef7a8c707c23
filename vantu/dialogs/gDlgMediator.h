#pragma once

#include "vantu/designer/IScreenView.h"
#include "vantu/dialogs/gControls_Mg.h"
#include "vantu/dialogs/gDlgForm.h"

#include <QPointer>

#include <memory>
#include <vector>

// The builder turns a dialog kind and the selected objects into a mediator; a mediator runs
// one property dialog: its form, its controls manager (and through it the observers) and the
// designer's view, which it redraws after every write.
namespace vantu::dialogs {

class TDlgMediator_Ge;

using TGlyphDataList = std::vector<document::TGlyphData_Ge*>;

// Help contexts of the dialog kinds.
int32_t DialogHelpContext(uint8_t Kind);

class TDlgBuilder {
public:
    // Forms, rights and view are the caller's and outlive the builder.
    TDlgBuilder(IDlgForms& Forms, TRightsCheck Rights = {});

    // Null for a kind other than 0 to 4. A selection that gives the dialog nothing to edit
    // (a common dialog over magnetic stripes only) makes a mediator whose Execute shows
    // nothing and answers false.
    std::unique_ptr<TDlgMediator_Ge> CreateMediator(uint8_t Kind, const TGlyphDataList& Selection,
                                                    designer::IScreenView* View);
    // The manager of the form's kind over the selection; null when none applies.
    std::unique_ptr<TControls_Mg_Ge> CreateControlsManager(IDlgForm& Form);

    std::unique_ptr<TControls_Mg_Ge> CreateCommonControlsManager(IDlgForm& Form);
    std::unique_ptr<TControls_Mg_Ge> CreateFontControlsManager(IDlgForm& Form);
    std::unique_ptr<TControls_Mg_Ge> CreatePictureControlsManager(IDlgForm& Form);
    std::unique_ptr<TControls_Mg_Ge> CreateBarcodeControlsManager(IDlgForm& Form);
    std::unique_ptr<TControls_Mg_Ge> CreateBarcode2DControlsManager(IDlgForm& Form);

    // Whether an object has a manager in the common dialog.
    static bool HasCommonManager(const document::TGlyphData_Ge& Data);

    TGlyphDataList Selection;
    IDlgForms& Forms;
    TRightsCheck Rights;
};

class TDlgMediator_Ge {
public:
    TDlgMediator_Ge(uint8_t Kind, designer::IScreenView* View, TDlgBuilder& Builder,
                    IDlgForm* Form);
    virtual ~TDlgMediator_Ge();

    // Shows the dialog modally; true when it closed with OK.
    virtual bool Execute();
    // A control the user changed while the form was not loading.
    virtual void ControlChanged(const QString& ControlName);
    // OK: ends with OK only when something was written.
    virtual void Confirm();
    // Preview: writes the changed controls; the dialog stays open.
    void Apply();
    // Cancel, Escape, closing other than by OK: the objects as they were at opening.
    void Cancel();
    // The common dialog's "Reset".
    void Reload();
    // The common dialog's rotation spin.
    void RotationChanged();
    void Place(int Left, int Top);

    // The form while it lives; null once it closed.
    IDlgForm* Form() const { return m_formObject ? m_form : nullptr; }
    TControls_Mg_Ge* ControlsManager = nullptr;
    designer::IScreenView* View;

protected:
    // Disable, create and enable the controls; the barcode dialogs enable their active state.
    virtual void prepare();
    void redraw();
    // Writes the changed controls (All: and answers whether anything was written); false when
    // a value was refused.
    bool write(bool All, bool& Wrote);

    std::unique_ptr<TControls_Mg_Ge> m_manager;
    IDlgForm* m_form;
    QPointer<QObject> m_formObject;
};

class TCommonDlgMediator : public TDlgMediator_Ge {
public:
    using TDlgMediator_Ge::TDlgMediator_Ge;
};

class TTextDlgMediator : public TDlgMediator_Ge {
public:
    using TDlgMediator_Ge::TDlgMediator_Ge;
};

class TImgDlgMediator : public TDlgMediator_Ge {
public:
    using TDlgMediator_Ge::TDlgMediator_Ge;
};

class TBarcodeControls_Mg;
class TBarcode2DControls_Mg;

class TBCDlgMediator : public TDlgMediator_Ge {
public:
    TBCDlgMediator(designer::IScreenView* View, TDlgBuilder& Builder, IDlgForm* Form);
    bool Execute() override;
    void ControlChanged(const QString& ControlName) override;
    void Confirm() override;

    TBarcodeControls_Mg& Active() const;
    void SetSymbology(const QString& Name);
    int32_t CheckDigitCount() const;
    QString CheckDigitName(int32_t Index) const;
    QString SampleData() const;
    int32_t MaxDataLength() const;
    bool IsValidData(const QString& Text) const;
    void ToggleManualRatio();
    void ComputeWideBar(const QString& Spin);
    void SyncControl(const QString& Control);
    void UpdateInfo();
    bool IsModuleState() const;
    // Opens the font dialog on the barcode's readable text; true when it ended with OK.
    bool EditFont();

    bool FontChanged = false;
    TBarcodeControls_Mg* MainManager;

private:
    TDlgBuilder& m_builder;

protected:
    void prepare() override;
};

class TBC2DDlgMediator : public TDlgMediator_Ge {
public:
    TBC2DDlgMediator(designer::IScreenView* View, TDlgBuilder& Builder, IDlgForm* Form);
    bool Execute() override;

    TBarcode2DControls_Mg& Active() const;
    void ModuleChanged(const QString& Spin);
    void SetSymbology(const QString& Name);
    bool SecurityChanged();
    bool IsValid();

    TBarcode2DControls_Mg* MainManager;

protected:
    void prepare() override;
};

} // namespace vantu::dialogs
