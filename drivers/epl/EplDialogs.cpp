#include "drivers/epl/EplDialogs.h"

#include "common/zUtils.h"
#include "drivers/engine/dialogs/ChoiceLists.h"
#include "drivers/epl/EplDialogRules.h"
#include "drivers/epl/EplModel.h"
#include "ui_DlgComp.h"
#include "ui_DlgP.h"

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

namespace vantu::epl {

namespace {

constexpr int32_t HelpContext = 200;

const QStringList KeptComp{"NoteBook1",    "id_Vitesse1",   "id_Vitesse2",   "id_Vitesse3",
                           "id_Vitesse4",  "id_Detection1", "id_Detection2", "id_TagRot0",
                           "id_TagRot2",   "id_AjYAvance",  "id_AjXAvance",  "id_Voltage",
                           "DirectCmdEdit"};
const QStringList KeptP{
    "Notebook1",        "rbWorkMode0",         "rbWorkMode1",          "rbWorkMode2",
    "rbWorkMode3",      "id_AjYAvance",        "id_AjXAvance",         "id_Voltage",
    "id_Retrait",       "id_Cutter",           "id_Vitesse1",          "id_Vitesse2",
    "id_Vitesse3",      "id_Vitesse4",         "id_TagRot0",           "id_TagRot2",
    "DirectCmdEdit",    "id_LabelNormal",      "id_LabelTransparent",  "id_detection1",
    "id_detection2",    "id_detection3",       "CheckBoxPerfPosition", "SpinEditMarkPerfDistance",
    "SystematicFormat", "SpinEditImageBuffer", "SpinEditGraphMemory",  "SpinEditLabelMemory"};

// The index of the checked button of a group; the last one when none of the others is.
int checkedIndex(std::initializer_list<const QAbstractButton*> Buttons) {
    int index = 0;
    for (const QAbstractButton* button : Buttons) {
        if (button->isChecked())
            return index;
        ++index;
    }
    return index - 1;
}

// The speed code of the Companion+ and P forms' four buttons.
int32_t fourButtonSpeed(int Index) {
    return Index < 3 ? Index : 4;
}

} // namespace

QString eplDirectCommand(const QString& Text) {
    return Text.size() >= 2 ? Text : QString();
}

// ---- TEplDialog ----

TEplDialog::TEplDialog(TEplModel& Model, const QString& FormSection, const QStringList& Controls)
    : m_model(Model), m_store(*this, FormSection, Controls),
      m_commandStore(*this, FormSection, {}) {}

void TEplDialog::create() {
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
    m_store.load();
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
    drvdialogs::fillIssueModes(List, modes, m_model.PrinterData().IssueMode, 0);
}

void TEplDialog::storeCommon() {
    TMarkData& data = m_model.PrinterData();
    data.PrinterChangeOption = 0;
    data.AdjustX = control<QSpinBox>(QStringLiteral("id_AjXAvance")).value();
    data.AdjustY = control<QSpinBox>(QStringLiteral("id_AjYAvance")).value();
    data.HeadVoltage = control<QSpinBox>(QStringLiteral("id_Voltage")).value();
    if (const int rotation = m_rotation->choice(); rotation >= 0)
        m_model.SetTagRotation(rotation);
    data.CommandList = eplDirectCommand(m_commands->text());
}

void TEplDialog::finish() {
    drvdialogs::saveSettingsFile(m_model);
    m_commands->save(m_commandStore);
    m_store.save();
}

// ---- TDLG_COMP ----

TDLG_COMP::TDLG_COMP(TEplModel& Model)
    : TEplDialog(Model, QStringLiteral("DLG_COMPP"), KeptComp),
      m_ui(std::make_unique<Ui::TDLG_COMP>()) {
    m_ui->setupUi(this);
    create();
}

TDLG_COMP::~TDLG_COMP() = default;

bool TDLG_COMP::confirm() {
    TMarkData& data = m_model.PrinterData();
    storeCommon();
    data.WorkMode = 3;
    data.Speed = fourButtonSpeed(
        checkedIndex({m_ui->id_Vitesse1, m_ui->id_Vitesse2, m_ui->id_Vitesse3, m_ui->id_Vitesse4}));
    data.Sensor = m_ui->id_Detection2->isChecked() ? 1 : 0;
    finish();
    return true;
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
    m_loading = false;
}

TDLG_P::~TDLG_P() = default;

void TDLG_P::partitionChanged(QSpinBox& Field) {
    if (m_loading)
        return;
    m_memoryChanged = true;
    const int32_t all = m_ui->SpinEditImageBuffer->value() + m_ui->SpinEditGraphMemory->value() +
                        m_ui->SpinEditLabelMemory->value();
    Field.setValue(fitPartition(Field.value(), all - Field.value(), TotalMemory, Field.minimum()));
}

bool TDLG_P::confirm() {
    TMarkData& data = m_model.PrinterData();
    storeCommon();
    if (const char issue = drvdialogs::selectedIssueMode(*m_ui->id_IssueMode);
        issue != 0 && issue != data.IssueMode) {
        data.IssueMode = issue;
        data.PrinterChangeOption = 1;
    }
    data.WorkMode =
        checkedIndex({m_ui->rbWorkMode0, m_ui->rbWorkMode1, m_ui->rbWorkMode2, m_ui->rbWorkMode3});
    data.Speed = fourButtonSpeed(
        checkedIndex({m_ui->id_Vitesse1, m_ui->id_Vitesse2, m_ui->id_Vitesse3, m_ui->id_Vitesse4}));
    // Black spot is the black mark (2), transparence the gap (1).
    data.Sensor = m_ui->id_detection2->isChecked() ? 2 : m_ui->id_detection3->isChecked() ? 1 : 0;
    data.PerforationPosition = m_ui->CheckBoxPerfPosition->isChecked();
    data.Retract = m_ui->id_Retrait->isChecked();
    data.Cutter = m_ui->id_Cutter->isChecked();
    data.BlackMarkDistance = m_ui->SpinEditMarkPerfDistance->value();
    if (const int32_t type = m_ui->id_LabelTransparent->isChecked() ? 1 : 0;
        type != data.LabelType) {
        data.LabelType = type;
        data.PrinterChangeOption = 1;
    }
    bool systematic = m_ui->SystematicFormat->isChecked();
    const TPartition shown = confirmPMemory(
        data,
        {m_ui->SpinEditImageBuffer->value(), m_ui->SpinEditGraphMemory->value(),
         m_ui->SpinEditLabelMemory->value()},
        m_memoryChanged, systematic, [] { return drvdialogs::askYesNo(repartitionQuestion()); });
    m_loading = true;
    m_ui->SpinEditImageBuffer->setValue(shown.ImageBuffer);
    m_ui->SpinEditGraphMemory->setValue(shown.Graphics);
    m_ui->SpinEditLabelMemory->setValue(shown.Forms);
    m_loading = false;
    m_ui->SystematicFormat->setChecked(systematic);
    m_memoryChanged = false;
    finish();
    return true;
}

} // namespace vantu::epl
