/*
 * Binds each preview service object to the program's shared printer holder.
 */
#include "vantu/automation/RPreview_Imp.h"

#include "common/ProgramState.h"

namespace vantu {

TPreview_Imp::TPreview_Imp() : m_in(programState().PrinterVar) {}

} // namespace vantu
