/*
 * Copies job and format records into the model's own objects and moves two per-printer settings
 * between the driver data and the shared settings object. LoadSettings derives the section name
 * from the label's printer number, and SaveSettings writes to that stored section, so the job has
 * to be copied and the settings loaded before a save.
 */
#include "drivers/engine/VirtualData.h"

#include "common/IniFileInterface.h"

namespace vantu::drvengine {

void TVirtualLabelObj::CopyJob(const TDriverJobRecord* Job) {
    // A null record leaves the previous values. LabelMask and LabelCounter are not copied, so the
    // label count survives the copy repeated during a job.
    if (Job == nullptr)
        return;
    DocumentFile = Job->JobName;
    Value2 = Job->LabelValue2;
    LabelIndex = Job->LabelIndex;
    PictureFlag = Job->PictureFlag;
    Reserved1 = Job->Reserved1;
    CopyCount = Job->Quantity;
    FlagValue = Job->AcrossFlag;
    ZeroFlag = Job->AcrossFlag == 0;
    LabelPosition = Job->JobFlags;
    LabelColumn = Job->LabelColumn;
    CutFlag = Job->CutFlag;
    CutInterval = Job->CutInterval;
    Reserved2 = Job->Reserved2;
    PrinterNumber = Job->PrinterNumber;
}

void TVirtualFormat::CopyFormat(const TDriverFormatRecord* Format) {
    if (Format == nullptr)
        return;
    LabelWidth = Format->LabelWidth;
    LabelsAcross = Format->LabelsAcross;
    AcrossGap = Format->AcrossGap;
    LabelHeight = Format->LabelHeight;
    LabelsDown = Format->LabelsDown;
    VerticalGap = Format->VerticalGap;
    MediaKind = Format->MediaKind;
    VerticalGap2 = Format->VerticalGap2;
    XOffset = Format->XOffset;
    YOffset = Format->YOffset;
    FormatFlag = Format->FormatFlag != 0;
    // The name ends at the first zero character or after 30 characters: a zero at position 2 keeps
    // two characters, and without one the limit is 30.
    const qsizetype zero = Format->FormatName.indexOf(QChar(0));
    FormatName = Format->FormatName.left(zero < 0 ? 30 : qMin<qsizetype>(zero, 30));
}

namespace {

const QString TagRotationKey = QStringLiteral("Tag Rotation");
const QString PrinterFormatNameKey = QStringLiteral("Printer Format Name");

} // namespace

void TVirtualData::LoadSettings(const TVirtualLabelObj& Label) {
    PrinterNumber = Label.PrinterNumber;
    // Printer 2 gives "PRINTER #2". The section is set before the settings object is requested, so
    // it is known even when that request fails.
    SettingsSection = QStringLiteral("PRINTER #") + QString::number(PrinterNumber);
    const ComPtr<IIniFile_It> ini = GetIniFile(SettingsFile);
    if (!ini)
        return;
    TagRotation = ini->ReadInteger(SettingsSection, TagRotationKey, 0);
    PrinterFormatName =
        ini->ReadString(SettingsSection, PrinterFormatNameKey, QStringLiteral("(Aucun format)"));
}

void TVirtualData::SaveSettings() {
    const ComPtr<IIniFile_It> ini = GetIniFile(SettingsFile);
    if (!ini)
        return;
    ini->WriteInteger(SettingsSection, TagRotationKey, TagRotation);
    ini->WriteString(SettingsSection, PrinterFormatNameKey, PrinterFormatName);
}

} // namespace vantu::drvengine
