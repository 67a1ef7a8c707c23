#include "tablestore/STModelFiles.h"

#include "common/ProgramState.h"
#include "common/zErrorMg.h"
#include "common/zUtils.h"
#include "platform/error/EVantuError.h"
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

namespace vantu::tablestore {

namespace {

const QString kUnit = QStringLiteral("STModelFiles");

// A new file waits under its own name and this ending, which no mask of the model's files
// takes; a former backup waits under this other one until the save is through.
const QString kStaging = QStringLiteral(".new~");
const QString kSetAside = QStringLiteral(".prev~");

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

    // Every new file whole first, in the order the save opened them; the old files are not
    // touched yet.
    std::vector<TModelFile*> staged;
    auto removeStaged = [&] {
        for (TModelFile* file : staged)
            QFile::remove(file->FileName());
    };
    for (const QString& key : m_order) {
        TModelFile* file = m_files.at(key).get();
        staged.push_back(file);
        try {
            file->UpdateFile();
        } catch (const EVantuError& e) {
            removeStaged();
            return fail(QString::fromUtf8(e.what()));
        }
    }

    // Then the swap, every step noted so that a failure can take them back.
    std::vector<std::pair<QString, QString>> renamed; // from, to
    std::vector<QString> setAside;                    // former backups, and files replaced
    QString why;
    auto undo = [&] {
        QString ignored;
        for (auto step = renamed.rbegin(); step != renamed.rend(); ++step)
            renameOver(step->second, step->first, ignored);
        removeStaged();
    };
    auto putAside = [&](const QString& Path) {
        if (!QFileInfo::exists(Path))
            return true;
        if (!renameOver(Path, Path + kSetAside, why))
            return false;
        renamed.emplace_back(Path, Path + kSetAside);
        setAside.push_back(Path + kSetAside);
        return true;
    };

    bool ok = true;
    if (Backup) {
        QStringList current = ListFiles(folder, QStringLiteral("*.Ini"));
        std::sort(current.begin(), current.end());
        const QStringList backups = ListFiles(folder, QStringLiteral("*.Old"));
        for (const QString& name : current) {
            const QString path = folder + name;
            if (!QFileInfo(path).isFile())
                continue;
            const QString backupName = NameWithoutExtension(name) + QStringLiteral(".Old");
            // A backup in another letter case is the same backup.
            for (const QString& old : backups)
                if (ok && old.compare(backupName, Qt::CaseInsensitive) == 0 &&
                    QFileInfo(folder + old).isFile())
                    ok = putAside(folder + old);
            if (!ok)
                break;
            const QString backup = folder + backupName;
            if (!renameOver(path, backup, why)) {
                ok = false;
                break;
            }
            renamed.emplace_back(path, backup);
        }
    }
    for (std::size_t i = 0; ok && i < staged.size(); ++i) {
        TModelFile* file = staged[i];
        ok = putAside(file->TargetPath) && renameOver(file->FileName(), file->TargetPath, why);
        if (ok)
            renamed.emplace_back(file->FileName(), file->TargetPath);
    }
    if (!ok) {
        undo();
        return fail(why);
    }
    for (const QString& path : setAside)
        QFile::remove(path);
    return true;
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
        File.ReadString(section, QStringLiteral("Name"), {}).compare(Name, Qt::CaseInsensitive) ==
            0;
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
