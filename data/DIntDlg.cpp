/*
 * The base launcher opens no dialog: both calls answer false, as after a cancel, and leave the
 * holder's field alone.
 */
#include "data/DIntDlg.h"

namespace vantu::data {

bool TIntDLG::CallDlg(uint8_t, TReloadField&, TSvrMngField&) {
    return false;
}

bool TIntDLG::WizardField(TSvrMngField&, TReloadField&) {
    return false;
}

} // namespace vantu::data
