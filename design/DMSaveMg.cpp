/*
 * Passes saving and loading on to the design window's engine, and does nothing when the container
 * has none.
 */
#include "design/DMSaveMg.h"

#include "design/DMContainer.h"

#include <QCoreApplication>
#include <QEvent>

namespace vantu::design {

void TSaveMg::Save(const QString& FileName) {
    if (TfrmDesign* design = m_container.Design())
        design->Engine()->SaveToFile(FileName, true);
}

void TSaveMg::Load(const QString& FileName) {
    TfrmDesign* design = m_container.Design();
    if (design == nullptr)
        return;
    TDesignEngine* engine = design->Engine();
    QStringList protectedNames = engine->ProtectedControls();
    // Names the engine already protects are kept, and each inner control is added only if absent,
    // so repeated loads do not lengthen the list.
    for (const QString& name : PanelInnerControlNames())
        if (!protectedNames.contains(name))
            protectedNames << name;
    engine->SetProtectedControls(protectedNames);
    engine->LoadFromFile(FileName, true);
    // The aligned controls take their places before anything looks at them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    m_container.EnablePanelButtons();
}

} // namespace vantu::design
