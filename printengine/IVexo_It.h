#pragma once

#include "platform/com/Interface.h"

#include <QString>
#include <QtGui/qwindowdefs.h>
#include <cstdint>

namespace vantu {

class TPrinterVar;

// One print job with its data-entry form, created anew for each print command. Both entries
// return when the form has closed the job; they answer 0 when the form ran it, 1 when the job
// could not start or its form could not run (logged and shown through the message service).
// DataFile is the public variable store "Public.dat"; AppHandle the caller's window, the
// application window for the duration of the call.
class IVexoNof_It : public IInterface {
public:
    VANTU_INTERFACE(IVexoNof_It, IInterface, "{0C786987-B6B9-46D2-BDC5-738CD0F27DDF}");

    // The custom data-entry form of FormFile runs the job.
    virtual int32_t PrintWithForm(const QString& FormFile, TPrinterVar* PrinterVar,
                                  const QString& DataFile, WId AppHandle) = 0; // 3
    // The standard form runs the job of DocFile, the document's working copy (".~dct").
    virtual int32_t PrintDocument(const QString& DocFile, TPrinterVar* PrinterVar,
                                  const QString& DataFile, WId AppHandle) = 0; // 4
    // True from the start of an entry until the form ended the job.
    virtual bool IsPrinting() = 0; // 5
};

// Document printing for the automation object and the print module, one per use.
// Documents open at once, one of them active; its input fields by name or position, the
// records of its data source, quantity, printer and output file; printing without a form or
// with one, previews, and data sessions that collect the labels of several prints into one
// job. Call Connect first. With no active document the document operations answer empty,
// 0 or false and change nothing. Operations in slot order (3 to 74).
class IVexoOle_It : public IInterface {
public:
    VANTU_INTERFACE(IVexoOle_It, IInterface, "{7B3C7BEA-A00E-48AE-9680-9E154EDA5710}");

