// The print jobs: a batch printed once into files, one per printer, sent again later without
// the documents or the print engine's layout work.
#include "batch/BBatchDt.h"
#include "batch/BBatchPrintProcess.h"
#include "batch/BJobDg.h"
#include "batch/BSeriesTable.h"
#include "batch/BWizBatchCtrl.h"
#include "batch/BWizBatchDg.h"
#include "common/VantuInterface.h"
#include "common/zErrorMg.h"
#include "common/zPrinterFonts.h"
#include "common/zUtils.h"
#include "platform/datetime/DateTime.h"
#include "platform/datetime/DateTimeFormat.h"
#include "printengine/IPrinter_It.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace vantu::batch {

namespace {

template <class T> T arg(const TCmdArgs& Args, size_t Index) {
    if (Index < Args.size())
        if (const auto* value = std::any_cast<T>(&Args[Index]))
            return *value;
    return T();
}

TBatchJobDtList& jobs() {
    return TBatchCmd::Batch()->Jobs;
}

TBatchJobDt* jobNamed(const QString& Name) {
    const int at = jobs().IndexOfName(Name);
    return at < 0 ? nullptr : jobs().Items(at);
}

QStringList memoLines(const QPlainTextEdit& Memo) {
    const QString text = Memo.toPlainText();
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

QString nowText() {
    return DateTimeToStr(Now());
}

// An overwritten job waits aside, its files under "<file>.~job", until the new print has made
// its own: a print that makes nothing, or fails, gets the old job back whole.
class TJobAside {
public:
    // Takes the job at Index out of the list and its files out of the way; false, with nothing
    // changed and Failure naming the file, when one cannot be moved.
    bool Take(TBatchJobDtList& Jobs, int Index, QString& Failure) {
        const QDir folder(batchFolder());
        const TBatchJobDt& job = *Jobs.Items(Index);
        for (const QString& name : job.Files) {
            if (!job.IsJobFile(name, "TCreateJobCmd") || !QFileInfo::exists(folder.filePath(name)))
                continue;
            const QString file = folder.filePath(name);
            // one left by a run that never ended is nobody's
            QFile::remove(aside(file));
            if (!QFile::rename(file, aside(file))) {
                Failure = file;
                moveBack();
                return false;
            }
            FMoved << file;
        }
        FIndex = Index;
        FJob = Jobs.TakeJob(Index);
        return true;
    }
    // The new job's files are gone by now: the old ones take their names again.
    void PutBack(TBatchJobDtList& Jobs) {
        moveBack();
        if (FJob)
            Jobs.InsertJob(FIndex, std::move(FJob));
    }
    void Drop() {
        for (const QString& file : FMoved)
            QFile::remove(aside(file));
        FMoved.clear();
        FJob.reset();
    }

private:
    static QString aside(const QString& File) { return File + QStringLiteral(".~job"); }
    void moveBack() {
        for (const QString& file : FMoved)
            if (!QFile::rename(aside(file), file))
                LogError(
                    QStringLiteral("BJobCmds"), QStringLiteral("TCreateJobCmd"),
                    QStringLiteral("Execute"),
                    QStringLiteral("\"%1\" cannot be renamed to \"%2\".").arg(aside(file), file),
                    nullptr, Continuable);
        FMoved.clear();
    }

    int FIndex = -1;
    std::unique_ptr<TBatchJobDt> FJob;
    QStringList FMoved;
};

class TCreateJobCmd : public TBatchCmd {
public:
    void Execute() override {
        TfrmAddJob form(Dlg());
        if (form.exec() != QDialog::Accepted)
            return;
        const QString name = form.edName->text();
        const QStringList comment = memoLines(*form.meComent);
        enum { Add, Overwrite, Append } action = Add;
        if (jobs().IndexOfName(name) >= 0) {
            TAlertDlg alert(name, Dlg());
            switch (alert.exec()) {
            case TAlertDlg::mrOverwrite:
                action = Overwrite;
                break;
            case TAlertDlg::mrAppend:
                action = Append;
                break;
            default:
                Dlg()->update();
                return;
            }
        }
        Dlg()->update();
        if (Controller()->PageName == QLatin1String("PrintConfigPg"))
            Controller()->RefreshPage();
        for (TSeriesTable* table : {Dlg()->tbDocSeries, Dlg()->tbBDSeries})
            if (table->Active())
                table->Post();
        TBatchPrintProcess process(*Batch(), Controller()->Folder, Dlg()->PrinterVar);
        // A batch that cannot print (it says why) leaves the job list as it was; so does one
        // with no row to print, which would make a job of no file.
        if (!process.Ready())
            return;
        if (process.Rows.Count() == 0) {
            sayNoJob();
            return;
        }
        int index = jobs().IndexOfName(name);
        const QStringList kept = index >= 0 ? jobs().Items(index)->Comment : QStringList();
        TJobAside overwritten;
        if (QString failure; action == Overwrite && !overwritten.Take(jobs(), index, failure)) {
            BeepMessageDlg(TranslateText(QStringLiteral("The job \"%1\" cannot be overwritten: "
                                                        "\"%2\" cannot be moved."))
                               .arg(name, failure),
                           mtWarning);
            return;
        }
        if (action != Append)
            index = addJob(name, comment);
        else
            jobs().Items(index)->Comment += comment;
        // A job made for this print goes again, and the one it overwrote comes back; one
        // appended to stays as it was.
        const auto undo = [&] {
            if (action != Append)
                jobs().DeleteJob(name, batchFolder());
            else
                jobs().Items(index)->Comment = kept;
            overwritten.PutBack(jobs());
        };
        process.ToJob = true;
        process.JobIndex = index;
        const double lastPrint = Batch()->LastPrint;
        bool printed = false;
        try {
            printed = process.Run();
        } catch (...) {
            undo();
            throw;
        }
        if (!printed) {
            undo();
            return;
        }
        // Every row was left out on the way (it said why): the job holds nothing, and the
        // batch was not printed.
        if (process.Rows.Count() == 0) {
            undo();
            Batch()->LastPrint = lastPrint;
            sayNoJob();
            return;
        }
        overwritten.Drop();
        jobs().Items(index)->Created = nowText();
    }

private:
    static void sayNoJob() {
        BeepMessageDlg(
            TranslateText(QStringLiteral("No row of the batch is printed: no job is made.")),
            mtWarning);
    }
    static int addJob(const QString& Name, const QStringList& Comment) {
        const int index = jobs().AddJob();
        jobs().Items(index)->Name = Name;
        jobs().Items(index)->Comment = Comment;
        return index;
    }
};

class TPrintJobCmd : public TBatchCmd {
public:
    void Execute() override {
        TSelectFileDlg dialog(Dlg());
        dialog.exec();
    }
};

class TPrintFileJobCmd : public TBatchCmd {
public:
    void ExecuteWith(const TCmdArgs& Args) override {
        TBatchJobDt* job = jobNamed(arg<QString>(Args, 0));
        TPrinterVar* holder = Dlg()->PrinterVar;
        if (job == nullptr || holder == nullptr)
            return;
        const QDir folder(batchFolder());
        for (qsizetype k = 0; k < job->Printers.size() && k < job->Files.size(); ++k) {
            // Only a file of the job, in the batch folder, is ever sent.
            if (!job->IsJobFile(job->Files[k], "TPrintFileJobCmd"))
                continue;
            SelectPrinter(job->Printers[k], *holder, false);
            if (holder->PrinterIntf)
                holder->PrinterIntf->SendFileToPrinter(folder.filePath(job->Files[k]));
            job->LastPrinted = nowText();
        }
    }
};

class TFillListJobCmd : public TBatchCmd {
public:
    void ExecuteWith(const TCmdArgs& Args) override {
        if (auto* names = arg<QStringList*>(Args, 0))
            jobs().FillNames(*names);
    }
};

class TDeleteFileJobCmd : public TBatchCmd {
public:
    void ExecuteWith(const TCmdArgs& Args) override {
        jobs().DeleteJob(arg<QString>(Args, 0), batchFolder());
        if (auto* names = arg<QStringList*>(Args, 1))
            jobs().FillNames(*names);
    }
};

class TFillInfoJobCmd : public TBatchCmd {
public:
    void ExecuteWith(const TCmdArgs& Args) override {
        const TBatchJobDt* job = jobNamed(arg<QString>(Args, 0));
        if (job == nullptr)
            return;
        if (auto* created = arg<QLabel*>(Args, 1))
            created->setText(job->Created);
        if (auto* printed = arg<QLabel*>(Args, 2))
            printed->setText(job->LastPrinted);
        if (auto* comment = arg<QStringList*>(Args, 3))
            *comment = job->Comment;
    }
};

class TRefreshComentJobCmd : public TBatchCmd {
public:
    void ExecuteWith(const TCmdArgs& Args) override {
        if (TBatchJobDt* job = jobNamed(arg<QString>(Args, 0)))
            job->Comment = arg<QStringList>(Args, 1);
    }
};

} // namespace

void RegisterJobCmds() {
    RegisterBatchCmd(8, makeBatchCmd<TCreateJobCmd>);
    RegisterBatchCmd(9, makeBatchCmd<TPrintJobCmd>);
    RegisterBatchCmd(10, makeBatchCmd<TPrintFileJobCmd>);
    RegisterBatchCmd(11, makeBatchCmd<TFillListJobCmd>);
    RegisterBatchCmd(12, makeBatchCmd<TDeleteFileJobCmd>);
    RegisterBatchCmd(13, makeBatchCmd<TFillInfoJobCmd>);
    RegisterBatchCmd(14, makeBatchCmd<TRefreshComentJobCmd>);
}

} // namespace vantu::batch
