#pragma once

#include "vantu/dialogs/gComp.h"
#include "vantu/dialogs/gDlgForm.h"
#include "vantu/dialogs/gDlgObserver.h"

#include <memory>
#include <vector>

// Controls managers: each ties a dialog form to an observer. It disables the form's controls,
// wraps those that apply to the edited kind, fills them from the observer, enables exactly
// those again, records which controls the user changed and writes the changed ones back
// through the observer. A composite does the same for several objects through one member
// manager per object.
namespace vantu::dialogs {

class TControls_Mg_Ge {
public:
    TControls_Mg_Ge(IDlgForm* Form, std::unique_ptr<TDlgObserver_Ge> Observer);
    virtual ~TControls_Mg_Ge();
    TControls_Mg_Ge(const TControls_Mg_Ge&) = delete;
    TControls_Mg_Ge& operator=(const TControls_Mg_Ge&) = delete;

    virtual void Merge(TControls_Mg_Ge&) {}
    virtual void ShowValues() { Controls.ShowAll(); }
    // 0 for a name the dialog does not know.
    virtual uint8_t GetControlId(const QString& Name) const = 0;
    virtual void WriteControl(uint8_t Id) = 0;
    virtual bool Commit();
    virtual void Restore();
    virtual void EndLoad() = 0;
    virtual void CreateControls();
    virtual void DisableControls() = 0;
    virtual void EnableControls();
    virtual void FillValues() {}
    // Records a control the user changed, once; false when it was recorded already or has no
    // wrapper here.
    virtual bool MarkChanged(const QString& ControlName);
    // Writes the changed controls and commits; false when nothing was changed or written.
    virtual bool ApplyAll();
    virtual void Apply();
    virtual void Cancel() { Restore(); }
    // The common dialog's steps; nothing for the other managers.
    virtual void ResetSize() {}
    virtual void RecomputeRotatedPosition() {}
    virtual void ShowPosition() {}
    // The manager the dialog talks to now (the barcode dialogs' state managers).
    virtual TControls_Mg_Ge* GetActive() { return this; }

    bool IsChanged(uint8_t Id) const;
    TDlgControl* Ctl(const QString& Name) const { return Form->FindControl(Name); }

    std::vector<TComp_Ge*> Changed;
    std::unique_ptr<TDlgObserver_Ge> Observer;
    TZCompList Controls;
    IDlgForm* Form;
    TRightsCheck Rights;

protected:
    void writeChanged();
    // The state managers of the barcode dialogs: their own changes first, then those of the
    // main manager they belong to, committed once through it.
    bool markChangedWith(TControls_Mg_Ge& Main, const QString& ControlName);
    bool applyAllWith(TControls_Mg_Ge& Main);
};

// The common "Object properties" dialog, one object of one kind.
class TCommonControls_Mg : public TControls_Mg_Ge {
public:
    using TControls_Mg_Ge::TControls_Mg_Ge;
    void DisableControls() override;
    void CreateControls() override;
    uint8_t GetControlId(const QString& Name) const override;
    void FillValues() override;
    void WriteControl(uint8_t Id) override;
    void EndLoad() override { Form->EndLoad(); }
    void ShowPosition() override;
    void RecomputeRotatedPosition() override;

    // The common-dialog id of a component name (ids 1 to 72).
    static uint8_t CommonControlId(const QString& Name);
    static QString CommonControlName(uint8_t Id);

protected:
    // Wraps the control of that id (by its common-dialog name).
    TComp_Ge* wrap(uint8_t Id);
    TComp_Ge* wrapScaled(uint8_t Id, uint8_t ScaleId);
    // The width the rotation recomputation takes: wrapper 35, or the observer's own.
    virtual bool rotationSize(double& W, double& H) const;
};

class TLineControls_Mg : public TCommonControls_Mg {
public:
    using TCommonControls_Mg::TCommonControls_Mg;
    void CreateControls() override;
    void FillValues() override;
    void WriteControl(uint8_t Id) override;

protected:
    void createPen();
};

class TRectControls_Mg : public TLineControls_Mg {
public:
    using TLineControls_Mg::TLineControls_Mg;
    void CreateControls() override;
    void FillValues() override;
    void WriteControl(uint8_t Id) override;
};

class TCercleControls_Mg : public TLineControls_Mg {
public:
    using TLineControls_Mg::TLineControls_Mg;
    void CreateControls() override;
    void FillValues() override;
    void WriteControl(uint8_t Id) override;
};

class TImgControls_Mg : public TCommonControls_Mg {
public:
    using TCommonControls_Mg::TCommonControls_Mg;
    void CreateControls() override;
    void FillValues() override;
    void WriteControl(uint8_t Id) override;
    void ResetSize() override;
    TDlgImgObs& Img() const { return static_cast<TDlgImgObs&>(*Observer); }
};

class TTextControls_Mg : public TCommonControls_Mg {
public:
    using TCommonControls_Mg::TCommonControls_Mg;
    void CreateControls() override;
    void FillValues() override;
    void WriteControl(uint8_t Id) override;
    TDlgTextObs& Text() const { return static_cast<TDlgTextObs&>(*Observer); }
};

class TBCControls_Mg : public TCommonControls_Mg {
public:
    using TCommonControls_Mg::TCommonControls_Mg;
    void CreateControls() override;
    void FillValues() override;
    void WriteControl(uint8_t Id) override;
    void EnableControls() override;

protected:
    bool rotationSize(double& W, double& H) const override;
};

class TBC2DControls_Mg : public TCommonControls_Mg {
public:
    using TCommonControls_Mg::TCommonControls_Mg;
    void CreateControls() override;
    void FillValues() override;
    void WriteControl(uint8_t Id) override;
    void EnableControls() override;

protected:
    bool rotationSize(double& W, double& H) const override;
};

// Several objects in the common dialog: one member manager per object, all wrapping the same
// controls. The composite's own wrappers hold the first member's values and show the
// undetermined state where a further member differs.
class TCompositeControls_Mg : public TControls_Mg_Ge {
public:
    TCompositeControls_Mg(IDlgForm* Form, std::vector<std::unique_ptr<TControls_Mg_Ge>> Members);
    ~TCompositeControls_Mg() override;
    void CreateControls() override;
    void Merge(TControls_Mg_Ge& Member) override;
    uint8_t GetControlId(const QString& Name) const override;
    void DisableControls() override;
    void EndLoad() override;
    bool MarkChanged(const QString& ControlName) override;
    void WriteControl(uint8_t Id) override;
    bool Commit() override;
    void Restore() override;
    void RecomputeRotatedPositions();
    void MergePositions();

    std::vector<std::unique_ptr<TControls_Mg_Ge>> Members;
};

class TCommonCompositeControls_Mg : public TCompositeControls_Mg {
public:
    using TCompositeControls_Mg::TCompositeControls_Mg;
    void EnableControls() override;
};

} // namespace vantu::dialogs
