/*
 * Backs part of the stub's getters with public fields. The printer variable, document file, format
 * name and format library can also be changed through their setters; the other setters keep the
 * stub's empty bodies, so SetQuantity(5) leaves Quantity at 1 and a test must assign the field.
 */
#pragma once

#include "testing/InfoPStub.h"

// A job's information record for tests of the objects and print views that read it: plain
// values the test sets and the record answers.
namespace vantu::testing {

class TInfoPValues : public TInfoPStub {
public:
    // A plain pointer that is not deleted here: its owner must keep it alive while the record is
    // read.
    TPrinterVar* PrinterVar = nullptr;
    int32_t Quantity = 1;
    QString DocumentFile;
    QString FormatName;
    QString FormatLibrary;
    int32_t ResolutionX = 0;
    int32_t ResolutionY = 0;
    // Assign this field directly, because SetWorkStorage is still the stub's and stores nothing.
    ComPtr<IInterface> WorkStorage;
    uint8_t SideMode = 0;
    bool EncodeTracks = false;
    uint8_t CurrentSide = 0;

    void SetPrinterVar(TPrinterVar* Value) override { PrinterVar = Value; }
    TPrinterVar* GetPrinterVar() override { return PrinterVar; }
    int32_t GetQuantity() override { return Quantity; }
    QString GetDocumentFile() override { return DocumentFile; }
    QString GetFormatName() override { return FormatName; }
    QString GetFormatLibrary() override { return FormatLibrary; }
    void SetDocumentFile(const QString& Value) override { DocumentFile = Value; }
    void SetFormatName(const QString& Value) override { FormatName = Value; }
    void SetFormatLibrary(const QString& Value) override { FormatLibrary = Value; }
    int32_t GetResolutionX() override { return ResolutionX; }
    int32_t GetResolutionY() override { return ResolutionY; }
    ComPtr<IInterface> GetWorkStorage() override { return WorkStorage; }
    uint8_t GetSideMode() override { return SideMode; }
    bool GetEncodeTracks() override { return EncodeTracks; }
    uint8_t GetCurrentSide() override { return CurrentSide; }
};

} // namespace vantu::testing
