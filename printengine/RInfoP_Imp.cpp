/*
 * Runs the counter operations under a guard that logs their failures, and gives plain access to
 * the selection text.
 */
#include "printengine/RInfoP_Imp.h"

#include "printengine/ComGuards.h"

namespace vantu::printengine {

namespace {
constexpr TGuardPlace Place{"RInfoP_Imp", "TInfoP_Imp"};
}

int32_t TInfoP_Imp::AddCounter(const QString& Name) {
    // The guard receives -1 as the answer for an add that failed.
    return answerOrLog(Place, "AddCounter", int32_t(-1), [&] { return m_in.AddCounter(Name); });
}

void TInfoP_Imp::GetUsableCounters(QStringList& Names) {
    runOrLog(Place, "GetUsableCounters", [&] { m_in.GetUsableCounters(Names); });
}

void TInfoP_Imp::SetSelection(const QString& Value) {
    d().Selection = Value;
}

QString TInfoP_Imp::GetSelection() {
    return d().Selection;
}

} // namespace vantu::printengine
