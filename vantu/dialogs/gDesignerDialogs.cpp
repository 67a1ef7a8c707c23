/*
 * Runs the designer's modal dialogs and hands their results back to the document objects or to the
 * caller's variables. Property editing goes through a builder and a mediator, while the other two
 * dialogs are created here and run through Run when it is set, otherwise through exec.
 */
#include "vantu/dialogs/gDesignerDialogs.h"

#include "vantu/dialogs/MColorsDlg.h"
#include "vantu/dialogs/gDlgMediator.h"
#include "vantu/dialogs/gStripeEncoding_Dg.h"
#include "vantu/document/gStripeData.h"

namespace vantu::dialogs {

bool TDesignerDialogs::EditProperties(uint8_t Kind,
                                      const std::vector<document::TGlyphData_Ge*>& Selection,
                                      designer::IScreenView* View, const QPoint& Place,
                                      const std::function<bool(int32_t)>& IsAuthorize) {
    // Every right until the rights service is bound.
    TDlgBuilder builder(m_forms, IsAuthorize ? TRightsCheck(IsAuthorize)
                                             : TRightsCheck([](int32_t) { return true; }));
    std::unique_ptr<TDlgMediator_Ge> mediator = builder.CreateMediator(Kind, Selection, View);
    // Null means an unknown kind. A mediator that found nothing to edit is not null, but its
    // Execute answers false without showing a dialog.
    if (!mediator)
        return false;
    mediator->Place(Place.x(), Place.y());
    return mediator->Execute();
}

bool TDesignerDialogs::EditStripeEncoding(document::TStripeData& Stripe, QWidget* Owner) {
    TStripeEncoding_dg dialog(Owner, VariableNames ? VariableNames() : QStringList(),
                              PrinterFonts ? PrinterFonts() : QStringList());
    dialog.LoadEncoding(TStripeEncoding::Of(Stripe));
    if ((Run ? Run(dialog) : dialog.exec()) != QDialog::Accepted)
        return false;
    // The stripe is stored to only after Accepted.
    dialog.GetEncoding().StoreIn(Stripe);
    return true;
}

void TDesignerDialogs::ChooseColors(int32_t& ColorCount, int32_t& DitherCode) {
    // The dialog starts the record afresh; the picture's own values go in after.
    TColorsDlg dialog;
    TColorsDlgResult& record = ColorsDlgResult();
    record = {ColorCount, DitherCode};
    Run ? Run(dialog) : dialog.exec();
    // The modal result is ignored, so a cancelled run reaches the caller only through the record's
    // count.
    ColorCount = record.ColorCount;
    DitherCode = record.Dither;
}

} // namespace vantu::dialogs
