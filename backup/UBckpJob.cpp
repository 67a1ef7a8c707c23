/*
 * Keeps each backup job as named streams in its own job file and the job's selection as a tree of
 * nodes that the filer stores and rebuilds. TBckpJobMediator holds little more than the path of
 * the current job and the name of its archive; for each value it opens the job file anew, reads or
 * writes one stream and lets go. Callers set the job first, then ask for its archive, because the
 * texts about the last backup and its size rest on the archive name fetched before. FillJobList
 * goes the other way and turns the whole folder of job files into rows of a work table. The
 * registry functions at the end stand apart from the jobs.
 */
#include "backup/UBckpJob.h"

#include "backup/UAbCompoundFile.h"
#include "common/zRegistry.h"
#include "common/zWorkDatabase.h"
#include "platform/datetime/DateTime.h"
#include "platform/datetime/DateTimeFormat.h"
#include "platform/filer/Filer.h"
#include "platform/filer/FilerError.h"
#include "platform/path/Path.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

namespace vantu::backup {

namespace {

const QString ParamsKey = QStringLiteral("\\Software\\Morvi Systems\\Vantu\\Params");

// Ext carries its leading dot, as the lists do, and is compared whole: ".jpg" does not cover
// ".jpeg", so both are listed. An empty Ext matches nothing.
bool extensionIn(const QString& Ext, std::initializer_list<const char*> List) {
    for (const char* e : List)
        if (Ext.compare(QLatin1String(e), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Paradox secondary indexes: ".X01", ".y02" and the like.
bool paradoxIndex(const QString& Ext) {
    // Ext[0] is the dot, so the letter tested is the first one after it. The size check keeps an
    // empty extension or a lone "." from being read past its end.
    return Ext.size() >= 2 && QString("xXyY").contains(Ext[1]);
}

// No count is stored, only an end mark, so this has to consume exactly what writeStrings puts
// down. An empty list is still a begin and an end.
QStringList readStrings(filer::TReader& Reader) {
    QStringList strings;
    Reader.ReadListBegin();
    while (!Reader.EndOfList())
        strings.append(Reader.ReadString());
    Reader.ReadListEnd();
    return strings;
}

void writeStrings(filer::TWriter& Writer, const QStringList& Strings) {
    Writer.WriteListBegin();
    for (const QString& s : Strings)
        Writer.WriteString(s);
    Writer.WriteListEnd();
}

const QStringList& categoryNames() {
    // The position in this list is the enumerator's value, "ncImages" at index 3 for instance. A
    // new category must be added here and in TNodeCategory at the same place.
    static const QStringList names{"ncNone",       "ncConfiguration", "ncDocuments",
                                   "ncImages",     "ncDataBases",     "ncVariables",
                                   "ncPhrasebook", "ncFormulary",     "ncAudit"};
    return names;
}

} // namespace

bool IsFileOfCategory(const QString& FileName, int32_t Category) {
    // The last dot decides: "a.b.ini" gives ".ini". A name without a dot gives an empty extension,
    // which belongs to no category.
    const qsizetype dot = FileName.lastIndexOf('.');
    const QString ext = dot >= 0 ? FileName.mid(dot) : QString();
    switch (Category) {
    case ncConfiguration:
        // Printers.ini is kept out in any letter case, although its extension is in the list.
        return FileName.compare("Printers.ini", Qt::CaseInsensitive) != 0 &&
               extensionIn(ext, {".ini", ".fmt", ".vsf", ".nat", ".bkf", ".lst"});
    case ncDocuments:
        return extensionIn(ext, {".dct"});
    case ncImages:
        return extensionIn(ext, {".bmp", ".dxf", ".eps", ".fpx", ".img", ".jpg", ".jpeg", ".jif",
                                 ".jfif", ".pcd", ".pcx", ".dcx", ".png", ".tga", ".tif", ".tiff",
                                 ".xif", ".wmf", ".wpg"});
    // Categories overlap: "a.db" belongs to ncDataBases and to ncPhrasebook, while "a.dbf" belongs
    // to the first alone. A name therefore does not settle its category; the caller has to say
    // which one it asks about.
    case ncDataBases:
        return paradoxIndex(ext) ||
               extensionIn(ext, {".db", ".dbf", ".dbt", ".fam", ".mb", ".mdx", ".ndx", ".px", ".tv",
                                 ".tvf", ".tvs", ".val"});
    case ncVariables:
        return extensionIn(ext, {".dat"});
    case ncPhrasebook:
        return paradoxIndex(ext) ||
               extensionIn(ext, {".db", ".fam", ".mb", ".px", ".tv", ".tvs", ".val"});
    case ncFormulary:
        return extensionIn(ext, {".frp"});
    case ncAudit:
        return extensionIn(ext, {".adt"});
    default:
        return false;
    }
}

// --- data nodes -------------------------------------------------------------------------

TDataNode* TDataNode::AddChild(std::unique_ptr<TDataNode> Child) {
    // The returned pointer stays good while further children are added: the vector may move its
    // unique_ptrs, but the nodes themselves stay where they are. Ownership remains with Children.
    Child->Parent = this;
    Children.push_back(std::move(Child));
    return Children.back().get();
}

// CheckedFiles is left untouched, though its names are read against Checked. With "a.ini" listed,
// a change of Checked from true to false turns that file from left out into taken.
void TDataNode::SyncChecked() {
    if (StateIndex == csUnchecked)
        Checked = false;
    else if (StateIndex == csChecked)
        Checked = true;
}

// Scalars and string lists are replaced but children are added to those already here, so a second
// Assign doubles them. Parent and Listed keep this node's own values. Source must be another node,
// since the loop walks its Children while this node's grow.
void TDataNode::Assign(const TDataNode& Source) {
    Checked = Source.Checked;
    Category = Source.Category;
    Path = Source.Path;
    StateIndex = Source.StateIndex;
    ImageIndex = Source.ImageIndex;
    SelectedIndex = Source.SelectedIndex;
    TypeName = Source.TypeName;
    DisplayName = Source.DisplayName;
    Kind = Source.Kind;
    for (const auto& c : Source.Children) {
        auto copy = std::make_unique<TDataNode>();
        copy->Assign(*c);
        AddChild(std::move(copy));
    }
    CheckedFiles = Source.CheckedFiles;
    DeletedFolders = Source.DeletedFolders;
    AttachedFolders = Source.AttachedFolders;
}

// Restores the back pointers of the whole subtree when Children was filled or moved without
// AddChild. This node's own Parent is not touched.
void TDataNode::FixParents() {
    for (auto& c : Children) {
        c->Parent = this;
        c->FixParents();
    }
}

// Looks at direct children only and gives the first match, or -1.
int TDataNode::IndexOfChildPath(const QString& ChildPath) const {
    for (size_t i = 0; i < Children.size(); ++i)
        if (Children[i]->Path.compare(ChildPath, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void TDataNode::DefineProperties(filer::TFiler& Filer) {
    // The tree and the lists are no published properties, so they are stored here by name.
    // AttachedFolders, Listed and Parent are not stored; AddChild sets Parent again as the
    // children are read.
    TComponent::DefineProperties(Filer);
    Filer.DefineProperty(
        QStringLiteral("DataNodes"),
        [this](filer::TReader& Reader) {
            // Reading replaces the children, so a node that already had some does not end up with
            // both sets.
            Children.clear();
            Reader.ReadListBegin();
            while (!Reader.EndOfList()) {
                std::unique_ptr<filer::TComponent> read = Reader.ReadComponent();
                // The cast comes while read still owns the component, so a wrong class is freed by
                // the throw. Only a proven TDataNode is released and handed to AddChild.
                auto* node = dynamic_cast<TDataNode*>(read.get());
                if (node == nullptr)
                    throw filer::EReadError("A " + read->ClassName().toStdString() +
                                            " stands where a TDataNode belongs");
                read.release();
                AddChild(std::unique_ptr<TDataNode>(node));
            }
            Reader.ReadListEnd();
        },
        [this](filer::TWriter& Writer) {
            Writer.WriteListBegin();
            for (const auto& c : Children)
                Writer.WriteComponent(*c);
            Writer.WriteListEnd();
        },
        true);
    Filer.DefineProperty(
        QStringLiteral("CheckedFiles"),
        [this](filer::TReader& Reader) { CheckedFiles = readStrings(Reader); },
        [this](filer::TWriter& Writer) { writeStrings(Writer, CheckedFiles); }, true);
    Filer.DefineProperty(
        QStringLiteral("DeletedFolders"),
        [this](filer::TReader& Reader) { DeletedFolders = readStrings(Reader); },
        [this](filer::TWriter& Writer) { writeStrings(Writer, DeletedFolders); }, true);
}

using namespace filer::published;

// The defaults given here repeat the member initializers: Checked true, StateIndex 2, Category 0.
// Keep the two in step, because a property absent from a stream leaves the node with its
// initializer. Kind is not published itself; IsFile and IsFolder carry it.
const filer::TClassInfo& TDataNode::StaticClassInfo() {
    static const filer::TClassInfo info = filer::TClassInfo::Of<TDataNode, filer::TComponent>(
        "TDataNode", {
                         Boolean("Checked", &TDataNode::Checked).Default(1),
                         String("Path", &TDataNode::Path),
                         Integer("StateIndex", &TDataNode::StateIndex).Default(2),
                         Integer("ImageIndex", &TDataNode::ImageIndex),
                         Integer("SelectedIndex", &TDataNode::SelectedIndex),
                         Enumeration("Category", &TDataNode::Category, categoryNames()).Default(0),
                         String("TypeName", &TDataNode::TypeName),
                         String("DisplayName", &TDataNode::DisplayName),
                         Boolean("IsFile", &TDataNode::IsFile, &TDataNode::SetIsFile),
                         Boolean("IsFolder", &TDataNode::IsFolder, &TDataNode::SetIsFolder),
                     });
    return info;
}

void RegisterBackupClasses() {
    // Has to run before nodes are read: the reader makes a component from the class name in the
    // stream and must know the class by then. The plug-in does this from a static object while it
    // loads.
    filer::RegisterClass<TDataNode>();
}

// --- the job file -----------------------------------------------------------------------

bool TBckpTreeNtt::readString(const QString& Stream, QString& Value) {
    // ReadValue hands its result over in the inherited StringValue. Value is assigned only on
    // success, so after false the caller still has what it passed in.
    OpenRead(Stream);
    if (!ReadValue(Stream, document::vkString))
        return false;
    Value = StringValue;
    return true;
}

bool TBckpTreeNtt::readInteger(const QString& Stream, int32_t& Value) {
    OpenRead(Stream);
    if (!ReadValue(Stream, document::vkInteger))
        return false;
    Value = IntegerValue;
    return true;
}

void TBckpTreeNtt::writeString(const QString& Stream, const QString& Value) {
    // WriteValue takes the text from StringValue, which must be filled before it. Since each call
    // commits on its own, two setters in a row are two separate writes, and a failure of the
    // second leaves the first in the file.
    OpenWrite(Stream);
    StringValue = Value;
    WriteValue(Stream, document::vkString);
    Commit();
}

void TBckpTreeNtt::writeInteger(const QString& Stream, int32_t Value) {
    OpenWrite(Stream);
    IntegerValue = Value;
    WriteValue(Stream, document::vkInteger);
    Commit();
}

bool TBckpTreeNtt::GetBackupFileName(QString& Value) {
    return readString("BackupFileName", Value);
}
bool TBckpTreeNtt::GetJobFileName(QString& Value) {
    return readString("JobFileName", Value);
}
bool TBckpTreeNtt::GetRestoreMethod(int32_t& Value) {
    // True means the stream was read, not that its number was accepted: with 7 in the file the
    // answer is true and Value keeps what the caller put there. GetRestoreLocation sets its 1
    // beforehand, so a stored 5 gives true and 1.
    int32_t read = 0;
    if (!readInteger("RestoreMethod", read))
        return false;
    if (read >= 0 && read <= 2)
        Value = read;
    return true;
}
bool TBckpTreeNtt::GetRestoreLocation(int32_t& Value) {
    Value = 1;
    int32_t read = 1;
    if (!readInteger("RestoreLocation", read))
        return false;
    if (read == 0 || read == 1)
        Value = read;
    return true;
}
bool TBckpTreeNtt::GetFilesLocation(QString& Value) {
    // Cleared first because readString leaves Value alone on failure. The two getters of file
    // names above do not clear, so their callers pass in an empty text.
    Value.clear();
    return readString("FilesLocation", Value);
}
bool TBckpTreeNtt::GetFilesNumber(int32_t& Value) {
    Value = 0;
    return readInteger("FilesNumber", Value);
}
bool TBckpTreeNtt::GetJobCreation(double& Value) {
    OpenRead("JobCreation");
    if (!ReadValue("JobCreation", document::vkDate))
        return false;
    Value = DateValue;
    return true;
}

bool TBckpTreeNtt::ReadDataNodes(const QString& StreamName, TDataNodeList& List) {
    OpenRead(StreamName);
    if (!ReadValue(StreamName, document::vkComponentList))
        return false;
    // Nodes are appended to List, which then owns them; a component of another class stays in
    // ReadComponents and is freed by the clear below. The top nodes get no Parent.
    for (std::unique_ptr<filer::TComponent>& c : ReadComponents)
        if (auto* node = dynamic_cast<TDataNode*>(c.get())) {
            c.release();
            List.emplace_back(node);
        }
    ReadComponents.clear();
    return true;
}

void TBckpTreeNtt::SetBackupFileName(const QString& Value) {
    writeString("BackupFileName", Value);
}
void TBckpTreeNtt::SetJobFileName(const QString& Value) {
    writeString("JobFileName", Value);
}
void TBckpTreeNtt::SetRestoreMethod(int32_t Value) {
    writeInteger("RestoreMethod", Value);
}
void TBckpTreeNtt::SetRestoreLocation(int32_t Value) {
    writeInteger("RestoreLocation", Value);
}
void TBckpTreeNtt::SetFilesLocation(const QString& Value) {
    writeString("FilesLocation", Value);
}
void TBckpTreeNtt::SetFilesNumber(int32_t Value) {
    writeInteger("FilesNumber", Value);
}
void TBckpTreeNtt::SetJobCreation(double Value) {
    OpenWrite("JobCreation");
    DateValue = Value;
    WriteValue("JobCreation", document::vkDate);
    Commit();
}

void TBckpTreeNtt::WriteDataNodes(const QString& StreamName, const TDataNodeList& List) {
    OpenWrite(StreamName);
    // The list holds plain pointers to nodes that the caller owns. It is emptied on success and on
    // failure alike, so that this object keeps no pointer to a node freed later. When WriteValue
    // throws, Commit is not reached.
    ComponentListValue.clear();
    for (const auto& node : List)
        ComponentListValue.append(node.get());
    try {
        WriteValue(StreamName, document::vkComponentList);
    } catch (...) {
        ComponentListValue.clear();
        throw;
    }
    ComponentListValue.clear();
    Commit();
}

// --- helpers ----------------------------------------------------------------------------

QString JobsFolder() {
    const QString folder = QDir(dataRoot()).filePath("Security");
    QDir().mkpath(folder);
    return folder + '/';
}

QString NextJobFileName() {
    const QString folder = JobsFolder();
    // The lowest gap is taken: with Job1 and Job3 present the answer is "Job2.bkf". Nothing is
    // reserved, so a second call before the file is written gives the same name again.
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("Job%1.bkf").arg(n);
        if (!QFileInfo::exists(folder + name))
            return name;
    }
}

QString SizeInKo(int64_t Bytes) {
    // Whole division drops the rest: 1999 bytes show as "1 ko" and 999 as "0 ko".
    return QString::number(Bytes / 1000) + " ko";
}

QString BackupNameOf(const QString& Picked) {
    // Only the last extension is exchanged: "daily.old.zip" becomes "daily.old.bkp", and "daily"
    // becomes "daily.bkp".
    const QFileInfo info(Picked);
    // An archive whose name differs only in letter case ("DAILY.BKP", made elsewhere) is the
    // one picked, not a new file beside it.
    return resolveCaseInsensitive(QDir(info.path()).filePath(info.completeBaseName() + ".bkp"));
}

void EmptyAndRemoveFolder(const QString& Folder) {
    QDir dir(Folder);
    if (!dir.exists())
        return;
    // Subfolders are not entered. If there is one, rmdir refuses, and Folder stays with its own
    // files gone.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        dir.remove(name);
    QDir().rmdir(Folder);
}

// --- job operations ---------------------------------------------------------------------

TBckpJobMediator::TBckpJobMediator() : JobsFolder(backup::JobsFolder()) {}

void TBckpJobMediator::SetJob(const QString& JobName) {
    // Only the path changes. BackupFile still names the former job's archive until
    // GetBackupFileName is called.
    JobPath = JobsFolder + JobName + ".bkf";
}

QString TBckpJobMediator::GetBackupFileName() {
    QString name;
    if (QFileInfo::exists(JobPath))
        TBckpTreeNtt(JobPath).GetBackupFileName(name);
    // GetLastBackupText and GetBackupFileSizeText read this field, so this method comes before
    // them after each SetJob. A missing job file empties it.
    BackupFile = name;
    return name;
}

void TBckpJobMediator::SetBackupFileName(const QString& Name) {
    BackupFile = Name;
    TBckpTreeNtt(JobPath).SetBackupFileName(Name);
}

void TBckpJobMediator::WriteJobFileName(const QString& FileName) {
    // Works from FileName and not from JobPath, which lets AddJob call it before SetJob.
    TBckpTreeNtt(JobsFolder + FileName).SetJobFileName(FileName);
}

bool TBckpJobMediator::RenameJob(const QString& OldName, const QString& NewName) {
    // A job name is a file name of the jobs folder, never a path.
    if (!IsPlainArchiveName(NewName) || !IsPlainArchiveName(OldName))
        return false;
    // Set before the checks, so after a refusal JobPath names the old job, whichever job was
    // current before.
    JobPath = JobsFolder + OldName + ".bkf";
    const QString target = JobsFolder + NewName + ".bkf";
    if (!QFileInfo::exists(JobPath) || QFileInfo::exists(target))
        return false;
    if (!QFile::rename(JobPath, target))
        return false;
    // The file also records its own name, and the job list shows that record, so it has to follow
    // the move. Renaming "Job1" to "Daily" leaves Daily.bkf with "Daily.bkf" inside.
    WriteJobFileName(NewName + ".bkf");
    JobPath = target;
    return true;
}

bool TBckpJobMediator::DeleteJob(const QString& Path) {
    // Takes the full path, where RenameJob takes bare names. A folder or a missing file gives
    // false, and the job's archive is left in place.
    return QFileInfo(Path).isFile() && QFile::remove(Path);
}

QString TBckpJobMediator::GetJobCreationText() {
    double created = 0;
    if (!QFileInfo::exists(JobPath) || !TBckpTreeNtt(JobPath).GetJobCreation(created))
        return {};
    return FormatDateTime("ddddd", created);
}

void TBckpJobMediator::StampJobCreation() {
    // The stamp is the file's last change before this write, so the file must exist already;
    // AddJob writes the job name just ahead of it. Called on an older job, it would replace the
    // creation date with the date of its latest change.
    TBckpTreeNtt(JobPath).SetJobCreation(
        fromQDateTime(QFileInfo(JobPath).fileTime(QFileDevice::FileModificationTime)));
}

QString TBckpJobMediator::GetLastBackupText() {
    // The date is that of the archive file itself; the job keeps no record of its backups.
    const QFileInfo info(BackupFile);
    if (BackupFile.isEmpty() || !info.exists())
        return QStringLiteral("No backup file");
    return FormatDateTime("ddddd", fromQDateTime(info.lastModified()));
}

QString TBckpJobMediator::GetBackupFileSizeText() {
    const QFileInfo info(BackupFile);
    // Plain bytes without a unit, which the job page adds; the job list uses SizeInKo instead.
    return !BackupFile.isEmpty() && info.exists() ? QString::number(info.size()) : QString();
}

int32_t TBckpJobMediator::GetFilesNumber() {
    int32_t n = 0;
    if (QFileInfo::exists(JobPath))
        TBckpTreeNtt(JobPath).GetFilesNumber(n);
    return n;
}

void FillJobList() {
    QSqlDatabase db = OpenWorkDatabase(WorkAliasIAS, QString::fromLatin1(JobListConnection));
    QSqlQuery query(db);
    // The table is rebuilt from the folder at each call, so nothing kept only in "BacRes"
    // survives.
    query.exec(QStringLiteral("DELETE FROM \"BacRes\""));
    const QDir folder(backup::JobsFolder());
    for (const QString& file :
         folder.entryList({"*.bkf"}, QDir::Files | QDir::Hidden, QDir::Name)) {
        QString jobName, archive;
        try {
            TBckpTreeNtt job(folder.filePath(file));
            job.GetJobFileName(jobName);
            job.GetBackupFileName(archive);
        } catch (const std::exception&) {
            // A damaged job file is still a job: listed by its file name, without archive.
            jobName.clear();
            archive.clear();
        }
        // A job file that never recorded its name shows the name of its file.
        jobName = QFileInfo(jobName.isEmpty() ? file : jobName).completeBaseName();
        // Both stay null when the archive is unnamed or not on disk, while its recorded file name
        // is still listed.
        QVariant modified, size;
        const QFileInfo info(archive);
        if (!archive.isEmpty() && info.exists()) {
            modified = info.lastModified().date();
            size = SizeInKo(info.size());
        }
        query.prepare(QStringLiteral("INSERT INTO \"BacRes\" (\"JobName\", \"BackupFile\", "
                                     "\"Modified\", \"Size\") VALUES (?, ?, ?, ?)"));
        // A job recorded as "Job1.bkf" with an existing Daily.bkp of 2500000 bytes gives "Job1",
        // "Daily.bkp", the date of the file and "2500 ko".
        query.addBindValue(jobName);
        query.addBindValue(QFileInfo(archive).fileName());
        query.addBindValue(modified);
        query.addBindValue(size);
        query.exec();
    }
}

// --- the pending configuration ----------------------------------------------------------

bool GetConfRes() {
    TZRegistry registry;
    // Opened for reading only, so asking does not create the key. A missing key, a missing value
    // and a value of another type all count as false.
    if (!registry.OpenKeyReadOnly(ParamsKey) || !registry.ValueExists("ConfRes"))
        return false;
    try {
        return registry.ReadBool("ConfRes");
    } catch (const ERegistryException&) {
        return false;
    }
}

void SetConfRes(bool Value) {
    TZRegistry registry;
    // True creates the key when it is missing. If it cannot be opened, nothing is written and the
    // caller is not told.
    if (registry.OpenKey(ParamsKey, true))
        registry.WriteBool("ConfRes", Value);
}

int32_t GetResMode() {
    TZRegistry registry;
    // -1 stands for a mode that is missing or cannot be read as a number.
    if (!registry.OpenKeyReadOnly(ParamsKey) || !registry.ValueExists("ResMode"))
        return -1;
    try {
        return registry.ReadInteger("ResMode");
    } catch (const ERegistryException&) {
        return -1;
    }
}

void SetResMode(int32_t Value) {
    TZRegistry registry;
    if (registry.OpenKey(ParamsKey, true))
        registry.WriteInteger("ResMode", Value);
}

} // namespace vantu::backup
