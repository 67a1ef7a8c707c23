/*
 * Answers one bus client's calls by forwarding them to a TPrintServer of its own. Each slot except
 * GetVersion wraps a single call in a lambda and hands it to run, which checks the caller, makes
 * the call and turns a standard exception into a D-Bus error reply. The SESSION and SERVER macros
 * choose the target: the object returned by Session(), or the TPrintServer itself. The slots keep
 * no values of their own, so what a client sets in one call and reads in a later one lives behind
 * m_server.
 */
#include "vantu/automation/dbus/PrintServerObject.h"

#include "printengine/IVexo_It.h"
#include "vantu/automation/PrintServer.h"
#include "vantu/automation/dbus/PrintServerNames.h"

#include <QDBusMessage>
#include <exception>
#include <type_traits>

namespace vantu {

// Owner is later compared with the sender of each message, so it has to be the client's unique
// connection name, the form ":1.42", and not a well-known name. An exception while the server is
// made leaves the constructor, and no object comes to exist.
TPrintServerObject::TPrintServerObject(TPrinterVar& Printers, const QString& Owner, QObject* Parent)
    : QObject(Parent), m_server(std::make_unique<TPrintServer>(Printers)), m_owner(Owner) {}

// Defined here because the header only forward-declares TPrintServer, and unique_ptr needs the
// complete type to delete it.
TPrintServerObject::~TPrintServerObject() = default;

// The result type is whatever work returns, so one template serves the void, bool, int and QString
// members. Work runs before run returns, which is why the lambdas may capture the slot's arguments
// by reference. The message is read only after calledFromDBus() is true, since it is valid only
// then; a direct call from within the program has no sender and skips the owner check.
template <class Work> auto TPrintServerObject::run(Work work) -> decltype(work()) {
    using Result = decltype(work());
    // Objects stay apart: another client's call is refused.
    if (calledFromDBus() && message().service() != m_owner) {
        // The error reply also marks the call as answered, so Qt doesn't send the value returned
        // below as a second reply.
        sendErrorReply(PrintServerError, QStringLiteral("The object belongs to another client."));
        // The branch is chosen at compile time: a void Result has no value to construct. For the
        // others, Result() gives false, 0 or a null QString.
        if constexpr (!std::is_void_v<Result>)
            return Result();
        else
            return;
    }
    // The target, Session() included, is looked up inside work, so a failure to get the session is
    // reported in the same way as a failure of the member itself.
    try {
        return work();
    } catch (const std::exception& e) {
        // A direct caller has no message to answer and sees the failure only as the empty result
        // below.
        if (calledFromDBus())
            sendErrorReply(PrintServerError, QString::fromUtf8(e.what()));
    }
    // Reached only after a caught exception; a void call simply runs off the end.
    if constexpr (!std::is_void_v<Result>)
        return Result();
}

// The argument is pasted behind the arrow or dot, so it must be a member call of the target, and
// its name is looked up there, not among the slots here. Commas within its parentheses don't split
// it: SESSION(SetDataValues(aIndex, aValue)) becomes run([&] { return
// m_server->Session().SetDataValues(aIndex, aValue); }).
#define SESSION(call) run([&] { return m_server->Session().call; })
#define SERVER(call) run([&] { return m_server->call; })

// A bus client can tell a false result from a failure, which arrives as an error; a direct caller
// gets false for both.
bool TPrintServerObject::OpenDocument(const QString& aDocName) {
    return SESSION(OpenDocument(aDocName));
}
bool TPrintServerObject::CloseDocument(const QString& aDocName) {
    return SESSION(CloseDocument(aDocName));
}
bool TPrintServerObject::SmartPrint() {
    return SESSION(SmartPrint());
}
QString TPrintServerObject::GetPrinterPortDetail(const QString& aDeviceName) {
    return SERVER(GetPrinterPortDetail(aDeviceName));
}
int TPrintServerObject::IndexOfDataName(const QString& aDataName) {
    return SESSION(IndexOfDataName(aDataName));
}
// Void slots drop what run returns; a bus client still learns of a failure, because run sends the
// error itself.
void TPrintServerObject::CloseAll() {
    SESSION(CloseAll());
}
int TPrintServerObject::PreviewStart() {
    return SESSION(PreviewStart());
}
void TPrintServerObject::PrinterSetup(int aIndex) {
    SESSION(PrinterSetup(aIndex));
}
QString TPrintServerObject::ActiveDocument() {
    return SESSION(GetActiveDocument());
}
void TPrintServerObject::SetActiveDocument(const QString& aValue) {
    SESSION(SetActiveDocument(aValue));
}
QString TPrintServerObject::CurrentFormat() {
    return SESSION(GetCurrentFormat());
}
int TPrintServerObject::DataCount() {
    return SESSION(GetDataCount());
}
int TPrintServerObject::DataFilter() {
    return SESSION(GetDataFilter());
}
void TPrintServerObject::SetDataFilter(int aValue) {
    SESSION(SetDataFilter(aValue));
}
QString TPrintServerObject::DataFilters(int aIndex) {
    return SESSION(GetDataFilters(aIndex));
}
int TPrintServerObject::DataFiltersCount() {
    return SESSION(GetDataFiltersCount());
}
QString TPrintServerObject::DataNames(int aIndex) {
    return SESSION(GetDataNames(aIndex));
}
QString TPrintServerObject::DataValues(int aIndex) {
    return SESSION(GetDataValues(aIndex));
}
void TPrintServerObject::SetDataValues(int aIndex, const QString& aValue) {
    SESSION(SetDataValues(aIndex, aValue));
}
QString TPrintServerObject::DefaultDocumentDir() {
    return SERVER(DefaultDocumentDir());
}
int TPrintServerObject::PrinterPort() {
    return SESSION(GetPrinterPort());
}
void TPrintServerObject::SetPrinterPort(int aValue) {
    SESSION(SetPrinterPort(aValue));
}
QString TPrintServerObject::PrinterPorts(int aIndex) {
    return SERVER(PrinterPorts(aIndex));
}
int TPrintServerObject::PrinterPortsCount() {
    return SERVER(PrinterPortsCount());
}
int TPrintServerObject::PrintMethod() {
    return SESSION(GetPrintMethod());
}
void TPrintServerObject::SetPrintMethod(int aValue) {
    SESSION(SetPrintMethod(aValue));
}
QString TPrintServerObject::PrintOutPutFile() {
    return SESSION(GetPrintOutPutFile());
}
void TPrintServerObject::SetPrintOutPutFile(const QString& aValue) {
    SESSION(SetPrintOutPutFile(aValue));
}
QString TPrintServerObject::PrintParam() {
    return SESSION(GetPrintParam());
}
void TPrintServerObject::SetPrintParam(const QString& aValue) {
    SESSION(SetPrintParam(aValue));
}
int TPrintServerObject::PrintParamType() {
    return SESSION(GetPrintParamType());
}
void TPrintServerObject::SetPrintParamType(int aValue) {
    SESSION(SetPrintParamType(aValue));
}
bool TPrintServerObject::PrintPreview() {
    return SESSION(GetPrintPreview());
}
void TPrintServerObject::SetPrintPreview(bool aValue) {
    SESSION(SetPrintPreview(aValue));
}
int TPrintServerObject::PrintPrevMode() {
    return SESSION(GetPrintPrevMode());
}
void TPrintServerObject::SetPrintPrevMode(int aValue) {
    SESSION(SetPrintPrevMode(aValue));
}
int TPrintServerObject::PrintQuantity() {
    return SESSION(GetPrintQuantity());
}
void TPrintServerObject::SetPrintQuantity(int aValue) {
    SESSION(SetPrintQuantity(aValue));
}
bool TPrintServerObject::PrintQuantityIsDataField() {
    return SESSION(GetPrintQuantityIsDataField());
}
void TPrintServerObject::SetPrintQuantityIsDataField(bool aValue) {
    SESSION(SetPrintQuantityIsDataField(aValue));
}
bool TPrintServerObject::PrintQuantityIsLimited() {
    return SESSION(GetPrintQuantityIsLimited());
}
void TPrintServerObject::SetPrintQuantityIsLimited(bool aValue) {
    SESSION(SetPrintQuantityIsLimited(aValue));
}
QString TPrintServerObject::GetDataValue(const QString& aDataName) {
    return SESSION(GetDataValue(aDataName));
}
// Addresses the value by name and reports a result, while SetDataValues takes an index and returns
// nothing.
bool TPrintServerObject::SetDataValue(const QString& aDataName, const QString& aValue) {
    return SESSION(SetDataValue(aDataName, aValue));
}
QString TPrintServerObject::CurrentPrinter() {
    return SERVER(CurrentPrinter());
}
QString TPrintServerObject::OpenDocuments(int aIndex) {
    return SESSION(GetOpenDocuments(aIndex));
}
int TPrintServerObject::OpenDocumentsCount() {
    return SESSION(GetOpenDocumentsCount());
}
// Held by the server, unlike PrintPrevMode, which goes to the session: setting one slot's value
// doesn't go through the other's setter.
int TPrintServerObject::PreviewMode() {
    return SERVER(PreviewMode());
}
void TPrintServerObject::SetPreviewMode(int aValue) {
    SERVER(SetPreviewMode(aValue));
}
QString TPrintServerObject::WorkDir() {
    return SERVER(WorkDir());
}
int TPrintServerObject::DataIndex() {
    return SESSION(GetDataIndex());
}
void TPrintServerObject::SetDataIndex(int aValue) {
    SESSION(SetDataIndex(aValue));
}
QString TPrintServerObject::DataIndexs(int aIndex) {
    return SESSION(GetDataIndexs(aIndex));
}
int TPrintServerObject::DataIndexCount() {
    return SESSION(GetDataIndexCount());
}
// Goes to the server with destination, quantity and output file as arguments, whereas SmartPrint
// takes none and goes to the session.
bool TPrintServerObject::Print(const QString& aDest, int aQuantity, const QString& aOutPutFile) {
    return SERVER(Print(aDest, aQuantity, aOutPutFile));
}
int TPrintServerObject::InputFormMode() {
    return SESSION(GetInputFormMode());
}
void TPrintServerObject::SetInputFormMode(int aValue) {
    SESSION(SetInputFormMode(aValue));
}
bool TPrintServerObject::UseInputForm() {
    return SESSION(GetUseInputForm());
}
void TPrintServerObject::SetUseInputForm(bool aValue) {
    SESSION(SetUseInputForm(aValue));
}
void TPrintServerObject::DefaultReset() {
    SESSION(DefaultReset());
}
int TPrintServerObject::GetVersion() {
    return TPrintServer::GetVersion();
}
bool TPrintServerObject::IsService() {
    return SESSION(GetIsService());
}
void TPrintServerObject::SetIsService(bool aValue) {
    SESSION(SetIsService(aValue));
}
int TPrintServerObject::ServiceError() {
    return SESSION(ServiceError());
}
void TPrintServerObject::PreviewStop() {
    SESSION(PreviewStop());
}
bool TPrintServerObject::PreviewNext() {
    return SESSION(PreviewNext());
}
bool TPrintServerObject::PreviewPrev() {
    return SESSION(PreviewPrev());
}
void TPrintServerObject::PreviewFileName(const QString& aFileName) {
    SESSION(PreviewFileName(aFileName));
}
void TPrintServerObject::PreviewZoom(int aZoom) {
    SESSION(PreviewZoom(aZoom));
}
void TPrintServerObject::BeginDataSession(int aIndex) {
    SESSION(BeginDataSession(aIndex));
}
void TPrintServerObject::EndDataSession() {
    SESSION(EndDataSession());
}
bool TPrintServerObject::SendFileToPrinter(const QString& aFileName) {
    return SERVER(SendFileToPrinter(aFileName));
}
void TPrintServerObject::StartBufferFile(const QString& aFileName) {
    SERVER(StartBufferFile(aFileName));
}
void TPrintServerObject::StopBufferFile() {
    SERVER(StopBufferFile());
}
void TPrintServerObject::OpenForm(const QString& aFileName) {
    SERVER(OpenForm(aFileName));
}
// This setter and the two below have no reading slot, so a client can't ask for these values back.
void TPrintServerObject::SetEncodeTracks(bool aValue) {
    SESSION(SetEncodeTracks(aValue));
}
void TPrintServerObject::SetPrintVerso(bool aValue) {
    SESSION(SetPrintVerso(aValue));
}
void TPrintServerObject::SetPrintRecto(bool aValue) {
    SESSION(SetPrintRecto(aValue));
}
void TPrintServerObject::PreviewSide(int aSide) {
    SESSION(PreviewSide(aSide));
}

} // namespace vantu
