/*
 * Carries out one client's print requests with a session of the print engine that this object owns
 * and a printer holder that it merely refers to. Session members go through Session(), and printer
 * members that need a printer through printerOf; both raise an error rather than work on a null
 * pointer. OpenForm gives up the session for good and runs a separate job, after which the printer
 * members still work.
 */
#include "vantu/automation/PrintServer.h"

#include "common/ProgramState.h"
#include "common/VantuInterface.h"
#include "common/zCupsDestinations.h"
#include "common/zPrinterFonts.h"
#include "common/zVntIniFile.h"
#include "platform/com/ComObj.h"
#include "platform/error/EVantuError.h"
#include "platform/path/Path.h"
#include "platform/text/Cp1252.h"
#include "printengine/IPrinter_It.h"
#include "printengine/IVexo_It.h"
#include "vantu/automation/PrintClasses.h"

#include <QDir>
#include <QFile>

namespace vantu {

namespace {

IPrinter_ItGe& printerOf(TPrinterVar& Printers) {
    if (!Printers.PrinterIntf)
        throw EVantuError("EPrintServer", "No printer is installed.");
    return *Printers.PrinterIntf;
}

// Field 2 (the port) of the line of "Printers.nat" whose printer is Name; empty when none.
QString nativePort(const QString& Name) {
    QFile file(QDir(dataRoot()).filePath(QStringLiteral("Printers.nat")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The first matching line wins, and a line without a semicolon is passed over. From
    // "Desk;LPT1" a search for "desk" returns "LPT1".
    for (const QString& line : fromTextFileBytes(file.readAll()).split(u'\n')) {
        const QStringList fields = line.trimmed().split(u';');
        if (fields.size() > 1 && fields[0].compare(Name, Qt::CaseInsensitive) == 0)
            return fields[1];
    }
    return {};
}

} // namespace

TPrintServer::TPrintServer(TPrinterVar& Printers) : m_printers(Printers) {
    // Without its collaborators the session would answer false to everything: its members
    // say which class is missing instead.
    const QStringList missing = automation::uncreatableClasses(automation::sessionClasses());
    // The constructor returns normally here, with m_session null and the reason kept for Session()
    // to raise later. The printer members stay usable meanwhile.
    if (!missing.isEmpty()) {
        m_sessionError = "The printing session cannot start: the class " +
                         missing.join(QStringLiteral(", ")).toStdString() +
                         " cannot be created from the program folder.";
        return;
    }
    m_session = InterfaceCast<IVexoOle_It>(CreateComObject(CLASS_VexoOle));
    if (!m_session)
        throw EVantuError("EPrintServer", "The print engine serves no printing session.");
    // The session receives the address of the shared holder, so the holder has to outlive this
    // object.
    m_session->Connect(&m_printers);
}

// Defined here, where IVexoOle_It is a complete type; the header only declares it, and releasing
// the ComPtr needs the full definition.
TPrintServer::~TPrintServer() = default;

IVexoOle_It& TPrintServer::Session() {
    // Tested before the null session, since after a failed start both conditions hold and the
    // client should read the names of the missing classes.
    if (!m_sessionError.empty())
        throw EVantuError("EPrintServer", m_sessionError);
    if (!m_session)
        throw EVantuError("EPrintServer",
                          "The printing session of this object ended with OpenForm.");
    return *m_session;
}

QString TPrintServer::GetPrinterPortDetail(const QString& DeviceName) {
    if (!m_printers.PrinterIntf)
        return {};
    QString name;
    // Takes the spelling of the printer list, which the exact comparison with the system
    // destinations below relies on. The result still begins with the name as the client wrote it.
    for (const QString& printer : m_printers.PrinterIntf->GetPrinters())
        if (printer.compare(DeviceName, Qt::CaseInsensitive) == 0)
            name = printer;
    if (name.isEmpty())
        return {};
    // The native file has precedence; system destinations are searched only when it gives no port.
    // If neither knows one, the answer ends with the comma.
    QString port = nativePort(name);
    if (port.isEmpty())
        for (const TCupsDestination& destination : cupsDestinations())
            if (destination.Name == name)
                port = destination.DeviceUri;
    return DeviceName + QLatin1Char(',') + port;
}

bool TPrintServer::Print(const QString& Dest, int32_t Quantity, const QString& OutputFile) {
    // Fetched first, so that a client without a session gets its error before the shared current
    // printer is changed.
    IVexoOle_It& session = Session();
    if (m_printers.PrinterIntf)
        SelectPrinterIfKnown(Dest, m_printers);
    session.SetPrintQuantity(Quantity);
    session.SetPrintOutPutFile(OutputFile);
    return session.SmartPrint();
}

void TPrintServer::OpenForm(const QString& FileName) {
    // Clearing the start error as well makes Session() report OpenForm as the reason from now on.
    // This holds even when the job below raises.
    m_session = nullptr;
    m_sessionError.clear();
    const auto job = InterfaceCast<IVexoNof_It>(CreateComObject(CLASS_VexoNof));
    if (!job)
        throw EVantuError("EPrintServer", "The print engine serves no print job.");
    // The job logged why it failed; the client learns that it did.
    if (job->PrintWithForm(
            FileName, &m_printers,
            QDir(GetVariableFieldsDirectory()).filePath(QStringLiteral("Public.dat")),
            programState().ApplicationHandle) != 0)
        throw EVantuError("EPrintServer",
                          "The form " + FileName.toStdString() +
                              " could not run its print job; the error log says why.");
}

QString TPrintServer::DefaultDocumentDir() {
    return GetDocumentsDirectory();
}

QString TPrintServer::WorkDir() {
    QString root = dataRoot();
    if (!root.endsWith(u'/'))
        root += u'/';
    return root;
}

int32_t TPrintServer::GetVersion() {
    // Version 3.7 gives 30700. The parts stay distinct while the minor number is below 100.
    return VANTU_VERSION_MAJOR * 10000 + VANTU_VERSION_MINOR * 100;
}

QString TPrintServer::PrinterPorts(int32_t Index) {
    // An index outside the list, negative ones included, gives an empty string instead of an
    // error.
    return printerOf(m_printers).GetPrinters().value(Index);
}

int32_t TPrintServer::PrinterPortsCount() {
    return int32_t(printerOf(m_printers).GetPrinters().size());
}

QString TPrintServer::CurrentPrinter() {
    return printerOf(m_printers).GetPrinterName();
}

bool TPrintServer::SendFileToPrinter(const QString& FileName) {
    return printerOf(m_printers).SendFileToPrinter(FileName);
}

void TPrintServer::StartBufferFile(const QString& FileName) {
    printerOf(m_printers).StartBufferFile(FileName);
}

void TPrintServer::StopBufferFile() {
    printerOf(m_printers).StopBufferFile();
}

void TPrintServer::SetPreviewMode(int32_t Mode) {
    // The session comes first: if it raises, the remembered mode keeps its old value.
    Session().SetPreviewMode(Mode);
    m_previewMode = Mode;
}

} // namespace vantu
