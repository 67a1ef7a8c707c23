#include "tablestore/STModelFiles.h"

#include "common/ProgramState.h"
#include "common/zErrorMg.h"
#include "common/zUtils.h"
#include "platform/error/EVantuError.h"
#include "platform/inifile/IniText.h"
#include "platform/path/Path.h"
#include "platform/text/DelphiFormat.h"
#include "tablestore/STHelpers.h"
#include "tablestore/STNTT.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vantu::tablestore {

namespace {

const QString kUnit = QStringLiteral("STModelFiles");

// A new file waits under its own name and this ending, which no mask of the model's files
// takes; a former file is held under this other one until the save is through. Neither ending
// is that of a former version of the save, whose leftovers are left alone.
const QString kStaging = QStringLiteral(".new~");
const QString kKept = QStringLiteral(".keep~");
// While it is there, the new files are whole and the save is going in.
const QString kMarker = QStringLiteral("Tablestore.save~");

bool leavesFolder(const QString& Name) {
    return Name.isEmpty() || Name == QLatin1String(".") || Name == QLatin1String("..") ||
           Name.contains(QLatin1Char('/')) || Name.contains(QLatin1Char('\\')) ||
           Name.contains(QChar(0));
}

// rename(2): replaces the target, unlike QFile::rename.
bool renameOver(const QString& From, const QString& To, QString& Why) {
    if (std::rename(QFile::encodeName(From).constData(), QFile::encodeName(To).constData()) == 0)
        return true;
    Why =
        QStringLiteral("%1 -> %2: %3").arg(From, To, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

} // namespace

QString ModelApplicationDir() {
    QString dir = programState().ApplicationDir;
    // A library used before the general initialisation still finds the data root.
    if (dir.isEmpty())
        dir = dataRoot();
    dir = fromStoredPath(dir);
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

QString ModelFolder() {
    QString folder = resolveCaseInsensitive(ModelApplicationDir() + QStringLiteral("IniFiles"));
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString ModelFilePath(const QString& Name) {
    if (leavesFolder(Name)) {
        LogError(kUnit, QStringLiteral("None"), QStringLiteral("ModelFilePath"),
                 QStringLiteral("A model file name leaves the model folder : ") +
                     QString(Name).replace(QChar(0), QStringLiteral("\\0")),
                 nullptr, Continuable);
        return {};
    }
    return resolveCaseInsensitive(ModelFolder() + Name);
}

void WarnModelFileMissing(const QString& Path) {
    try {
        BeepMessageDlg(
            Format(TranslateText(QStringLiteral("File of database model not found : %s")), Path),
            mtWarning);
    } catch (const EVantuError&) {
        // A translation that no longer formats: the reading goes on without the warning.
    }
}

bool ModelFileThere(const IniFile& File) {
    if (QFileInfo(File.FileName()).isFile())
        return true;
    WarnModelFileMissing(File.FileName());
    return false;
}

QString ExistingModelFile(const QString& Name) {
    const QString path = ModelFilePath(Name);
    if (!path.isEmpty() && QFileInfo(path).isFile())
        return path;
    WarnModelFileMissing(path.isEmpty() ? ModelFolder() + QString(Name).remove(QChar(0)) : path);
    return {};
}

QString SideFileName(const QString& Source, const QString& Database, const QString& Name,
                     const QString& Suffix, bool Qualified) {
    // a table of an Access file or ODBC source may be named "Sales/2023": its separators are
    // written out, so that the file stays in the folder and the name reads back
    const QString own = QString(Name)
                            .replace(QLatin1Char('/'), QLatin1String("%2F"))
                            .replace(QLatin1Char('\\'), QLatin1String("%5C"));
    if (!Qualified)
        return own + Suffix;
    // a database is often named after its folder, file or connection string: its separators
    // would take the file out of the model folder
    auto part = [](QString Text) {
        return Text.replace(QLatin1Char('/'), QLatin1Char('_'))
            .replace(QLatin1Char('\\'), QLatin1Char('_'));
    };
    return part(Source) + QLatin1Char('_') + part(Database) + QLatin1Char('_') + own + Suffix;
}

QString ExistingSideFile(const QString& Source, const QString& Database, const QString& Name,
                         const QString& Suffix, QString& Missing) {
    const QString qualified = ModelFilePath(SideFileName(Source, Database, Name, Suffix, true));
    if (!qualified.isEmpty() && QFileInfo(qualified).isFile())
        return qualified;
    const QString plainName = SideFileName(Source, Database, Name, Suffix, false);
    const QString plain = ModelFilePath(plainName);
    if (!plain.isEmpty() && QFileInfo(plain).isFile())
        return plain;
    Missing = plain.isEmpty() ? ModelFolder() + QString(plainName).remove(QChar(0)) : plain;
    return {};
}

// ---- The save ----

namespace {

// The files of the saves in progress: a settings file is no polymorphic class, so a model
// file is told from the others by its address.
std::set<const IniFile*>& liveModelFiles() {
    static std::set<const IniFile*> files;
    return files;
}

} // namespace

TModelFile::TModelFile(TModelSave& Owner, const QString& TargetPath, const QString& StagingPath)
    : IniFile(StagingPath, IniFlush::OnUpdateFile), Owner(Owner), TargetPath(TargetPath) {
    // A leftover of a save that was cut off does not find its way in.
    Clear();
    liveModelFiles().insert(this);
}

TModelFile::~TModelFile() {
    liveModelFiles().erase(this);
}

TModelSave::TModelSave(const QSet<QString>& SharedNames) {
    for (const QString& name : SharedNames)
        m_shared.insert(name.toLower());
}

TModelSave::~TModelSave() = default;

IniFile* TModelSave::Open(const QString& Name) {
    const QString key = Name.toLower();
    if (auto found = m_files.find(key); found != m_files.end())
        return found->second.get();
    const QString target = ModelFilePath(Name);
    if (target.isEmpty()) {
        Spoil(QStringLiteral("The name leaves the model folder : ") +
              QString(Name).remove(QChar(0)));
        return nullptr;
    }
    auto file = std::make_unique<TModelFile>(*this, target, target + kStaging);
    IniFile* opened = file.get();
    m_files.emplace(key, std::move(file));
    m_order.append(key);
    return opened;
}

bool TModelSave::Shared(const QString& Name) const {
    return m_shared.contains(Name.toLower());
}

void TModelSave::Spoil(const QString& Why) {
    if (m_spoilt.isEmpty())
        m_spoilt = Why.isEmpty() ? QStringLiteral("unknown") : Why;
}

void TModelSave::Claim(const QString& Part, const QString& Owner) {
    const QString key = Part.toLower();
    const auto found = m_claims.constFind(key);
    if (found == m_claims.constEnd())
        m_claims.insert(key, Owner);
    else if (found.value() != Owner)
        Spoil(QStringLiteral("%1 and %2 would both be written to %3")
                  .arg(found.value(), Owner, Part));
}

namespace {

// Holds the model folder against another process's save or recovery for as long as it lives;
// the lock goes with the process that dies holding it.
class TFolderLock {
public:
    explicit TFolderLock(const QString& Folder)
        : m_fd(::open(QFile::encodeName(Folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (m_fd >= 0)
            while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~TFolderLock() {
        if (m_fd >= 0)
            ::close(m_fd); // releases the lock
    }
    TFolderLock(const TFolderLock&) = delete;
    TFolderLock& operator=(const TFolderLock&) = delete;

private:
    int m_fd;
};

QString markerPath(const QString& Folder) {
    return Folder + kMarker;
}

// One line per file of the save: "W <name>" written, "R <name>" removed; names percent-encoded,
// so that any name takes one line.
bool writeMarker(const QString& Folder, const QStringList& Written, const QStringList& Removed,
                 QString& Why) {
    QByteArray text;
    for (const QString& name : Written)
        text += "W " + name.toUtf8().toPercentEncoding() + '\n';
    for (const QString& name : Removed)
        text += "R " + name.toUtf8().toPercentEncoding() + '\n';
    QString why;
    if (writeFileWhole(markerPath(Folder), text, &why))
        return true;
    Why = markerPath(Folder) + QStringLiteral(": ") + why;
    return false;
}

void readMarker(const QString& Folder, QStringList& Written, QStringList& Removed) {
    QFile file(markerPath(Folder));
    if (!file.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QString name = QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(2)));
        // what would leave the folder is no file of the save
        if (leavesFolder(name))
            continue;
        if (line.startsWith("W "))
            Written << name;
        else if (line.startsWith("R "))
            Removed << name;
    }
}

// Puts the file held under Path + kKept back at Path. A hold that is a link to the file still
// at Path leaves nothing to move (rename(2) then does nothing): the hold just goes.
bool putBack(const QString& Path, QString& Why) {
    const QString kept = Path + kKept;
    if (!renameOver(kept, Path, Why))
        return false;
    QFile::remove(kept);
    return true;
}

// The entries of Folder whose names end with Ending, in any letter case.
QStringList namesEndingWith(const QString& Folder, const QString& Ending) {
    return ListFiles(Folder, QLatin1Char('*') + Ending);
}

// The steps of a commit that change a file the folder held before, so that a failure can take
// them back: a file about to be replaced is held under its name and kKept (a hard link, or a
// copy where links are refused), a file to go is renamed there.
class TCommitSteps {
public:
    // Keeps Path under Path + kKept while it is replaced; a path that is not there is noted as
    // new, to be removed again on failure.
    bool Hold(const QString& Path, QString& Why) {
        if (!QFileInfo::exists(Path)) {
            m_steps.push_back({Path, false, true});
            return true;
        }
        const QString kept = Path + kKept;
        QFile::remove(kept);
        if (::link(QFile::encodeName(Path).constData(), QFile::encodeName(kept).constData()) != 0 &&
            !copyFileSafely(Path, kept)) {
            Why = QStringLiteral("Cannot keep ") + Path;
            return false;
        }
        m_steps.push_back({Path, false, false});
        return true;
    }
    // The file held last is replaced now.
    void Replaced() { m_steps.back().replaced = true; }
    // Moves Path to Path + kKept.
    bool PutAside(const QString& Path, QString& Why) {
        if (!renameOver(Path, Path + kKept, Why))
            return false;
        m_steps.push_back({Path, true, false});
        return true;
    }
    // Everything back as it was.
    void Undo() {
        QString ignored;
        for (auto step = m_steps.rbegin(); step != m_steps.rend(); ++step) {
            if (step->created)
                QFile::remove(step->path);
            else if (step->replaced)
                putBack(step->path, ignored);
            else
                QFile::remove(step->path + kKept);
        }
        m_steps.clear();
    }
    // The save went through: what was kept goes.
    void Forget() {
        for (const TStep& step : m_steps)
            if (!step.created)
                QFile::remove(step.path + kKept);
        m_steps.clear();
    }

private:
    struct TStep {
        QString path;
        bool replaced = false; // the file under kKept is the former one, the path holds another
        bool created = false;  // nothing was there
    };
    std::vector<TStep> m_steps;
};

} // namespace

bool TModelSave::Commit(bool Backup) {
    auto fail = [](const QString& Why) {
        LogError(kUnit, QStringLiteral("TModelSave"), QStringLiteral("Commit"),
                 QStringLiteral("The model files were not saved, the former ones are kept : ") +
                     Why,
                 nullptr, NonContinuable);
        return false;
    };
    if (Spoilt())
        return fail(m_spoilt);

    const QString folder = ModelFolder();
    if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder))
        return fail(QStringLiteral("Cannot create the folder ") + folder);
    const TFolderLock lock(folder);

    // Every new file whole first, in the order the save opened them; the old files are not
    // touched yet.
    std::vector<TModelFile*> staged;
    auto removeStaged = [&] {
        for (TModelFile* file : staged)
            QFile::remove(file->FileName());
    };
    QStringList written;
    for (const QString& key : m_order) {
        TModelFile* file = m_files.at(key).get();
        staged.push_back(file);
        written << QFileInfo(file->TargetPath).fileName();
        try {
            file->UpdateFile();
        } catch (const EVantuError& e) {
            removeStaged();
            return fail(QString::fromUtf8(e.what()));
        }
    }

    // The former files: each one copied to its backup; those the save does not write again
    // go, their backups keep them.
    QStringList current;
    QStringList removed;
    if (Backup) {
        for (const QString& name : ListFiles(folder, QStringLiteral("*.Ini")))
            if (QFileInfo(folder + name).isFile())
                current << name;
        std::sort(current.begin(), current.end());
        for (const QString& name : current)
            if (!written.contains(name, Qt::CaseInsensitive))
                removed << name;
    }

    // From here on the model file is there at every moment: each file is replaced by a rename
    // over it, the former one held until the end so that a failure can put it back.
    TCommitSteps steps;
    QString why;
    bool markerWritten = false;
    auto undo = [&] {
        // Without the mark, a start after a cut-off undo puts back what was held.
        if (markerWritten)
            QFile::remove(markerPath(folder));
        steps.Undo();
        removeStaged();
        return fail(why);
    };
    const QStringList backups = Backup ? ListFiles(folder, QStringLiteral("*.Old")) : QStringList();
    for (const QString& name : current) {
        const QString backupName = NameWithoutExtension(name) + QStringLiteral(".Old");
        // A backup in another letter case is the same backup.
        for (const QString& old : backups)
            if (old != backupName && old.compare(backupName, Qt::CaseInsensitive) == 0 &&
                QFileInfo(folder + old).isFile() && !steps.PutAside(folder + old, why))
                return undo();
        if (!steps.Hold(folder + backupName, why))
            return undo();
        if (!copyFileSafely(folder + name, folder + backupName)) {
            why = QStringLiteral("Cannot copy %1 to %2").arg(name, backupName);
            return undo();
        }
        steps.Replaced();
    }

    // The new files are complete: a start after a cut-off save finishes it from here.
    if (!writeMarker(folder, written, removed, why))
        return undo();
    markerWritten = true;
    for (TModelFile* file : staged) {
        if (!steps.Hold(file->TargetPath, why) ||
            !renameOver(file->FileName(), file->TargetPath, why))
            return undo();
        steps.Replaced();
    }
    for (const QString& name : removed)
        if (!steps.PutAside(folder + name, why))
            return undo();
    steps.Forget();
    QFile::remove(markerPath(folder));
    return true;
}

TSaveRecovery RecoverModelSave() {
    const QString folder = ModelFolder();
    if (!QFileInfo(folder).isDir())
        return TSaveRecovery::None;
    const TFolderLock lock(folder);
    TSaveRecovery result = TSaveRecovery::None;
    QString why;
    auto failed = [&](const QString& Step) {
        LogError(kUnit, QStringLiteral("None"), QStringLiteral("RecoverModelSave"),
                 Step + QStringLiteral(" : ") + why, nullptr, Continuable);
    };
    if (QFileInfo::exists(markerPath(folder))) {
        // Every new file was whole before the first one went in: the save goes through.
        QStringList written;
        QStringList removed;
        readMarker(folder, written, removed);
        for (const QString& name : written) {
            const QString staging = folder + name + kStaging;
            if (QFileInfo::exists(staging) && !renameOver(staging, folder + name, why))
                failed(QStringLiteral("A new model file could not be put in place"));
        }
        for (const QString& name : removed)
            QFile::remove(folder + name);
        for (const QString& name : namesEndingWith(folder, kKept))
            QFile::remove(folder + name);
        result = TSaveRecovery::Completed;
    } else {
        // Cut off before the new files were complete, or while a failure was taken back: what
        // was held comes back.
        for (const QString& name : namesEndingWith(folder, kKept)) {
            const QString original = name.left(name.size() - kKept.size());
            if (putBack(folder + original, why))
                result = TSaveRecovery::RolledBack;
            else
                failed(QStringLiteral("A former model file could not be put back"));
        }
    }
    for (const QString& name : namesEndingWith(folder, kStaging))
        QFile::remove(folder + name);
    QFile::remove(markerPath(folder));
    return result;
}

bool RestoreModelBackups(const QString& Root) {
    const QString folder = ModelFolder();
    const QString rootBackup =
        resolveCaseInsensitive(folder + NameWithoutExtension(Root) + QStringLiteral(".Old"));
    if (!QFileInfo(rootBackup).isFile())
        return false;
    const TFolderLock lock(folder);
    const QStringList present = ListFiles(folder, QStringLiteral("*.Ini"));
    for (const QString& backup : ListFiles(folder, QStringLiteral("*.Old"))) {
        const QString stem = NameWithoutExtension(backup);
        const bool there = std::any_of(present.begin(), present.end(), [&](const QString& Name) {
            return NameWithoutExtension(Name).compare(stem, Qt::CaseInsensitive) == 0;
        });
        // the model's own spelling for the root, as the backups were all made from "*.Ini"
        const QString name = stem.compare(NameWithoutExtension(Root), Qt::CaseInsensitive) == 0
                                 ? Root
                                 : stem + QStringLiteral(".Ini");
        if (!there && QFileInfo(folder + backup).isFile() &&
            !copyFileSafely(folder + backup, folder + name))
            LogError(kUnit, QStringLiteral("None"), QStringLiteral("RestoreModelBackups"),
                     QStringLiteral("A backup could not be restored : ") + folder + backup, nullptr,
                     Continuable);
    }
    return QFileInfo(resolveCaseInsensitive(folder + Root)).isFile();
}

// ---- Files beside a file ----

TModelSave* SaveOf(IniFile& File) {
    if (!liveModelFiles().contains(&File))
        return nullptr;
    return &static_cast<TModelFile&>(File).Owner;
}

void ClaimSection(IniFile& File, const QString& Section, const QString& Owner) {
    if (TModelSave* save = SaveOf(File))
        save->Claim(static_cast<TModelFile&>(File).TargetPath + QStringLiteral(" [") + Section +
                        QLatin1Char(']'),
                    Owner);
}

QString SideFileNameFor(IniFile& File, const QString& Source, const QString& Database,
                        const QString& Name, const QString& Suffix) {
    const TModelSave* save = SaveOf(File);
    return SideFileName(Source, Database, Name, Suffix, save && save->Shared(Name));
}

QString SectionBaseFor(IniFile& File, const QString& Database, const QString& Name) {
    const TModelSave* save = SaveOf(File);
    return save && save->Shared(Name) ? Database + QLatin1Char('_') + Name : Name;
}

QString SectionBaseToRead(IniFile& File, const QString& Database, const QString& Name,
                          const QString& Suffix) {
    const QString qualified = Database + QLatin1Char('_') + Name;
    // A table of another database may itself be named "<Database>_<Name>": its section is
    // told apart by the name it holds.
    QString section = StoredSectionName(qualified + Suffix);
    if (!File.SectionExists(section))
        section = qualified + Suffix;
    const bool ours =
        File.SectionExists(section) &&
        SameIniName(IniValueOfCoded(File.ReadString(section, QStringLiteral("Name"), {})), Name);
    return ours ? qualified : Name;
}

TSideFile::TSideFile(IniFile& Beside, const QString& Name) {
    if (TModelSave* save = SaveOf(Beside)) {
        m_file = save->Open(Name);
        return;
    }
    const QString path = ModelFilePath(Name);
    if (path.isEmpty())
        return;
    m_own = std::make_unique<IniFile>(path, IniFlush::EveryWrite);
    m_file = m_own.get();
}

TSideFile::~TSideFile() = default;

} // namespace vantu::tablestore
