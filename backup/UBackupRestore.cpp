// The plug-in the system calls "Backup.dll": GetIBackup and the object behind it.

#include "backup/IBackupRestore_it.h"
#include "backup/UBckpJob.h"
#include "backup/UBckpJobPages.h"
#include "backup/UBckpPages.h"
#include "backup/UBckpRun.h"
#include "common/zDictionary.h"
#include "common/zErrorMg.h"
#include "common/zInit.h"
#include "common/zLibraryMessages.h"
#include "common/zUtils.h"
#include "platform/com/InterfacedObject.h"
#include "platform/ui/MessageService.h"

#include <QFileInfo>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace vantu::backup {

namespace {

const QString Unit = QStringLiteral("UBackupRestore");

// Nothing leaves an operation: a failure is logged and a Boolean operation answers false.
template <class Work> bool guarded(const char* Method, Work work) {
    try {
        work();
        return true;
    } catch (const std::exception& E) {
        LogError(Unit, QStringLiteral("TCoBackupRestore"), QLatin1String(Method), QString(), &E,
                 Continuable);
        return false;
    }
}

struct TClassRegistration {
    TClassRegistration() { RegisterBackupClasses(); }
} Registration;

// The working object: the page shown and the dictionary.
class TBackupRestore_in {
public:
    TBackupRestore_in() {
        // The paths first, so that the dictionary is found in the program folder.
        GeneralInit();
        m_dictionary = InitLanguage(QStringLiteral("AllVantu.mld"), QStringLiteral("BackupDico"));
    }

    ~TBackupRestore_in() { closeView(); }

    void ShowView(const QString& Path, int32_t Kind, WId ParentWindow, int32_t Width,
                  int32_t Height) {
        if (Kind == m_kind && Path.compare(m_path, Qt::CaseInsensitive) == 0)
            return;
        closeView();
        // Nothing is shown now: a page that cannot be made is made again when its node is
        // selected again.
        m_kind = 0;
        m_path.clear();
        std::unique_ptr<QWidget> view;
        try {
            view = makeView(Kind, Path, QWidget::find(ParentWindow));
        } catch (const std::exception& E) {
            // The half-made page goes with the unwinding; without a word the panel would only
            // stay empty. Said once: the host asks for the same page again each time its panel
            // changes size, and a page that still cannot be made is then tried in silence.
            const bool said =
                Kind == m_failedKind && Path.compare(m_failedPath, Qt::CaseInsensitive) == 0;
            m_failedKind = Kind;
            m_failedPath = Path;
            if (!said)
                messages().messageBox(QString::fromUtf8(E.what()), TranslateText("Error"), mtError,
                                      mbOK);
            throw;
        }
        if (view) {
            view->setGeometry(0, 0, Width, Height);
            view->show();
            m_view = view.release();
        }
        m_kind = Kind;
        m_path = Path;
        m_failedKind = 0;
        m_failedPath.clear();
    }

    QWidget* View() const { return m_view; }

    void AddJob(QString& JobFileName) {
        TBckpJobMediator jobs;
        const QString name = NextJobFileName();
        JobFileName = name;
        jobs.WriteJobFileName(name);
        jobs.SetJob(QFileInfo(name).completeBaseName());
        jobs.StampJobCreation();
    }

    void SetIdLanguage(int32_t Language) {
        if (m_dictionary)
            m_dictionary->setLanguage(Language);
    }

    // Only the program's start asks for it, before anything reads the settings files: applied
    // while the program runs, what it keeps of the old files would be written over them.
    void ApplyPendingConfiguration() { backup::ApplyPendingConfiguration(); }

private:
    static constexpr int32_t ctBacRes = 47;
    static constexpr int32_t ctBacResJob = 48;
    static constexpr int32_t ctBacResBackup = 49;
    static constexpr int32_t ctBacResRestore = 50;

    // The page of Kind set to the job Path; none for the kinds without a page.
    static std::unique_ptr<QWidget> makeView(int32_t Kind, const QString& Path, QWidget* Parent) {
        if (Kind == ctBacRes) {
            auto page = std::make_unique<TRoot_Dg>(Parent);
            page->Fill();
            return page;
        }
        if (Kind == ctBacResJob)
            return withJob(std::make_unique<TJobDlg>(Parent), Path);
        if (Kind == ctBacResBackup)
            return withJob(std::make_unique<TBackUpDlg>(Parent), Path);
        if (Kind == ctBacResRestore)
            return withJob(std::make_unique<TBckpResDlg>(Parent), Path);
        return nullptr;
    }
    template <class TPage>
    static std::unique_ptr<QWidget> withJob(std::unique_ptr<TPage> Page, const QString& Path) {
        Page->SetJob(Path);
        return Page;
    }

    // The host's panel owns the page as its child and may have freed it with itself.
    void closeView() {
        if (auto* backup = dynamic_cast<TBackUpDlg*>(m_view.data()))
            backup->AskSaveOnClose();
        delete m_view.data();
        m_view = nullptr;
    }

    QPointer<QWidget> m_view;
    int32_t m_kind = 0;
    QString m_path;
    // The page that could not be made at the last call, whose reason was said then.
    int32_t m_failedKind = 0;
    QString m_failedPath;
    std::unique_ptr<TDictionary> m_dictionary;
};

class TCoBackupRestore : public TInterfacedObject<IBackupRestore_it> {
public:
    TCoBackupRestore() {
        guarded("Create", [this] {
            useLibraryMessages();
            m_worker = std::make_unique<TBackupRestore_in>();
        });
    }

    void ShowView(const QString& Path, int32_t Kind, WId ParentWindow, int32_t Width,
                  int32_t Height) override {
        guarded("ShowView", [&] { worker().ShowView(Path, Kind, ParentWindow, Width, Height); });
    }
    void AddJob(QString& JobFileName) override {
        guarded("AddJob", [&] { worker().AddJob(JobFileName); });
    }
    bool DeleteJob(const QString& JobPath) override {
        bool deleted = false;
        guarded("DeleteJob", [&] { deleted = TBckpJobMediator().DeleteJob(JobPath); });
        return deleted;
    }
    bool RenameJob(const QString& OldName, const QString& NewName) override {
        bool renamed = false;
        guarded("RenameJob", [&] { renamed = TBckpJobMediator().RenameJob(OldName, NewName); });
        return renamed;
    }
    void BackupNow(const QString&) override {}
    void RestoreNow(const QString&) override {}
    void SetIdLanguage(int32_t Language) override {
        guarded("SetIdLanguage", [&] { worker().SetIdLanguage(Language); });
    }
    void ApplyPendingConfiguration() override {
        guarded("ApplyPendingConfiguration", [&] { worker().ApplyPendingConfiguration(); });
    }

private:
    TBackupRestore_in& worker() {
        if (!m_worker)
            throw EVantuError("EBackupError", "The backup did not start");
        return *m_worker;
    }
    std::unique_ptr<TBackupRestore_in> m_worker;
};

} // namespace

} // namespace vantu::backup

extern "C" __attribute__((visibility("default"))) void GetIBackup(WId WindowHandle,
                                                                  vantu::IInterface** Intf) {
    (void)WindowHandle; // the pages take their parent from ShowView
    if (Intf == nullptr)
        return;
    auto* object = new vantu::backup::TCoBackupRestore;
    object->AddRef();
    *Intf = static_cast<vantu::IBackupRestore_it*>(object);
}
