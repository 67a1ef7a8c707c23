/*
 * Fills the settings forms from a TEplModel and writes them back on OK. TEplDialog does the shared
 * part: a derived constructor runs setupUi, then create(), which finds controls by name and loads
 * the kept values. Each confirm() starts with storeCommon(), which may refuse before anything is
 * written, then stores its own fields and ends with finish(), which saves. Memory fields go
 * through the confirm functions of the dialog rules, and their answer is put back into the
 * controls before saving. In the P and TLP forms m_loading separates values set by code from edits
 * by the user.
 */
#include "drivers/epl/EplDialogs.h"

#include "common/zUtils.h"
#include "drivers/engine/dialogs/ChoiceLists.h"
#include "drivers/epl/EplModel.h"
#include "ui_DlgComp.h"
#include "ui_DlgP.h"
#include "ui_DlgQB.h"
#include "ui_DlgTLP.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

namespace vantu::epl {

namespace {

constexpr int32_t HelpContext = 200;

// Control names handed to m_store through the base constructor. They are spelled as in this form,
// with id_Detection2 where the P form has id_detection2.
const QStringList KeptComp{"NoteBook1",    "id_Vitesse1",   "id_Vitesse2",   "id_Vitesse3",
                           "id_Vitesse4",  "id_Detection1", "id_Detection2", "id_TagRot0",
                           "id_TagRot2",   "id_AjYAvance",  "id_AjXAvance",  "id_Voltage",
                           "DirectCmdEdit"};
// id_IssueMode is not listed: fillIssueModes() receives the current mode from the printer data.
const QStringList KeptP{
    "Notebook1",        "rbWorkMode0",         "rbWorkMode1",          "rbWorkMode2",
    "rbWorkMode3",      "id_AjYAvance",        "id_AjXAvance",         "id_Voltage",
    "id_Retrait",       "id_Cutter",           "id_Vitesse1",          "id_Vitesse2",
    "id_Vitesse3",      "id_Vitesse4",         "id_TagRot0",           "id_TagRot2",
    "DirectCmdEdit",    "id_LabelNormal",      "id_LabelTransparent",  "id_detection1",
    "id_detection2",    "id_detection3",       "CheckBoxPerfPosition", "SpinEditMarkPerfDistance",
    "SystematicFormat", "SpinEditImageBuffer", "SpinEditGraphMemory",  "SpinEditLabelMemory"};

// FormatCheckBox is listed, but it is unchecked after loading and again on OK before saving, so a
// format request does not carry over to the next opening.
const QStringList KeptQB{"TabbedNotebook2",
                         "Notebook1",
                         "rbWorkMode0",
                         "rbWorkMode1",
                         "rbWorkMode2",
                         "rbWorkMode3",
                         "id_AjYAvance",
                         "id_AjXAvance",
                         "AdjustFeedPosEdit",
                         "id_Voltage",
                         "id_Retrait",
                         "id_Cutter",
                         "id_Vitesse0",
                         "id_Vitesse1",
                         "id_Vitesse2",
                         "id_TagRot0",
                         "id_TagRot2",
                         "DirectCmdEdit",
                         "rbPcx0",
                         "rbPcx1",
                         "id_LabelNormal",
                         "id_LabelTransparent",
                         "id_detection1",
                         "id_detection2",
                         "id_detection3",
                         "id_Ribbon0",
                         "id_Ribbon1",
                         "id_Ribbon2",
                         "CheckBoxPerfPosition",
                         "SpinEditMarkPerfDistance",
                         "MemoryCardExpansion",
                         "FormatCheckBox",
                         "ExpansionMemoryCheckBox",
                         "dlgButtonVCB",
                         "AnsiCheck",
                         "VoidWarningCheck",
                         "dlgAnsiChoice0",
                         "dlgAnsiChoice1",
                         "dlgAnsiChoice2",
                         "dlgAnsiChoice3",
                         "dlgAnsiChoice4",
                         "dlgVoidWarning",
                         "dlgWarningDesigner0",
                         "dlgWarningDesigner1",
                         "dlgRejectsDesigner0",
                         "dlgRejectsDesigner1",
                         "dlgCompleteAnalisys",
                         "CompleteAnalisysEdit",
                         "dlgVoidingStop",
                         "VoidingStopEdit",
                         "dlgVerifStandard0",
                         "dlgVerifStandard1",
                         "dlgDataMatch0",
                         "dlgDataMatch1",
                         "dlgOutputStatut0",
                         "dlgOutputStatut1"};

// The rotation buttons are not listed; create() sets them from the model.
const QStringList KeptTLP{"Notebook1",
                          "id_IssueMode",
                          "rbWorkMode0",
                          "rbWorkMode1",
                          "rbWorkMode2",
                          "rbWorkMode3",
                          "id_AjYAvance",
                          "id_AjXAvance",
                          "AdjustFeedPosEdit",
                          "id_Voltage",
                          "id_Retrait",
                          "id_Cutter",
                          "id_Vitesse0",
                          "id_Vitesse1",
                          "id_Vitesse2",
                          "id_Vitesse3",
                          "id_Vitesse4",
                          "DirectCmdEdit",
                          "id_LabelNormal",
                          "id_LabelTransparent",
                          "id_detection0",
                          "id_detection1",
                          "id_detection2",
                          "CheckBoxPerfPosition",
                          "SpinEditMarkPerfDistance",
                          "id_Ribbon0",
                          "id_Ribbon1",
                          "CheckAutoMem",
                          "SystematicFormat",
                          "rgTotalMem0",
                          "rgTotalMem1",
                          "rgTotalMem2",
                          "rgTotalMem3",
                          "SpinEditImageBuffer",
                          "SpinEditGraphMemory",
                          "SpinEditLabelMemory",
                          "SpinEditCharMemory"};

// The text of a count field when its box is checked, else Off.
QString countWhenChecked(const QCheckBox& Box, const QSpinBox& Field, const char* Off) {
    // The text is taken as displayed, including a prefix or suffix if the form gives the field
    // one.
    return Box.isChecked() ? Field.text() : QLatin1String(Off);
}

// The index of the checked button of a group; the last one when none of the others is.
int checkedIndex(std::initializer_list<const QAbstractButton*> Buttons) {
    int index = 0;
    for (const QAbstractButton* button : Buttons) {
        if (button->isChecked())
            return index;
        ++index;
    }
    // Four buttons with none checked end with index 4 and answer 3. The result therefore stays
    // within the group and can index a table, provided the list is not empty, which would give -1.
    return index - 1;
}

// The speed code of the Companion+ and P forms' four buttons.
int32_t fourButtonSpeed(int Index) {
    // Buttons 0, 1 and 2 give their own index and the fourth gives 4; code 3 is not produced.
    return Index < 3 ? Index : 4;
}

} // namespace

// A text of one character counts as no command, just like an empty one.
QString eplDirectCommand(const QString& Text) {
    return Text.size() >= 2 ? Text : QString();
}

// ---- TEplDialog ----

TEplDialog::TEplDialog(TEplModel& Model, const QString& FormSection, const QStringList& Controls)
    : m_model(Model), m_store(*this, FormSection, Controls),
      m_commandStore(*this, FormSection, {}) {}

// Must run after setupUi, since the controls are looked up by name. The order inside matters too:
// the stores are opened before they are read, and limits are set before values.
void TEplDialog::create(const drvdialogs::TControlChanges& Limits) {
    bindForm(drvdialogs::hfEltron, HelpContext, false);
    m_commands =
        new drvdialogs::TCommandList(control<QComboBox>(QStringLiteral("DirectCmdEdit")),
                                     &control<QAbstractButton>(QStringLiteral("AddCmdListBtn")),
                                     &control<QAbstractButton>(QStringLiteral("DeleteCmdListBtn")));
    m_rotation = new drvdialogs::TRotationPicker(
        this, {&control<QAbstractButton>(QStringLiteral("id_TagRot0")),
               &control<QAbstractButton>(QStringLiteral("id_TagRot2"))});
    m_store.open(m_model.GetDialogSectionKey(), m_model.GetPrinterNumber());
    // The catalogue belongs to the form, not to the model and printer.
    m_commands->load(m_commandStore);
    // A kept value above the form's own limit (a Strata partition of 1024 KB) must survive.
    drvdialogs::applyLimits(*this, Limits);
    // Fields set here signal to the slots that the P and TLP forms connected before create(),
    // which is why those slots test m_loading first.
    m_store.load();
    // Comes after the load so that the model's rotation wins over kept button states. Any rotation
    // other than 1 selects the first button.
    m_rotation->setChoice(m_model.GetTagRotation() == 1 ? 1 : 0);
}

void TEplDialog::prepare() {
    control<QLabel>(QStringLiteral("LabelNameDriver")).setText(m_model.GetDriverName());
    setWindowTitle(TranslateText(QStringLiteral("Paramètres imprimante")) + QLatin1Char(' ') +
                   m_model.GetDriverName());
}

void TEplDialog::fillIssueModes(QComboBox& List) {
    QList<drvdialogs::TIssueChoice> modes;
    for (int32_t i = 0; i < IssueModeCount; ++i)
        modes.append({issueModes()[i].Code, QString::fromUtf8(issueModes()[i].Text)});
    // The qualified name reaches the shared helper; without it the call would find this method
    // itself.
    drvdialogs::fillIssueModes(List, modes, m_model.PrinterData().IssueMode, 0);
}

// Call it first in confirm(). On false the printer data is still untouched and the caller must
// stop.
bool TEplDialog::storeCommon() {
    if (!m_commands->printable())
        return false;
    TMarkData& data = m_model.PrinterData();
    // Starts at 0 for this OK; later steps raise it to 1 when the issue mode, label type or ribbon
    // differs from the stored one. Running this after them would lose that mark.
    data.PrinterChangeOption = 0;
    data.AdjustX = control<QSpinBox>(QStringLiteral("id_AjXAvance")).value();
    data.AdjustY = control<QSpinBox>(QStringLiteral("id_AjYAvance")).value();
    data.HeadVoltage = control<QSpinBox>(QStringLiteral("id_Voltage")).value();
    // A negative choice means no rotation is selected, and the model keeps the one it has.
    if (const int rotation = m_rotation->choice(); rotation >= 0)
        m_model.SetTagRotation(rotation);
    data.CommandList = eplDirectCommand(m_commands->text());
    return true;
}

// Values that count as a printer change are compared with the stored ones before they are
// overwritten.
void TEplDialog::storeMediaOptions() {
    TMarkData& data = m_model.PrinterData();
    // A code of 0 stands for no selection and leaves the stored mode alone.
    if (const char issue =
            drvdialogs::selectedIssueMode(control<QComboBox>(QStringLiteral("id_IssueMode")));
        issue != 0 && issue != data.IssueMode) {
        data.IssueMode = issue;
        data.PrinterChangeOption = 1;
    }
    // The button's position is the stored mode; with none checked it is 3.
    data.WorkMode = checkedIndex({&control<QAbstractButton>(QStringLiteral("rbWorkMode0")),
                                  &control<QAbstractButton>(QStringLiteral("rbWorkMode1")),
                                  &control<QAbstractButton>(QStringLiteral("rbWorkMode2")),
                                  &control<QAbstractButton>(QStringLiteral("rbWorkMode3"))});
    data.PerforationPosition =
        control<QAbstractButton>(QStringLiteral("CheckBoxPerfPosition")).isChecked();
    data.Retract = control<QAbstractButton>(QStringLiteral("id_Retrait")).isChecked();
    data.Cutter = control<QAbstractButton>(QStringLiteral("id_Cutter")).isChecked();
    data.BlackMarkDistance = control<QSpinBox>(QStringLiteral("SpinEditMarkPerfDistance")).value();
    if (const int32_t type =
            control<QAbstractButton>(QStringLiteral("id_LabelTransparent")).isChecked() ? 1 : 0;
        type != data.LabelType) {
        data.LabelType = type;
        data.PrinterChangeOption = 1;
    }
}

bool TEplDialog::finish() {
    return drvdialogs::saveConfirmed(m_model, [this] {
        // Saved into a variable first, so that a failure here does not keep m_store.save() from
        // running. The result is true only when both succeed.
        const bool catalogue = m_commands->save(m_commandStore);
        return m_store.save() && catalogue;
    });
}

// ---- TDLG_COMP ----

TDLG_COMP::TDLG_COMP(TEplModel& Model)
    : TEplDialog(Model, QStringLiteral("DLG_COMPP"), KeptComp),
      m_ui(std::make_unique<Ui::TDLG_COMP>()) {
    // The controls have to exist before create() looks them up.
    m_ui->setupUi(this);
    create();
}

TDLG_COMP::~TDLG_COMP() = default;

bool TDLG_COMP::confirm() {
    TMarkData& data = m_model.PrinterData();
    if (!storeCommon())
        return false;
    // The work mode is fixed here, at the value the other forms store for rbWorkMode3.
    data.WorkMode = 3;
    // id_Vitesse1 to id_Vitesse4 give 0, 1, 2 and 4.
    data.Speed = fourButtonSpeed(
        checkedIndex({m_ui->id_Vitesse1, m_ui->id_Vitesse2, m_ui->id_Vitesse3, m_ui->id_Vitesse4}));
    // Only 0 and 1 occur here, unlike the P, QB and TLP forms, where the black mark is 2.
    data.Sensor = m_ui->id_Detection2->isChecked() ? 1 : 0;
    return finish();
}

// ---- TDLG_P ----

TDLG_P::TDLG_P(TEplModel& Model)
    : TEplDialog(Model, QStringLiteral("DLG_P2242"), KeptP), m_ui(std::make_unique<Ui::TDLG_P>()) {
    m_ui->setupUi(this);
    for (QSpinBox* field :
         {m_ui->SpinEditImageBuffer, m_ui->SpinEditGraphMemory, m_ui->SpinEditLabelMemory})
        connect(field, &QSpinBox::valueChanged, this, [this, field] { partitionChanged(*field); });
    create();
    fillIssueModes(*m_ui->id_IssueMode);
    // From here on a change in a memory field counts as the user's.
    m_loading = false;
}

TDLG_P::~TDLG_P() = default;

// Field is the one just edited and the only one that gives way; the other two keep their values.
void TDLG_P::partitionChanged(QSpinBox& Field) {
    if (m_loading)
        return;
    m_memoryChanged = true;
    const int32_t all = m_ui->SpinEditImageBuffer->value() + m_ui->SpinEditGraphMemory->value() +
                        m_ui->SpinEditLabelMemory->value();
    // A cut value sends valueChanged and comes back here once more. That second pass computes the
    // same value, and setValue sends no signal for an unchanged one, so it ends there. Were
    // TotalMemory 512, fields of 300, 200 and 100 with the first just raised would bring it back
    // to 212.
    Field.setValue(fitPartition(Field.value(), all - Field.value(), TotalMemory, Field.minimum()));
}

bool TDLG_P::confirm() {
    TMarkData& data = m_model.PrinterData();
    if (!storeCommon())
        return false;
    storeMediaOptions();
    data.Speed = fourButtonSpeed(
        checkedIndex({m_ui->id_Vitesse1, m_ui->id_Vitesse2, m_ui->id_Vitesse3, m_ui->id_Vitesse4}));
    // Black spot is the black mark (2), transparence the gap (1).
    data.Sensor = m_ui->id_detection2->isChecked() ? 2 : m_ui->id_detection3->isChecked() ? 1 : 0;
    // A local copy, because confirmPMemory clears it when the answer is No.
    bool systematic = m_ui->SystematicFormat->isChecked();
    const TPartition shown = confirmPMemory(
        data,
        {m_ui->SpinEditImageBuffer->value(), m_ui->SpinEditGraphMemory->value(),
         m_ui->SpinEditLabelMemory->value()},
        m_memoryChanged, systematic, [] { return drvdialogs::askYesNo(repartitionQuestion()); });
    // The fields are set one after another and pass through mixtures of old and new values.
    // Without the guard partitionChanged() could cut them and mark the memory as changed.
    m_loading = true;
    m_ui->SpinEditImageBuffer->setValue(shown.ImageBuffer);
    m_ui->SpinEditGraphMemory->setValue(shown.Graphics);
    m_ui->SpinEditLabelMemory->setValue(shown.Forms);
    m_loading = false;
    // Written back before finish(), so that the kept controls agree with the printer data.
    m_ui->SystematicFormat->setChecked(systematic);
    m_memoryChanged = false;
    return finish();
}

// ---- TDLG_QB ----

TDLG_QB::TDLG_QB(TEplModel& Model)
    : TEplDialog(Model, QStringLiteral("DLG_QB450V"), KeptQB),
      m_ui(std::make_unique<Ui::TDLG_QB>()) {
    m_ui->setupUi(this);
    create();
    fillIssueModes(*m_ui->id_IssueMode);
    TMarkData& data = m_model.PrinterData();
    // The form has no control for either option, so both are switched off when it is built.
    data.SystematicMemoryFormat = false;
    data.AutoMemorySettings = false;
    // The boxes were loaded before any slot was connected, so the states that depend on them are
    // set once by hand.
    ApplyMemoryCardState();
    // F means off; any other stored value shows the laser as on.
    setLaser(m_model.QBData().LaserSwitch != QStringLiteral("F"));
    applyEnabling();
    connect(m_ui->MemoryCardExpansion, &QCheckBox::clicked, this,
            [this] { ApplyMemoryCardState(); });
    // Passing laserOff() flips the state: a button that reads off is set to on, and the other way
    // round.
    connect(m_ui->dlgButtonVCB, &QPushButton::clicked, this, [this] { setLaser(laserOff()); });
    for (QCheckBox* box : {m_ui->id_Cutter, m_ui->AnsiCheck, m_ui->VoidWarningCheck,
                           m_ui->dlgVoidingStop, m_ui->dlgCompleteAnalisys})
        connect(box, &QCheckBox::toggled, this, [this] { applyEnabling(); });
}

TDLG_QB::~TDLG_QB() = default;

// Disabled fields keep their values; confirm() goes by the boxes, not by what is enabled.
void TDLG_QB::applyEnabling() {
    m_ui->AdjustFeedPosEdit->setEnabled(m_ui->id_Cutter->isChecked());
    m_ui->dlgAnsiChoice->setEnabled(m_ui->AnsiCheck->isChecked());
    m_ui->dlgVoidWarning->setEnabled(m_ui->VoidWarningCheck->isChecked());
    m_ui->VoidingStopEdit->setEnabled(m_ui->dlgVoidingStop->isChecked());
    m_ui->CompleteAnalisysEdit->setEnabled(m_ui->dlgCompleteAnalisys->isChecked());
}

// Runs at opening and at each click on the card box.
void TDLG_QB::ApplyMemoryCardState() {
    // Formatting has to be chosen anew whenever the card setting is touched.
    m_ui->FormatCheckBox->setChecked(false);
    const bool card = m_ui->MemoryCardExpansion->isChecked();
    // Without the card, work mode 3 and rbPcx1 are selected before the buttons are disabled, so
    // confirm() reads these values and not an earlier choice.
    if (!card) {
        m_ui->rbWorkMode3->setChecked(true);
        m_ui->rbPcx1->setChecked(true);
    }
    const QList<QWidget*> controls{m_ui->rbWorkMode0,   m_ui->rbWorkMode1, m_ui->rbWorkMode2,
                                   m_ui->rbWorkMode3,   m_ui->rbPcx0,      m_ui->rbPcx1,
                                   m_ui->FormatCheckBox};
    for (QWidget* control : controls)
        control->setEnabled(card);
}

// The caption is the only place where the form holds the laser state. laserOff() compares it with
// the same translated text, so both must use the same words.
void TDLG_QB::setLaser(bool On) {
    m_ui->dlgButtonVCB->setText(
        TranslateText(On ? QStringLiteral("Laser On") : QStringLiteral("Laser Off")));
}

bool TDLG_QB::laserOff() const {
    return m_ui->dlgButtonVCB->text() == TranslateText(QStringLiteral("Laser Off"));
}

bool TDLG_QB::confirm() {
    TMarkData& data = m_model.PrinterData();
    TQBData& qb = m_model.QBData();
    if (!storeCommon())
        return false;
    storeMediaOptions();
    static constexpr int32_t Speeds[] = {1, 4, 7};
    // The three buttons give 1, 4 and 7. checkedIndex() answers 0 to 2 for three buttons, which
    // keeps the access inside the table.
    data.Speed = Speeds[checkedIndex({m_ui->id_Vitesse0, m_ui->id_Vitesse1, m_ui->id_Vitesse2})];
    qb.GraphicInMemory = m_ui->rbPcx0->isChecked();
    // A different ribbon also counts as a printer change, and must be compared before it is
    // stored.
    if (const int32_t ribbon = checkedIndex({m_ui->id_Ribbon0, m_ui->id_Ribbon1, m_ui->id_Ribbon2});
        ribbon != data.Ribbon) {
        data.Ribbon = ribbon;
        data.PrinterChangeOption = 1;
    }
    // The codes do not follow the button order: id_detection2 gives 2, id_detection3 gives 1,
    // otherwise 0.
    data.Sensor = m_ui->id_detection2->isChecked() ? 2 : m_ui->id_detection3->isChecked() ? 1 : 0;
    data.CutAdjustPosition = m_ui->AdjustFeedPosEdit->value();
    confirmQBMemory(data, qb, m_ui->MemoryCardExpansion->isChecked(),
                    m_ui->FormatCheckBox->isChecked(),
                    [] { return drvdialogs::askYesNo(repartitionQuestion()); });
    qb.ExpansionMemory = m_ui->ExpansionMemoryCheckBox->isChecked() ? 1 : 0;
    // Cleared after confirmQBMemory() has read it and before finish() saves, so another OK does
    // not format the card again.
    m_ui->FormatCheckBox->setChecked(false);
    // Off is written as F, the value the constructor tests for.
    qb.LaserSwitch = laserOff() ? QStringLiteral("F") : QString();
    qb.WarningDesigner = m_ui->dlgWarningDesigner1->isChecked() ? 1 : 0;
    qb.RejectDesigner = m_ui->dlgRejectsDesigner1->isChecked() ? 1 : 0;
    // The buttons count downwards: the first gives 4, the third 4 - 2 = 2, the last 0. An
    // unchecked AnsiCheck is stored as 5, outside that range.
    qb.AnsiChoice =
        m_ui->AnsiCheck->isChecked()
            ? QString::number(4 - checkedIndex({m_ui->dlgAnsiChoice0, m_ui->dlgAnsiChoice1,
                                                m_ui->dlgAnsiChoice2, m_ui->dlgAnsiChoice3,
                                                m_ui->dlgAnsiChoice4}))
            : QStringLiteral("5");
    // An unchecked warning is stored as 1, while the two counts below use 0.
    qb.VoidWarning = countWhenChecked(*m_ui->VoidWarningCheck, *m_ui->dlgVoidWarning, "1");
    qb.CompleteAnalysis =
        countWhenChecked(*m_ui->dlgCompleteAnalisys, *m_ui->CompleteAnalisysEdit, "0");
    qb.VoidStop = countWhenChecked(*m_ui->dlgVoidingStop, *m_ui->VoidingStopEdit, "0");
    qb.VerifStandard = m_ui->dlgVerifStandard1->isChecked() ? 1 : 0;
    qb.DataMatch = m_ui->dlgDataMatch1->isChecked() ? 1 : 0;
    qb.OutputStatus = m_ui->dlgOutputStatut1->isChecked() ? 1 : 0;
    return finish();
}

// ---- TDLG_TLP ----

TDLG_TLP::TDLG_TLP(TEplModel& Model, const TTlpDialogVariant& Variant)
    : TEplDialog(Model, QStringLiteral("DLG_TLP"), KeptTLP), m_ui(std::make_unique<Ui::TDLG_TLP>()),
      m_variant(Variant) {
    m_ui->setupUi(this);
    // Connected before create(), so loading the fields reaches these slots too.
    for (QSpinBox* field : memoryFields())
        connect(field, &QSpinBox::valueChanged, this,
                [this, field] { memoryFieldChanged(*field); });
    // A choice acts when it becomes the checked one, not when clicked again.
    for (QRadioButton* choice :
         {m_ui->rgTotalMem0, m_ui->rgTotalMem1, m_ui->rgTotalMem2, m_ui->rgTotalMem3})
        connect(choice, &QRadioButton::toggled, this, [this](bool Checked) {
            if (Checked)
                totalMemoryClicked();
        });
    connect(m_ui->DefaultMemBtn, &QPushButton::clicked, this, [this] { DefaultMemBtnClick(); });
    connect(m_ui->CheckAutoMem, &QCheckBox::clicked, this, [this] { autoMemoryClicked(); });
    connect(m_ui->id_Cutter, &QCheckBox::toggled, m_ui->AdjustFeedPosEdit, &QWidget::setEnabled);
    // The variant's changes serve as limits here, before the kept values are loaded.
    create(m_variant.Changes);
    fillIssueModes(*m_ui->id_IssueMode);
    m_ui->AdjustFeedPosEdit->setEnabled(m_ui->id_Cutter->isChecked());
    // Loading the box does not send clicked, so the dependent controls are adjusted here.
    if (m_ui->CheckAutoMem->isChecked())
        applyAutoMemory(true);
    m_loading = false;
}

TDLG_TLP::~TDLG_TLP() = default;

// Applies the variant's changes to the controls, captions and hidden buttons included; create()
// used the same list just for its limits.
void TDLG_TLP::adapt() {
    drvdialogs::applyChanges(*this, m_variant.Changes);
}

// The order is that of the columns in PartitionDefaults, since DefaultMemBtnClick() pairs the two
// by index.
QList<QSpinBox*> TDLG_TLP::memoryFields() const {
    return {m_ui->SpinEditImageBuffer, m_ui->SpinEditGraphMemory, m_ui->SpinEditLabelMemory,
            m_ui->SpinEditCharMemory};
}

int TDLG_TLP::totalMemoryIndex() const {
    return checkedIndex(
        {m_ui->rgTotalMem0, m_ui->rgTotalMem1, m_ui->rgTotalMem2, m_ui->rgTotalMem3});
}

// On a TLP3842 the second choice gives 512 + 512 * 1 = 1024 KB.
int32_t TDLG_TLP::MemoryCapacity() const {
    return m_variant.capacity(totalMemoryIndex());
}

void TDLG_TLP::memoryFieldChanged(QSpinBox& Field) {
    if (m_loading)
        return;
    m_memoryChanged = true;
    // All four fields share the capacity, soft fonts included, although the partition stored on OK
    // has three parts.
    int32_t all = 0;
    for (const QSpinBox* field : memoryFields())
        all += field->value();
    // On a TLP2844 with 279 KB and fields 220, 10, 10 and 39, raising graphics to 20 leaves 279 -
    // 269 = 10, so it springs back to 10. Setting the cut value calls this slot again, and the
    // second pass changes nothing.
    Field.setValue(
        fitPartition(Field.value(), all - Field.value(), MemoryCapacity(), Field.minimum()));
}

void TDLG_TLP::totalMemoryClicked() {
    // Loading a kept choice must not replace the partition kept with it by the defaults.
    if (m_loading)
        return;
    m_memoryChanged = true;
    DefaultMemBtnClick();
}

void TDLG_TLP::DefaultMemBtnClick() {
    m_memoryChanged = true;
    if (m_loading)
        return;
    // The defaults of a choice fit it: they go in whole, not cut against the fields they replace.
    const std::array<int32_t, 4>& defaults =
        m_variant.PartitionDefaults[static_cast<size_t>(totalMemoryIndex())];
    // Holds memoryFieldChanged() off. Going from 2 Mo to 1 Mo on a Strata, the image buffer of 512
    // would meet 1024 still in the other fields and be cut to its minimum.
    m_loading = true;
    const QList<QSpinBox*> fields = memoryFields();
    for (int i = 0; i < fields.size(); ++i)
        fields[i]->setValue(defaults[static_cast<size_t>(i)]);
    m_loading = false;
}

// SystematicFormat is checked and locked under automatic memory, so each OK asks about the
// repartition again. Switching back unlocks it but leaves it checked.
void TDLG_TLP::applyAutoMemory(bool Automatic) {
    m_ui->DefaultMemBtn->setEnabled(!Automatic);
    for (QSpinBox* field : memoryFields())
        field->setEnabled(!Automatic);
    m_ui->SystematicFormat->setEnabled(!Automatic);
    if (Automatic)
        m_ui->SystematicFormat->setChecked(true);
}

void TDLG_TLP::autoMemoryClicked() {
    if (m_loading)
        return;
    // An earlier Yes does not outlast a new click on the box.
    m_autoMemoryConfirmed = false;
    if (!m_ui->CheckAutoMem->isChecked()) {
        applyAutoMemory(false);
        return;
    }
    if (drvdialogs::askYesNo(autoMemoryQuestion())) {
        m_autoMemoryConfirmed = true;
        applyAutoMemory(true);
    } else {
        // setChecked() does not send clicked, so this does not start the slot again.
        m_ui->CheckAutoMem->setChecked(false);
        applyAutoMemory(false);
    }
}

bool TDLG_TLP::confirm() {
    TMarkData& data = m_model.PrinterData();
    if (!storeCommon())
        return false;
    storeMediaOptions();
    const int speedChoice = checkedIndex({m_ui->id_Vitesse0, m_ui->id_Vitesse1, m_ui->id_Vitesse2,
                                          m_ui->id_Vitesse3, m_ui->id_Vitesse4});
    // Compared with the stored ribbon first, as on the QB form.
    if (const int32_t ribbon = checkedIndex({m_ui->id_Ribbon0, m_ui->id_Ribbon1});
        ribbon != data.Ribbon) {
        data.Ribbon = ribbon;
        data.PrinterChangeOption = 1;
    }
    // No detection 0, transparence (gap) 1, black spot 2.
    data.Sensor = checkedIndex({m_ui->id_detection0, m_ui->id_detection1, m_ui->id_detection2});
    data.CutAdjustPosition = m_ui->AdjustFeedPosEdit->value();
    // Filled by position in the order of TTlpMemoryPage. SpinEditCharMemory is not part of the
    // page and is kept through m_store alone.
    TTlpMemoryPage page{{m_ui->SpinEditImageBuffer->value(), m_ui->SpinEditGraphMemory->value(),
                         m_ui->SpinEditLabelMemory->value()},
                        totalMemoryIndex(),
                        m_ui->SystematicFormat->isChecked(),
                        m_ui->CheckAutoMem->isChecked(),
                        m_memoryChanged,
                        m_autoMemoryConfirmed};
    page = confirmTlpMemory(data, page, [] { return drvdialogs::askYesNo(repartitionQuestion()); });
    // Without the guard, putting the answer back field by field would count as an edit and could
    // be cut to the capacity.
    m_loading = true;
    m_ui->SpinEditImageBuffer->setValue(page.Fields.ImageBuffer);
    m_ui->SpinEditGraphMemory->setValue(page.Fields.Graphics);
    m_ui->SpinEditLabelMemory->setValue(page.Fields.Forms);
    m_loading = false;
    // The page comes back without AutoMemory after a No; the box then follows, and the fields it
    // had locked are enabled again.
    if (m_ui->CheckAutoMem->isChecked() && !page.AutoMemory) {
        m_ui->CheckAutoMem->setChecked(false);
        applyAutoMemory(false);
    }
    m_ui->SystematicFormat->setChecked(page.Systematic);
    // Both flags come back false, so the next OK asks only after a new change or with systematic
    // formatting.
    m_memoryChanged = page.MemoryChanged;
    m_autoMemoryConfirmed = page.AutoMemoryConfirmed;
    // The button index goes to the model as it is; this form does not write data.Speed itself.
    m_model.StoreSpeedChoice(speedChoice);
    return finish();
}

} // namespace vantu::epl
