/*
 * Makes a new form for a dialog kind and passes on the owner; callers must expect nullptr, which
 * an unknown kind gives.
 */
#include "vantu/dialogs/gPropertyForms.h"

#include "vantu/dialogs/GText_Dg.h"
#include "vantu/dialogs/gBitmap_dg.h"
#include "vantu/dialogs/gbarcode2D_dg.h"
#include "vantu/dialogs/gbarcode_dg.h"

namespace vantu::dialogs {

IDlgForm* TPropertyForms::CreateForm(uint8_t Kind) {
    switch (Kind) {
    case dkCommon:
        // Calling an empty std::function throws, so it is tested first and an unset one gives
        // nullptr.
        return CreateCommonForm ? CreateCommonForm(m_owner) : nullptr;
    case dkText:
        return new TTextDlg(m_owner, Kind, m_fonts);
    case dkPicture:
        return new TBitmapDlg(m_owner, Kind);
    case dkBarcode:
        return new TBarcodeDlg(m_owner, Kind);
    case dkBarcode2D:
        return new TBarcode2DDlg(m_owner, Kind);
    default:
        return nullptr;
    }
}

} // namespace vantu::dialogs
