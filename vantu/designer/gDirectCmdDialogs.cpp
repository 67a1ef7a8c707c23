/*
 * A property command records the selected objects, hands the live objects to the dialog and, on
 * OK, marks them modified, redraws the view and applies itself. The stripe command differs in that
 * it puts its stripe on the card before the dialog opens and applies itself whatever the answer.
 */
#include "vantu/designer/gDirectCmdDialogs.h"

#include "common/zConvert.h"
#include "vantu/designer/gChildMediator.h"
#include "vantu/designer/gChildwin.h"
#include "vantu/designer/gDocument.h"
#include "vantu/designer/gRectoVersoScreenView.h"
#include "vantu/designer/gScreenView.h"
#include "vantu/document/gMemento.h"
#include "vantu/document/gStripeData.h"

namespace vantu::designer {

namespace {

// The stripe's tool kind.
constexpr int32_t kStripeTool = 12;

} // namespace

// ---- property dialogs ----

bool TPropertiesDlgCmd::runDialog(uint8_t Kind, const QPoint& ScreenPoint,
                                  IDesignerDialogs* Dialogs,
                                  const std::function<bool(int32_t)>& IsAuthorize) {
    // Locked objects take no record: none at all means nothing to edit.
    Document()->CreateMementos(BeforeRecords(), document::mkAttributes);
    // The records are taken before the dialog opens because Undo needs the attributes as they were
    // before the edit.
    if (BeforeRecords().Count() == 0 || !Dialogs)
        return false;
    TZList<TGlyphData_Ge> selection;
    Document()->GetSelection(selection);
    std::vector<TGlyphData_Ge*> list;
    for (int32_t i = 0; i < selection.Count(); ++i)
        list.push_back(selection[i]);
    if (!Dialogs->EditProperties(Kind, list, view(), ScreenPoint, IsAuthorize))
        return false;
    Document()->SetSelectionModified(true);
    view()->RedrawAll();
    // This point is reached only after OK, so a cancelled dialog never applies the command.
    TDirectCmd::Apply();
    return true;
}

bool TDoubleClickCmd::Run(const QPoint& ScreenPoint, IDesignerDialogs* Dialogs,
                          const std::function<bool(int32_t)>& IsAuthorize) {
    // An empty IsAuthorize counts as permission. The right is asked before any record is taken.
    if (IsAuthorize && !IsAuthorize(rtChangeDocuments))
        return false;
    if (!Document()->Properties().AllowModif)
        return false;
    // Kind 0 asks for the common dialog, where TSetAttributeDlgCmd passes its own kind.
    return runDialog(0, ScreenPoint, Dialogs, IsAuthorize);
}

void TDoubleClickCmd::Undo() {
    TChangeAttributCmd::Undo();
    view()->RedrawAll();
}

void TDoubleClickCmd::Redo() {
    TChangeAttributCmd::Redo();
    view()->RedrawAll();
}

bool TSetAttributeDlgCmd::Run(const QPoint& ScreenPoint, IDesignerDialogs* Dialogs,
                              const std::function<bool(int32_t)>& IsAuthorize) {
    return runDialog(m_kind, ScreenPoint, Dialogs, IsAuthorize);
}

// ---- the magnetic stripe ----

void TInsMagneticStripeCmd::Apply() {
    // Only a card shows a stripe: on a label it would be kept, and encoded, unseen.
    if (Document()->Kind() != dkStripe)
        return;
    auto* stripe =
        dynamic_cast<document::TStripeData*>(Document()->CreateGlyphData(kStripeTool, 0, 0));
    if (!stripe)
        return;
    stripe->SetWidth(TenthMMToPixel(Document()->FormatData().LabWidth));
    if (auto* card = dynamic_cast<TRectoVersoScreenView*>(view()))
        card->AddStripe(stripe);
    // Without m_dialogs, Confirmed is false and the stripe stays on the card unedited.
    Confirmed = m_dialogs && m_dialogs->EditStripeEncoding(*stripe, ChildWindow());
    if (Confirmed) {
        stripe->Notify();
        Document()->SetSelectionModified(true);
    }
    view()->RedrawAll();
    TDirectCmd::Apply();
}

} // namespace vantu::designer
