/*
 * Turns one row of the model table into a working printer model. The constructor installs the
 * scenario and the sequence, then layers the limits: engine and TMark defaults, the family's
 * values, the row's own. After that the row keeps steering the calls: its sequence variant sets an
 * option of rectangle fields, its family picks the settings form, and its speed codes translate
 * that form's buttons. Loading the settings decides again which letters are emptied after a label.
 */
#include "drivers/epl/EplModel.h"

#include "common/zUtils.h"
#include "drivers/epl/EplDialogs.h"
#include "drivers/epl/EplMessages.h"
#include "drivers/epl/MarkBarCodeField.h"
#include "drivers/epl/MarkBitmapField.h"
#include "drivers/epl/MarkGraphicFields.h"
#include "drivers/epl/MarkScenario.h"
#include "drivers/epl/MarkSequence.h"
#include "drivers/epl/MarkTextField.h"

#include <QCheckBox>
#include <cstring>
#include <exception>

namespace vantu::epl {

namespace {
constexpr const char* PerLabelLetters = "DEHSVWY";
}

TEplModel::TEplModel(const drvengine::TDriverPlace& Place, const TEplModelRow& Row,
                     const QString& DisplayName)
    : TMark(Place, Row), m_displayName(DisplayName) {
    SetScenario(std::make_unique<TMarkScenario>(*this, Row.Family == TEplFamily::Companion));
    InstallSequence(std::make_unique<TMarkSequence>(*this, Row.Sequence));
    // TMark::SetModelDefaults derives the line size from the units in force, so 12.0 set here
    // gives 12 × 69 = 828. A value from UnitsAfter comes too late for that and leaves the line
    // size alone.
    if (Row.UnitsBefore > 0)
        SetUnitsPerMillimetre(Row.UnitsBefore);
    SetModelDefaults();
    if (Row.UnitsAfter > 0)
        SetUnitsPerMillimetre(Row.UnitsAfter);
}

TEplModel::~TEplModel() = default;

void TEplModel::SetModelDefaults() {
    const TEplModelRow& row = Row();
    SetDriverName(m_displayName);
    SetDialogSection(row.DialogSection());
    // The general defaults come first so that the family's and then the row's values below replace
    // them.
    TMark::SetModelDefaults();
    const TEplFamilyRow& family = familyRow(row.Family);
    SetModelGroup(family.ModelGroup);
    // The QB family row holds zeros for these limits; copying them would wipe the defaults, so QB
    // models take theirs from the model row alone.
    if (row.Family != TEplFamily::QB) {
        SetResolutionX(family.Resolution);
        SetResolutionY(family.Resolution);
        SetMaxPrintWidth(family.PrintWidth);
        SetMaxLabelLength(family.MaxLabelLength);
        SetAltMaxLabelLength(family.MaxLabelLength);
        SetExpandedMaxLabelLength(family.MaxLabelLength);
    }
    if (row.Resolution > 0) {
        SetResolutionX(row.Resolution);
        SetResolutionY(row.Resolution);
    }
    if (row.PrintWidth > 0)
        SetMaxPrintWidth(row.PrintWidth);
    // MaxLabelLength decides for all three lengths: a row that leaves it 0 keeps the family's
    // length in each, whatever its other two say. Orion sets 279 for the first and 559 for the
    // others.
    if (row.MaxLabelLength > 0) {
        SetMaxLabelLength(row.MaxLabelLength);
        SetAltMaxLabelLength(row.AltMaxLabelLength);
        SetExpandedMaxLabelLength(row.ExpandedMaxLabelLength);
    }
    // Every model empties the same letters after a label, whatever its family says.
    SetResetLetters(PerLabelLetters);
}

void TEplModel::LoadSettings() {
    // The settings must be loaded before the letters are chosen, because the choice depends on the
    // work mode they bring.
    TMark::LoadSettings();
    // Q keeps the fixed part of the job's first label, but whole labels write it anew.
    SetResetLetters(SendsWholeLabels() ? QByteArray(PerLabelLetters) + 'Q'
                                       : QByteArray(PerLabelLetters));
}

void TEplModel::AddField(drvengine::TDriverFieldRecord& Record) {
    try {
        switch (Record.Header.ObjectCode) {
        case 1:
            drvengine::RunField<TMarkTextField>(Record, *this);
            break;
        case 2:
            drvengine::RunField<TMarkBarCodeField>(Record, *this);
            break;
        case 3:
            drvengine::RunField<TMarkLineField>(Record, *this);
            break;
        case 4:
        case 7:
            // The flag passed to the rectangle field is true only for the QB485 sequence; lines,
            // text and the other kinds take no such option.
            drvengine::RunField<TMarkRectangleField>(Record, *this,
                                                     Row().Sequence == TSequenceVariant::QB485);
            break;
        case 6:
            drvengine::RunField<TMarkBitmapField>(Record, *this);
            break;
        default:
            // Ellipses (5, 10) and rounded boxes (8, 9) have no EPL2 command.
            break;
        }
    } catch (const EEplError& e) {
        // A field error already carries its finished text, so it is shown without the "Fatal
        // error" heading used below. Both handlers rethrow the same exception, so the caller still
        // learns that the field failed.
        showEplError(QString::fromStdString(e.what()));
        throw;
    } catch (const std::exception& e) {
        showEplError(TranslateText(QString::fromUtf8(SFatalError)) + QStringLiteral("\r\n") +
                     QString::fromStdString(e.what()));
        throw;
    }
}

namespace {

// The model's changes to the P form.
void adaptPDialog(TDLG_P& Dialog, const TEplModelRow& Row) {
    // Of the P family only P2242 is adapted: 640 KB to partition, no cutter and no fourth speed
    // button. Orion keeps the whole form with 768 KB.
    if (std::strcmp(Row.Key, "P2242") != 0) {
        Dialog.TotalMemory = 768;
        return;
    }
    Dialog.TotalMemory = 640;
    auto& cutter = Dialog.control<QCheckBox>(QStringLiteral("id_Cutter"));
    // Hiding a check box does not change its state, so a kept tick is removed first; otherwise the
    // invisible box would still read as checked.
    cutter.setChecked(false);
    cutter.hide();
    Dialog.control<QWidget>(QStringLiteral("id_Vitesse4")).hide();
}

// The QB models' speed captions.
void adaptQBDialog(TDLG_QB& Dialog, const TEplModelRow& Row) {
    const bool qb485 = Row.Sequence == TSequenceVariant::QB485;
    const QStringList speeds{"75 mm/s (3 ips)", qb485 ? "100 mm/s (4 ips)" : "125 mm/s (5 ips)",
                             "200 mm/s (8 ips)"};
    // The position in the list is the number in the control's name, so the captions must stay in
    // the order of id_Vitesse0 to id_Vitesse2.
    for (int i = 0; i < speeds.size(); ++i)
        Dialog.control<QAbstractButton>(QStringLiteral("id_Vitesse%1").arg(i))
            .setText(TranslateText(speeds[i]));
}

template <class Dialog, class Adapt, class... Args>
void runDialog(TEplModel& Model, const Adapt& AdaptDialog, const Args&... DialogArgs) {
    // The form must exist before AdaptDialog runs, since the adapters look up its controls by
    // name, and all changes must be made before the modal loop starts. DialogArgs go to the
    // constructor, for forms that need the model's variant while they are being built.
    Dialog dialog(Model, DialogArgs...);
    dialog.prepare();
    AdaptDialog(dialog);
    drvdialogs::runModal(dialog);
}

} // namespace

void TEplModel::ShowSettingsDialog(int32_t, bool) {
    const TEplModelRow& row = Row();
    if (!drvdialogs::dialogsAvailable(QString::fromLatin1(row.ClassName)))
        return;
    // This form runs outside the try block below, so an exception from it reaches the caller.
    if (row.Family == TEplFamily::Companion) {
        runDialog<TDLG_COMP>(*this, [](TDLG_COMP&) {});
        return;
    }
    // Every model but the Companion+ swallows what goes wrong with its dialog.
    try {
        if (row.Family == TEplFamily::P)
            runDialog<TDLG_P>(*this, [&](TDLG_P& Dialog) { adaptPDialog(Dialog, row); });
        else if (row.Family == TEplFamily::QB)
            runDialog<TDLG_QB>(*this, [&](TDLG_QB& Dialog) { adaptQBDialog(Dialog, row); });
        else
            runDialog<TDLG_TLP>(
                *this, [](TDLG_TLP& Dialog) { Dialog.adapt(); }, tlpDialogVariant(row));
    } catch (const std::exception&) {
    }
}

void TEplModel::StoreSpeedChoice(int32_t Index) {
    const std::vector<int32_t>& codes = Row().SpeedCodes;
    // The range is tested before the code is read. With TlpSpeeds, button 3 stores 4, while button
    // 4 finds -1 and leaves the speed as it is; a model with an empty list stores nothing for any
    // index.
    if (Index < 0 || static_cast<size_t>(Index) >= codes.size() || codes[Index] < 0)
        return;
    PrinterData().Speed = codes[static_cast<size_t>(Index)];
}

} // namespace vantu::epl
