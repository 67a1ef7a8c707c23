/*
 * Settings dialog for DPL printers: the constructor fills the form from kept control states and
 * the model's printer data, prepare adapts it to one model, and confirm writes it back. Two
 * sources meet here, the control states in m_store and the record behind PrinterData(). Signals
 * are connected before the states are restored, and prepare must run after construction because it
 * carries the restored speeds over to the adapted lists. On confirm the printer data changes in
 * memory first, then the model, the command catalogue and the control states are saved.
 */
#include "drivers/datamax/Dlgdpl.h"

#include "drivers/datamax/DplDialogRules.h"
#include "drivers/datamax/DplModel.h"
#include "drivers/engine/dialogs/ChoiceLists.h"
#include "ui_Dlgdpl.h"

namespace vantu::datamax {

using drvdialogs::TControlStore;

namespace {

// The controls whose state the dialog keeps, under their own names.
const QStringList KeptControls{"Notebook1",         "id_LabelFormat",    "id_StatusResponse",
                               "id_IssueMode",      "id_FeedLabel",      "PauseCheckBox",
                               "id_AjYAvance",      "id_AjXAvance",      "id_Voltage",
                               "AdjustFeedPosEdit", "id_dwSize",         "id_dhSize",
                               "FormatOperationRG", "GraphFormat",       "id_Ribbon",
                               "id_Detection",      "PrintingSpeedCBox", "FeedSpeedCBox",
                               "BackupSpeedCBox",   "PageFeedSpeedCBox", "ZeroCheckBox",
                               "EndCmdCBox",        "id_Ctrl",           "MemModRadioGroup",
                               "DoubleBufCheckBox", "ClearMemCheckBox",  "ClearAllMemCheckBox",
                               "id_Cutter",         "id_CutAtEnd",       "id_QuantityToCut"};

QList<drvdialogs::TIssueChoice> issueChoices() {
    QList<drvdialogs::TIssueChoice> choices;
    for (int32_t i = 0; i < IssueModeCount; ++i)
        choices.append({issueModes()[i].Code, QString::fromUtf8(issueModes()[i].Text)});
    return choices;
}

} // namespace

TDLG_DPL::TDLG_DPL(TDplModel& Model, const drvdialogs::TControlChanges& Changes, QWidget* Parent)
    : TDrvDialog(Parent), m_model(Model), m_changes(Changes),
      m_ui(std::make_unique<Ui::TDLG_DPL>()),
      m_store(*this, QStringLiteral("DLG_DPLD"), KeptControls) {
    m_ui->setupUi(this);
    bindForm(drvdialogs::hfDpl, 1, false);
    // Entries are the byte values 00 to FF in order, so an entry's index is its code: index 13
    // reads "0D".
    for (int code = 0; code < 256; ++code)
        m_ui->EndCmdCBox->addItem(
            QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper());
    // The lists start with no text of their own: unless one is kept, the line-end list opens
    // on its "0D" and the speed lists on their first entry.
    for (QComboBox* list : {m_ui->EndCmdCBox, m_ui->PrintingSpeedCBox, m_ui->FeedSpeedCBox,
                            m_ui->BackupSpeedCBox, m_ui->PageFeedSpeedCBox})
        list->setCurrentIndex(-1);
    m_commands = new drvdialogs::TCommandList(*m_ui->HoroDateEdit, m_ui->AddCmdListBtn,
                                              m_ui->DeleteCmdListBtn);
    m_rotation = new drvdialogs::TRotationPicker(this, {m_ui->id_TagRot0, m_ui->id_TagRot2});
    // Restored states run the same rules as clicks do.
    connect(m_ui->id_Cutter, &QCheckBox::toggled, this, [this] { updateCutterControls(); });
    // Clearing all memory takes the place of the plain clear: checking it unchecks and locks the
    // other box, and unchecking it only unlocks that box, without restoring its earlier check.
    connect(m_ui->ClearAllMemCheckBox, &QCheckBox::toggled, this, [this](bool Checked) {
        if (Checked)
            m_ui->ClearMemCheckBox->setChecked(false);
        m_ui->ClearMemCheckBox->setEnabled(!Checked);
    });

    m_ui->LabelVersion->setText(QStringLiteral("1.8"));
    m_ui->id_Build->setText(QStringLiteral("09005"));
    const TMarkData& printer = m_model.PrinterData();
    // The one format the printer holds is the list's entry, so OK keeps it.
    m_ui->id_LabelFormat->addItem(m_model.GetPrinterFormatName());
    // A kept value above the form's limit (a head voltage of 30) must survive its restoring.
    drvdialogs::applyLimits(*this, Changes);
    // The store is opened on the model's section and printer number before either load, since the
    // command list and the controls both read from it.
    m_store.open(m_model.GetDialogSectionKey(), m_model.GetPrinterNumber());
    m_commands->load(m_store);
    m_store.load();
    // These values are set after the restore so that the printer data wins over a kept control
    // state, as for the issue mode, which is also among the kept controls.
    drvdialogs::fillIssueModes(*m_ui->id_IssueMode, issueChoices(), printer.IssueMode, -1);
    // Two rotations are offered; a stored value other than 1 shows as the first.
    m_rotation->setChoice(m_model.GetTagRotation() == 1 ? 1 : 0);
    m_ui->CaracterSetEdit->setCurrentIndex(printer.CharacterSet);
}

// Defined here, where ui_Dlgdpl.h makes Ui::TDLG_DPL complete; the header only declares it, and
// unique_ptr needs the full type to delete it.
TDLG_DPL::~TDLG_DPL() = default;

void TDLG_DPL::prepare(bool AllowFormatChoice, const QString& Caption) {
    m_ui->id_LabelFormat->setEnabled(AllowFormatChoice);
    m_ui->LabelNameDriver->setText(m_model.GetDriverName());
    m_ui->LabelVersion->setText(m_model.GetDriverVersion());
    setWindowTitle(Caption);
    // The speed lists keep the entry the store restored until they are filled.
    QStringList restored;
    QComboBox* const speeds[] = {m_ui->PrintingSpeedCBox, m_ui->FeedSpeedCBox,
                                 m_ui->BackupSpeedCBox, m_ui->PageFeedSpeedCBox};
    for (QComboBox* list : speeds)
        restored << list->currentText();
    // Applying the variant may refill the speed lists and lose their text, so the texts are read
    // before it and written back after it. Only then can selectStoredEntries look for them among
    // the new entries.
    drvdialogs::applyChanges(*this, m_changes);
    for (int i = 0; i < 4; ++i)
        speeds[i]->setEditText(restored[i]);
    selectStoredEntries();
}

void TDLG_DPL::selectStoredEntries() {
    for (QComboBox* list : {m_ui->PrintingSpeedCBox, m_ui->FeedSpeedCBox, m_ui->BackupSpeedCBox,
                            m_ui->PageFeedSpeedCBox})
        drvdialogs::selectStoredText(*list, 0);
    // Entry 13 is "0D".
    drvdialogs::selectStoredText(*m_ui->EndCmdCBox, 13);
}

void TDLG_DPL::updateCutterControls() {
    const TDplCutterState state =
        dplCutterState(m_ui->id_Cutter->isChecked(), m_ui->id_CutAtEnd->isChecked());
    m_ui->id_CutAtEnd->setEnabled(state.CutAtEndEnabled);
    m_ui->LblQuantityToCut->setEnabled(state.QuantityEnabled);
    // isEnabled() also counts disabled ancestors, so the field follows the label's effective state
    // and not just the rule's answer.
    m_ui->id_QuantityToCut->setEnabled(m_ui->LblQuantityToCut->isEnabled());
}

bool TDLG_DPL::confirm() {
    // This check comes before the first write, so a refused command list leaves the printer data
    // as it was.
    if (!m_commands->printable())
        return false;
    TMarkData& printer = m_model.PrinterData();
    m_model.SetPrinterFormatName(m_ui->id_LabelFormat->currentText());
    const char issue = drvdialogs::selectedIssueMode(*m_ui->id_IssueMode);
    // A zero from the list means no mode to store, and the present one stays.
    if (issue != 0 && issue != printer.IssueMode)
        printer.IssueMode = issue;
    printer.FeedLabel = m_ui->id_FeedLabel->isChecked();
    printer.PauseEachLabel = m_ui->PauseCheckBox->isChecked();
    printer.StatusResponse = m_ui->id_StatusResponse->isChecked() ? 1 : 0;
    // The three cutter fields are worked out together from all three controls, so they are stored
    // as one consistent set and not copied from the controls singly.
    const TDplCutterValues cutter =
        dplCutterValues(m_ui->id_Cutter->isChecked(), m_ui->id_CutAtEnd->isChecked(),
                        m_ui->id_QuantityToCut->value());
    printer.Cutter = cutter.Cutter;
    printer.CutAtEnd = cutter.CutAtEnd;
    printer.CutterQuantity = cutter.Quantity;
    printer.DotWidth = m_ui->id_dwSize->value();
    printer.DotHeight = m_ui->id_dhSize->value();
    printer.AdjustX = m_ui->id_AjXAvance->value();
    printer.AdjustY = m_ui->id_AjYAvance->value();
    printer.HeadVoltage = m_ui->id_Voltage->value();
    printer.CharacterSet = m_ui->CaracterSetEdit->currentIndex();
    // The present value goes in along with the chosen index, as the rule may depend on both.
    printer.FormatOperation =
        dplFormatOperation(m_ui->FormatOperationRG->itemIndex(), printer.FormatOperation);
    // Indexes in the order printing, feed, backup, page feed; -1 stands for a list with no entry
    // selected. They are read here but handed to the model only once the other fields are written.
    const std::array<int32_t, 4> speeds{
        m_ui->PrintingSpeedCBox->currentIndex(), m_ui->FeedSpeedCBox->currentIndex(),
        m_ui->BackupSpeedCBox->currentIndex(), m_ui->PageFeedSpeedCBox->currentIndex()};
    // A negative choice means no rotation is picked and leaves the model's own in place.
    if (const int rotation = m_rotation->choice(); rotation >= 0)
        m_model.SetTagRotation(rotation);
    const QString command = m_commands->text();
    // A command shorter than two characters is stored as none: "A" becomes an empty string, "AB"
    // is kept.
    printer.CommandList = command.size() >= 2 ? command : QString();
    if (m_ui->id_Ribbon->itemIndex() != printer.Ribbon)
        printer.Ribbon = m_ui->id_Ribbon->itemIndex();
    printer.Sensor = m_ui->id_Detection->itemIndex();
    printer.CutAdjustPosition = m_ui->AdjustFeedPosEdit->value();
    printer.ControlCode = m_ui->id_Ctrl->itemIndex();
    printer.GraphicFormat = m_ui->GraphFormat->itemIndex();
    printer.ZeroCheck = m_ui->ZeroCheckBox->isChecked();
    printer.DoubleBuffer =
        m_ui->DoubleBufCheckBox->isChecked() ? QStringLiteral("d") : QStringLiteral("s");
    printer.ClearMemory = m_ui->ClearMemCheckBox->isChecked();
    printer.ClearAllMemory = m_ui->ClearAllMemCheckBox->isChecked();
    // The module is a letter counted from the first button: index 0 gives 'A', index 1 gives 'B'.
    printer.MemoryModule = 'A' + m_ui->MemModRadioGroup->itemIndex();
    m_model.ApplySpeedChoices(speeds);
    // Both saves run whatever the first returns: the catalogue's result is held in a variable, and
    // m_store.save() stands left of the &&. Putting catalogue first would skip the control states
    // after a failed catalogue save.
    return drvdialogs::saveConfirmed(m_model, [this] {
        const bool catalogue = m_commands->save(m_store);
        return m_store.save() && catalogue;
    });
}

} // namespace vantu::datamax
