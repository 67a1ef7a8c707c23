#pragma once

#include "vantu/dialogs/gDlgFonts.h"
#include "vantu/dialogs/gDlgForm.h"

#include <functional>

class QWidget;

// The forms of the property dialogs by kind: the font, picture, linear and 2D barcode forms;
// the common dialog's form comes from the designer.
namespace vantu::dialogs {

class TPropertyForms : public IDlgForms {
public:
    // Fonts are the caller's and outlive the forms.
    explicit TPropertyForms(IDlgFonts& Fonts, QWidget* Owner = nullptr)
        : m_fonts(Fonts), m_owner(Owner) {}
    IDlgForm* CreateForm(uint8_t Kind) override;

    // The common dialog's form (kind 0); none until the designer gives it.
    std::function<IDlgForm*(QWidget* Owner)> CreateCommonForm;

private:
    IDlgFonts& m_fonts;
    QWidget* m_owner;
};

} // namespace vantu::dialogs
