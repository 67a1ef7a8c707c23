#pragma once

#include "audit/UDocReport.h"
#include "audit/UReportModels.h"
#include "platform/com/ComPtr.h"

#include <QString>
#include <QStringList>

// The check of one label document: its label format in the format library, its printer among
// the installed printers, its linked pictures on disk, and the variable fields and database
// connections the variable data engine finds broken; each problem goes into its category's
// list of the document's report.
namespace vantu {
class IData_IT;
class IFormat_It;
class IGDI_It;
class TPrinterVar;
} // namespace vantu

namespace vantu::audit {

// The outside interfaces an analysis needs: the caller's variable data object and printer
// holder (neither owned), and the format plug-in, held while the holder lives.
class TInterface_Mg {
public:
    // The format plug-in of the program folder.
    TInterface_Mg(TPrinterVar* PrinterVar, IData_IT* Data);
    // A format object of the caller's.
    TInterface_Mg(TPrinterVar* PrinterVar, IData_IT* Data, ComPtr<IFormat_It> Format);
    ~TInterface_Mg();
    TInterface_Mg(const TInterface_Mg&) = delete;
    TInterface_Mg& operator=(const TInterface_Mg&) = delete;

    ComPtr<IData_IT> DataIntf;
    ComPtr<IFormat_It> FormatIntf;
    TPrinterVar* PrinterVar;

private:
    bool m_fromPlugin;
};

class TAuditDoc {
public:
    // Makes the program's document service "GDI_It"; raises when the program serves none.
    explicit TAuditDoc(TInterface_Mg& Interfaces);
    ~TAuditDoc();
    TAuditDoc(const TAuditDoc&) = delete;
    TAuditDoc& operator=(const TAuditDoc&) = delete;

    // Checks the document Path + FileName of DocReport into its lists. A document that cannot
    // be opened or read gets "-Read Error-" in all five. A failure of the format check is
    // logged; any other raises.
    void AuditDocument(TDocReport& DocReport);
    // What the document Path + FileName of DocReport holds, read as the check reads it; none
    // when it is gone or cannot be read. The databases are known only with a variable data
    // object.
    std::optional<TDocContents> ReadContents(const TDocReport& DocReport);

    // Message filled from the ";"-separated parts of Value (the first three at most); Value
    // itself when the message asks for more parts than Value has.
    static QString FormatErrorText(const QString& Message, const QString& Value);
    // Moves each line "Key=value" of Source (key letter case aside) into Target as the
    // message, unless Target holds that text already.
    static void TransferErrors(QStringList& Source, QStringList& Target, const QString& Message,
                               const QString& Key);

private:
    // Whether Document can be opened and its parts read.
    static bool readable(const QString& Document);
    void SetReadError();
    void VerifFormat();
    void VerifPrinter();
    void VerifImages();
    void VerifVariables();

    TInterface_Mg& Interfaces;
    TDocReport* DocReport = nullptr;
    QString DocFormatName;
    QString DocPrinterName;
    QStringList Variables;
    QStringList Images;
    ComPtr<IGDI_It> Gdi;
};

} // namespace vantu::audit
