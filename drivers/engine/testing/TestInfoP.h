/*
 * Carries one job's settings in public members that the virtual getters and setters read and write
 * directly. A test can fill the members before a job and the code under test gets them through the
 * interface; a value stored by a setter shows in the member afterwards.
 */
#pragma once

#include "testing/InfoPStub.h"

// A job's information record for the tests of the drivers and the native printer: plain
// values the test sets.
namespace vantu::drvengine::testing {

class TTestInfoP : public vantu::testing::TInfoPStub {
public:
    // Borrowed: the pointer is stored and handed back but not deleted here, so its object must
    // outlive every use through this record.
    TPrinterVar* PrinterVar = nullptr;
    int32_t CopyCount = 1;
    QString DocumentFile;
    QString FormatName;
    QString FormatLibrary;
    QString OutputFile;
    QString WorkFolder;
    bool Unattended = false;

    void SetPrinterVar(TPrinterVar* Value) override { PrinterVar = Value; }
    TPrinterVar* GetPrinterVar() override { return PrinterVar; }
    int32_t GetCopyCount() override { return CopyCount; }
    QString GetDocumentFile() override { return DocumentFile; }
    QString GetFormatName() override { return FormatName; }
    QString GetFormatLibrary() override { return FormatLibrary; }
    QString GetOutputFile() override { return OutputFile; }
    void SetCopyCount(int32_t Value) override { CopyCount = Value; }
    void SetDocumentFile(const QString& Value) override { DocumentFile = Value; }
    void SetFormatName(const QString& Value) override { FormatName = Value; }
    void SetFormatLibrary(const QString& Value) override { FormatLibrary = Value; }
    void SetOutputFile(const QString& Value) override { OutputFile = Value; }
    QString GetWorkFolder() override { return WorkFolder; }
    void SetWorkFolder(const QString& Value) override { WorkFolder = Value; }
    bool GetUnattended() override { return Unattended; }
    // Returns the value just stored, not the one it replaced.
    bool SetUnattended(bool Value) override { return Unattended = Value; }
};

} // namespace vantu::drvengine::testing
