#pragma once

#include "drivers/engine/DriverRecords.h"
#include "drivers/engine/IDrv_ItGe.h"
#include "drivers/engine/ListBarCode.h"
#include "drivers/engine/SpoolFiles.h"
#include "drivers/engine/VirtualData.h"

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <memory>

// The base of every printer model object. A family derives a class from it and one class per
// model; the model answers the print engine's queries (device capabilities, fonts, format
// check, quantities), owns the job's label, format, driver-data, spool-file and barcode-list
// objects, and turns label objects into commands through its family's scenario, sequence
// builder and field classes. Operations that a model must supply raise the abstract-call
// error when it does not.
namespace vantu::drvengine {

// Where a model works: the job's work folder for the spool and command files (empty for a
// model selected for queries, which writes no file) and the folder of its settings files.
struct TDriverPlace {
    QString WorkFolder;
    QString SettingsFolder;
};

class TVirtualDrv {
public:
    // ModelName and IniFileName are the model's; the settings file lies in the settings folder.
    TVirtualDrv(const TDriverPlace& Place, const QString& ModelName, const QString& IniFileName);
    virtual ~TVirtualDrv();
    TVirtualDrv(const TVirtualDrv&) = delete;
    TVirtualDrv& operator=(const TVirtualDrv&) = delete;

    QString FamilyName;
    QString FamilyCode;

    // ---- Virtual operations, in slot order ----
    virtual int32_t GetBarcodeItemCount();
    virtual int32_t GetBarcodeRatioCount();
    // Settings 3 to 9 of the barcode list (1 and 2 are the item and ratio counts).
    virtual int32_t GetBarcodeSetting(int32_t Number);
    virtual void SetBarcodeItemCount(int32_t Value);
    virtual void SetBarcodeRatioCount(int32_t Value);
    virtual void SetBarcodeSetting(int32_t Number, int32_t Value);
    // Models store their limits, resolution and names here; the concrete class calls it at
    // the end of its constructor.
    virtual void SetModelDefaults() {}
    virtual bool SequenceHasData();
    virtual int32_t GetLabelIndex() { return m_label.LabelIndex; }
    virtual TVirtualSequence* GetSequence(int32_t Index) { return m_sequence.get(); }
    virtual void SetLabelIndex(int32_t Index) { m_label.SetLabelIndex(Index); }
    virtual int32_t GetFontMultiplier(int32_t A, int32_t B);
    // Size x GetFontCellWidth / horizontal resolution.
    virtual double GetCharWidth(const QString& FontName, int32_t Size);
    virtual int32_t GetFontCellWidth(const QString& FontName);
    virtual int32_t GetFontGap(const QString& FontName);
    virtual void LoadSettings();
    // Writes the settings into the shared settings object of the model's settings file; the
    // families that write the file at once (DPL, EPL2) answer false when it could not be
    // written, the others true.
    virtual bool SaveSettings();
    // On the model's own numbering (the interface translates Windows indexes).
    virtual int32_t GetDeviceCaps(int32_t Index);
    virtual int32_t GetControlCommand(int32_t Kind, QByteArray& Text, int32_t& Value);
    virtual int32_t GetCharCapability(char Char);
    virtual int32_t GetModelValue(int32_t A, int32_t B) { return 0; }
    // 0 fits, 4 wider than the printer prints, 3 longer than it allows (also when wider).
    virtual int32_t CheckFormat();
    virtual uint8_t GetModelOption(int32_t A, int32_t B) { return 0; }
    virtual int32_t EndLabel();
    // Appends Text and the trailer bytes to the sequence file of the letter; 0 or -1.
    virtual int32_t WriteCommand(char Letter, const QByteArray& Text);
    virtual void ShowSettingsDialog(int32_t A, bool AllowFormatChoice);
    virtual int32_t BeginLabel();
    // Creates the field object of the record's kind and lets it write its commands.
    virtual void AddField(TDriverFieldRecord& Record);
    virtual int32_t GetBarcodeRatio(int32_t A, int32_t B, int32_t C) { return 0; }
    virtual int32_t GetModelValue2(int32_t A, int32_t B) { return 0; }
    virtual void ApplyModelOffsets(TDriverFieldRecord& Record) {}
    virtual QString GetModelName() { return m_modelName; }
    virtual QString GetIniFileName() { return m_iniFileName; }
    virtual QString GetDialogSection() { return {}; }
    virtual QString GetExtraText() { return {}; }
    virtual void ListPrinterFonts(QStringList& Strings);
    virtual void ListFontSizes(const QString& FontName, QStringList& Strings);
    virtual void ListFontStyles(const QString& FontName, QStringList& Strings);
    virtual void GetFontMetrics(const QString& FontName, double& Width, int32_t& Size,
                                int32_t& Resolution, double& Scale, int32_t& Weight);
    virtual void GetFontCharCode(const QByteArray& FontName, uint8_t& Code);
    virtual int32_t GetFontHeight(const QString& FontName);
    virtual int32_t GetTextOffsetY(int32_t Size, const QString& FontName);
    // round(Size / 6 + 4).
    virtual int32_t GetTextOffsetX(int32_t Size, const QString& FontName);
    // The number of a field already known by its key, -1 for a new field. Key comes in as the
    // field's name; a family may make its own key of it (with the kind and origin), which it
    // hands back and which RegisterFieldId then receives. The engine keeps no keys and answers 0.
    virtual int32_t FindFieldId(QByteArray& Key, uint16_t ObjectCode, QPoint Origin) { return 0; }
    virtual void RegisterFieldId(const QByteArray& Key, int32_t FieldNumber) {}
    virtual bool IsBarcodeTypeSupported(int32_t Type) { return false; }
    virtual bool IsBarCodeTypeAllowed(int32_t Type) { return IsBarcodeTypeSupported(Type); }
    // False for types 6, 7, 8 and 16.
    virtual bool IsBarCodeTypeNative(int32_t Type);
    virtual int32_t GetMaxQuantity() { return 9999; }
    virtual int32_t GetMaxValue44() { return 8; }
    virtual int32_t GetMaxValue45() { return 0; }

