#pragma once

#include "vantu/designer/IDesignerDialogs.h"

#include <QStringList>

#include <functional>

class QDialog;

// The designer window's dialogs: the property dialogs through their builder over the forms of
// each kind, the stripe's encoding dialog with the variables and the printer's fonts, and the
// colours dialog of a colour reduction.
namespace vantu::dialogs {

class IDlgForms;

class TDesignerDialogs : public designer::IDesignerDialogs {
public:
    // Forms are the caller's and outlive this object.
    explicit TDesignerDialogs(IDlgForms& Forms) : m_forms(Forms) {}

    bool EditProperties(uint8_t Kind, const std::vector<document::TGlyphData_Ge*>& Selection,
                        designer::IScreenView* View, const QPoint& Place,
                        const std::function<bool(int32_t Action)>& IsAuthorize) override;
    bool EditStripeEncoding(document::TStripeData& Stripe, QWidget* Owner) override;
    // The colours dialog of a picture's colour reduction (the window mediator's
    // OnColorsDialog): shows the picture's colour count and dither code and gives back the
    // chosen ones, the count -1 after Cancel.
    void ChooseColors(int32_t& ColorCount, int32_t& DitherCode);

    // The variable fields of the work database and the current printer's fonts.
    std::function<QStringList()> VariableNames;
    std::function<QStringList()> PrinterFonts;
    // Runs a modal dialog and answers its result; tests give their own.
    std::function<int(QDialog&)> Run;

private:
    IDlgForms& m_forms;
};

} // namespace vantu::dialogs
