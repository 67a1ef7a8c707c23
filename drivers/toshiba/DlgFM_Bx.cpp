/*
 * Fills the settings dialogs of the two TEC families and, on OK, carries their controls into the
 * model. Each constructor builds its form and calls create, which restores the kept controls and
 * then sets the label format, issue mode and rotation itself; prepare adds the captions and the
 * model's changes of the form. confirm writes into the settings the model holds, passes the
 * family's own choices to StoreSpeedChoice and saves last. The states of the controls live in
 * m_store, apart from the model's settings.
 */
#include "drivers/toshiba/DlgFM_Bx.h"

#include "common/zUtils.h"
#include "drivers/engine/dialogs/ChoiceLists.h"
#include "drivers/engine/dialogs/RadioGroup.h"
#include "drivers/toshiba/TecDialogRules.h"
#include "drivers/toshiba/TecModel.h"
#include "ui_DlgFM_Bx30.h"
#include "ui_DlgFM_Bx72.h"

namespace vantu::toshiba {

namespace {

// The entries are object names of the form's controls, so renaming a control means renaming it
// here too. The label format and the rotation buttons are listed, but create sets both after
// loading, so a kept state of theirs does not win.
const QStringList Kept30{
    "NoteBook1",       "id_LabelFormat",    "id_FeedLabel", "id_Cutter",
    "id_GraphicSpeed", "id_StatusResponse", "id_AjAvance",  "id_AjRecul",
    "id_Voltage",      "id_AjCutter",       "id_Vitesse",   "id_TagRot0",
    "id_TagRot1",      "id_TagRot2",        "id_TagRot3",   "id_Detection",
    "id_Ribbon",       "id_Ctrl",           "id_ExpMemory", "id_WriteInPause",
    "id_SaveRibon",    "id_DoEndSequence",  "id_CutAtEnd",  "id_RewritingAllData"};
const QStringList Kept72{
    "NoteBook1",          "id_LabelFormat",  "id_StatusResponse",   "id_FeedLabel",
    "id_GraphicSpeed",    "id_Cutter",       "id_CutAtEnd",         "id_QuantityToCut",
    "id_AjAvance",        "id_AjRecul",      "id_Voltage",          "id_AjCutter",
    "id_Vitesse",         "id_Detection",    "id_Ribbon",           "id_Ctrl",
    "id_RecoverMode",     "id_WriteInPause", "id_ClearMem",         "id_DoEndSequence",
    "id_GraphicInMemory", "id_ExpMemory",    "SpinEditRewindMotor", "SpinEditBackMotor",
    "id_RewritingAllData"};

// "Any state but unchecked" of the tri-state boxes.
bool set(const QCheckBox& Box) {
    return Box.checkState() != Qt::Unchecked;
}

// The group's choice; Kept when none is chosen, so that an empty group never stores -1.
int32_t chosenOr(const drvdialogs::TRadioGroup& Group, int32_t Kept) {
    return Group.itemIndex() >= 0 ? Group.itemIndex() : Kept;
}

} // namespace

// ---- TTecDialog ----

TTecDialog::TTecDialog(TMark& Model, const QString& FormSection, const QStringList& Controls)
    : m_mark(Model), m_store(*this, FormSection, Controls) {}

void TTecDialog::create(QComboBox& LabelFormat, QComboBox& IssueMode,
                        const QList<QAbstractButton*>& Rotation) {
    // Kept for prepare and storeFormatIssueAndRotation, which both use these pointers without a
    // check; create must therefore have run before either.
    m_labelFormat = &LabelFormat;
    m_issueMode = &IssueMode;
    m_rotation = new drvdialogs::TRotationPicker(this, Rotation);
    m_store.open(m_mark.GetDialogSectionKey(), m_mark.GetPrinterNumber());
    // A group kept with no choice (earlier OKs stored -1 where a model had cut the list below
    // the form's choice) opens on the form's choice, as with nothing kept; the model's cut
    // then leaves its last item chosen.
    const QList<drvdialogs::TRadioGroup*> groups = findChildren<drvdialogs::TRadioGroup*>();
    // Read before load, which overwrites the choices the form was built with.
    QList<int> formChoices;
    for (const drvdialogs::TRadioGroup* group : groups)
        formChoices << group->itemIndex();
    m_store.load();
    // Both lists have the same order, so entry i is the form's choice for group i. A group that
    // had none in the form stays without one.
    for (qsizetype i = 0; i < groups.size(); ++i)
        if (groups[i]->itemIndex() < 0)
            groups[i]->setItemIndex(formChoices[i]);
    // No label format is offered here but the entry of none, which always fits.
    LabelFormat.clear();
    LabelFormat.addItem(TranslateText(QStringLiteral("(Aucun format)")));
    LabelFormat.setCurrentIndex(0);
    // The order of the model's modes is the order in the box, and the B-30 form decides by that
    // index whether the feed box is enabled.
    QList<drvdialogs::TIssueChoice> modes;
    for (int32_t i = 0; i < m_mark.IssueModeCount && i < int32_t(m_mark.IssueModes.size()); ++i)
        modes.append(
            {m_mark.IssueModes[i].Letter, QString::fromLatin1(m_mark.IssueModes[i].Caption)});
    drvdialogs::fillIssueModes(IssueMode, modes, m_mark.Settings().IssueMode, 0);
    // Comes after load, so the model's rotation replaces any kept button state.
    m_rotation->setChoice(m_mark.GetTagRotation());
}

void TTecDialog::prepare(bool AllowFormatChoice, const QString& Caption,
                         const drvdialogs::TControlChanges& Changes) {
    m_labelFormat->setEnabled(AllowFormatChoice);
    setWindowTitle(Caption);
    findChild<QLabel*>(QStringLiteral("LabelNameDriver"))->setText(m_mark.GetDriverName());
    findChild<QLabel*>(QStringLiteral("LabelVersion"))->setText(m_mark.GetDriverVersion());
    drvdialogs::applyChanges(*this, Changes);
}

void TTecDialog::storeFormatIssueAndRotation() {
    m_mark.SetPrinterFormatName(m_labelFormat->currentText());
    // 0 means that no mode is selected; the letter already in the settings then stays. The
    // rotation below is guarded in the same way against a negative choice.
    if (const char issue = drvdialogs::selectedIssueMode(*m_issueMode); issue != 0)
        m_mark.Settings().IssueMode = issue;
    if (const int rotation = m_rotation->choice(); rotation >= 0)
        m_mark.SetTagRotation(rotation);
}

// ---- TDLG_FM_Bx30 ----

TDLG_FM_Bx30::TDLG_FM_Bx30(TModel_Bx30& Model)
    : TTecDialog(Model, QStringLiteral("DLG_B602_8d"), Kept30), m_model(Model),
      m_ui(std::make_unique<Ui::TDLG_FM_Bx30>()) {
    // Has to come first: create takes the form's widgets by reference and searches the dialog for
    // its radio groups.
    m_ui->setupUi(this);
    bindForm(drvdialogs::hfTec, tecHelpTopic(TTecFamily::Bx30), true);
    create(*m_ui->id_LabelFormat, *m_ui->id_IssueMode,
           {m_ui->id_TagRot0, m_ui->id_TagRot1, m_ui->id_TagRot2, m_ui->id_TagRot3});
    // The starting mode also clears the box, while a later change of mode only enables or disables
    // it and leaves its check mark.
    if (!tecFeedLabelEnabled(m_ui->id_IssueMode->currentIndex())) {
        m_ui->id_FeedLabel->setEnabled(false);
        m_ui->id_FeedLabel->setChecked(false);
    }
    connect(m_ui->id_IssueMode, &QComboBox::currentIndexChanged, this,
            [this](int Index) { m_ui->id_FeedLabel->setEnabled(tecFeedLabelEnabled(Index)); });
}

TDLG_FM_Bx30::~TDLG_FM_Bx30() = default;

bool TDLG_FM_Bx30::confirm() {
    TMarkData& settings = m_model.Settings();
    storeFormatIssueAndRotation();
    // A box disabled by a change of mode can still be checked, so both states are needed for it to
    // count.
    settings.FeedLabel = m_ui->id_FeedLabel->isEnabled() && m_ui->id_FeedLabel->isChecked();
    settings.GraphicHighSpeed = set(*m_ui->id_GraphicSpeed);
    settings.Cutter = set(*m_ui->id_Cutter);
    // Only a full check gives 1; a partly checked box counts as 0 here, unlike those read through
    // set.
    settings.StatusResponse = m_ui->id_StatusResponse->checkState() == Qt::Checked ? 1 : 0;
    m_model.FeedAdjust = m_ui->id_AjAvance->value();
    settings.HeadVoltage = m_ui->id_Voltage->value();
    settings.CutterAdjust = m_ui->id_AjCutter->value();
    settings.ControlCode = chosenOr(*m_ui->id_Ctrl, settings.ControlCode);
    settings.ExpansionMemory = m_ui->id_ExpMemory->isChecked() ? 1 : 0;
    settings.EndSequence = m_ui->id_DoEndSequence->isChecked() ? 1 : 0;
    settings.CutAtEnd = m_ui->id_CutAtEnd->isChecked();
    settings.RewriteAllData = m_ui->id_RewritingAllData->isChecked();
    TDialogModelValues30 values;
    // The indices go over as they are, with no chosenOr, so a group without a choice reaches
    // StoreSpeedChoice as -1.
    values.SpeedIndex = m_ui->id_Vitesse->itemIndex();
    values.Backfeed = m_ui->id_AjRecul->value();
    values.DetectionIndex = m_ui->id_Detection->itemIndex();
    values.RibbonIndex = m_ui->id_Ribbon->itemIndex();
    values.LoadingInPause = m_ui->id_WriteInPause->isChecked();
    values.RibbonSaving = m_ui->id_SaveRibon->isChecked();
    m_model.StoreSpeedChoice(values);
    // Everything must be in the model by now, since this call is given the model to save together
    // with the step that keeps the controls for the next opening. Its result is the dialog's
    // answer to OK.
    return drvdialogs::saveConfirmed(m_model, [this] { return m_store.save(); });
}

// ---- TDLG_FM_Bx72 ----

TDLG_FM_Bx72::TDLG_FM_Bx72(TModel_Bx72& Model)
    : TTecDialog(Model, QStringLiteral("DLG_Bx72"), Kept72), m_model(Model),
      m_ui(std::make_unique<Ui::TDLG_FM_Bx72>()) {
    m_ui->setupUi(this);
    bindForm(drvdialogs::hfTec, tecHelpTopic(TTecFamily::Bx72), false, QStringLiteral("btnHelp"));
    // Restored states run the same rules as clicks do.
    connect(m_ui->id_Cutter, &QCheckBox::toggled, this, [this] { updateCutterControls(); });
    connect(m_ui->id_CutAtEnd, &QCheckBox::toggled, this, [this] { updateCutterControls(); });
    // Follows the connects, because the load inside create is what switches the boxes and sets off
    // their signals.
    create(*m_ui->id_LabelFormat, *m_ui->id_IssueMode,
           {m_ui->id_TagRot0, m_ui->id_TagRot1, m_ui->id_TagRot2, m_ui->id_TagRot3});
    // Hidden but not out of use: its state is still restored by the store and read in confirm.
    m_ui->id_GraphicInMemory->hide();
    // toggled is sent only when a state changes, so boxes restored to the state they had in the
    // form have not run the rules yet.
    updateCutterControls();
}

TDLG_FM_Bx72::~TDLG_FM_Bx72() = default;

// Works from both boxes together, whichever was clicked. Enabling a control does not toggle it, so
// the slot does not call itself again, and disabled controls keep their values.
void TDLG_FM_Bx72::updateCutterControls() {
    const TTecCutterState state =
        tecCutterState(m_ui->id_Cutter->isChecked(), m_ui->id_CutAtEnd->isChecked());
    m_ui->id_CutAtEnd->setEnabled(state.CutAtEnd);
    m_ui->LblQuantityToCut->setEnabled(state.Quantity);
    m_ui->id_QuantityToCut->setEnabled(state.Quantity);
    m_ui->id_AjCutter->setEnabled(state.CutterAdjust);
    m_ui->lbAjCutter->setEnabled(state.CutterAdjust);
}

bool TDLG_FM_Bx72::confirm() {
    TMarkData& settings = m_model.Settings();
    storeFormatIssueAndRotation();
    settings.FeedLabel = set(*m_ui->id_FeedLabel);
    settings.GraphicHighSpeed = set(*m_ui->id_GraphicSpeed);
    settings.StatusResponse = m_ui->id_StatusResponse->checkState() == Qt::Checked ? 1 : 0;
    settings.Cutter = m_ui->id_Cutter->checkState() == Qt::Checked;
    // Disabled controls may still show old numbers, so the cutter values are taken only with the
    // cutter on and are written as zeros otherwise.
    if (settings.Cutter) {
        settings.CutAtEnd = m_ui->id_CutAtEnd->isChecked();
        // Cutting at the end and cutting after a quantity exclude each other: a quantity of 5 is
        // stored as 5, but as 0 once id_CutAtEnd is checked.
        settings.CutterQuantity = settings.CutAtEnd ? 0 : m_ui->id_QuantityToCut->value();
        settings.CutterAdjust = m_ui->id_AjCutter->value();
    } else {
        settings.CutAtEnd = false;
        settings.CutterQuantity = 0;
        settings.CutterAdjust = 0;
    }
    m_model.FeedAdjust = m_ui->id_AjAvance->value();
    settings.BackfeedAdjust = m_ui->id_AjRecul->value();
    settings.HeadVoltage = m_ui->id_Voltage->value();
    settings.Sensor = chosenOr(*m_ui->id_Detection, settings.Sensor);
    settings.Ribbon = chosenOr(*m_ui->id_Ribbon, settings.Ribbon);
    // Fixed for this family; no control is read for it, unlike in the B-30 dialog.
    settings.ControlCode = 1;
    m_model.RecoverMode = chosenOr(*m_ui->id_RecoverMode, m_model.RecoverMode);
    settings.ExpansionMemory = m_ui->id_ExpMemory->isChecked() ? 1 : 0;
    m_model.GraphicInMemory = m_ui->id_GraphicInMemory->isChecked();
    m_model.WriteInPause = m_ui->id_WriteInPause->isChecked() ? 1 : 0;
    m_model.ClearMemory = set(*m_ui->id_ClearMem);
    settings.EndSequence = m_ui->id_DoEndSequence->isChecked() ? 1 : 0;
    settings.RewriteAllData = m_ui->id_RewritingAllData->isChecked();
    TDialogModelValues72 values;
    values.SpeedIndex = m_ui->id_Vitesse->itemIndex();
    values.RewindMotor = m_ui->SpinEditRewindMotor->value();
    values.BackMotor = m_ui->SpinEditBackMotor->value();
    // Sensor, ribbon and backfeed were stored directly above, so only the speed and the two motor
    // values go this way, again with -1 for no speed chosen.
    m_model.StoreSpeedChoice(values);
    return drvdialogs::saveConfirmed(m_model, [this] { return m_store.save(); });
}

} // namespace vantu::toshiba