    // ---- The job ----
    void SetJob(const TDriverJobRecord* Job) { m_label.CopyJob(Job); }
    void SetFormat(const TDriverFormatRecord* Format) { m_format.CopyFormat(Format); }
    int32_t WriteSequence(char Letter, const char* Data, qsizetype Length);
    // The current label fails: its EndLabel answers -1.
    void FailLabel() { m_files->FailLabel(); }
    // -1 past the media count.
    int32_t GetMediaInfo(int32_t Index, TMediaInfo& Info);
    QString GetFontFileName() const { return m_data.FontFileName; }

    // ---- The owned parts ----
    const QString& GetWorkFolder() const { return m_place.WorkFolder; }
    const QString& GetSettingsFolder() const { return m_place.SettingsFolder; }
    TVirtualLabelObj& Label() { return m_label; }
    TVirtualFormat& Format() { return m_format; }
    TVirtualData& Data() { return m_data; }
    TVirtualFile& Files() { return *m_files; }
    TListBarCode& BarcodeList() { return *m_barcodes; }
    TVirtualScenario* GetScenario() { return m_scenario.get(); }
    void SetScenario(std::unique_ptr<TVirtualScenario> Scenario) {
        m_scenario = std::move(Scenario);
    }
    void SetSequence(std::unique_ptr<TVirtualSequence> Sequence) {
        m_sequence = std::move(Sequence);
    }

