/*
 * Forwards the interface's calls to a TPhrasebook_In worker and turns its exceptions into log
 * entries and empty answers. The constructor itself runs under guarded, so a failed start still
 * yields an object, but one with a null Worker; working then makes each call that needs it throw,
 * which guarded logs and IsPathValid answers with false. GetIPhrasebook is the way in and hands
 * out the object with one reference counted.
 */
#include "phrasebook/TLPhrasebook_Imp.h"

#include "common/zErrorMg.h"
#include "common/zInit.h"
#include "common/zLibraryMessages.h"
#include "phrasebook/TLPhrasebook_In.h"
#include "platform/error/EVantuError.h"

#include <QWidget>

namespace vantu::phrasebook {

namespace {

// Runs one method's work; a failure is logged with the method's information text and name.
template <class Work> void guarded(const char* Info, const char* Method, Work work) {
    try {
        work();
    } catch (const std::exception& E) {
        LogError(QStringLiteral("TLPhrasebook_In"), QStringLiteral("TPhrasebook_In"),
                 QLatin1String(Method), QLatin1String(Info), &E, Continuable);
    }
}

TPhrasebook_In& working(const std::unique_ptr<TPhrasebook_In>& Worker) {
    if (!Worker)
        throw EVantuError("EPhrasebookError", "The phrase library did not start");
    return *Worker;
}

} // namespace

TPhrasebook_Imp::TPhrasebook_Imp() {
    guarded("DataModule1 Error", "Create", [this] {
        GeneralInit();
        useLibraryMessages();
        // Assigned last: if a step before it throws, Worker stays null.
        Worker = std::make_unique<TPhrasebook_In>();
    });
}

TPhrasebook_Imp::~TPhrasebook_Imp() {
    // Deleting through unique_ptr needs the complete type, which the header only forward-declares,
    // so the destructor has to live here.
    guarded("FDictionary Error", "Destroy", [this] { Worker.reset(); });
}

QString TPhrasebook_Imp::ReturnTextInTopic(const QString& KeyPath) {
    // Declared outside the guarded work, so a throw leaves it empty and the caller still gets an
    // answer.
    QString text;
    // A key its topic does not hold answers an empty text without a log entry: labels ask
    // once per print, and IsPathValid is there to report such values.
    guarded("ReturnLibraryKey Error", "ReturnTextInTopic", [&] {
        bool found = false;
        // Only a missing key is silent: an unknown topic makes GetText throw, and guarded logs
        // that.
        text = working(Worker).GetText(KeyPath, found);
    });
    return text;
}

QString TPhrasebook_Imp::ReturnAPathOfText(const QString& Key, int32_t TopicId) {
    QString path;
    guarded("DataModule1 Error", "ReturnAPathOfText",
            [&] { path = working(Worker).MakePath(Key, TopicId); });
    return path;
}

QString TPhrasebook_Imp::ReturnTextFromPath(const QString& KeyPath, int32_t Mode, WId AppHandle) {
    QString text;
    guarded("ReturnLibraryKey Error", "ReturnTextFromPath", [&] {
        // Modes other than 0 and 1 never touch Worker, so they log nothing even when it is null.
        if (Mode == 0) {
            bool found = false;
            text = working(Worker).GetText(KeyPath, found);
        } else if (Mode == 1) {
            // The dialog belongs to the caller's window.
            working(Worker).ShowTestDialog(AppHandle != 0 ? QWidget::find(AppHandle) : nullptr);
        }
    });
    return text;
}

void TPhrasebook_Imp::SetIdLanguage(int32_t Language) {
    guarded("FDictionary Error", "SetIdLanguage", [&] { working(Worker).SetIdLanguage(Language); });
}

bool TPhrasebook_Imp::IsPathValid(const QString& KeyPath) {
    try {
        bool found = false;
        working(Worker).GetText(KeyPath, found);
        // The flag decides, not the text, so a line held with an empty text is still valid.
        return found;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace vantu::phrasebook

// C linkage keeps the symbol unmangled, so it can be looked up as GetIPhrasebookExportName.
extern "C" __attribute__((visibility("default"))) void GetIPhrasebook(vantu::IInterface** Intf) {
    if (Intf == nullptr)
        return;
    auto* book = new vantu::phrasebook::TPhrasebook_Imp;
    book->AddRef();
    *Intf = static_cast<vantu::IPhrasebook_It*>(book);
}