    virtual QString GetActiveDocument() = 0;                   // 3
    virtual QString GetCurrentFormat() = 0;                    // 4
    virtual int32_t GetDataCount() = 0;                        // 5
    virtual int32_t GetDataFilter() = 0;                       // 6
    virtual int32_t GetDataFiltersCount() = 0;                 // 7
    virtual int32_t GetPrintMethod() = 0;                      // 8
    virtual QString GetPrintOutPutFile() = 0;                  // 9
    virtual QString GetPrintParam() = 0;                       // 10
    virtual int32_t GetPrintParamType() = 0;                   // 11
    virtual bool GetPrintPreview() = 0;                        // 12: always false
    virtual int32_t GetPrinterPort() = 0;                      // 13
    virtual int32_t GetPrintPrevMode() = 0;                    // 14: always 0
    virtual int32_t GetPrintQuantity() = 0;                    // 15
    virtual bool GetPrintQuantityIsDataField() = 0;            // 16
    virtual bool GetPrintQuantityIsLimited() = 0;              // 17
    virtual int32_t Reserved18() = 0;                          // 18
    virtual int32_t Reserved19() = 0;                          // 19
    virtual int32_t GetDataIndex() = 0;                        // 20
    virtual int32_t GetDataIndexCount() = 0;                   // 21
    virtual int32_t GetOpenDocumentsCount() = 0;               // 22
    virtual bool SmartPrint() = 0;                             // 23
    virtual QString GetDataFilters(int32_t Index) = 0;         // 24
    virtual QString GetDataNames(int32_t Index) = 0;           // 25
    virtual QString GetDataValues(int32_t Index) = 0;          // 26
    virtual int32_t Reserved27(int32_t A, int32_t B) = 0;      // 27
    virtual QString GetDataIndexs(int32_t Index) = 0;          // 28
    virtual QString GetDataValue(const QString& DataName) = 0; // 29
    virtual bool SetDataValue(const QString& DataName, const QString& Value) = 0; // 30
    virtual bool OpenDocument(const QString& DocName) = 0;                        // 31
    virtual bool CloseDocument(const QString& DocName) = 0;                       // 32
    virtual QString GetOpenDocuments(int32_t Index) = 0;                          // 33
    virtual void Reserved34(const QString& Name, int32_t Value) = 0;              // 34
    virtual int32_t IndexOfDataName(const QString& DataName) = 0;                 // 35
    virtual bool GetUseInputForm() = 0;                                           // 36
    virtual int32_t GetInputFormMode() = 0;                                       // 37
    virtual void CloseAll() = 0;                                                  // 38
    // The page count; a failure of the preview raises to the caller.
    virtual int32_t PreviewStart() = 0;                       // 39
    virtual void SetDataIndex(int32_t Index) = 0;             // 40
    virtual void SetActiveDocument(const QString& Name) = 0;  // 41
    virtual void SetDataFilter(int32_t Index) = 0;            // 42
    virtual void SetPrinterPort(int32_t Index) = 0;           // 43
    virtual void SetPrintMethod(int32_t Value) = 0;           // 44
    virtual void SetPrintOutPutFile(const QString& File) = 0; // 45
    virtual void SetPrintParam(const QString& Value) = 0;     // 46
    virtual void SetPrintParamType(int32_t Value) = 0;        // 47
    virtual void SetPrintPreview(bool Value) = 0;             // 48: no effect
    virtual void SetPrintPrevMode(int32_t Value) = 0;         // 49: no effect
    virtual void SetPrintQuantity(int32_t Quantity) = 0;      // 50
    virtual void SetPrintQuantityIsDataField(bool Value) = 0; // 51
    virtual void SetPrintQuantityIsLimited(bool Value) = 0;   // 52
    virtual void SetUseInputForm(bool Value) = 0;             // 53
    virtual void SetInputFormMode(int32_t Value) = 0;         // 54
    virtual void Reserved55(int32_t Value) = 0;               // 55
    // Binds the session to its collaborators and to the caller's printer holder.
    virtual void Connect(TPrinterVar* PrinterVar) = 0;                   // 56
    virtual void PrinterSetup(int32_t Index) = 0;                        // 57
    virtual void SetDataValues(int32_t Index, const QString& Value) = 0; // 58
    virtual void DefaultReset() = 0;                                     // 59
    virtual bool GetIsService() = 0;                                     // 60
    virtual void SetIsService(bool Value) = 0;                           // 61
    virtual int32_t ServiceError() = 0;                                  // 62
    virtual void PreviewStop() = 0;                                      // 63
    virtual bool PreviewNext() = 0;                                      // 64
    virtual bool PreviewPrev() = 0;                                      // 65
    virtual void PreviewFileName(const QString& FileName) = 0;           // 66
    virtual void PreviewZoom(int32_t Zoom) = 0;                          // 67
    virtual void SetPreviewMode(int32_t Mode) = 0;                       // 68
    virtual void PreviewSide(int32_t Side) = 0;                          // 69
    // Index outside the open documents raises.
    virtual void BeginDataSession(int32_t Index) = 0; // 70
    virtual void EndDataSession() = 0;                // 71
    virtual void SetEncodeTracks(bool Value) = 0;     // 72
    virtual void SetPrintRecto(bool Value) = 0;       // 73
    virtual void SetPrintVerso(bool Value) = 0;       // 74
};

// Values of the automation enumerations the session interprets.
enum TPrintMethod : int32_t {
    PRINTMETHOD_NODB = -1,
    PRINTMETHOD_DB_DEFAULTSEL = 0,
    PRINTMETHOD_DB_ALL = 1,
    PRINTMETHOD_DB_SQL = 2,
    PRINTMETHOD_DB_FILTER = 3,
    PRINTMETHOD_DB_INDEX = 4
};
enum TPrintParamType : int32_t {
    PRINTPARAMTYPE_NOTDEFINED = -1,
    PRINTPARAMTYPE_ISINDEX = 0,
    PRINTPARAMTYPE_ISLITERAL = 1
};

inline constexpr TGUID CLASS_VexoNof = TGUID::literal("{9CAC0E1F-FF66-4366-B49E-72F6863D0138}");
inline constexpr TGUID CLASS_VexoOle = TGUID::literal("{6643CD88-638B-4C17-98C7-801C7129E67E}");

} // namespace vantu
