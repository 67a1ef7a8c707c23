/*
 * Forwards the print history's interface calls to one TChronicle_IN object and stops that object's
 * exceptions at the boundary. Each forwarding method runs a small lambda through guarded(),
 * reaches the worker through w() and, if it returns something, answers a value that was set before
 * the lambda started. Printing follows an order: OpenSession, then the setters that fill the
 * worker's Definition, then WriteRecord for each record, then CloseSession. Editing goes through
 * editDefinition, which runs the dialog and leaves its outcome in the worker. GetIChronicle_it is
 * the exported C function that creates the object for a caller.
 */
#include "chronicle/Chronicle_IMP.h"

#include "chronicle/ChronicleDlg.h"
#include "chronicle/Chronicle_IN.h"
#include "common/zErrorMg.h"
#include "common/zLibraryMessages.h"
#include "platform/error/EVantuError.h"

#include <QWidget>

namespace vantu::chronicle {

namespace {

// Runs one method's work; a failure is logged under the method's name and ends it.
template <class Work> void guarded(const char* Method, Work work) {
    // Only what derives from std::exception is caught here. The work writes its result into a
    // local of the calling method by reference, so when it throws, that local still holds its
    // starting value.
    try {
        work();
    } catch (const std::exception& E) {
        LogError(QStringLiteral("Chronicle_IMP"), QStringLiteral("TChronicle_IMP"),
                 QLatin1String(Method), QStringLiteral("FChronicle_IN Error"), &E, Continuable);
    }
}

} // namespace

// A failure here still leaves a constructed object, but with Worker null. Each later call that
// needs the worker then fails in w() and is logged, so the caller sees failure values.
TChronicle_IMP::TChronicle_IMP() {
    guarded("Create", [this] {
        useLibraryMessages();
        Worker = std::make_unique<TChronicle_IN>();
    });
}

TChronicle_IMP::~TChronicle_IMP() {
    guarded("Destroy", [this] { Worker.reset(); });
}

// Throws when the constructor could not make the worker, so call it inside guarded(), where that
// exception becomes a log entry.
TChronicle_IN& TChronicle_IMP::w() {
    if (!Worker)
        throw EVantuError("EChronicleError", "The print history did not start");
    return *Worker;
}

void TChronicle_IMP::SetLanguage(int32_t Language) {
    guarded("SetLanguage", [&] { w().SetLanguage(Language); });
}

// WordBool is compared with 0, so 1 and -1 both switch the history on.
void TChronicle_IMP::SetActive(WordBool Value) {
    guarded("SetActive", [&] { w().SetActive(Value != 0); });
}

// A failure answers WordFalse, which the caller cannot tell from a history that is switched off.
WordBool TChronicle_IMP::IsActive() {
    WordBool r = WordFalse;
    guarded("IsActive", [&] { r = w().IsActive() ? WordTrue : WordFalse; });
    return r;
}

void TChronicle_IMP::SetLocalMode(WordBool Value) {
    guarded("SetLocalMode", [&] { w().SetLocalMode(Value != 0); });
}

bool TChronicle_IMP::IsLocalMode() {
    bool r = false;
    guarded("IsLocalMode", [&] { r = w().IsLocalMode(); });
    return r;
}

void TChronicle_IMP::SetCurrentGlobal(const QString& Name) {
    guarded("SetCurrentGlobal", [&] { w().SetCurrentGlobal(Name); });
}

QString TChronicle_IMP::GetCurrentGlobal() {
    QString r = QString();
    guarded("GetCurrentGlobal", [&] { r = w().GetCurrentGlobal(); });
    return r;
}

// The worker reads the whole list before it appends to Names, so entries already there stay and a
// failed read adds nothing.
void TChronicle_IMP::ListGlobals(QStringList& Names) {
    guarded("ListGlobals", [&] { w().ListGlobals(Names); });
}

void TChronicle_IMP::EditGlobal(const QString& Name, QStringList& PublicFields,
                                QStringList& OtherFields, WId AppHandle) {
    guarded("EditGlobal",
            [&] { editDefinition(false, Name, PublicFields, OtherFields, AppHandle); });
}

void TChronicle_IMP::RenameGlobal(const QString& OldName, const QString& NewName) {
    guarded("RenameGlobal", [&] { w().RenameGlobal(OldName, NewName); });
}

void TChronicle_IMP::DuplicateGlobal(const QString& SourceName, const QString& NewName) {
    guarded("DuplicateGlobal", [&] { w().DuplicateGlobal(SourceName, NewName); });
}

void TChronicle_IMP::RemoveGlobal(const QString& Name) {
    guarded("RemoveGlobal", [&] { w().RemoveGlobal(Name); });
}

void TChronicle_IMP::EditLocal(const QString& Name, QStringList& PublicFields,
                               QStringList& OtherFields, WId AppHandle) {
    guarded("EditLocal", [&] { editDefinition(true, Name, PublicFields, OtherFields, AppHandle); });
}

void TChronicle_IMP::DeleteLocal(const QString& Name) {
    guarded("DeleteLocal", [&] { w().DeleteLocal(Name); });
}

WordBool TChronicle_IMP::HasOwnDefinition(const QString& DocumentPath) {
    WordBool r = WordFalse;
    guarded("HasOwnDefinition",
            [&] { r = w().HasOwnDefinition(DocumentPath) ? WordTrue : WordFalse; });
    return r;
}

// The answer is empty both after a failure and when no definition file of that name exists.
QString TChronicle_IMP::GetReportFile(const QString& Name) {
    QString r = QString();
    guarded("GetReportFile", [&] { r = w().GetReportFile(Name); });
    return r;
}

QString TChronicle_IMP::GetEditedName() {
    QString r = QString();
    guarded("GetEditedName", [&] { r = w().GetEditedName(); });
    return r;
}

// A failure, such as a name that definitionFile refuses, answers 0.
int32_t TChronicle_IMP::GetStructure(const QString& Name) {
    int32_t r = 0;
    guarded("GetStructure", [&] { r = w().GetStructure(Name); });
    return r;
}

QString TChronicle_IMP::GetDocumentPath(const QString& Name) {
    QString r = QString();
    guarded("GetDocumentPath", [&] { r = w().GetDocumentPath(Name); });
    return r;
}

void TChronicle_IMP::ListFields(const QString& Name, QStringList& Fields) {
    guarded("ListFields", [&] { w().ListFields(Name, Fields); });
}

WordBool TChronicle_IMP::OpenSession(const QString& DocumentName) {
    WordBool r = WordFalse;
    guarded("OpenSession", [&] { r = w().OpenSession(DocumentName) ? WordTrue : WordFalse; });
    return r;
}

WordBool TChronicle_IMP::CloseSession() {
    WordBool r = WordFalse;
    guarded("CloseSession", [&] { r = w().CloseSession() ? WordTrue : WordFalse; });
    return r;
}

// This setter and the similar ones below write straight into the worker's current Definition.
// OpenSession and CloseSession replace that object, so a value set before OpenSession is lost: set
// it after opening and before WriteRecord.
void TChronicle_IMP::SetLabelName(const QString& Value) {
    guarded("SetLabelName", [&] { w().Definition->LabelName = Value; });
}

void TChronicle_IMP::SetPort(const QString& Value) {
    guarded("SetPort", [&] { w().Definition->Port = Value; });
}

void TChronicle_IMP::SetPrinter(const QString& Value) {
    guarded("SetPrinter", [&] { w().Definition->Printer = Value; });
}

void TChronicle_IMP::SetPrintername(const QString& Value) {
    guarded("SetPrintername", [&] { w().Definition->Printername = Value; });
}

void TChronicle_IMP::SetFormatName(const QString& Value) {
    guarded("SetFormatName", [&] { w().Definition->LabelFormat.Name = Value; });
}

void TChronicle_IMP::SetFormatSize(const QString& Value) {
    guarded("SetFormatSize", [&] { w().Definition->LabelFormat.Size = Value; });
}

// Goes through the worker because the text must first become an integer. Text such as "12a" is
// logged as a failure and the earlier quantity remains.
void TChronicle_IMP::SetQuantity(const QString& Value) {
    guarded("SetQuantity", [&] { w().SetQuantity(Value); });
}

void TChronicle_IMP::SetOperator(const QString& Value) {
    guarded("SetOperator", [&] { w().Definition->Operator = Value; });
}

void TChronicle_IMP::SetValues(const QStringList& Values) {
    guarded("SetValues", [&] { w().Definition->FillFields(Values); });
}

// Without a loaded definition the worker returns at once: nothing is written and nothing is
// logged.
void TChronicle_IMP::WriteRecord() {
    guarded("WriteRecord", [&] { w().WriteRecord(); });
}

void TChronicle_IMP::SetAutoCommit(WordBool Value) {
    guarded("SetAutoCommit", [&] { w().Definition->AutoCommit = Value != 0; });
}

void TChronicle_IMP::SetFilename(const QString& Value) {
    guarded("SetFilename", [&] { w().Definition->Filename = Value; });
}

void TChronicle_IMP::SetTransmission(const QString& Value) {
    guarded("SetTransmission", [&] { w().Definition->Transmission = Value; });
}

void TChronicle_IMP::Commit() {
    // Records reach the file as they are written: nothing waits for a commit.
}

void TChronicle_IMP::Flush() {
    // Records reach the file as they are written: nothing waits for a commit.
}

void TChronicle_IMP::RenameDefinitionFile(const QString& OldName, const QString& NewName) {
    guarded("RenameDefinitionFile", [&] { w().RenameDefinitionFile(OldName, NewName); });
}

void TChronicle_IMP::SetHeader(const QStringList& Names) {
    guarded("SetHeader", [&] { w().Definition->SetHeader(Names); });
}

} // namespace vantu::chronicle

