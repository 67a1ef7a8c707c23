#include "batch/BWizBatchCtrl.h"

#include "batch/BBatchDt.h"
#include "batch/zBatchFileAccess.h"
#include "common/zErrorMg.h"
#include "common/zUtils.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vantu::batch {

namespace {

void logFailure(const char* Method, const std::exception& e) {
    LogError(QStringLiteral("BWizBatchCtrl"), QStringLiteral("TWizBatchCtrl"),
             QString::fromLatin1(Method), QString(), &e, Continuable);
}

// A page's command runs from a control's signal: the user is told and the wizard goes on.
std::function<void()> guarded(std::function<void()> Run) {
    return [Run = std::move(Run)] { RunGuarded("RunCommand", Run); };
}

std::function<void()> runs(int Command) {
    return guarded([Command] { CreateBatchCmd(Command)->Execute(); });
}

const char* const TableSuffixes[] = {"TS", "TL", "Param"};

bool sameBytes(const QString& A, const QString& B) {
    QFile a(A);
    QFile b(B);
    return a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly) && a.size() == b.size() &&
           a.readAll() == b.readAll();
}

} // namespace

bool RunGuarded(const char* Method, const std::function<void()>& Work) {
    try {
        Work();
        return true;
    } catch (const std::exception& e) {
        logFailure(Method, e);
        BeepMessageDlg(QString::fromUtf8(e.what()), mtWarning);
        return false;
    }
}

TBatchPage::TBatchPage(int Init, int Refresh, int ValidForward, int ValidBack,
                       std::vector<std::function<void()>> Handlers)
    : FInit(Init), FRefresh(Refresh), FValidForward(ValidForward), FValidBack(ValidBack),
      FHandlers(std::move(Handlers)) {}

bool TBatchPage::Validate(bool Forward) {
    const int command = Forward ? FValidForward : FValidBack;
    return command < 0 || !IsBatchCmdRegistered(command) || CreateBatchCmd(command)->IsValid();
}

void TBatchPage::Refresh() {
    if (FRefresh >= 0)
        CreateBatchCmd(FRefresh)->Execute();
}

void TBatchPage::Enter() {
    if (FInit < 0)
        return;
    if (FHandlers.empty())
        CreateBatchCmd(FInit)->Execute();
    else
        CreateBatchCmd(FInit)->ExecuteWith({TPageEvents{&FContext, FHandlers}});
}

void TBatchPage::RedoLinks() {
    CreateBatchCmd(7)->Execute();
}

TChooseTypePg::TChooseTypePg() : TBatchPage(19, 20, 21, 22, {runs(23), runs(24)}) {}

TPrintConfigPg::TPrintConfigPg() : TBatchPage(25, 26, -1, -1, {runs(27), runs(28), runs(29)}) {}

TDocSeriesPg::TDocSeriesPg()
    : TBatchPage(30, 31, -1, -1,
                 {runs(32), runs(33), runs(34), runs(35), runs(36), runs(37), runs(38)}) {}

TSelectBDPg::TSelectBDPg() : TBatchPage(39, 43, 44, 44, {runs(41), runs(42)}) {}

bool TSelectBDPg::Validate(bool Forward) {
    return Forward ? TBatchPage::Validate(true) : CreateBatchCmd(FValidBack)->Check({});
}

TBDAllConfigPg::TBDAllConfigPg() : TBatchPage(45, 46, -1, -1, {runs(7)}) {}

TBDFilConfigPg::TBDFilConfigPg()
    : TBatchPage(47, 49, -1, -1, {guarded([] { CreateBatchCmd(48)->ExecuteWith({}); }), runs(7)}) {}

TBDRqConfigPg::TBDRqConfigPg()
    : TBatchPage(51, 53, -1, -1,
                 {guarded([] { CreateBatchCmd(52)->ExecuteWith({true}); }), runs(7)}) {}

TBDSeriesPg::TBDSeriesPg()
    : TBatchPage(62, 63, -1, -1,
                 {runs(64), runs(65), runs(66), runs(67), runs(68), runs(69), runs(70), runs(71),
                  runs(72)}) {}

TBDLinkPg::TBDLinkPg()
    : TBatchPage(55, 58, 60, 60, {runs(57), runs(59), guarded([this] {
                                      CreateBatchCmd(61)->ExecuteWith({Names});
                                  })}) {}

void TBDLinkPg::Enter() {
    CreateBatchCmd(FInit)->ExecuteWith({TPageEvents{&FContext, FHandlers}, &Names});
}

