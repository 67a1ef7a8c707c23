#pragma once

#include "vantu/dialogs/gControls_Mg.h"

#include <array>

// The two-dimensional barcode dialog's managers: the main manager wraps the controls every
// symbology uses and owns one manager per symbology; the one of the current symbology is
// active and handles that symbology's options.
namespace vantu::dialogs {

class TBarcode2DSymbologyControls_Mg;

class TBarcode2DControls_Mg : public TControls_Mg_Ge {
public:
    TBarcode2DControls_Mg(IDlgForm* Form, std::unique_ptr<TDlgObserver_Ge> Observer);
    ~TBarcode2DControls_Mg() override;

    void DisableControls() override;
    void CreateControls() override;
    uint8_t GetControlId(const QString& Name) const override;
    void FillValues() override;
    void WriteControl(uint8_t Id) override;
    void EndLoad() override { Form->EndLoad(); }
    TControls_Mg_Ge* GetActive() override;

    virtual void ResetDefaults();
    virtual void SetSymbology(const QString& Name);
    virtual void ModuleChanged(const QString&) {}
    // False when the option was refused (the MaxiCode mode keeps its value then).
    virtual bool SecurityChanged() { return true; }
    virtual bool IsValid() { return true; }

    TDlgBarCode2DObs& Obs() const;
    TBarcode2DControls_Mg& Main() { return Main_ ? *Main_ : *this; }
    TBarcode2DSymbologyControls_Mg* ManagerOf(TBarcode2DEnum Kind) const;

    std::array<std::unique_ptr<TBarcode2DSymbologyControls_Mg>, 5> Symbologies;
    TBarcode2DSymbologyControls_Mg* Active = nullptr;

protected:
    explicit TBarcode2DControls_Mg(TBarcode2DControls_Mg* Main);
    void wrap(const char* Name);
    TDlgControl* ctl(const char* Name) const { return Ctl(QString::fromLatin1(Name)); }
    // A control's text and a module spin's rounded value (empty, 0 without the control).
    QString textOf(const char* Name) const;
    int32_t moduleOf(const char* Name) const;
    void show(const char* Name, bool Visible);
    void enable(const char* Name, bool Enabled);

    TBarcode2DControls_Mg* Main_ = nullptr;
};

// The manager of one symbology: its own changes first, then the main manager's.
class TBarcode2DSymbologyControls_Mg : public TBarcode2DControls_Mg {
public:
    TBarcode2DSymbologyControls_Mg(TBarcode2DControls_Mg& Main, TBarcode2DEnum Kind)
        : TBarcode2DControls_Mg(&Main), Kind(Kind) {}
    void CreateControls() override;
    void ShowValues() override;
    void EnableControls() override;
    bool MarkChanged(const QString& ControlName) override;
    void WriteControl(uint8_t Id) override;
    bool ApplyAll() override;
    void Apply() override { ApplyAll(); }
    void Cancel() override { Main().Cancel(); }
    void Restore() override { Main().Restore(); }
    bool Commit() override { return Main().Commit(); }
    TControls_Mg_Ge* GetActive() override { return Main().GetActive(); }
    void SetSymbology(const QString& Name) override;
    void ResetDefaults() override;
    bool IsValid() override { return false; }

    // The value of a combo as a number; 0 for "<Auto>" or a text that is no number.
    int32_t comboNumber(const char* Name) const;
    static int32_t ModuleValue(double Spin);

    TBarcode2DEnum Kind;

protected:
    virtual void createOwn() {}
    virtual void writeOwn(uint8_t) {}
    virtual void display() {}
    // Rebuilds a combo's list and selects the held value; an absent value selects the first
    // item and marks the box changed when AbsentMarks, else nothing.
    void showList(uint8_t Id, const QStringList& Items, bool AbsentMarks);
};

class TDataMatrixControls_Mg : public TBarcode2DSymbologyControls_Mg {
public:
    explicit TDataMatrixControls_Mg(TBarcode2DControls_Mg& Main)
        : TBarcode2DSymbologyControls_Mg(Main, bc2d_DATAMATRIX) {}
    void FillValues() override;
    void ShowValues() override;
    void ModuleChanged(const QString& Spin) override;
    bool IsValid() override;

protected:
    void createOwn() override;
    void writeOwn(uint8_t Id) override;
    void display() override;
};

class TCode16KControls_Mg : public TBarcode2DSymbologyControls_Mg {
public:
    explicit TCode16KControls_Mg(TBarcode2DControls_Mg& Main)
        : TBarcode2DSymbologyControls_Mg(Main, bc2d_CODE16K) {}
    bool IsValid() override;

protected:
    void display() override;
};

class TPDF417Controls_Mg : public TBarcode2DSymbologyControls_Mg {
public:
    explicit TPDF417Controls_Mg(TBarcode2DControls_Mg& Main, TBarcode2DEnum Kind = bc2d_PDF417)
        : TBarcode2DSymbologyControls_Mg(Main, Kind) {}
    void FillValues() override;
    void ShowValues() override;
    bool IsValid() override;
    // The ratio a box text stands for: "a/b" gives a / b, any other text its number.
    static double RatioOfText(const QString& Text);
    static const QStringList& RatioItems();

protected:
    void createOwn() override;
    void writeOwn(uint8_t Id) override;
    void display() override;
    QStringList ratioList() const;
};

class TPDF417TruncatedControls_Mg : public TPDF417Controls_Mg {
public:
    explicit TPDF417TruncatedControls_Mg(TBarcode2DControls_Mg& Main)
        : TPDF417Controls_Mg(Main, bc2d_PDF417truncated) {}
};

class TMaxicodeControls_Mg : public TBarcode2DSymbologyControls_Mg {
public:
    explicit TMaxicodeControls_Mg(TBarcode2DControls_Mg& Main)
        : TBarcode2DSymbologyControls_Mg(Main, bc2d_MAXICODE) {}
    void FillValues() override;
    void ShowValues() override;
    bool SecurityChanged() override;
    bool IsValid() override;

    // The mode the postal code was last fitted to.
    QString LastMode = QStringLiteral("2");

protected:
    void createOwn() override;
    void writeOwn(uint8_t Id) override;
    void display() override;
};

} // namespace vantu::dialogs
