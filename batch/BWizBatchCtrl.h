#pragma once

#include "batch/BBatchCmd.h"
#include "batch/zBatchFileAccess.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

// The wizard's controller: the batch under edit, the page object of the page shown, the save
// on Quit and the backups the files are put back from on Cancel.
namespace vantu::batch {

class TBatchDt;

// A page object: created when its page is entered (its init command fills the page from the
// batch), committed when it is left (its refresh command writes the page into the batch).
class TBatchPage {
public:
    TBatchPage(int Init, int Refresh, int ValidForward, int ValidBack,
               std::vector<std::function<void()>> Handlers = {});
    virtual ~TBatchPage() = default;
    virtual bool Validate(bool Forward);
    virtual void Refresh();
    // The page is left: its refresh command commits it.
    virtual void Leave() { Refresh(); }
    // Runs the init command; the controller calls it once the object is made.
    virtual void Enter();
    // Runs command 7 (the database setup pages' "Redo Field Links").
    void RedoLinks();

protected:
    int FInit;
    int FRefresh;
    int FValidForward;
    int FValidBack;
    std::vector<std::function<void()>> FHandlers;
    QObject FContext; // the handlers' connections live as long as the page object
};

class TNewPg : public TBatchPage {
public:
    TNewPg() : TBatchPage(-1, -1, -1, -1) {}
};
class TGeneralPg : public TBatchPage {
public:
    TGeneralPg() : TBatchPage(15, 16, 17, 18) {}
};
class TChooseTypePg : public TBatchPage {
public:
    TChooseTypePg();
};
class TPrintConfigPg : public TBatchPage {
public:
    TPrintConfigPg();
};
class TDocSeriesPg : public TBatchPage {
public:
    TDocSeriesPg();
};
class TSelectBDPg : public TBatchPage {
public:
    TSelectBDPg();
    // Back asks before a changed choice drops the database setup, as Next does.
    bool Validate(bool Forward) override;
    // Its release command runs before the commit.
    void Leave() override {
        CreateBatchCmd(40)->Execute();
        Refresh();
    }
};
class TBDAllConfigPg : public TBatchPage {
public:
    TBDAllConfigPg();
};
class TBDFilConfigPg : public TBatchPage {
public:
    TBDFilConfigPg();
};
class TBDRqConfigPg : public TBatchPage {
public:
    TBDRqConfigPg();
};
class TBDLinkPg : public TBatchPage {
public:
    TBDLinkPg();
    // Hands the init command the page's list of offered names too.
    void Enter() override;
    QStringList Names;
};
class TBDSeriesPg : public TBatchPage {
public:
    TBDSeriesPg();
};

// The page object of a page name; null for any other name.
std::unique_ptr<TBatchPage> CreateBatchPage(const QString& Name);

class TWizBatchCtrl {
public:
    explicit TWizBatchCtrl(const QString& Path);
    ~TWizBatchCtrl();

    QString BatchFile;
    QString Folder;
    QString BackupBase;
    // Each job file with its backup: a pair, so that a path holding "=" stays whole.
    QList<std::pair<QString, QString>> JobBackups;
    std::unique_ptr<TBatchDt> Batch;
    std::unique_ptr<TBatchPage> Page;
    QString PageName;
    QString QueryText;
    QStringList QueryParams;

    // False, with Failure saying why, when BatchFile names a file that holds no readable batch
    // or a table of its own cannot be made.
    bool OpenBatch(QString& Failure);
    bool Start(int Mode, QString& Failure);
    // Gives a batch whose file named other tables (a copy made by hand) copies of those tables
    // under its own names, where it has none yet; a table it names that is not there is said,
    // and the batch starts with a new one. False, with the copies made removed and Failure
    // saying why, when a copy cannot be made.
    bool TakeOwnTables(const QList<TAdoptedTable>& Adopted, QString& Failure);
    bool NavTest(const QString& Name);
    bool ValidatePage(bool Forward);
    void ShowPage(const QString& Name);
    // Commits the page shown and writes the batch file (a new file renamed over the old one).
    void Save();
    // Copies the batch's files aside for Cancel. False, after logging it, with the backups this
    // run made removed and Failure saying which copy failed, when one cannot be made.
    bool Backup(QString& Failure);
    void Restore();
    void DeleteBackups();
    // The file in Folder that holds NewName for another batch (a batch file, a series or a
    // link table); empty when the name is free or the batch's own.
    QString TakenBy(const QString& NewName) const;
    // Renames the batch file and its tables to NewName and writes the batch file at once;
    // false, renaming nothing, after saying why, when NewName cannot name them, another
    // batch's files hold it or one of the files cannot be renamed.
    bool RenameFiles(const QString& NewName);
    static QString NewBatchPath();
    void Print();
    void CreateJob();
    void PrintJob();
    // Commits the page shown without leaving it.
    void RefreshPage();
    void FreePage();
};

} // namespace vantu::batch
