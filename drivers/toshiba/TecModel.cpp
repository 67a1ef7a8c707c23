/*
 * Builds the driver object of a printer from its row in the model table and lets that row decide
 * how the object differs from its family. NewModel picks one of two classes; the constructor
 * installs the scenario and sequence for the row's framing, then the row's defaults. Many methods
 * run the family's base class and add what the row asks for, such as further settings keys, forced
 * values or B602 commands. Dialog choices arrive through StoreSpeedChoice and change the members
 * and settings, which SaveSettings then writes.
 */
#include "drivers/toshiba/TecModel.h"

#include "common/IniFileInterface.h"
#include "common/zUtils.h"
#include "drivers/engine/DrvMessages.h"
#include "drivers/engine/GraphicField.h"
#include "drivers/engine/SettingsKeys.h"
#include "drivers/engine/dialogs/DrvDialog.h"
#include "drivers/toshiba/B602.h"
#include "drivers/toshiba/DlgFM_Bx.h"
#include "drivers/toshiba/MarkBarCodeField.h"
#include "drivers/toshiba/MarkBitmapField.h"
#include "drivers/toshiba/MarkLineField.h"
#include "drivers/toshiba/MarkScenario.h"
#include "drivers/toshiba/MarkSequence.h"
#include "drivers/toshiba/MarkTextField.h"
#include "drivers/toshiba/TecDialogRules.h"

#include "drivers/toshiba/TecCommand.h"
#include "drivers/toshiba/TecMessages.h"
#include "platform/numeric/Rounding.h"

#include <cstring>