std::unique_ptr<TBatchPage> CreateBatchPage(const QString& Name) {
    if (Name == QLatin1String("NewPg"))
        return std::make_unique<TNewPg>();
    if (Name == QLatin1String("GeneralPg"))
        return std::make_unique<TGeneralPg>();
    if (Name == QLatin1String("ChooseTypePg"))
        return std::make_unique<TChooseTypePg>();
    if (Name == QLatin1String("PrintConfigPg"))
        return std::make_unique<TPrintConfigPg>();
    if (Name == QLatin1String("DocSeriesPg"))
        return std::make_unique<TDocSeriesPg>();
    if (Name == QLatin1String("SelectBDPg"))
        return std::make_unique<TSelectBDPg>();
    if (Name == QLatin1String("BDAllConfigPg"))
        return std::make_unique<TBDAllConfigPg>();
    if (Name == QLatin1String("BDFilConfigPg"))
        return std::make_unique<TBDFilConfigPg>();
    if (Name == QLatin1String("BDRqConfigPg"))
        return std::make_unique<TBDRqConfigPg>();
    if (Name == QLatin1String("BDLinkPg"))
        return std::make_unique<TBDLinkPg>();
    if (Name == QLatin1String("BDSeriesPg"))
        return std::make_unique<TBDSeriesPg>();
    return nullptr;
}

TWizBatchCtrl::TWizBatchCtrl(const QString& Path) : BatchFile(Path) {
    if (!Path.isEmpty())
        Folder = QFileInfo(Path).absolutePath();
    CurrentController = this;
}

TWizBatchCtrl::~TWizBatchCtrl() {
    FreePage();
    if (CurrentController == this)
        CurrentController = nullptr;
    if (CurrentBatch == Batch.get())
        CurrentBatch = nullptr;
}

QString TWizBatchCtrl::NewBatchPath() {
    return NextFreeBatchPath();
}

bool TWizBatchCtrl::OpenBatch(QString& Failure) {
    if (!BatchFile.isEmpty() && QFileInfo::exists(BatchFile)) {
        QList<TAdoptedTable> adopted;
        Batch = ReadBatchFile(BatchFile, &adopted);
        // A file that holds no batch is left alone: a new batch saved over it would lose it.
        if (!Batch) {
            Failure =
                TranslateText(QStringLiteral("The file \"%1\" holds no batch.")).arg(BatchFile);
            return false;
        }
        if (!TakeOwnTables(adopted, Failure)) {
            Batch.reset();
            return false;
        }
    } else {
        if (BatchFile.isEmpty())
            BatchFile = NewBatchPath();
        Folder = QFileInfo(BatchFile).absolutePath();
        // A fresh data root has no batch folder yet: the batch and its tables go there.
        Failure = MakeFolder(Folder);
        if (!Failure.isEmpty())
            return false;
        Batch = std::make_unique<TBatchDt>();
        Batch->SetName(QFileInfo(batchBase(BatchFile)).fileName());
    }
    CurrentBatch = Batch.get();
    return true;
}

bool TWizBatchCtrl::TakeOwnTables(const QList<TAdoptedTable>& Adopted, QString& Failure) {
    const QDir folder(Folder);
    QStringList made;
    for (const TAdoptedTable& table : Adopted) {
        const QString own = folder.filePath(table.Own);
        if (QFileInfo::exists(own))
            continue;
        // A copy made by hand names its original's tables: it gets copies of its own, which
        // Cancel removes as it removes any table the run made.
        const QString stored = folder.filePath(table.Stored);
        if (!isPlainFileName(table.Stored) || !QFileInfo(stored).isFile()) {
            BeepMessageDlg(TranslateText(QStringLiteral("The batch \"%1\" names the table \"%2\", "
                                                        "which is not beside it: it starts with "
                                                        "a new table \"%3\"."))
                               .arg(BatchFile, table.Stored, table.Own),
                           mtWarning);
            continue;
        }
        if (QFile source(stored); !source.copy(own)) {
            Failure = TranslateText(QStringLiteral("The batch \"%1\" is not opened: its own copy "
                                                   "\"%2\" of the table \"%3\" cannot be made: "
                                                   "%4"))
                          .arg(BatchFile, own, stored, source.errorString());
            LogError(QStringLiteral("BWizBatchCtrl"), QStringLiteral("TWizBatchCtrl"),
                     QStringLiteral("OpenBatch"), Failure, nullptr, Continuable);
            QFile::remove(own);
            for (const QString& copy : made)
                QFile::remove(copy);
            return false;
        }
        made << own;
    }
    return true;
}

bool TWizBatchCtrl::Start(int Mode, QString& Failure) {
    if (!OpenBatch(Failure))
        return false;
    if (Mode >= 0 && Mode <= 4)
        CreateBatchCmd(Mode)->Execute();
    return true;
}

