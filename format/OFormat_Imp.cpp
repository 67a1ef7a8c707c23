/*
 * Serves one stored label format at a time through the format interface, along with calls that
 * list, read, add and choose formats in a library file. GetIFormat creates the interface object,
 * which owns a worker; the worker opens the library or the dialog anew for each call and keeps the
 * loaded format and the name list between calls. LoadFormat has to succeed before the getters
 * report a format's values; until then, and again after FreeFormat, they answer zero, no or an
 * empty text. Calls that reach a library or the dialog run inside guarded, which turns an
 * exception into a log entry.
 */
#include "format/OFormat_Imp.h"

#include "common/zErrorMg.h"
#include "common/zInit.h"
#include "common/zLibraryMessages.h"
#include "format/OFileFormat.h"
#include "format/OFormats_Dg.h"
#include "platform/ui/MessageService.h"

namespace vantu::format {

namespace {

WordBool wordBool(bool Value) {
    return Value ? WordTrue : WordFalse;
}

// Runs one method's work; an error is logged under the method's name and ends it.
template <class Work> bool guarded(const char* Method, Work work) {
    // Callers must capture their results by reference, since the return value tells no more than
    // whether the work ran to its end. A value set before the exception keeps what it had at that
    // moment.
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        LogError(QStringLiteral("OFormat_Imp"), QStringLiteral("TFormat_Imp"),
                 QString::fromLatin1(Method), QString(), &e);
        return false;
    }
}

} // namespace

// ---- worker ---------------------------------------------------------------------------------

TFormat_In::TFormat_In() {
    GeneralInit();
    // The plug-in shows its own dialogs: boxes on a screen when someone sees them, the error
    // log in an unattended run.
    useLibraryMessages();
}

bool TFormat_In::LoadFormat(const QString& LibraryFile, const QString& FormatName) {
    // The earlier format goes first, so a name that is not found or an exception leaves nothing
    // loaded rather than the previous format's values.
    m_loaded.reset();
    TFileFormat library(LibraryFile, true);
    // The stored type decides which class is created, so it has to be read before there is an
    // object to fill. An unknown type gives a null pointer, and the test below then skips the
    // load.
    std::unique_ptr<TFormatGen> format = CreateFormat(library.GetFormatType(FormatName));
    if (!format || !library.LoadFormat(FormatName, *format))
        return false;
    // The member is set only once the load has succeeded, so the getters never see a half-filled
    // format.
    m_loaded = std::move(format);
    return true;
}

void TFormat_In::AddFormat(const QString& LibraryFile, TFormatData& Data) {
    TFileFormat(LibraryFile, false).AddFormatData(Data);
}

void TFormat_In::ReadFormat(const QString& LibraryFile, const QString& FormatName,
                            TFormatData& Data) {
    TFileFormat(LibraryFile, false).ReadFormatData(FormatName, Data);
}

void TFormat_In::ChooseFormat(const QString& LibraryFile, QWidget* AppWindow, QString& FormatName) {
    // The dialog belongs to the caller's window for the length of the call.
    TFormatDlg dialog(LibraryFile, AppWindow);
    // The caller's name goes in as the row to select when the dialog opens. It is written back
    // only when the dialog ends with mrYes; any other ending leaves the caller's text as it was.
    dialog.model().FChosenName = FormatName;
    if (dialog.exec() == mrYes)
        FormatName = dialog.model().FChosenName;
}

void TFormat_In::GetFormatNames(const QString& LibraryFile) {
    // Clearing before the library is opened means a failure there cannot leave the names of an
    // earlier library in the list.
    m_formatNames.clear();
    TFileFormat(LibraryFile, true).ReadFormatNames(m_formatNames);
}

// ---- interface ------------------------------------------------------------------------------

TFormat_Imp::TFormat_Imp() : m_worker(std::make_unique<TFormat_In>()) {}

TFormat_Imp::~TFormat_Imp() = default;

// Applies a getter to the loaded format, or answers none when there is no format. The type of none
// fixes the return type: a plain 0 makes it an integer, which is why enumerated values are cast by
// the callers. These calls do not pass through guarded.
template <class T, class Getter> T TFormat_Imp::answer(Getter get, T none) {
    const TFormatGen* format = m_worker->Loaded();
    return format != nullptr ? get(*format) : none;
}

WordBool TFormat_Imp::LoadFormat(const QString& LibraryFile, const QString& FormatName) {
    // Stays false both when the worker answers no and when it throws, so the caller sees one kind
    // of failure; only the exception is logged.
    bool loaded = false;
    if (!guarded("LoadFormat", [&] { loaded = m_worker->LoadFormat(LibraryFile, FormatName); }))
        m_worker->FreeFormat();
    return wordBool(loaded);
}

void TFormat_Imp::FreeFormat() {
    m_worker->FreeFormat();
}

