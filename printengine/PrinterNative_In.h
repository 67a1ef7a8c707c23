#pragma once

#include "printengine/DriverBinding.h"
#include "printengine/IInfoP_It.h"
#include "printengine/PrinterList_Mg.h"
#include "printengine/PrinterW.h"

#include <QStringList>

// The worker of the native printer object: chooses the driver of the printer's family, hands
// it the job and every print element of a label, and at the end of a document sends the
// command file the driver built in the job's work folder raw to the printer, or appends it to
// the buffer file. Failures raise EPrinterW; without a driver the queries answer the values
// of a driver without a model.
namespace vantu::printengine {

// Windows device-capability indexes, as the native printer asks its driver.
enum TDeviceCapsIndex : int32_t {
    HORZSIZE = 4,
    VERTSIZE = 6,
    HORZRES = 8,
    VERTRES = 10,
    NUMCOLORS = 24,
    LOGPIXELSX = 88,
    LOGPIXELSY = 90,
    PHYSICALWIDTH = 110,
    PHYSICALHEIGHT = 111,
    PHYSICALOFFSETX = 112,
    PHYSICALOFFSETY = 113,
};

class TPrinterNative_In {
public:
    TPrinterNative_In();

    IDrv_ItGe* Driver() const { return m_driver.Driver(); }
    TPrinterList_Mg& PrinterList() { return m_list; }

    // Copies the file raw to the current printer: its port's queue (listed in "Ports.Lst"),
    // else its pass-through queue; port "FILE:" writes the job's output file.
    bool SendFileToPrinter(const QString& FileName);
    void SettingsDialog(WId Owner);
    void BeginDoc();
    void EndDoc();
    bool NewPage();
    void Abort();
    // Windows device-capability indexes.
    int32_t deviceCaps(int32_t Index);
    QStringList GetPrinters() { return m_list.Reload(); }
    void SetPrinterName(const QString& Name);
    void SetPrinterIndex(int32_t Index);
    void SetCopies(int32_t Count) { m_copies = Count; }
    void SetTitle(const QString& Title) { m_title = Title; }
    void GetFontNames(QStringList& Strings);
    void GetFontSizes(const QString& FontName, QStringList& Strings, bool Standard);
    void GetFontStyles(const QString& FontName, QStringList& Strings);
    void GetFontMetrics(const QString& FontName, double& Width, int32_t& Size, int32_t& Resolution,
                        double& Scale, int32_t& Weight);
    void GetFontPitch(const QString& FontName, uint8_t& PitchAndFamily);
    void SetLanguage(int32_t Language);
    void SetJobInfo(IInterface* Info);
    void StartBufferFile(const QString& FileName);
    void StopBufferFile() { m_printToFile = false; }
    QString GetDriverModelName() const { return m_modelName; }

    // The driver's answers; without a driver, those of a driver without a model.
    int32_t GetCounterMode();
    int32_t GetMaxQuantity();
    int32_t GetCounterLimit();
    bool IsBarCodeTypeSupported(uint16_t Kind);
    bool IsBarCodeTypeAllowed(uint16_t Kind);
    bool IsBarCodeTypeNative(uint16_t Kind);
    int32_t GetModelOption(int32_t A, uint8_t B);
    int32_t GetTextOffsetX(int32_t Size, const QString& FontName);
    int32_t GetTextOffsetY(int32_t Size, const QString& FontName);

    // The print elements of one label object; the driver's answer, -1 without a driver or for
    // objects that are not elements of the kind.
    enum TElementKind {
        ekText,
        ekBarCode,
        ekLine,
        ekBox,
        ekRoundBox,
        ekEllipse,
        ekBitmap,
        ekGraphic
    };
    int32_t PrintElement(TElementKind Kind, IInterface* Element, IInterface* Header);

    // The command file of the current job.
    QString commandFile() const;

private:
    IDrv_ItGe& driverForJob();
    void failJob(const QString& Text);
    QString outputFileForPort();

    TDriverBinding m_driver;
    ComPtr<IInfoP_It> m_jobInfo;
    TPrinterW m_printers;
    TPrinterList_Mg m_list;
    QString m_modelName;
    int32_t m_copies = 1;
    QString m_title;
    bool m_printToFile = false;
    QString m_outputFile;
    int32_t m_language = 0;
};

} // namespace vantu::printengine
