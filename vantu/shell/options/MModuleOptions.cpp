/*
 * Carries option values between their stores and plain objects a dialog can edit. The print, form
 * and variable-field structures pair a Load with a Save that runs its setters inside one
 * SaveProgramSettings call and reports a single result. The security and printing-report classes
 * read a live rights or chronicle object in their constructors, and their Ok methods write back to
 * such an object. OptionRights finds the rights object these questions go to.
 */
#include "vantu/shell/options/MModuleOptions.h"

#include "accesscontrol/IRights_IT.h"
#include "common/VantuInterface.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "design/IFormularyDesign.h"
#include "platform/com/ComObj.h"
#include "platform/path/Path.h"

#include <QDir>

namespace vantu {

// Prefers the program's own rights object, so the answers match the running session, and creates a
// separate read-only one only when that fails. The result is null when neither can be had, so
// callers must test it.
ComPtr<IRightsReadOnly_IT> OptionRights() {
    ComPtr<IRightsReadOnly_IT> rights;
    if (programState().RightsIntf && Supports(programState().RightsIntf, rights))
        return rights;
    void* object = nullptr;
    // The created object arrives with a reference already counted; attach takes that one over. The
    // cast is valid because the interface asked for is the same type.
    if (Succeeded(
            CoCreateInstance(CLASS_RightsReadOnly, nullptr, IRightsReadOnly_IT::IID, &object)))
        return ComPtr<IRightsReadOnly_IT>::attach(static_cast<IRightsReadOnly_IT*>(object));
    return {};
}

bool OptionAuthorized(int32_t Action) {
    // Without a rights library every right is held.
    const ComPtr<IRightsReadOnly_IT> rights = OptionRights();
    return !rights || rights->IsAuthorize(Action);
}

void TPrintOptions::Load() {
    OpenStandardFormulary = GetOpenStandardFormulary();
    MemorizeQuantity = GetIsQteInMemory();
    PrintingWindows = GetPrintingWindows();
    BatchAddPath = GetBatchAddPath();
    BatchDir = GetBatchOptionDir();
    BatchAddDct = GetBatchAddDct();
    BatchLimitRecord = GetBatchLimitRecord();
    // A stored 0 becomes 1 and 70000 becomes 65000. Save does not clamp, so whoever changes the
    // value must keep it in range.
    BatchLimitValue = qBound(MinLimit, GetBatchLimitValue(), MaxLimit);
}

bool TPrintOptions::Save() const {
    return SaveProgramSettings([this] {
        SetOpenStandardFormulary(OpenStandardFormulary);
        SetIsQteInMemory(MemorizeQuantity);
        SetPrintingWindows(PrintingWindows);
        SetBatchAddPath(BatchAddPath);
        SetBatchOptionDir(BatchDir);
        SetBatchAddDct(BatchAddDct);
        SetBatchLimitRecord(BatchLimitRecord);
        SetBatchLimitValue(BatchLimitValue);
    });
}

void TFormularyOptions::Load() {
    const QString none = TranslateText(QStringLiteral("<None>"));
    // The "no form" entry has to stay at index 0, since Save treats an index of 0 or less as none.
    // Assigning a new list also drops the files of an earlier Load.
    Forms = QStringList{none};
    const QDir folder(fromStoredPath(GetFormsDirectory()));
    for (const QString& file :
         folder.entryList({QStringLiteral("*.frp")}, QDir::Files | QDir::Hidden | QDir::System,
                          QDir::Name | QDir::IgnoreCase))
        Forms.append(file);
    const QString stored = GetDefaultForm();
    // The stored word is the untranslated "<None>". With Forms holding none, "a.frp" and "b.frp",
    // a stored "b.frp" gives 2; once that file is deleted, indexOf gives -1 and the result is 0.
    // The comparison respects letter case.
    DefaultForm = stored == QLatin1String("<None>") ? 0 : qMax<int32_t>(0, Forms.indexOf(stored));
    DesignerVisible = OptionAuthorized(5);
    DesignerColor = GetDesignerColor();
    GridColor = GetGridColor();
    GridStep = qBound(5, GetGridStep(), 100);
    GrabSize = qBound(3, GetGrabSize(), 30);
    ShowHint = GetShowHint();
    DisplayGrid = GetDisplayGrid();
    GridSnap = GetGridSnap();
    GrabNB = GetGrabNB();
    GrabNF = GetGrabNF();
    GrabMB = GetGrabMB();
    GrabMF = GetGrabMF();
    GrabLB = GetGrabLB();
    GrabLF = GetGrabLF();
}

bool TFormularyOptions::Save() const {
    if (!SaveProgramSettings([this] {
            // The translated "<None>" is stored as the word the settings know.
            SetDefaultForm(DefaultForm <= 0 ? QStringLiteral("<None>") : Forms.value(DefaultForm));
            SetDesignerColor(DesignerColor);
            SetGridColor(GridColor);
            SetGridStep(GridStep);
            SetGrabSize(GrabSize);
            SetShowHint(ShowHint);
            SetDisplayGrid(DisplayGrid);
            SetGridSnap(GridSnap);
            SetGrabNB(GrabNB);
            SetGrabNF(GrabNF);
            SetGrabMB(GrabMB);
            SetGrabMF(GrabMF);
            SetGrabLB(GrabLB);
            SetGrabLF(GrabLF);
        }))
        return false;
    // The designer rereads the stored settings, so this has to follow a successful save.
    if (programState().FormularyDesignIntf)
        programState().FormularyDesignIntf->ReloadSettings();
    return true;
}

TAdminSecureOptions::TAdminSecureOptions() {
    // Unlike OptionAuthorized, a missing rights object grants nothing here: the box is clear and
    // disabled.
    const ComPtr<IRightsReadOnly_IT> rights = OptionRights();
    m_active = rights && rights->IsActivate();
    Checked = m_active;
    Enabled = rights && rights->IsAuthorize(27);
}

bool TAdminSecureOptions::Ok() {
    // Only the program's own rights object switches security.
    const ComPtr<IRights_IT>& rights = programState().RightsIntf;
    if (!rights || Checked == m_active)
        return true;
    // Starts as true so that an activation counts as done only if the flag is false after the
    // call. After a refusal Checked is false again and equals m_active, so a further Ok with the
    // box left clear returns true without asking the rights object.
    bool cancel = true;
    if (Checked) {
        rights->UpdateActivate(cancel, 1);
        if (cancel) {
            Checked = false;
            return false;
        }
    } else {
        rights->UpdateActivate(cancel, 2);
    }
    return true;
}

TPntServicesOptions::TPntServicesOptions(ComPtr<IChronicle_IT> Chronicle)
    : m_chronicle(std::move(Chronicle)) {
    // Without a chronicle the member defaults stand, with an empty list and no selection, and Ok
    // does nothing.
    if (!m_chronicle)
        return;
    ReportActive = m_chronicle->IsActive() != WordFalse;
    GlobalReport = !m_chronicle->IsLocalMode();
    m_chronicle->ListGlobals(Reports);
    const QString current = m_chronicle->GetCurrentGlobal();
    // A current report missing from a non-empty list falls back to the first entry: with "A" and
    // "B" listed and "C" current, Selected is 0 and Ok makes "A" current.
    Selected = Reports.isEmpty() ? -1 : qMax<int32_t>(0, Reports.indexOf(current));
    // With no global report to choose, the option is cleared and disabled, and Ok then sets local
    // mode.
    if (Reports.isEmpty()) {
        Information =
            TranslateText(QStringLiteral("Create a Global Printing report for use this option"));
        GlobalReport = false;
        GlobalEnabled = false;
    }
}

void TPntServicesOptions::Ok() {
    if (!m_chronicle)
        return;
    m_chronicle->SetActive(ReportActive ? WordTrue : WordFalse);
    // GlobalReport is the opposite of the chronicle's local mode, hence the swapped values.
    m_chronicle->SetLocalMode(GlobalReport ? WordFalse : WordTrue);
    // A selection of -1 or one past the end leaves the chronicle's current report untouched.
    if (Selected >= 0 && Selected < Reports.size())
        m_chronicle->SetCurrentGlobal(Reports.at(Selected));
}

void TDynFieldOptions::Load() {
    CrashTolerance = GetCrashToleranceHandling();
    FailureFile = GetFailureFile();
    // The stored word "Unknown" is shown as an empty field. Save writes the field as it stands and
    // does not put the word back.
    if (FailureFile == QLatin1String("Unknown"))
        FailureFile.clear();
    Trigger = GetTrigger();
}

bool TDynFieldOptions::Save() const {
    return SaveProgramSettings([this] {
        SetCrashToleranceHandling(CrashTolerance);
        SetFailureFile(FailureFile);
        SetTrigger(Trigger);
    });
}

} // namespace vantu