bool TWizBatchCtrl::NavTest(const QString& Name) {
    return CreateBatchCmd(5)->Test(Name);
}

bool TWizBatchCtrl::ValidatePage(bool Forward) {
    // A check that fails (a page's table the disk cannot take) keeps the page, as a refusal.
    bool valid = true;
    return RunGuarded("ValidatePage", [&] { valid = !Page || Page->Validate(Forward); }) && valid;
}

void TWizBatchCtrl::ShowPage(const QString& Name) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        FreePage();
        Page = CreateBatchPage(Name);
        PageName = Name;
        if (Page)
            Page->Enter();
    } catch (const std::exception& e) {
        logFailure("ShowPage", e);
        BeepMessageDlg(QString::fromUtf8(e.what()), mtWarning);
    }
    QApplication::restoreOverrideCursor();
}

void TWizBatchCtrl::FreePage() {
    std::unique_ptr<TBatchPage> page = std::move(Page);
    if (!page)
        return;
    try {
        page->Leave();
    } catch (const std::exception& e) {
        logFailure("FreePage", e);
    }
}

void TWizBatchCtrl::RefreshPage() {
    if (Page)
        Page->Refresh();
}

void TWizBatchCtrl::Save() {
    RefreshPage();
    // Written beside the old file and renamed over it: a failed write leaves the old batch.
    WriteBatchFile(BatchFile, *Batch);
}

bool TWizBatchCtrl::Backup(QString& Failure) {
    BackupBase = BatchFile.isEmpty() ? QString() : batchBase(BatchFile);
    JobBackups.clear();
    if (BackupBase.isEmpty())
        return true;
    // Backups are never overwritten: one left by an earlier run stays and is the one put back.
    // A copy that fails ends the backup: Cancel could not put the batch back from it.
    QStringList made;
    const auto backUp = [&](const QString& From, const QString& To) {
        if (!QFileInfo::exists(From) || QFileInfo::exists(To))
            return true;
        QFile source(From);
        if (source.copy(To)) {
            made << To;
            return true;
        }
        Failure = QStringLiteral("\"%1\" cannot be copied to \"%2\": %3")
                      .arg(From, To, source.errorString());
        LogError(QStringLiteral("BWizBatchCtrl"), QStringLiteral("TWizBatchCtrl"),
                 QStringLiteral("Backup"), Failure, nullptr, Continuable);
        QFile::remove(To);
        for (const QString& backup : made)
            QFile::remove(backup);
        JobBackups.clear();
        return false;
    };
    if (!backUp(BackupBase + BatchExtension, BackupBase + QStringLiteral(".~bth")))
        return false;
    if (std::unique_ptr<TBatchDt> saved = ReadBatchFile(BatchFile)) {
        const QDir folder(batchFolder());
        for (int j = 0; j < saved->Jobs.Count(); ++j) {
            const TBatchJobDt& job = *saved->Jobs.Items(j);
            for (const QString& name : job.Files) {
                if (!job.IsJobFile(name, "Backup"))
                    continue;
                const QString file = folder.filePath(name);
                if (!backUp(file, file + QStringLiteral("TP")))
                    return false;
                JobBackups.append({file, file + QStringLiteral("TP")});
            }
        }
    }
    for (const char* suffix : TableSuffixes)
        if (!backUp(BackupBase + suffix + QStringLiteral(".db"),
                    BackupBase + suffix + QStringLiteral(".~db")))
            return false;
    return true;
}

void TWizBatchCtrl::Restore() {
    // What the page shows is dropped, not committed: Cancel keeps nothing of it.
    Page.reset();
    if (Batch)
        Batch->Jobs.DeleteAllJobFiles(batchFolder());
    const QString base = batchBase(BatchFile);
    if (!BatchFile.isEmpty()) {
        QFile::remove(base + BatchExtension);
        QFile::remove(base + SeriesTableSuffix);
        QFile::remove(base + LinkTableSuffix);
    }
    // A backup goes once its file is back (or was never changed, as "Param.db"); one that
    // cannot be copied back (a full disk, a file that would not go) stays, so that nothing of
    // the batch is lost, and the user is told.
    QStringList kept;
    const auto putBack = [&](const QString& Backup, const QString& File) {
        if (!QFileInfo::exists(Backup))
            return;
        if (QFileInfo::exists(File) ? sameBytes(File, Backup) : QFile::copy(Backup, File))
            QFile::remove(Backup);
        else
            kept << Backup;
    };
    for (const auto& [file, backup] : JobBackups)
        putBack(backup, file);
    if (!BackupBase.isEmpty()) {
        putBack(BackupBase + QStringLiteral(".~bth"), BackupBase + BatchExtension);
        for (const char* suffix : TableSuffixes)
            putBack(BackupBase + suffix + QStringLiteral(".~db"),
                    BackupBase + suffix + QStringLiteral(".db"));
    }
    if (kept.isEmpty())
        return;
    const QString text =
        TranslateText(QStringLiteral("The batch cannot be put back whole; its copies stay: %1"))
            .arg(kept.join(QStringLiteral(", ")));
    LogError(QStringLiteral("BWizBatchCtrl"), QStringLiteral("TWizBatchCtrl"),
             QStringLiteral("Restore"), text, nullptr, Continuable);
    BeepMessageDlg(text, mtWarning);
}

