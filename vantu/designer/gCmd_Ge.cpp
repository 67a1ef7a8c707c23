#include "vantu/designer/gCmd_Ge.h"

namespace vantu::designer {

TCmd_GE::TCmd_GE(TMDIChild* ChildWindow) : m_childWindow(ChildWindow) {}

} // namespace vantu::designer