    // ---- Label object ----
    QString GetJobName() const { return m_label.DocumentFile; }
    int32_t GetQuantity() const { return m_label.CopyCount; }
    void SetQuantity(int32_t Value) { m_label.SetCopyCount(Value); }
    uint16_t GetJobFlags() const { return m_label.LabelPosition; }
    uint8_t GetCutFlag() const { return m_label.CutFlag; }
    int32_t GetCutInterval() const { return m_label.CutInterval; }
    void SetCutInterval(int32_t Value) { m_label.CutInterval = Value; }
    uint8_t GetPictureFlag() const { return m_label.PictureFlag; }
    int32_t GetLabelColumn() const { return m_label.LabelColumn; }
    int32_t GetPrinterNumber() const { return m_label.PrinterNumber; }
    void SetPrinterNumber(int32_t Value) { m_label.SetPrinterNumber(Value); }
    int32_t GetLabelCounter() const { return m_label.LabelCounter; }
    int32_t GetLabelMask() const { return m_label.LabelMask; }
    void SetLabelMask(int32_t Value) { m_label.LabelMask = Value; }
    int32_t GetSkipMask() const { return m_label.LabelMask; }

    // ---- Format object (millimetres) ----
    int32_t GetLabelsAcross() const { return m_format.LabelsAcross; }
    double GetLabelWidth() const { return m_format.LabelWidth; }
    double GetAcrossGap() const { return m_format.AcrossGap; }
    double GetLabelHeight() const { return m_format.LabelHeight; }
    double GetVerticalGap() const { return m_format.VerticalGap; }
    double GetVerticalGap2() const { return m_format.VerticalGap2; }
    double GetXOffset() const { return m_format.XOffset; }
    double GetYOffset() const { return m_format.YOffset; }
    uint16_t GetFormatMediaKind() const { return m_format.MediaKind; }
    QString GetFormatName() const { return m_format.FormatName; }

