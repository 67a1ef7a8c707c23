#include "drivers/epl/EplDialogs.h"

#include "common/zUtils.h"
#include "drivers/epl/EplModel.h"
#include "ui_DlgComp.h"

#include <QLabel>

namespace vantu::epl {

namespace {

constexpr int32_t HelpContext = 200;

const QStringList KeptComp{"NoteBook1",    "id_Vitesse1",   "id_Vitesse2",   "id_Vitesse3",
                           "id_Vitesse4",  "id_Detection1", "id_Detection2", "id_TagRot0",
                           "id_TagRot2",   "id_AjYAvance",  "id_AjXAvance",  "id_Voltage",
                           "DirectCmdEdit"};

} // namespace

QString eplDirectCommand(const QString& Text) {
    return Text.size() >= 2 ? Text : QString();
}

TDLG_COMP::TDLG_COMP(TEplModel& Model)
    : m_model(Model), m_ui(std::make_unique<Ui::TDLG_COMP>()),
      m_store(*this, QStringLiteral("DLG_COMPP"), KeptComp),
      m_commandStore(*this, QStringLiteral("DLG_COMPP"), {}) {
    m_ui->setupUi(this);
    bindForm(drvdialogs::hfEltron, HelpContext, false);
    m_commands = new drvdialogs::TCommandList(*m_ui->DirectCmdEdit, m_ui->AddCmdListBtn,
                                              m_ui->DeleteCmdListBtn);
    m_rotation = new drvdialogs::TRotationPicker(this, {m_ui->id_TagRot0, m_ui->id_TagRot2});
    m_store.open(m_model.GetDialogSectionKey(), m_model.GetPrinterNumber());
    // The catalogue belongs to the form, not to the model and printer.
    m_commands->load(m_commandStore);
    m_store.load();
    m_rotation->setChoice(m_model.GetTagRotation() == 1 ? 1 : 0);
    m_ui->LabelNameDriver->setText(m_model.GetDriverName());
}

TDLG_COMP::~TDLG_COMP() = default;

bool TDLG_COMP::confirm() {
    TMarkData& data = m_model.PrinterData();
    data.PrinterChangeOption = 0;
    data.WorkMode = 3;
    data.AdjustX = m_ui->id_AjXAvance->value();
    data.AdjustY = m_ui->id_AjYAvance->value();
    data.HeadVoltage = m_ui->id_Voltage->value();
    data.Speed = m_ui->id_Vitesse1->isChecked()   ? 0
                 : m_ui->id_Vitesse2->isChecked() ? 1
                 : m_ui->id_Vitesse3->isChecked() ? 2
                                                  : 4;
    if (const int rotation = m_rotation->choice(); rotation >= 0)
        m_model.SetTagRotation(rotation);
    data.CommandList = eplDirectCommand(m_commands->text());
    data.Sensor = m_ui->id_Detection2->isChecked() ? 1 : 0;
    drvdialogs::saveSettingsFile(m_model);
    m_commands->save(m_commandStore);
    m_store.save();
    return true;
}

} // namespace vantu::epl
