#pragma once

#include "drivers/engine/DriverRecords.h"

#include <QString>
#include <array>
#include <cstdint>

// What a model object keeps of one job: the label object (copied from the job record at the
// start of the job, of every label and before every field), the format object (copied once)
// and the driver data (the model's fixed values, its per-printer settings and the running
// field counters). Families read them through the model's accessors.
namespace vantu::drvengine {

class TVirtualDrv;

struct TVirtualLabelObj {
    QString DocumentFile;
    int32_t Value2 = 0;
    int32_t LabelIndex = 0;
    uint8_t PictureFlag = 0;
    uint8_t Reserved1 = 0;
    int32_t CopyCount = 0;
    int32_t FlagValue = 0;
    bool ZeroFlag = false;      // set when the flag value is 0
    uint16_t LabelPosition = 0; // 1 the first label of the job, 2 later labels
    int32_t LabelColumn = 0;
    uint8_t CutFlag = 0;
    int32_t CutInterval = 0;
    uint8_t Reserved2 = 0;
    int32_t PrinterNumber = 0;
    int32_t LabelMask = 0;
    int32_t LabelCounter = 1; // the label being built; EndLabel adds 1

    void CopyJob(const TDriverJobRecord* Job);
    void SetCopyCount(int32_t Value) { CopyCount = Value; }
    void SetLabelIndex(int32_t Value) { LabelIndex = Value; }
    void SetPrinterNumber(int32_t Value) { PrinterNumber = Value; }
};

struct TVirtualFormat {
    double LabelWidth = 0;
    int32_t LabelsAcross = 0;
    double AcrossGap = 0;
    double LabelHeight = 0;
    int32_t LabelsDown = 0;
    double VerticalGap = 0;
    uint16_t MediaKind = 0;
    double VerticalGap2 = 0;
    double XOffset = 0;
    double YOffset = 0;
    bool FormatFlag = false;
    QString FormatName; // at most 30 characters

    void CopyFormat(const TDriverFormatRecord* Format);
};

// The counters of fields that a family keeps apart, by object code: 4 and 7, 8 and 9, 5 and 10.
enum TGraphicCounterKind { gcBox = 0, gcRoundBox = 1, gcEllipse = 2 };

struct TVirtualData {
    int32_t PrinterNumber = 1;
    QString SettingsFile; // the model's settings file, in the settings folder
    QString SettingsSection;
    int32_t TagRotation = 0;
    uint8_t Separator0 = 10;
    uint8_t Terminator1 = 10;
    uint8_t Terminator2 = 13;
    int32_t TrailerLength = 0;
    QString PrinterFormatName = QStringLiteral("(Aucun format)");
    QString FontFileName; // the model's screen font file, at most 14 characters
    int32_t ModelGroup = 0;
    QString DriverName;
    uint16_t DataWordA = 1;
    uint16_t DriverVersionNumber = 64;
    QString DriverVersion = QStringLiteral("1.8");
    uint16_t DataWordB = 0;
    uint16_t DataWordC = 0;
    int32_t DataValueD = 1;
    uint8_t DataByteE = 0;
    int32_t ResolutionX = 300;
    int32_t ResolutionY = 300;
    int32_t MaxPrintWidth = 76;
    int32_t MaxLabelLength = 230;
    int32_t AltMaxLabelLength = 230;
    int32_t ExpandedMaxLabelLength = 297;
    int32_t MediaCount = 5;
    int32_t ColourCount = 1;
    int32_t MediaValue2 = 1;
    int32_t MediaValue3 = 1;
    int32_t MediaValue4 = 1;
    int32_t MaxLineSize = 8;
    double UnitsPerMillimetre = 10.0;
    int32_t StarValue = 9999;
    int32_t DataValueF = 999;
    int32_t DataValueG = 29;
    int32_t DataValueH = 0;
    int32_t DataValueI = 9;
    int32_t DataValueJ = 29;
    int32_t DataValueK = 99;
    int32_t DataValueL = 31;
    int32_t DataValueM = 0;
    int32_t TextCounter = 0;
    int32_t BarcodeCounter = 0;
    int32_t Counter3 = 0;
    int32_t GraphicCounter = 0;
    std::array<int32_t, 3> GraphicCounters{};
    int32_t PictureCounter = 0;
    int32_t FieldCounter = 0;
    int32_t Counter10 = 0;
    int32_t Counter11 = 0;
    QString DialogSection;

    // Reads "Tag Rotation" and "Printer Format Name" of the section "PRINTER #" + the label
    // object's printer number through the shared settings object of the settings file. Without
    // the settings server the miss is logged and the defaults stay.
    void LoadSettings(const TVirtualLabelObj& Label);
    void SaveSettings();
};

} // namespace vantu::drvengine
