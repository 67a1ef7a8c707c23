#pragma once

#include "platform/com/Interface.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGui/qwindowdefs.h>
#include <cstdint>

// The interface of every printer-language driver plug-in. Each driver library compiles the
// driver engine with its own interface identifier, kind and factory export; the layout is the
// same for all. Operations in slot order (3 to 46; 42 does nothing).
namespace vantu {

class IInfoP_It;
class IFieldHeader_It;
class IPrintText_It;
class IPrintBarCode_It;
class IPrintLine_It;
class IPrintBox_It;
class IPrintBitmap_It;

// The model's media sizes: its three media values, each twice.
struct TMediaInfo {
    int32_t Value3 = 0;
    int32_t Value3Again = 0;
    int32_t Value4 = 0;
    int32_t Value4Again = 0;
    int32_t Value2 = 0;
    int32_t Value2Again = 0;
    bool operator==(const TMediaInfo&) const = default;
};

class IDrv_ItGe : public IInterface {
public:
    // The system asks every driver by its own identifier; this one only names the layout.
    VANTU_INTERFACE(IDrv_ItGe, IInterface, "{D27A61F0-3C5B-4C2E-9E4B-1F8A6D0C7B13}");

    // Family code: 1 TEC, 2 ZPL, 3 DPL, 4 AUTONICS, 5 EPL2, 6 Godex.
    virtual uint8_t GetDriverKind() = 0;
    // Makes the model of that display name current for queries (no file is written).
    virtual void SelectModel(const QString& ModelName, int32_t PrinterNumber) = 0;
    // A job: BeginJob, BeginLabel, the label's field calls, EndLabel (then BeginLabel again
    // for every further label), EndJob or AbortJob. The command file "FDFILE.xxx" grows in the
    // job's work folder label after label.
    virtual void BeginJob(IInfoP_It* Info, int32_t CopyCount) = 0;
    virtual void EndJob() = 0;
    virtual void AbortJob() = 0;
    virtual void ShowSettingsDialog() = 0;
    virtual void ShowSettingsDialogFor(WId AppHandle) = 0;
    // -1 when no model is selected.
    virtual int32_t BeginLabel(IInfoP_It* Info) = 0;
    // One label object each; 0, or -1 when it was not taken.
    virtual int32_t AddTextField(IPrintText_It* Element, IFieldHeader_It* Header,
                                 IInfoP_It* JobInfo) = 0;
    virtual int32_t AddBarCodeField(IPrintBarCode_It* Element, IFieldHeader_It* Header,
                                    IInfoP_It* JobInfo) = 0;
    virtual int32_t AddLineField(IPrintLine_It* Element, IFieldHeader_It* Header,
                                 IInfoP_It* JobInfo) = 0;
    virtual int32_t AddBoxField(IPrintBox_It* Element, IFieldHeader_It* Header,
                                IInfoP_It* JobInfo) = 0;
    virtual int32_t AddRoundBoxField(IPrintBox_It* Element, IFieldHeader_It* Header,
                                     IInfoP_It* JobInfo) = 0;
    virtual int32_t AddEllipseField(IPrintBox_It* Element, IFieldHeader_It* Header,
                                    IInfoP_It* JobInfo) = 0;
    // A picture sent inverted (black and white swapped), and one sent as it is.
    virtual int32_t AddBitmapField(IPrintBitmap_It* Element, IFieldHeader_It* Header,
                                   IInfoP_It* JobInfo) = 0;
    virtual int32_t AddGraphicField(IPrintBitmap_It* Element, IFieldHeader_It* Header,
                                    IInfoP_It* JobInfo) = 0;
    // Windows device-capability indexes.
    virtual int32_t GetDeviceCaps(int32_t Index) = 0;
    // 0, or -1 when the label could not be written: the job must not be sent then.
    virtual int32_t EndLabel() = 0;
    virtual void GetPrinterFonts(QStringList& Strings) = 0;
    virtual void GetFontSizes(const QString& Font, QStringList& Strings) = 0;
    virtual void GetFontStyles(const QString& Font, QStringList& Strings) = 0;
    virtual void GetFontMetrics(const QString& FontName, double& Width, int32_t& Size,
                                int32_t& Resolution, double& Scale, int32_t& Weight) = 0;
    virtual void GetFontCharCode(const QByteArray& FontName, uint8_t& Code) = 0;
    virtual int32_t GetTextOffsetX(int32_t Size, const QString& FontName) = 0;
    virtual int32_t GetTextOffsetY(int32_t Size, const QString& FontName) = 0;
    virtual uint8_t GetModelOption(int32_t A, int32_t B) = 0;
    virtual bool IsBarCodeTypeSupported(int32_t Type) = 0;
    virtual bool IsBarCodeTypeNative(int32_t Type) = 0;
    virtual void SetIdLanguage(int32_t Language) = 0;
    virtual int32_t GetModelValue(int32_t A, int32_t B, int32_t C) = 0;
    virtual int32_t Reserved33(int32_t A, int32_t B, int32_t C, int32_t D) = 0;
    // 0 fits, 3 longer than the printer allows, 4 wider; a family may add its own answers.
    virtual int32_t CheckFormat(int32_t A) = 0;
    virtual int32_t Reserved35(int32_t A, int32_t B) = 0;
    virtual int32_t CharCapability(int32_t Char, int32_t PrinterNumber) = 0;
    virtual int32_t Reserved37(int32_t A) = 0;
    // -1 past the model's media count.
    virtual int32_t GetMediaInfo(int32_t Index, TMediaInfo& Info) = 0;
    virtual int32_t GetModelValue2(int32_t A, int32_t B) = 0;
    virtual int32_t Reserved40(int32_t A, int32_t B, int32_t C) = 0;
    // The model's screen font file name; 0, or -1 without a model.
    virtual int32_t GetFontFileName(QString& Name) = 0;
    virtual void Reserved42() = 0;
    virtual int32_t GetMaxQuantity() = 0;
    virtual int32_t GetMaxValue44() = 0;
    virtual int32_t GetMaxValue45() = 0;
    virtual bool IsBarCodeTypeAllowed(int32_t Type) = 0;
};

// One interface per driver library, each with the common layout.
class IToshibaDriver_It : public IDrv_ItGe {
public:
    VANTU_INTERFACE(IToshibaDriver_It, IDrv_ItGe, "{78DA3C0D-840E-4E8C-BF0A-99883BC535E9}");
};
class IZebraDriver_It : public IDrv_ItGe {
public:
    VANTU_INTERFACE(IZebraDriver_It, IDrv_ItGe, "{3CB918A4-FB29-43EC-9E14-273FF6E5D03A}");
};
class IDatamaxDriver_It : public IDrv_ItGe {
public:
    VANTU_INTERFACE(IDatamaxDriver_It, IDrv_ItGe, "{B9CD8CF2-BC98-4690-9D9A-CA3B97EAC873}");
};
class IAutonicsDriver_It : public IDrv_ItGe {
public:
    VANTU_INTERFACE(IAutonicsDriver_It, IDrv_ItGe, "{47507A67-0F62-45B6-9177-5C69C91CEFA2}");
};
class IEplDriver_It : public IDrv_ItGe {
public:
    VANTU_INTERFACE(IEplDriver_It, IDrv_ItGe, "{6ED5D4EA-51E1-4D20-B30E-6A97E2F41200}");
};
class IGodexDriver_It : public IDrv_ItGe {
public:
    VANTU_INTERFACE(IGodexDriver_It, IDrv_ItGe, "{15EBEC50-A93D-45A8-AD04-35C47589D202}");
};

// How the print engine finds the driver of a family: library, factory export, interface.
struct TDriverPlugin {
    uint8_t Kind;
    const char* Library;
    const char* Export;
    TGUID Iid;
};

inline constexpr TDriverPlugin ToshibaDriverPlugin{1, "ToshibaDriver.dll", "GetIToshibaDriver",
                                                   IToshibaDriver_It::IID};
inline constexpr TDriverPlugin ZebraDriverPlugin{2, "ZebraDriver.dll", "GetIZebraDriver",
                                                 IZebraDriver_It::IID};
inline constexpr TDriverPlugin DatamaxDriverPlugin{3, "DatamaxDriver.dll", "GetIDatamaxDriver",
                                                   IDatamaxDriver_It::IID};
inline constexpr TDriverPlugin AutonicsDriverPlugin{4, "AutonicsDriver.dll", "GetIAutonicsDriver",
                                                    IAutonicsDriver_It::IID};
inline constexpr TDriverPlugin EplDriverPlugin{5, "EplDriver.dll", "GetIEplDriver",
                                               IEplDriver_It::IID};
inline constexpr TDriverPlugin GodexDriverPlugin{6, "GodexDriver.dll", "GetIGodexDriver",
                                                 IGodexDriver_It::IID};

} // namespace vantu
