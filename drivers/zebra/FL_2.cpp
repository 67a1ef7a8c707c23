/*
 * Builds a ZPL printer driver from one row of the model table and routes field records and dialog
 * results through it. The factory finds the row by display name; the constructor then registers
 * the scenario and the sequence and loads the defaults, family values first and the row's values
 * over them. After that the object turns field records into field objects and lets the settings
 * dialog edit the settings record. The row is held by reference, so it must outlive the object.
 */
#include "drivers/zebra/FL_2.h"

#include "common/zUtils.h"
#include "drivers/engine/DrvMessages.h"
#include "drivers/zebra/Dlg_FL_2.h"
#include "drivers/zebra/MarkBarCodeField.h"
#include "drivers/zebra/MarkBitmapField.h"
#include "drivers/zebra/MarkLineField.h"
#include "drivers/zebra/MarkScenario.h"
#include "drivers/zebra/MarkSequence.h"
#include "drivers/zebra/MarkTextField.h"
#include "drivers/zebra/ZplDialogRules.h"
#include "drivers/zebra/ZplMessages.h"

namespace vantu::zebra {

using drvengine::RunField;

TFL_2::TFL_2(const drvengine::TDriverPlace& Place, const TZplModel& Model)
    : TMark(Place, QString::fromLatin1(Model.ModelName), QString::fromLatin1(Model.IniFile)),
      m_model(Model) {
    FamilyName = QStringLiteral("Zpl2");
    CreateSequences();
    // A virtual call made in a constructor stops at this class, so an override in a class derived
    // from this one would not run here.
    SetModelDefaults();
}

void TFL_2::CreateSequences() {
    SetScenario(std::make_unique<TScenario_FL_2>(*this));
    if (m_model.Sequence == TSequenceKind::Stripe)
        SetSequence(std::make_unique<TSequence_Stripe>(*this));
    else
        SetSequence(std::make_unique<TSequence_FL_2>(*this));
}

void TFL_2::SetModelDefaults() {
    // Must come first, because later lines replace some of its values: IssueModeCount, for
    // example, goes from 4 to the row's count.
    TMark::SetModelDefaults();
    SetDriverName(QString::fromLatin1(m_model.DisplayName));
    SetDialogSection(GetDialogSection());
    SetMediaCount(9);
    SetDataValueF(999999);
    // Chosen before the model's resolution is set, so at the engine's 300 dots per inch.
    switch (GetResolutionX()) {
    case 152:
        SetFontFileName(QStringLiteral("lZPL152.FON"));
        break;
    case 203:
        SetFontFileName(QStringLiteral("lZPL200.FON"));
        break;
    case 300:
    case 304:
        SetFontFileName(QStringLiteral("lZPL300.FON"));
        break;
    default:
        break;
    }
    SetModelGroup(m_model.Group);
    SetResolutionX(m_model.Dpi);
    SetResolutionY(m_model.Dpi);
    SetMaxPrintWidth(m_model.PrintWidth);
    SetAltMaxLabelLength(m_model.MaxLength);
    SetMaxLabelLength(m_model.MaxLength);
    SetExpandedMaxLabelLength(m_model.ExpandedLength);
    Settings().ContinuousLengthLimit = m_model.ContinuousLength;
    SetUnitsPerMillimetre(m_model.UnitsPerMillimetre);
    IssueModeCount = m_model.IssueModes;
    // A negative ribbon in the row leaves the setting as it is. Zero or more fixes it, and
    // StoreSpeedChoice tests the same sign to recognise the one-speed models.
    if (m_model.Ribbon >= 0)
        Settings().Ribbon = m_model.Ribbon;
}

int32_t TFL_2::GetDeviceCaps(int32_t Index) {
    if (Index == 37 && m_model.NoCaps37)
        return 0;
    return TMark::GetDeviceCaps(Index);
}

void TFL_2::StoreSpeedChoice(int32_t Index) {
    // These models have one speed, and their ribbon is the model's.
    if (m_model.Ribbon >= 0) {
        Settings().Speed = 2;
        Settings().Ribbon = m_model.Ribbon;
        return;
    }
    // The list starts at speed 2: index 0 stores 2 and index 3 stores 5.
    if (Index >= 0)
        Settings().Speed = Index + 2;
}

void TFL_2::ShowSettingsDialog(int32_t, bool) {
    if (!drvdialogs::dialogsAvailable(QString::fromLatin1(m_model.ClassName)))
        return;
    // A dialog that cannot be built is the caller's failure.
    TDLG_FL_2 dialog(*this);
    // The settings file is written only when runModal returns true. A std::exception from filling,
    // running or saving ends in a message instead of reaching the caller.
    try {
        dialog.prepare(zplDialogChanges(m_model));
        dialog.activate();
        if (drvdialogs::runModal(dialog))
            WriteSettingsFile();
    } catch (const std::exception&) {
        drvdialogs::showFailure(TranslateText(QStringLiteral("Exception in Xi290")));
    }
}

void TFL_2::AddField(drvengine::TDriverFieldRecord& Record) {
    switch (Record.Header.ObjectCode) {
    case 1:
        // The resolution picks the text class: 203 gives Dots600 and 304 gives Dots300, while a
        // value outside both groups adds no text field and reports no error.
        switch (GetResolutionX()) {
        case 152:
        case 203:
        case 600:
            RunField<TMarkTextField>(Record, *this, TTextClass::Dots600);
            break;
        case 300:
        case 304:
            RunField<TMarkTextField>(Record, *this, TTextClass::Dots300);
            break;
        default:
            break;
        }
        break;
    case 2:
        RunField<TMarkBarCodeField>(Record, *this);
        break;
    case 3:
        RunField<TMarkLineField>(Record, *this);
        break;
    case 4:
    case 7:
        RunField<TMarkRectangleField>(Record, *this);
        break;
    case 6:
        RunField<TMarkBitmapField>(Record, *this);
        break;
    case 0:
    case 5:
    case 8:
    case 9:
    case 10:
        // Nothing to print, or rounded boxes and ellipses, which ZPL does not draw here.
        break;
    default:
        drvengine::showDriverError(SVisualTypeError);
        break;
    }
}

std::unique_ptr<drvengine::TVirtualDrv>
TZebraObjDriver::NewModel(const QString& DisplayName, const drvengine::TDriverPlace& Place) {
    const TZplModel* model = findZplModel(DisplayName);
    // An unknown display name gives null, so the caller must test the result.
    if (model == nullptr)
        return nullptr;
    return std::make_unique<TFL_2>(Place, *model);
}

} // namespace vantu::zebra