// Hands out a new object with a reference counted for the caller, who has to release it. AddRef
// comes before the pointer is stored, so the caller never receives an uncounted object. With a
// null Intf nothing is created.
extern "C" __attribute__((visibility("default"))) void GetIChronicle_it(vantu::IInterface** Intf) {
    if (Intf == nullptr)
        return;
    auto* chronicle = new vantu::chronicle::TChronicle_IMP;
    chronicle->AddRef();
    *Intf = static_cast<vantu::IChronicle_IT*>(chronicle);
}

namespace vantu::chronicle {

// Runs the dialog on copies of the two field lists, so the caller's own lists stay as they were. A
// handle of 0, or one that QWidget::find does not know, gives a dialog without a parent.
// Exceptions pass to the guarded() of EditGlobal or EditLocal.
void TChronicle_IMP::editDefinition(bool Local, const QString& Name, QStringList& PublicFields,
                                    QStringList& OtherFields, WId AppHandle) {
    // Fetched first, so that a missing worker fails before a dialog is shown.
    TChronicle_IN& worker = w();
    THistoricMng manager;
    manager.Name = Name;
    manager.PublicFields = PublicFields;
    manager.OtherFields = OtherFields;
    // The dialog belongs to the caller's window.
    QWidget* parent = AppHandle != 0 ? QWidget::find(AppHandle) : nullptr;
    if (Local)
        manager.EditLocal(parent);
    else
        manager.EditGlobal(parent);
    // The manager ends with this call, so what the caller may ask for later is kept in the worker.
    worker.EditedName = manager.Definition.LabelName;
    worker.EditedReportFile = manager.Definition.Filename;
    // Emptied after a global edit, so that fields from an earlier local edit do not linger.
    worker.ChosenFields = Local ? manager.OtherFields : QStringList();
}

} // namespace vantu::chronicle