int32_t TFormat_Imp::GetSupWidth() {
    return answer([](const TFormatGen& f) { return f.GetSupWidth(); }, 0);
}
int32_t TFormat_Imp::GetSupHeight() {
    return answer([](const TFormatGen& f) { return f.GetSupHeight(); }, 0);
}
int32_t TFormat_Imp::GetXOffset() {
    return answer([](const TFormatGen& f) { return f.GetXOffset(); }, 0);
}
int32_t TFormat_Imp::GetYOffset() {
    return answer([](const TFormatGen& f) { return f.GetYOffset(); }, 0);
}
int32_t TFormat_Imp::GetLeftMargin() {
    return answer([](const TFormatGen& f) { return f.GetLeftMargin(); }, 0);
}
int32_t TFormat_Imp::GetTopMargin() {
    return answer([](const TFormatGen& f) { return f.GetTopMargin(); }, 0);
}
int32_t TFormat_Imp::GetVGap() {
    return answer([](const TFormatGen& f) { return f.GetVGap(); }, 0);
}
int32_t TFormat_Imp::GetHGap() {
    return answer([](const TFormatGen& f) { return f.GetHGap(); }, 0);
}
int32_t TFormat_Imp::GetLabAccross() {
    return answer([](const TFormatGen& f) { return f.GetLabAccross(); }, 0);
}
int32_t TFormat_Imp::GetLabDown() {
    return answer([](const TFormatGen& f) { return f.GetLabDown(); }, 0);
}
int32_t TFormat_Imp::GetLabHeight() {
    // The label's own measures and look come from the LabelShape part of the format, while the
    // support, gaps and margins come from the format object itself.
    return answer([](const TFormatGen& f) { return f.LabelShape.LabHeight; }, 0);
}
int32_t TFormat_Imp::GetLabWidth() {
    return answer([](const TFormatGen& f) { return f.LabelShape.LabWidth; }, 0);
}
int32_t TFormat_Imp::GetXRadius() {
    return answer([](const TFormatGen& f) { return f.LabelShape.XRadius; }, 0);
}
int32_t TFormat_Imp::GetYRadius() {
    return answer([](const TFormatGen& f) { return f.LabelShape.YRadius; }, 0);
}
QString TFormat_Imp::GetBackground() {
    return answer([](const TFormatGen& f) { return f.LabelShape.Background; }, QString());
}
WordBool TFormat_Imp::GetPrintBackground() {
    return answer([](const TFormatGen& f) { return wordBool(f.LabelShape.PrintBackground); },
                  WordFalse);
}
WordBool TFormat_Imp::GetCircular() {
    return answer([](const TFormatGen& f) { return wordBool(f.LabelShape.Circular); }, WordFalse);
}
int32_t TFormat_Imp::GetLastEnd() {
    return answer([](const TFormatGen& f) { return f.GetLastEnd(); }, 0);
}
WordBool TFormat_Imp::GetStartLast() {
    return answer([](const TFormatGen& f) { return wordBool(f.GetStartLast()); }, WordFalse);
}
WordBool TFormat_Imp::GetQStart() {
    return answer([](const TFormatGen& f) { return wordBool(f.GetQStart()); }, WordFalse);
}
int32_t TFormat_Imp::GetStartCorner() {
    return answer([](const TFormatGen& f) { return int32_t(f.GetStartCorner()); }, 0);
}
int32_t TFormat_Imp::GetSensImp() {
    return answer([](const TFormatGen& f) { return int32_t(f.GetSensImp()); }, 0);
}
int32_t TFormat_Imp::GetFormatType() {
    return answer([](const TFormatGen& f) { return int32_t(f.Kind()); }, 0);
}
QString TFormat_Imp::GetFormatName() {
    return answer([](const TFormatGen& f) { return f.Name; }, QString());
}

void TFormat_Imp::AddFormat(const QString& LibraryFile, TFormatData* Data) {
    // A null record is passed over silently: no library is opened and nothing is logged.
    if (Data != nullptr)
        guarded("AddFormat", [&] { m_worker->AddFormat(LibraryFile, *Data); });
}

void TFormat_Imp::ReadFormat(const QString& LibraryFile, const QString& FormatName,
                             TFormatData* Data) {
    if (Data != nullptr)
        guarded("ReadFormat", [&] { m_worker->ReadFormat(LibraryFile, FormatName, *Data); });
}

void TFormat_Imp::ChooseFormat(const QString& LibraryFile, QWidget* AppWindow,
                               QString& FormatName) {
    guarded("ChooseFormat", [&] { m_worker->ChooseFormat(LibraryFile, AppWindow, FormatName); });
}

const QStringList* TFormat_Imp::GetFormatNames(const QString& LibraryFile) {
    guarded("GetFormatNames", [&] { m_worker->GetFormatNames(LibraryFile); });
    // The pointer leads to the worker's own list, so the caller must not free it. It lasts as long
    // as the interface object, and the next call replaces the contents. After a failure it is
    // still not null.
    return &m_worker->FormatNames();
}

} // namespace vantu::format

extern "C" __attribute__((visibility("default"))) void GetIFormat(vantu::IInterface** Intf) {
    if (Intf == nullptr)
        return;
    auto* format = new vantu::format::TFormat_Imp;
    // This reference belongs to the caller, who gives it back with Release. The cast before the
    // assignment picks the IFormat_It base, so the pointer handed out addresses the interface and
    // not the start of the whole object.
    format->AddRef();
    *Intf = static_cast<vantu::IFormat_It*>(format);
}