    // ---- Driver data ----
    QString GetIniSection() const { return m_data.SettingsSection; }
    QString GetSettingsFile() const { return m_data.SettingsFile; }
    int32_t GetTagRotation() const { return m_data.TagRotation; }
    void SetTagRotation(int32_t Value) { m_data.TagRotation = Value; }
    // The character in front of every command of the families that frame their commands.
    uint8_t GetSeparator0() const { return m_data.Separator0; }
    void SetSeparator0(uint8_t Value) { m_data.Separator0 = Value; }
    uint8_t GetTerminator1() const { return m_data.Terminator1; }
    void SetTerminator1(uint8_t Value) { m_data.Terminator1 = Value; }
    uint8_t GetTerminator2() const { return m_data.Terminator2; }
    void SetTerminator2(uint8_t Value) { m_data.Terminator2 = Value; }
    int32_t GetTrailerLength() const { return m_data.TrailerLength; }
    void SetTrailerLength(int32_t Value) { m_data.TrailerLength = Value; }
    QString GetPrinterFormatName() const { return m_data.PrinterFormatName; }
    void SetPrinterFormatName(const QString& Value) { m_data.PrinterFormatName = Value; }
    // The model's screen font file name, at most 14 characters.
    void SetFontFileName(const QString& Value) { m_data.FontFileName = Value.left(14); }
    int32_t GetModelGroup() const { return m_data.ModelGroup; }
    void SetModelGroup(int32_t Value) { m_data.ModelGroup = Value; }
    QString GetDriverName() const { return m_data.DriverName; }
    void SetDriverName(const QString& Value) { m_data.DriverName = Value; }
    void SetDataWordA(uint16_t Value) { m_data.DataWordA = Value; }
    uint16_t GetDriverVersionNumber() const { return m_data.DriverVersionNumber; }
    void SetDriverVersionNumber(uint16_t Value) { m_data.DriverVersionNumber = Value; }
    QString GetDriverVersion() const { return m_data.DriverVersion; }
    void SetDriverVersion(const QString& Value) { m_data.DriverVersion = Value; }
    void SetDataWordB(uint16_t Value) { m_data.DataWordB = Value; }
    int32_t GetResolutionX() const { return m_data.ResolutionX; }
    void SetResolutionX(int32_t Value) { m_data.ResolutionX = Value; }
    int32_t GetResolutionY() const { return m_data.ResolutionY; }
    void SetResolutionY(int32_t Value) { m_data.ResolutionY = Value; }
    int32_t GetMaxPrintWidth() const { return m_data.MaxPrintWidth; }
    void SetMaxPrintWidth(int32_t Value) { m_data.MaxPrintWidth = Value; }
    int32_t GetMaxLabelLength() const { return m_data.MaxLabelLength; }
    void SetMaxLabelLength(int32_t Value) { m_data.MaxLabelLength = Value; }
    int32_t GetAltMaxLabelLength() const { return m_data.AltMaxLabelLength; }
    void SetAltMaxLabelLength(int32_t Value) { m_data.AltMaxLabelLength = Value; }
    int32_t GetExpandedMaxLabelLength() const { return m_data.ExpandedMaxLabelLength; }
    void SetExpandedMaxLabelLength(int32_t Value) { m_data.ExpandedMaxLabelLength = Value; }
    int32_t GetMediaCount() const { return m_data.MediaCount; }
    void SetMediaCount(int32_t Value) { m_data.MediaCount = Value; }
    int32_t GetColourCount() const { return m_data.ColourCount; }
    int32_t GetMediaValue2() const { return m_data.MediaValue2; }
    int32_t GetMediaValue3() const { return m_data.MediaValue3; }
    int32_t GetMediaValue4() const { return m_data.MediaValue4; }
    int32_t GetMaxLineSize() const { return m_data.MaxLineSize; }
    void SetMaxLineSize(int32_t Value) { m_data.MaxLineSize = Value; }
    double GetUnitsPerMillimetre() const { return m_data.UnitsPerMillimetre; }
    void SetUnitsPerMillimetre(double Value) { m_data.UnitsPerMillimetre = Value; }
    int32_t GetDataValueF() const { return m_data.DataValueF; }
    void SetDataValueF(int32_t Value) { m_data.DataValueF = Value; }
    int32_t GetDataValueJ() const { return m_data.DataValueJ; }
    void SetDataValueK(int32_t Value) { m_data.DataValueK = Value; }
    void SetDataValueL(int32_t Value) { m_data.DataValueL = Value; }
    void SetDataValueM(int32_t Value) { m_data.DataValueM = Value; }
    int32_t GetFieldCounter() const { return m_data.FieldCounter; }
    void SetFieldCounter(int32_t Value) { m_data.FieldCounter = Value; }
    int32_t GetCounter11() const { return m_data.Counter11; }
    QString GetDialogSectionKey() const { return m_data.DialogSection; }
    void SetDialogSection(const QString& Value) { m_data.DialogSection = Value; }

    // SaveSettings, then the settings file written at once: the framing saves so after it
    // sent and cleared a one-shot order, which must not go to the printer again after a
    // restart. A file that cannot be written is logged, once for this model object (one job)
    // however often it saves. False when the file was not written.
    bool WriteSettingsFile();

    // ---- Spool files ----
    void SetSequenceCount(int32_t Count) { m_files->SetSequenceCount(Count); }
    int32_t GetSequenceCount() const { return m_files->GetSequenceCount(); }
    void SetResetLetters(const QByteArray& Letters) { m_files->SetResetLetters(Letters); }
    void SetPrefixText(bool On, const QByteArray& Text) { m_files->SetPrefix(On, Text); }
    void SetSuffixText(bool On, const QByteArray& Text) { m_files->SetSuffix(On, Text); }

private:
    TDriverPlace m_place;
    QString m_modelName;
    QString m_iniFileName;
    TVirtualLabelObj m_label;
    TVirtualFormat m_format;
    std::unique_ptr<TVirtualFile> m_files;
    TVirtualData m_data;
    std::unique_ptr<TListBarCode> m_barcodes;
    std::unique_ptr<TVirtualScenario> m_scenario;
    std::unique_ptr<TVirtualSequence> m_sequence;
    bool m_writeFailureLogged = false;
};

} // namespace vantu::drvengine
