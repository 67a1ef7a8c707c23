/*
 * Runs the printer parameter dialog and carries its choices both ways between the form and the
 * settings record of the model. prepare() sets the texts, activate() fills the lists and controls,
 * and confirm() writes the controls back and saves them. Two sources feed the form: m_store keeps
 * the state of the listed controls, and values taken from the record are applied after it has been
 * loaded. Issue mode, backfeed type and the cut-at-end box decide which other controls are
 * enabled, and a change in any of them runs updateEnabling() again.
 */
#include "drivers/zebra/Dlg_FL_2.h"

#include "common/zUtils.h"
#include "drivers/engine/dialogs/ChoiceLists.h"
#include "drivers/zebra/FL_2.h"
#include "drivers/zebra/ZplDialogRules.h"
#include "platform/text/Cp1252.h"
#include "ui_Dlg_FL_2.h"

namespace vantu::zebra {

namespace {

// The controls whose state the dialog keeps, under their own names.
const QStringList KeptControls{"Notebook1",
                               "id_IssueMode",
                               "id_LoadingMode",
                               "id_WorkMode",
                               "cbBackFeed",
                               "id_BackFeedPercent",
                               "id_Pause",
                               "id_CutAtEnd",
                               "id_QuantityToCut",
                               "id_AjYAvance",
                               "id_Voltage",
                               "id_AjXAvance",
                               "id_Speed",
                               "id_WebSensor",
                               "id_MediaSensor",
                               "id_RibbonSensor",
                               "id_MediaLed",
                               "id_RibbonLed",
                               "id_AdjustSensor",
                               "id_Detection",
                               "id_Ribbon",
                               "id_GraphicSpeed",
                               "id_Retrait",
                               "id_StatusResponse",
                               "SystematicFormat",
                               "id_NextLabelFormatMemory",
                               "id_ExpMemory",
                               "id_CaracterSet",
                               "id_Delimiters",
                               "id_DelimiterChar",
                               "id_DefaultDelimiters",
                               "HoroDateEdit"};

} // namespace

TDLG_FL_2::TDLG_FL_2(TFL_2& Model, QWidget* Parent)
    : TDrvDialog(Parent), m_model(Model), m_ui(std::make_unique<Ui::TDLG_FL_2>()),
      m_store(*this, QStringLiteral("DLG_FL_2"), KeptControls) {
    m_ui->setupUi(this);
    bindForm(drvdialogs::hfZebra, zplHelpTopic(m_model.GetModelGroup()), true);
    m_commands = new drvdialogs::TCommandList(*m_ui->HoroDateEdit, m_ui->AddCmdListBtn,
                                              m_ui->DeleteCmdListBtn);
    m_rotation = new drvdialogs::TRotationPicker(
        this, {m_ui->id_TagRot0, m_ui->id_TagRot1, m_ui->id_TagRot2, m_ui->id_TagRot3});
    const auto rules = [this] { updateEnabling(); };
    connect(m_ui->id_IssueMode, &QComboBox::currentIndexChanged, this, rules);
    connect(m_ui->cbBackFeed, &QComboBox::currentIndexChanged, this, rules);
    connect(m_ui->id_CutAtEnd, &QCheckBox::toggled, this, rules);
}

// Defined here, where ui_Dlg_FL_2.h makes Ui::TDLG_FL_2 a complete type, because the unique_ptr to
// it has to delete the object.
TDLG_FL_2::~TDLG_FL_2() = default;

void TDLG_FL_2::prepare(const drvdialogs::TControlChanges& Changes) {
    m_ui->LabelNameDriver->setText(m_model.GetDriverName());
    m_ui->LabelVersion->setText(m_model.GetDriverVersion());
    setWindowTitle(TranslateText(QStringLiteral("Printer parameters")) + QLatin1Char(' ') +
                   m_ui->LabelNameDriver->text());
    drvdialogs::applyChanges(*this, Changes);
}

void TDLG_FL_2::activate() {
    TMarkData& record = m_model.Settings();
    // The maximum is set before m_store.load(), so a kept quantity meets the limit given by the
    // model and not the one from the form.
    m_ui->id_QuantityToCut->setMaximum(m_model.GetDataValueF());
    m_memoryFormat = false;
    m_store.open(m_model.GetDialogSectionKey(), m_model.GetPrinterNumber());
    m_commands->load(m_store);
    m_store.load();
    record.AdjustSensors = false;
    m_delimiterChanged = false;

    QList<drvdialogs::TIssueChoice> modes;
    for (int32_t i = 0; i < m_model.IssueModeCount && i < 4; ++i)
        modes.append({IssueModes[i].Code, QString::fromLatin1(IssueModes[i].Name)});
    drvdialogs::fillIssueModes(*m_ui->id_IssueMode, modes, record.IssueMode, 1);

    QStringList sets;
    for (const QString& name : TMarkData::CharacterSetNames())
        sets << TranslateText(name);
    drvdialogs::fillList(*m_ui->id_CaracterSet, sets);
    // The index itself is the stored value, and confirm() writes currentIndex() straight back. The
    // list must therefore keep the order of CharacterSetNames().
    m_ui->id_CaracterSet->setCurrentIndex(record.CharacterSet);

    QStringList characters;
    // The entries follow the order of ControlCharacters(), since selectDelimiterCharacter() uses a
    // position in that list as the index here.
    for (const QByteArray& character : TMarkData::ControlCharacters())
        characters << fromCp1252(character);
    drvdialogs::fillList(*m_ui->id_DelimiterChar, characters);
    selectDelimiterCharacter();

    m_rotation->setChoice(m_model.GetTagRotation());
    m_ui->cbBackFeed->setCurrentIndex(record.BackFeedType);
    // Called directly because currentIndexChanged is emitted only when the index really changes;
    // with the same choices as before, no signal would run the rules.
    updateEnabling();
    m_commands->save(m_store);
}

void TDLG_FL_2::selectDelimiterCharacter() {
    const TMarkData& record = m_model.Settings();
    // With no delimiter chosen, the first one and the default box are selected. Returning here
    // also keeps -1 from being used as an array index below.
    if (m_ui->id_Delimiters->itemIndex() < 0) {
        m_ui->id_Delimiters->setItemIndex(0);
        m_ui->id_DefaultDelimiters->setChecked(true);
        m_ui->id_DelimiterChar->setCurrentIndex(0);
        return;
    }
    // The order must match the items of id_Delimiters: 0 is the format prefix, 1 the control
    // prefix and 2 the separator.
    const QByteArray delimiters[] = {record.FormatPrefix, record.ControlPrefix, record.Separator};
    const QByteArray& current = delimiters[m_ui->id_Delimiters->itemIndex()];
    m_ui->id_DelimiterChar->setCurrentIndex(
        TMarkData::ControlCharacters().indexOf(current)); // -1: no selection
}

void TDLG_FL_2::updateEnabling() {
    const TZplEnabling e =
        zplEnabling(drvdialogs::selectedIssueMode(*m_ui->id_IssueMode),
                    m_ui->cbBackFeed->currentIndex(), m_ui->id_CutAtEnd->isChecked());
    m_ui->GroupBoxBackFeed->setEnabled(e.BackFeed);
    m_ui->cbBackFeed->setEnabled(e.BackFeed);
    m_ui->id_BackFeedPercent->setEnabled(e.Percent);
    m_ui->LblPercent->setEnabled(e.Percent);
    m_ui->id_CutAtEnd->setEnabled(e.CutAtEnd);
    m_ui->id_QuantityToCut->setEnabled(e.Quantity);
    m_ui->LblQuantityToCut->setEnabled(e.Quantity);
}

bool TDLG_FL_2::confirm() {
    // Nothing has been written to the record yet, so a refusal here leaves the settings as they
    // were.
    if (!m_commands->printable())
        return false;
    TMarkData& record = m_model.Settings();
    const char issue = drvdialogs::selectedIssueMode(*m_ui->id_IssueMode);
    // A result of 0 leaves the issue mode of the record unchanged.
    if (issue != 0 && issue != record.IssueMode)
        record.IssueMode = issue;
    record.Pause = m_ui->id_Pause->isChecked();
    record.WorkMode = m_ui->id_WorkMode->itemIndex();
    record.DownloadType = m_ui->id_LoadingMode->itemIndex();
    record.AdjustX = m_ui->id_AjXAvance->value();
    record.AdjustY = m_ui->id_AjYAvance->value();
    const int speed = m_ui->id_Speed->itemIndex();
    // A negative choice leaves the rotation of the model unchanged.
    if (const int rotation = m_rotation->choice(); rotation >= 0)
        m_model.SetTagRotation(rotation);
    const QString command = m_commands->text();
    // A text of fewer than two characters, such as "" or "A", is stored as "@"; anything longer is
    // stored in code page 1252.
    record.PrinterCommand = command.size() < 2 ? QByteArray("@") : toCp1252(command);
    if (m_ui->id_Ribbon->itemIndex() != record.Ribbon)
        record.Ribbon = m_ui->id_Ribbon->itemIndex();
    // Derived from the record and not from the form, so it has to follow the update of IssueMode
    // above.
    record.Cutter = record.IssueMode == 'A';
    m_model.SetCutAtEnd(m_ui->id_CutAtEnd->isChecked());
    m_model.SetCutInterval(m_ui->id_QuantityToCut->value());
    // A combo box without a selection returns -1, which the cast alone would turn into 255; qBound
    // makes it 0 and keeps the value within 0 to 3.
    record.BackFeedType = static_cast<uint8_t>(qBound(0, m_ui->cbBackFeed->currentIndex(), 3));
    record.BackFeedPercent = m_ui->id_BackFeedPercent->value();
    record.HighSpeedGraphics = m_ui->id_GraphicSpeed->checkState() != Qt::Unchecked;
    record.ExpansionMemory = m_ui->id_ExpMemory->isChecked() ? 1 : 0;
    record.DisableMargins = m_ui->id_Retrait->isChecked();
    if (m_ui->id_Detection->itemIndex() != record.Detection)
        record.Detection = m_ui->id_Detection->itemIndex();
    record.HeadVoltage = m_ui->id_Voltage->value();
    record.StatusResponse = m_ui->id_StatusResponse->isChecked() ? 1 : 0;
    record.FormatMemoryAlways = m_ui->SystematicFormat->isChecked();
    record.FormatMemoryNextJob = m_ui->id_NextLabelFormatMemory->isChecked();
    m_memoryFormat = record.FormatMemoryAlways || record.FormatMemoryNextJob;
    // The question is asked only when one of the two memory options is on and the work mode,
    // already updated above, is not 2. Refusing clears the options in the form as well as in the
    // record, so the control state saved by m_store below agrees with the settings.
    if (m_memoryFormat && record.WorkMode != 2 && !drvdialogs::askYesNo(zplMemoryQuestion())) {
        if (m_ui->SystematicFormat->isChecked()) {
            m_ui->SystematicFormat->setChecked(false);
            m_ui->id_NextLabelFormatMemory->setEnabled(true);
            record.FormatMemoryAlways = false;
        }
        if (m_ui->id_NextLabelFormatMemory->isChecked()) {
            m_ui->id_NextLabelFormatMemory->setChecked(false);
            record.FormatMemoryNextJob = false;
        }
    }
    record.AdjustSensors = m_ui->id_AdjustSensor->isChecked();
    record.MediaSensor = m_ui->id_MediaSensor->value();
    record.WebSensor = m_ui->id_WebSensor->value();
    record.RibbonSensor = m_ui->id_RibbonSensor->value();
    record.MediaLed = m_ui->id_MediaLed->value();
    record.RibbonLed = m_ui->id_RibbonLed->value();
    record.CharacterSet = m_ui->id_CaracterSet->currentIndex();
    m_model.StoreSpeedChoice(speed);
    return drvdialogs::saveConfirmed(m_model, [this] {
        // "+" and "-" work as in the other dialogs, so OK keeps what they changed.
        const bool catalogue = m_commands->save(m_store);
        // The result for the command list was taken beforehand, so both saves are attempted even
        // if the first fails. With the list's save as the left operand of the &&, its failure
        // would skip m_store.save().
        return m_store.save() && catalogue;
    });
}

} // namespace vantu::zebra
