#pragma once

#include "chronicle/IChronicle_IT.h"
#include "platform/com/ComPtr.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// The print, form, administration, printing-services, variable-field options without their
// widgets: what each dialog shows when it opens and writes on OK.
namespace vantu {

class IRightsReadOnly_IT;

// The rights the option dialogs ask: the rights object's read-only interface, or none.
ComPtr<IRightsReadOnly_IT> OptionRights();
// Whether the connected user holds Action; true without a rights object (no rights library:
// every right held).
bool OptionAuthorized(int32_t Action);

struct TPrintOptions {
    bool OpenStandardFormulary = false;
    bool MemorizeQuantity = false;
    bool PrintingWindows = true;
    bool BatchAddPath = false;
    QString BatchDir;
    bool BatchAddDct = false;
    bool BatchLimitRecord = false;
    int32_t BatchLimitValue = 50;

    static constexpr int32_t MinLimit = 1;
    static constexpr int32_t MaxLimit = 65000;

    void Load();
    // Writes the settings and the file; false, the person told which file could not be
    // written and why and the settings as they were, when the file was not.
    bool Save() const;
};

// The form options: the default form and the form designer's settings.
struct TFormularyOptions {
    // "<None>" (translated), then the "*.frp" files of the forms folder.
    QStringList Forms;
    int32_t DefaultForm = 0;
    // The designer's settings are shown to a user with right 5 only; they are written in
    // any case.
    bool DesignerVisible = false;
    uint32_t DesignerColor = 0;
    uint32_t GridColor = 0;
    int32_t GridStep = 8;
    int32_t GrabSize = 5;
    bool ShowHint = true;
    bool DisplayGrid = true;
    bool GridSnap = true;
    // Handle colours: normal, multiple and locked selections, border and fill.
    uint32_t GrabNB = 0, GrabNF = 0, GrabMB = 0, GrabMF = 0, GrabLB = 0, GrabLF = 0;

    void Load();
    // Writes the settings and the file, then has the form designer read them again. False,
    // the person told which file could not be written and why and the settings as they were,
    // when the file was not.
    bool Save() const;
};

// Profile security, switched through the rights object.
class TAdminSecureOptions {
public:
    TAdminSecureOptions();
    bool Checked = false;
    bool Enabled = false;
    // OK: false when the activation did not take place (the box is then cleared and the
    // dialog stays open).
    bool Ok();

private:
    bool m_active = false;
};

// The printing report of the print history.
class TPntServicesOptions {
public:
    explicit TPntServicesOptions(ComPtr<IChronicle_IT> Chronicle);
    bool ReportActive = false;
    bool GlobalReport = false;
    bool GlobalEnabled = true;
    QString Information;
    QStringList Reports;
    int32_t Selected = -1;
    void Ok();

private:
    ComPtr<IChronicle_IT> m_chronicle;
};

// The variable field options: crash tolerance, failure file and trigger.
struct TDynFieldOptions {
    bool CrashTolerance = false;
    QString FailureFile;
    // "No network access" or "Can not open database".
    QString Trigger;
    void Load();
    // As TPrintOptions::Save.
    bool Save() const;
};

} // namespace vantu
