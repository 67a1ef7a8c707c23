#pragma once

#include "platform/testing/InfoPStub.h"

// A job's information record for the tests of the drivers and the native printer: plain
// values the test sets.
namespace vantu::drvengine::testing {

class TTestInfoP : public vantu::testing::TInfoPStub {
public:
    TPrinterVar* PrinterVar = nullptr;
    int32_t CopyCount = 1;
    QString DocumentFile;
    QString FormatName;
    QString FormatLibrary;
    QString OutputFile;
    QString WorkFolder;

    void SetPrinterVar(TPrinterVar* Value) override { PrinterVar = Value; }
    TPrinterVar* GetPrinterVar() override { return PrinterVar; }
    int32_t GetQuantity() override { return 1; }
    int32_t GetCopyCount() override { return CopyCount; }
    QString GetDocumentFile() override { return DocumentFile; }
    QString GetFormatName() override { return FormatName; }
    QString GetFormatLibrary() override { return FormatLibrary; }
    QString GetOutputFile() override { return OutputFile; }
    int32_t GetResolutionX() override { return 0; }
    int32_t GetResolutionY() override { return 0; }
    ComPtr<IInterface> GetWorkStorage() override { return nullptr; }
    uint8_t GetSideMode() override { return 0; }
    bool GetEncodeTracks() override { return false; }
    uint8_t GetCurrentSide() override { return 0; }
    void SetCopyCount(int32_t Value) override { CopyCount = Value; }
    void SetDocumentFile(const QString& Value) override { DocumentFile = Value; }
    void SetFormatName(const QString& Value) override { FormatName = Value; }
    void SetFormatLibrary(const QString& Value) override { FormatLibrary = Value; }
    void SetOutputFile(const QString& Value) override { OutputFile = Value; }
    QString GetWorkFolder() override { return WorkFolder; }
    void SetWorkFolder(const QString& Value) override { WorkFolder = Value; }
};

} // namespace vantu::drvengine::testing