namespace vantu::toshiba {

namespace {

// The field classes of a family by field kind: 1 text, 2 barcode, 3 line, 4, 5, 7 and 10 box,
// 6 picture, 8 and 9 round box; 0 is nothing, above 10 a wrong kind.
template <class Text, class Barcode, class Line, class Box, class RoundBox, class Picture, class M>
void runFieldOfKind(drvengine::TDriverFieldRecord& Record, M& Model) {
    using drvengine::RunField;
    // The three shape kinds differ just by the class given for them, so a family without a round
    // box passes its plain box twice.
    switch (Record.Header.ObjectCode) {
    case 0:
        break;
    case 1:
        RunField<Text>(Record, Model);
        break;
    case 2:
        RunField<Barcode>(Record, Model);
        break;
    case 3:
        RunField<Line>(Record, Model);
        break;
    case 4:
    case 5:
    case 7:
    case 10:
        RunField<Box>(Record, Model);
        break;
    case 6:
        RunField<Picture>(Record, Model);
        break;
    case 8:
    case 9:
        RunField<RoundBox>(Record, Model);
        break;
    default:
        drvengine::showDriverError(SVisualTypeError);
        break;
    }
}

// The first-label writers of each framing.
const char* writersOf(TTecFraming Framing) {
    // The letters go to the constructor of the sequence that the model's constructor picks for the
    // same framing, so a new framing needs a case here and a matching choice there. The results
    // are literals and stay valid for the whole run.
    switch (Framing) {
    case TTecFraming::B30:
        return "ABCDEFGH";
    case TTecFraming::B402:
        return "ABCDEFL";
    case TTecFraming::B602:
        return "ABCDEFLM";
    case TTecFraming::B672:
        return "ABCDEFI";
    default:
        return "ABCDEF";
    }
}

// The speed code of a dialog index; -1 for an index without one.
int32_t speedCode(const TTecModel& Row, int32_t Index) {
    // The bounds are checked before the cast to size_t, which would turn -1 into a huge index.
    // With three codes, 0 to 2 give a code, while -1 (nothing chosen) and 3 give -1, which the
    // callers take as "keep the stored speed".
    if (Index < 0 || Index >= static_cast<int32_t>(Row.SpeedCodes.size()))
        return -1;
    return Row.SpeedCodes[static_cast<size_t>(Index)];
}

// The family's settings dialog for the model: built, adapted, shown; OK has saved the
// settings. A failure shows the model's message (the B-419's whatever failed).
template <class Dialog, class M>
void runSettingsDialog(M& Model, const TTecModel& Row, bool AllowFormatChoice) {
    // Without dialogs the call ends quietly and the settings stay as they are.
    if (!drvdialogs::dialogsAvailable(QString::fromLatin1(Row.ClassName)))
        return;
    const auto fail = [&] {
        drvdialogs::showFailure(TranslateText(QString::fromLatin1(Row.DialogError)));
    };
    try {
        Dialog dialog(Model);
        // The form is adapted to the row before it is shown, since runModal is the last step and
        // takes nothing but the dialog.
        dialog.prepare(AllowFormatChoice, Model.GetDialogCaption(), tecDialogChanges(Row));
        drvdialogs::runModal(dialog);
    } catch (const std::exception&) {
        // The dialog has already been destroyed by the time a handler runs, so the message does
        // not appear over a half-built form.
        fail();
    } catch (...) {
        // An exception not derived from std::exception passes on to the caller unchanged, except
        // for this one class name, where it ends in the message as well.
        if (std::strcmp(Row.ClassName, "TP_B419") != 0)
            throw;
        fail();
    }
}

// The row's physical values and identity, common to both families.
template <class M> void setRowDefaults(M& Model, const TTecModel& Row) {
    // Runs before the base class's SetModelDefaults in both families, so the row's values are in
    // place when that one starts.
    Model.SetDialogSection(QString::fromLatin1(Row.DialogSection));
    Model.SetDriverName(QString::fromLatin1(Row.DisplayName));
    Model.SetDriverVersionNumber(static_cast<uint16_t>(Row.DeviceVersion));
    Model.SetResolutionX(Row.ResolutionX);
    Model.SetResolutionY(Row.ResolutionY);
    Model.SetMaxPrintWidth(Row.PrintWidth);
    Model.SetAltMaxLabelLength(Row.AltLength);
    Model.SetMaxLabelLength(Row.MaxLength);
    Model.SetExpandedMaxLabelLength(Row.ExpandedLength);
    Model.SetSequenceCount(Row.SequenceFiles);
}

// The keys a model keeps of its own after the family's, and the speed read again with the
// model's default.
struct TOwnKeys {
    // What the two numbers mean depends on the key table used with them: pause loading and ribbon
    // saving, or rewind and back motor.
    int32_t First = 0;
    int32_t Second = 0;
};

// Built at the first call and then shared by all models. The key texts are the names under which
// values are stored, so a change in spelling would cut off settings already saved.
const drvengine::TSettingsKeys<TOwnKeys>& ribbonSavingKeys() {
    static const drvengine::TSettingsKeys<TOwnKeys> keys = [] {
        drvengine::TSettingsKeys<TOwnKeys> k;
        k.integer("Write In Pause", &TOwnKeys::First, 0)
            .integer("Save Ribon", &TOwnKeys::Second, 0);
        return k;
    }();
    return keys;
}

// The bounds lie evenly about 0 because a motor value may be negative.
const drvengine::TSettingsKeys<TOwnKeys>& motorKeys() {
    static const drvengine::TSettingsKeys<TOwnKeys> keys = [] {
        drvengine::TSettingsKeys<TOwnKeys> k;
        k.integer("Volt Rewind Motor", &TOwnKeys::First, 0, -MaxTwoDigits, MaxTwoDigits)
            .integer("Volt Back Motor", &TOwnKeys::Second, 0, -MaxTwoDigits, MaxTwoDigits);
        return k;
    }();
    return keys;
}

// Reads or writes the model's own pair of keys.
template <class M>
void loadOwnKeys(M& Model, const drvengine::TSettingsKeys<TOwnKeys>& Keys, int32_t& First,
                 int32_t& Second) {
    // The key tables are bound to the members of TOwnKeys, not to those of a model, so the values
    // pass through a local pair. This lets one template serve both families.
    TOwnKeys values;
    Keys.Load(values, Model.GetSettingsFile(), Model.GetIniSection());
    First = values.First;
    Second = values.Second;
}

template <class M>
void saveOwnKeys(M& Model, const drvengine::TSettingsKeys<TOwnKeys>& Keys, int32_t First,
                 int32_t Second) {
    const TOwnKeys values{First, Second};
    Keys.Save(values, Model.GetSettingsFile(), Model.GetIniSection());
}

// The values the model forces after loading.
void applyForced(TMark& Model, const TForcedSettings& Forced) {
    // A negative entry in Forced means "leave alone", so 0 can be forced like any other value. The
    // order matters: the speed is first read again with the model's default, and a forced speed
    // then replaces whatever was read.
    TMarkData& settings = Model.Settings();
    if (Forced.SpeedDefault >= 0) {
        // Made anew at each call, unlike the shared key tables above, because its default comes
        // from the row.
        drvengine::TSettingsKeys<TMarkData> speed;
        speed.integer("Speed", &TMarkData::Speed, Forced.SpeedDefault);
        speed.Load(settings, Model.GetSettingsFile(), Model.GetIniSection());
    }
    if (Forced.Speed >= 0)
        settings.Speed = Forced.Speed;
    if (Forced.Ribbon >= 0)
        settings.Ribbon = Forced.Ribbon;
}

// Just the first part is translated; the model word is added as it stands, as in "Printer
// parameters B30".
QString captionOf(const TTecModel& Row) {
    return TranslateText(QStringLiteral("Printer parameters")) + QLatin1Char(' ') +
           QString::fromLatin1(Row.ModelWord);
}

} // namespace

// ---- TModel_Bx30 ----

TModel_Bx30::TModel_Bx30(const drvengine::TDriverPlace& Place, const TTecModel& Row)
    : TFM_30(Place, QString::fromLatin1(Row.ShortName), QString::fromLatin1(Row.IniFile)),
      m_row(Row) {
    // The row decides the pair of scenario and sequence, which have to fit each other: a framing
    // other than B30 and B602 gets the B402 scenario with the family's common sequence.
    const char* writers = writersOf(Row.Framing);
    switch (Row.Framing) {
    case TTecFraming::B30:
        SetScenario(std::make_unique<TScenario_B30>(*this));
        SetSequence(std::make_unique<TSequence_Bx30>(*this, writers));
        break;
    case TTecFraming::B602:
        SetScenario(std::make_unique<TScenario_B602>(*this));
        SetSequence(std::make_unique<TSequence_B602>(*this, writers));
        break;
    default:
        SetScenario(std::make_unique<TScenario_B402>(*this));
        SetSequence(std::make_unique<TSequence_Bx30>(*this, writers));
        break;
    }
    // Called here and not left to the base constructor, where a virtual call would not reach this
    // class and m_row would not be set yet.
    SetModelDefaults();
}

// The list of issue modes is emptied first, so a second call does not double it, and the count is
// taken from the filled list to keep the two in step.
void TModel_Bx30::SetModelDefaults() {
    IssueModes.clear();
    for (const TIssueModeRow& mode : issueModesOf(m_row))
        IssueModes.push_back({mode.Letter, mode.Caption});
    IssueModeCount = static_cast<int32_t>(IssueModes.size());
    setRowDefaults(*this, m_row);
    SetMaxLineSize(m_row.LineSize);
    TFM_30::SetModelDefaults();
}

// Each step builds on the one before: the family's settings, the repair of the ribbon, the model's
// own keys, and last the forced values, which therefore win over both a stored and a repaired
// ribbon.
void TModel_Bx30::LoadSettings() {
    TFM_30::LoadSettings();
    // Where the model cuts the ribbon list below the form's choice, the settings dialog once
    // stored a ribbon of -1, which no label prints: it reads as the default.
    if (Settings().Ribbon == -1 &&
        dialogRow(m_row).RibbonItems.size() <= qsizetype(FormRibbonChoice30)) {
        // The list is too short when its size does not exceed the form's index: for a choice of 2,
        // a list of two items ends at index 1, and 2 <= 2 holds. With a longer list a stored -1 is
        // left as it is.
        Settings().Ribbon = DefaultRibbon;
        // The file is opened just to log the replacement; if it cannot be had, the default still
        // applies.
        if (const ComPtr<IIniFile_It> ini = GetIniFile(GetSettingsFile()))
            drvengine::TSettingsKeys<TMarkData>::logDefault(
                *ini, GetIniSection(), QStringLiteral("Ribbon"), QStringLiteral("-1"));
    }
    if (m_row.RibbonSavingKeys)
        loadOwnKeys(*this, ribbonSavingKeys(), WriteInPause, SaveRibbon);
    applyForced(*this, m_row.Forced);
}

// The result is that of the family's save. The model's own keys are written whatever it was, and
// do not alter it.
bool TModel_Bx30::SaveSettings() {
    const bool saved = TFM_30::SaveSettings();
    if (m_row.RibbonSavingKeys)
        saveOwnKeys(*this, ribbonSavingKeys(), WriteInPause, SaveRibbon);
    return saved;
}

void TModel_Bx30::AddField(drvengine::TDriverFieldRecord& Record) {
    // A round box is drawn as a plain box of the family.
    runFieldOfKind<Tx30_TextField, Tx30_BarCodeField, Tx30_LineField, Tx30_RectangleField,
                   Tx30_RectangleField, Tx30_BitmapField>(Record, *this);
}

// Compares the text of the model word, so a change of that word in the row also changes how fields
// are placed.
bool TModel_Bx30::CentresFields() const {
    // The B-30 prints every field at its own place.
    return QLatin1String(m_row.ModelWord) != QLatin1String("B30");
}

void TModel_Bx30::RecordArea(int32_t Top, int32_t Bottom) {
    // Needs both the row's ability and the user's choice; SaveRibbon is 1 when ribbon saving is
    // ticked.
    if (!m_row.RecordsAreas || SaveRibbon != 1)
        return;
    // Areas are mirrored about, and end within, the label's height in output units.
    const int32_t length = static_cast<int32_t>(RoundHalfEven(10.0 * GetLabelHeight()));
    // The manager works on RibbonSaveAreas, so areas gather there from field to field until
    // EndLabel writes the label size again. Halves round to the even number: a height of 50.25
    // gives 502.5 and thus 502.
    TB602_Specific_Manager(RibbonSaveAreas).RecordArea(Top, Bottom, length, GetTagRotation());
}

const char* TModel_Bx30::GetNormalHeaderFormat() const {
    // Leading zeros come from the precision and not from the zero flag, which formatCommand
    // refuses: "%4.4d" turns 37 into "0037" without the detour through the C library.
    return isB602() ? "%sSG0;%4.4d,%4.4d,%2.2d,%3.3d,X," : TFM_30::GetNormalHeaderFormat();
}

bool TModel_Bx30::FitsPrinter(int32_t PixelWidth) const {
    // A B602 takes any width; the family's check applies to the others.
    return isB602() || TFM_30::FitsPrinter(PixelWidth);
}

int32_t TModel_Bx30::GetDeviceCaps(int32_t Index) {
    if (isB602() && Index == 32)
        return 207;
    return TFM_30::GetDeviceCaps(Index);
}

int32_t TModel_Bx30::GetControlCommand(int32_t Kind, QByteArray& Text, int32_t& Value) {
    // Kind 256 is answered here for a B602 alone; other kinds and models take the family's answer.
    if (!isB602() || Kind != 256)
        return TFM_30::GetControlCommand(Kind, Text, Value);
    Text = tecFormat("%sWS;1%s%s", P(), T1(), T2());
    // Counts the trailer as well, though Text does not contain it. With "{", "|" and "}" the text
    // is "{WS;1|}", 7 characters, and Value is 7 plus the trailer length.
    Value = static_cast<int32_t>(Text.size()) + GetTrailerLength();
    return 0;
}

int32_t TModel_Bx30::TranslateStatus(const QByteArray& Reply, TTecStatus& Status) {
    if (!isB602())
        return TFM_30::TranslateStatus(Reply, Status);
    // The user's pause setting goes along, since the meaning of a B602 reply is worked out with
    // it.
    return TranslateB602Status(Reply, Status, WriteInPause);
}

int32_t TModel_Bx30::EndLabel() {
    // The areas are known only after the last field, so sequence A is emptied and written a second
    // time here. This has to come before the family's EndLabel, which finishes the label.
    if (isB602()) {
        // The label-size command again, with the areas the label's fields recorded.
        Files().ClearSequence('A');
        // The cast gives null for a missing sequence or one of another class, and nothing is
        // written then.
        if (auto* sequence = dynamic_cast<TMarkSequence*>(GetSequence(0)))
            sequence->WriteFileA();
    }
    return TFM_30::EndLabel();
}

// Takes over just what the row says this model stores; values of controls it does not use are
// ignored. This changes the object alone, so SaveSettings is still needed to keep them.
void TModel_Bx30::StoreSpeedChoice(const TDialogModelValues30& Values) {
    if (m_row.StoresBackfeed)
        Settings().BackfeedAdjust = Values.Backfeed;
    const int32_t code = speedCode(m_row, Values.SpeedIndex);
    if (code >= 0)
        Settings().Speed = code;
    // A group with no item chosen keeps the stored value, as the speed does.
    if (m_row.StoresDetection) {
        if (Values.DetectionIndex >= 0)
            Settings().Sensor = Values.DetectionIndex;
        if (Values.RibbonIndex >= 0)
            Settings().Ribbon = Values.RibbonIndex;
    }
    // Stored as 0 or 1 because the keys are integers and RecordArea tests for exactly 1.
    if (m_row.RibbonSavingKeys) {
        WriteInPause = Values.LoadingInPause ? 1 : 0;
        SaveRibbon = Values.RibbonSaving ? 1 : 0;
    }
}

QString TModel_Bx30::GetDialogCaption() const {
    return captionOf(m_row);
}

void TModel_Bx30::ShowSettingsDialog(int32_t, bool AllowFormatChoice) {
    runSettingsDialog<TDLG_FM_Bx30>(*this, m_row, AllowFormatChoice);
}

// ---- TModel_Bx72 ----

TModel_Bx72::TModel_Bx72(const drvengine::TDriverPlace& Place, const TTecModel& Row)
    : TFM_72(Place, QString::fromLatin1(Row.ShortName), QString::fromLatin1(Row.IniFile)),
      m_row(Row) {
    // B672 alone has its own scenario and sequence; the other framings of this family share one
    // pair and differ by their letters.
    const char* writers = writersOf(Row.Framing);
    if (Row.Framing == TTecFraming::B672) {
        SetScenario(std::make_unique<TScenario_B672>(*this));
        SetSequence(std::make_unique<TSequence_B672>(*this, writers));
    } else {
        SetScenario(std::make_unique<TScenario_FM_Bx72>(*this));
        SetSequence(std::make_unique<TSequence_Bx72>(*this, writers));
    }
    // Comes after the base constructor for the same reason as in TModel_Bx30: it reads m_row.
    SetModelDefaults();
}

void TModel_Bx72::SetModelDefaults() {
    setRowDefaults(*this, m_row);
    TFM_72::SetModelDefaults();
}

// Forced values come last here too, so they override what the file holds.
void TModel_Bx72::LoadSettings() {
    TFM_72::LoadSettings();
    if (m_row.MotorKeys)
        loadOwnKeys(*this, motorKeys(), RewindMotorVolt, BackMotorVolt);
    applyForced(*this, m_row.Forced);
}

bool TModel_Bx72::SaveSettings() {
    const bool saved = TFM_72::SaveSettings();
    if (m_row.MotorKeys)
        saveOwnKeys(*this, motorKeys(), RewindMotorVolt, BackMotorVolt);
    return saved;
}

void TModel_Bx72::AddField(drvengine::TDriverFieldRecord& Record) {
    // This family has a round box of its own, so kinds 8 and 9 keep their corners.
    runFieldOfKind<Tx72_TextField, Tx72_BarCodeField, Tx72_LineField, Tx72_RectangleField,
                   Tx72_RoundRectangleField, Tx72_BitmapField>(Record, *this);
}

void TModel_Bx72::StoreSpeedChoice(const TDialogModelValues72& Values) {
    const int32_t code = speedCode(m_row, Values.SpeedIndex);
    if (code >= 0)
        Settings().Speed = code;
    // Unlike the speed, the motor values have no "nothing chosen" case: they are taken as they
    // come, 0 and negative ones included.
    if (m_row.MotorKeys) {
        RewindMotorVolt = Values.RewindMotor;
        BackMotorVolt = Values.BackMotor;
    }
}

QString TModel_Bx72::GetDialogCaption() const {
    return captionOf(m_row);
}

void TModel_Bx72::ShowSettingsDialog(int32_t, bool AllowFormatChoice) {
    runSettingsDialog<TDLG_FM_Bx72>(*this, m_row, AllowFormatChoice);
}

// ---- TToshibaObjDriver ----

std::unique_ptr<drvengine::TVirtualDrv>
TToshibaObjDriver::NewModel(const QString& DisplayName, const drvengine::TDriverPlace& Place) {
    // An unknown display name gives a null pointer, which the caller has to check. A family other
    // than Bx30 is built as Bx72, so a third family would need its own branch here.
    const TTecModel* row = findTecModel(DisplayName);
    if (row == nullptr)
        return nullptr;
    if (row->Family == TTecFamily::Bx30)
        return std::make_unique<TModel_Bx30>(Place, *row);
    return std::make_unique<TModel_Bx72>(Place, *row);
}

} // namespace vantu::toshiba
