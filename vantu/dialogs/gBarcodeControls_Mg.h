#pragma once

#include "vantu/dialogs/gControls_Mg.h"

// The linear barcode dialog's managers. The main manager wraps the controls every symbology
// uses; the module state (symbologies built from a fixed module) and the ratio state (narrow
// and wide elements) each wrap their own, share the main manager's observer and hand on to it
// what they do not handle. The symbology chooses the active state.
namespace vantu::dialogs {

class TBarcodeControls_Mg : public TControls_Mg_Ge {
public:
    // The main manager: it makes and owns both state managers.
    TBarcodeControls_Mg(IDlgForm* Form, std::unique_ptr<TDlgObserver_Ge> Observer);
    ~TBarcodeControls_Mg() override;

    void DisableControls() override;
    void CreateControls() override;
    uint8_t GetControlId(const QString& Name) const override;
    void FillValues() override;
    void WriteControl(uint8_t Id) override;
    void EndLoad() override { Form->EndLoad(); }
    void EnableControls() override;
    TControls_Mg_Ge* GetActive() override;

    virtual void SetSymbology(const QString& Name);
    virtual void ToggleManualRatio() {}
    virtual void ComputeWideBar(const QString&) {}
    virtual void SyncControl(const QString&) {}
    virtual double GetRatio() const { return 0; }

    TDlgBarCodeObs& Obs() const;
    TBarcodeControls_Mg& Main() { return Main_ ? *Main_ : *this; }
    void AddBarcodeData(std::vector<document::TGlyphData_Ge*>& List) const;
    int32_t MaxDataLength() const { return Obs().MaxDataLength(); }
    int32_t CheckDigitCount() const { return Obs().CheckDigitCount(); }
    QString CheckDigitName(int32_t Index) const { return Obs().CheckDigitName(Index); }
    QString SampleData() const { return Obs().SampleData(); }
    bool UsesModule() const { return Obs().UsesModule(); }
    bool IsValidData(const QString& Text) const { return Obs().IsValidData(Text); }
    // Recomputes and shows the figure of merit of the widths.
    void UpdateInfo();
    // The wide-bar number of the read-only box (its text before " dt").
    double WideBarNumber() const;
    bool IsModuleState() const;

    std::unique_ptr<TBarcodeControls_Mg> ModuleManager;
    std::unique_ptr<TBarcodeControls_Mg> RatioManager;
    TBarcodeControls_Mg* Active = nullptr;

protected:
    // A state manager over the main one.
    explicit TBarcodeControls_Mg(TBarcodeControls_Mg* Main);
    void enableMainPart();
    void wrap(const char* Name, uint8_t Id);
    void show(const char* Name, bool Visible);
    void enable(const char* Name, bool Enabled);
    double spin(const char* Name) const;
    void setSpin(const char* Name, double Value);
    void setText(const char* Name, const QString& Text);
    QString text(const char* Name) const;
    bool checked(const char* Name) const;

    TBarcodeControls_Mg* Main_ = nullptr;
};

// State managers: their own changes first, then the main manager's.
class TBCStateControls_Mg : public TBarcodeControls_Mg {
public:
    explicit TBCStateControls_Mg(TBarcodeControls_Mg& Main) : TBarcodeControls_Mg(&Main) {}
    void CreateControls() override;
    bool MarkChanged(const QString& ControlName) override;
    bool ApplyAll() override;
    void Apply() override;
    void Cancel() override { Main().Cancel(); }
    void Restore() override { Main().Restore(); }
    bool Commit() override { return Main().Commit(); }
    TControls_Mg_Ge* GetActive() override { return Main().GetActive(); }
    void SetSymbology(const QString& Name) override { Main().SetSymbology(Name); }
    void WriteControl(uint8_t Id) override;
    void EnableControls() override;

protected:
    virtual void createOwn() = 0;
    virtual void writeOwn(uint8_t Id) = 0;
    virtual void display() = 0;
};

class TBCModuleControls_Mg : public TBCStateControls_Mg {
public:
    explicit TBCModuleControls_Mg(TBarcodeControls_Mg& Main) : TBCStateControls_Mg(Main) {}
    void FillValues() override;
    void ComputeWideBar(const QString& Spin) override;
    double GetRatio() const override;

protected:
    void createOwn() override;
    void writeOwn(uint8_t Id) override;
    void display() override;
};

class TBCRatioControls_Mg : public TBCStateControls_Mg {
public:
    explicit TBCRatioControls_Mg(TBarcodeControls_Mg& Main) : TBCStateControls_Mg(Main) {}
    void FillValues() override;
    void ToggleManualRatio() override;
    void ComputeWideBar(const QString& Spin) override;
    void SyncControl(const QString& Control) override;
    double GetRatio() const override;

protected:
    void createOwn() override;
    void writeOwn(uint8_t Id) override;
    void display() override;
};

} // namespace vantu::dialogs