void TWizBatchCtrl::DeleteBackups() {
    for (const auto& job : JobBackups)
        QFile::remove(job.second);
    if (BackupBase.isEmpty())
        return;
    QFile::remove(BackupBase + QStringLiteral(".~bth"));
    for (const char* suffix : TableSuffixes)
        QFile::remove(BackupBase + suffix + QStringLiteral(".~db"));
}

QString TWizBatchCtrl::TakenBy(const QString& NewName) const {
    if (NewName == QFileInfo(batchBase(BatchFile)).fileName())
        return QString();
    return BatchFileTaking(Folder, NewName);
}

bool TWizBatchCtrl::RenameFiles(const QString& NewName) {
    const auto refuse = [&](const QString& Why) {
        LogError(QStringLiteral("BWizBatchCtrl"), QStringLiteral("TWizBatchCtrl"),
                 QStringLiteral("RenameFiles"), Why, nullptr, Continuable);
        BeepMessageDlg(Why, mtWarning);
        return false;
    };
    const QString oldBase = QFileInfo(batchBase(BatchFile)).fileName();
    // The name makes file names: only a plain one is used.
    if (NewName.isEmpty() || !usablePlainFileName(NewName + BatchExtension, "RenameFiles"))
        return refuse(TranslateText(QStringLiteral("The batch keeps its name \"%1\": \"%2\" "
                                                   "cannot name its files."))
                          .arg(oldBase, NewName));
    // Files of another batch under the new name are never taken over: nothing moves then.
    if (const QString taken = TakenBy(NewName); !taken.isEmpty())
        return refuse(TranslateText(QStringLiteral("The batch keeps its name \"%1\": \"%2\" "
                                                   "exists."))
                          .arg(oldBase, taken));
    QDir folder(Folder);
    const bool saved = QFileInfo::exists(folder.filePath(oldBase + BatchExtension));
    if (NewName != oldBase) {
        // All the files move or none: a batch whose file and tables parted would lose its rows.
        QStringList moved;
        for (const char* suffix : {BatchExtension, SeriesTableSuffix, LinkTableSuffix}) {
            if (!QFileInfo::exists(folder.filePath(oldBase + suffix)))
                continue;
            if (!folder.rename(oldBase + suffix, NewName + suffix)) {
                for (const QString& done : moved)
                    folder.rename(NewName + done, oldBase + done);
                return refuse(TranslateText(QStringLiteral("The batch keeps its name \"%1\": "
                                                           "\"%2\" cannot be renamed."))
                                  .arg(oldBase, folder.filePath(oldBase + suffix)));
            }
            moved << QString::fromLatin1(suffix);
        }
    }
    if (Batch && Batch->TypeObject && Batch->TypeObject->SeriesTable)
        Batch->TypeObject->SeriesTable->TableName = NewName + SeriesTableSuffix;
    if (Batch)
        if (auto* database = dynamic_cast<TBatchBDDt*>(Batch->TypeObject.get());
            database != nullptr && database->Link)
            database->Link->BDLinkName = NewName + LinkTableSuffix;
    BatchFile = folder.filePath(NewName + BatchExtension);
    if (!Batch)
        return true;
    Batch->SetName(NewName);
    // The batch file on disk names the renamed tables at once: a run that ends without Quit
    // or Cancel leaves a batch that finds its rows. Cancel puts back the old name's backups.
    if (saved) {
        try {
            WriteBatchFile(BatchFile, *Batch);
        } catch (const std::exception& e) {
            logFailure("RenameFiles", e);
        }
    }
    return true;
}

// The buttons' commands run from a click as the pages' handlers do, under the same guard: a
// table the disk cannot take is said and the batch stays as it was before the click.
void TWizBatchCtrl::Print() {
    runs(6)();
}

void TWizBatchCtrl::CreateJob() {
    runs(8)();
}

void TWizBatchCtrl::PrintJob() {
    runs(9)();
}

} // namespace vantu::batch
