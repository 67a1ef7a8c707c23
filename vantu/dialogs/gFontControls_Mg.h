#pragma once

#include "vantu/dialogs/gControls_Mg.h"

// The font dialog's manager (face name, style, size and colour of a text or of a barcode's
// readable text) and the picture dialog's (file, mirror, reverse video, real size, acquire).
namespace vantu::dialogs {

class TFontControls_Mg : public TControls_Mg_Ge {
public:
    using TControls_Mg_Ge::TControls_Mg_Ge;
    void DisableControls() override;
    void CreateControls() override;
    uint8_t GetControlId(const QString& Name) const override;
    void FillValues() override;
    void WriteControl(uint8_t Id) override;
    void EndLoad() override { Form->EndLoad(); }
    TDlgTextObs& Text() const { return static_cast<TDlgTextObs&>(*Observer); }
};

class TBitmapControls_Mg : public TControls_Mg_Ge {
public:
    using TControls_Mg_Ge::TControls_Mg_Ge;
    void DisableControls() override;
    void CreateControls() override;
    uint8_t GetControlId(const QString& Name) const override;
    void FillValues() override;
    void WriteControl(uint8_t Id) override;
    void EndLoad() override { Form->EndLoad(); }
    TDlgImgObs& Img() const { return static_cast<TDlgImgObs&>(*Observer); }
};

} // namespace vantu::dialogs
