#pragma once

#include "drivers/engine/IDrv_ItGe.h"
#include "drivers/engine/ObjDriver.h"

#include <QStringList>
#include <memory>
#include <optional>

// The engine behind every driver interface: keeps the selected model's name and number, builds
// the job, format and field records from the print engine's calls and hands them to the model
// object of the family's factory.
namespace vantu {
class IFormat_It;
}

namespace vantu::drvengine {

class TDrv_InGe {
public:
    explicit TDrv_InGe(std::unique_ptr<TObjDriver> Factory);
    ~TDrv_InGe();

    void SelectModel(const QString& ModelName, int32_t PrinterNumber);
    // A job needs the information record's work folder: without one it raises and no model is
    // left, so that BeginLabel answers -1.
    void BeginJob(IInfoP_It* Info, int32_t CopyCount);
    void EndJob();
    void AbortJob();
    void ShowSettingsDialog();
    void ShowSettingsDialogFor(WId AppHandle);
    int32_t BeginLabel(IInfoP_It* Info);
    int32_t AddTextField(IPrintText_It* Element, IFieldHeader_It* Header);
    int32_t AddBarCodeField(IPrintBarCode_It* Element, IFieldHeader_It* Header);
    int32_t AddLineField(IPrintLine_It* Element, IFieldHeader_It* Header);
    int32_t AddBoxField(IPrintBox_It* Element, IFieldHeader_It* Header);
    int32_t AddPictureField(IPrintBitmap_It* Element, IFieldHeader_It* Header, bool Inverted);
    // Windows indexes, translated to the model's.
    int32_t GetDeviceCaps(int32_t Index);
    int32_t EndLabel();
    void GetPrinterFonts(QStringList& Strings);
    void GetFontSizes(const QString& Font, QStringList& Strings);
    void GetFontStyles(const QString& Font, QStringList& Strings);
    void GetFontMetrics(const QString& FontName, double& Width, int32_t& Size, int32_t& Resolution,
                        double& Scale, int32_t& Weight);
    void GetFontCharCode(const QByteArray& FontName, uint8_t& Code);
    int32_t GetTextOffsetX(int32_t Size, const QString& FontName);
    int32_t GetTextOffsetY(int32_t Size, const QString& FontName);
    uint8_t GetModelOption(int32_t A, int32_t B);
    bool IsBarCodeTypeSupported(int32_t Type);
    bool IsBarCodeTypeNative(int32_t Type);
    void SetIdLanguage(int32_t Language) { m_dictionary.Language = Language; }
    int32_t GetModelValue(int32_t A, int32_t B);
    int32_t CheckFormat();
    int32_t CharCapability(int32_t Char, int32_t PrinterNumber);
    int32_t GetMediaInfo(int32_t Index, TMediaInfo& Info);
    int32_t GetModelValue2(int32_t A, int32_t B);
    int32_t GetFontFileName(QString& Name);
    int32_t GetMaxQuantity();
    int32_t GetMaxValue44();
    int32_t GetMaxValue45();
    bool IsBarCodeTypeAllowed(int32_t Type);

    TVirtualDrv* Model() const { return m_factory->Model(); }
    const std::optional<TDriverJobRecord>& JobRecord() const { return m_job; }
    // The Windows device-capability index as the model numbers it; -1 for none.
    static int32_t TranslateDeviceCapsIndex(int32_t Index);
    // The format of the job as the format plug-in gives it, several across folded into one;
    // all zero without the plug-in or the format.
    static TDriverFormatRecord ReadFormat(IInfoP_It* Info);
    static TDriverFormatRecord FormatRecordOf(IFormat_It& Format, IInfoP_It* Info);

private:
    // Hands the record to the model between the number look-up and its registration.
    int32_t addField(TDriverFieldRecord& Record, IFieldHeader_It* Header);
    // Whether the printer's code page holds the texts of a field: otherwise an error box names
    // the field and the first character it cannot print, and the label fails, so that nothing
    // prints with another character in its place.
    bool printable(const TDriverFieldHeader& Header, const QStringList& Texts);
    // Frees the job's model and takes up the selected model again.
    void endJob();

    // The dictionary of the driver's texts in "AllVantu.mld". This platform reads no
    // dictionary files yet: texts pass through the common translation.
    struct TDictionary {
        QString Name = QStringLiteral("DrvDico");
        int32_t Language = 0;
    };

    std::unique_ptr<TObjDriver> m_factory;
    std::optional<TDriverJobRecord> m_job;
    std::optional<QStringList> m_jobStrings;
    QString m_modelName;
    int32_t m_printerNumber = 0;
    bool m_firstLabel = false;
    TDictionary m_dictionary;
};

} // namespace vantu::drvengine
