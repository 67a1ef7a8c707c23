/*
 * Keeps the table that turns a command number into a new command object, gives the commands their
 * way to the running wizard, and shows the wizard's numbered messages. The first lookup runs the
 * units' registration functions once; each of them enters factories through RegisterBatchCmd.
 * CreateBatchCmd then calls the factory and hands the object to the caller. Commands reach the
 * batch, the controller and the dialog through three global pointers, which are null until they
 * are set.
 */
#include "batch/BBatchCmd.h"

#include "batch/BBatchDt.h"
#include "batch/BBatchTable.h"
#include "batch/BSeriesTable.h"

#include "common/zUtils.h"
#include "platform/ui/MessageService.h"

#include <array>
#include <mutex>

namespace vantu::batch {

TBatchDt* CurrentBatch = nullptr;
TWizBatchCtrl* CurrentController = nullptr;
TWizBatchDlg* WizBatchDlg = nullptr;

TBatchDt* TBatchCmd::Batch() {
    return CurrentBatch;
}

TWizBatchCtrl* TBatchCmd::Controller() {
    return CurrentController;
}

TWizBatchDlg* TBatchCmd::Dlg() {
    return WizBatchDlg;
}

// Null in three cases: no batch, a batch without a type object, and a batch of another kind, since
// dynamic_cast passes a null pointer through.
TBatchBDDt* TBatchCmd::DatabaseKind() {
    TBatchDt* batch = Batch();
    return batch != nullptr ? dynamic_cast<TBatchBDDt*>(batch->TypeObject.get()) : nullptr;
}

void TBatchCmd::MarkAllRows(TSeriesTable& Table, bool Checked) {
    Table.Post();
    // Rows are written without posting, and the one Post after the loop covers them all.
    for (int r = 0; r < Table.RecordCount(); ++r)
        Table.SetValueNoPost(r, QString::fromLatin1(FieldPrint),
                             QString::fromLatin1(Checked ? CheckTrue : CheckFalse));
    Table.Post();
}

namespace {

// A local static exists before the first use, whichever unit comes first. The empty braces set
// each slot to null, which marks it as unregistered.
std::array<TBatchCmdFactory, BatchCmdCount>& registry() {
    static std::array<TBatchCmdFactory, BatchCmdCount> classes{};
    return classes;
}

// The units enter their classes when the registry is first used: a static library keeps no
// object file that nothing names, so registration in initialisers could silently be lost.
void registerAll() {
    static std::once_flag once;
    // The registration functions must not look commands up: CreateBatchCmd and
    // IsBatchCmdRegistered would enter this same once-flag again while it is still running.
    std::call_once(once, [] {
        RegisterStartCmds();
        RegisterJobCmds();
        RegisterGeneralPageCmds();
        RegisterDocSeriesCmds();
        RegisterSelectBDCmds();
        RegisterExtractCmds();
        RegisterBDLinkCmds();
        RegisterBDSeriesCmds();
    });
}

} // namespace

// An index outside the table is ignored without a word, and a second class at the same index
// replaces the first.
void RegisterBatchCmd(int Index, TBatchCmdFactory Factory) {
    if (Index >= 0 && Index < BatchCmdCount)
        registry()[size_t(Index)] = Factory;
}

bool IsBatchCmdRegistered(int Index) {
    registerAll();
    return Index >= 0 && Index < BatchCmdCount && registry()[size_t(Index)] != nullptr;
}

std::unique_ptr<TBatchCmd> CreateBatchCmd(int Index) {
    registerAll();
    // The base command does nothing and answers false, so callers get an object to run even for an
    // empty slot.
    if (Index < 0 || Index >= BatchCmdCount || registry()[size_t(Index)] == nullptr)
        return std::make_unique<TBatchCmd>();
    return registry()[size_t(Index)]();
}

namespace {

enum TMessageKind { Warning, Question, Information };

struct TBatchMessage {
    TMessageKind Kind;
    const char* Line1;
    const char* Line2;
};

// The position is the message number that callers pass, so a new text belongs at the end; one put
// in between would shift all later numbers.
const TBatchMessage BatchMessages[] = {
    {Warning, "Fill batch name", nullptr},
    {Warning, "Invalid document name", nullptr},
    {Question, "The batch type has been modified continue?", nullptr},
    {Question, "Delete Row?", nullptr},
    {Warning, "Select a reference table", nullptr},
    {Warning, "Select Filter", nullptr},
    {Warning, "Select Query", nullptr},
    {Warning, "Select document Field", nullptr},
    {Warning, "Select quantity Field", nullptr},
    {Warning, "Select quantity Field", nullptr},
    {Warning, "Invalid quantity type! Please use an integer field", nullptr},
    {Warning, "A variable name must be only link to ONE field", nullptr},
    {Question, "Database configuration has been modified",
     "Overwrite actual Database configuration?"},
    {Question, "Database configuration has been modified", "Overwrite actual link configuration?"},
    {Warning, "Batch already exists!", nullptr},
    {Question, "Document configuration has been modified",
     "Overwrite actual document configuration?"},
    {Question, "Overwrite actual Batch configuration?", nullptr},
    {Warning, "The documents don't use the same format!", nullptr},
    {Information, "Format coherence verification successful!", nullptr},
    {Warning, "Database not found!", nullptr},
};

} // namespace

bool ShowBatchMessage(int Index) {
    if (Index < 0 || Index >= int(std::size(BatchMessages)))
        return false;
    const TBatchMessage& message = BatchMessages[Index];
    // The English text is itself what gets looked up for translation. The two lines are translated
    // one by one and then joined.
    QString text = TranslateText(QString::fromLatin1(message.Line1));
    if (message.Line2 != nullptr)
        text += QStringLiteral("\n\r") + TranslateText(QString::fromLatin1(message.Line2));
    switch (message.Kind) {
    case Warning:
        messages().messageBox(text, TranslateText(QStringLiteral("Warning")), mtWarning, mbOK);
        return false;
    case Question:
        // Any answer other than Yes counts as no.
        return messages().messageBox(text, TranslateText(QStringLiteral("Question")),
                                     mtConfirmation, mbYesNo) == mrYes;
    case Information:
        messages().messageBox(text, TranslateText(QStringLiteral("Information")), mtInformation,
                              mbOK);
        return true;
    }
    return false;
}

} // namespace vantu::batch
