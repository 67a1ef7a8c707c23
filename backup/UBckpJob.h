#pragma once

#include "platform/filer/Persistent.h"
#include "vantu/document/ZStructuredFile.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// Backup jobs: one compound file "Job<n>.bkf" per job in the jobs folder, the selection it
// keeps as a tree of data nodes, and the file classes of the backup's categories.
namespace vantu::backup {

enum TNodeCategory : int32_t {
    ncNone = 0,
    ncConfiguration = 1,
    ncDocuments = 2,
    ncImages = 3,
    ncDataBases = 4,
    ncVariables = 5,
    ncPhrasebook = 6,
    ncFormulary = 7,
    ncAudit = 8
};

// Whether a file name (without folder) belongs to a category, by its extension.
bool IsFileOfCategory(const QString& FileName, int32_t Category);

// The check states of tree nodes and list rows.
inline constexpr int32_t csUnchecked = 1;
inline constexpr int32_t csChecked = 2;
inline constexpr int32_t csPartly = 3;
inline constexpr int32_t csNone = -1;

// One folder or file of a selection. A node owns its children.
class TDataNode : public filer::TComponent {
    VANTU_PERSISTENT(TDataNode)
public:
    explicit TDataNode(filer::TComponent* Owner = nullptr) : TComponent(Owner) {}

    bool Checked = true;
    QString Path;
    int32_t StateIndex = csChecked;
    int32_t ImageIndex = 0;
    int32_t SelectedIndex = 0;
    int32_t Category = ncNone;
    QString TypeName;
    QString DisplayName;
    int32_t Kind = 0; // 1 file, 2 folder

    std::vector<std::unique_ptr<TDataNode>> Children;
    QStringList CheckedFiles;   // the files whose state is the opposite of Checked
    QStringList DeletedFolders; // subfolders the user removed
    QStringList AttachedFolders;
    TDataNode* Parent = nullptr;
    bool Listed = false;

    bool IsFile() const { return Kind == 1; }
    bool IsFolder() const { return Kind == 2; }
    void SetIsFile(bool Value) { Kind = Value ? 1 : 0; }
    void SetIsFolder(bool Value) { Kind = Value ? 2 : 0; }
    bool HasChildren() const { return !Children.empty(); }
    bool HasParent() const { return Parent != nullptr; }

    TDataNode* AddChild(std::unique_ptr<TDataNode> Child);
    // State 1 clears Checked, 2 sets it, any other leaves it.
    void SyncChecked();
    // A deep copy of Source's fields, children and lists (appended children).
    void Assign(const TDataNode& Source);
    void FixParents();
    int IndexOfChildPath(const QString& ChildPath) const;

    void DefineProperties(filer::TFiler& Filer) override;
};

using TDataNodeList = std::vector<std::unique_ptr<TDataNode>>;

void RegisterBackupClasses();

// The job file.
class TBckpTreeNtt : public document::TStructuredFile {
public:
    using TStructuredFile::TStructuredFile;

    bool GetBackupFileName(QString& Value);
    bool GetJobFileName(QString& Value);
    // Value is set only to 0, 1 or 2.
    bool GetRestoreMethod(int32_t& Value);
    // Value is 1 unless the file holds 0 or 1.
    bool GetRestoreLocation(int32_t& Value);
    bool GetFilesLocation(QString& Value);
    bool GetFilesNumber(int32_t& Value);
    bool GetJobCreation(double& Value);
    bool ReadDataNodes(const QString& StreamName, TDataNodeList& List);

    // Each write commits the file (written beside it and renamed over it); failures raise.
    void SetBackupFileName(const QString& Value);
    void SetJobFileName(const QString& Value);
    void SetRestoreMethod(int32_t Value);
    void SetRestoreLocation(int32_t Value);
    void SetFilesLocation(const QString& Value);
    void SetFilesNumber(int32_t Value);
    void SetJobCreation(double Value);
    void WriteDataNodes(const QString& StreamName, const TDataNodeList& List);

private:
    bool readString(const QString& Stream, QString& Value);
    bool readInteger(const QString& Stream, int32_t& Value);
    void writeString(const QString& Stream, const QString& Value);
    void writeInteger(const QString& Stream, int32_t Value);
};

// The jobs folder: "Security" of the data root, with a trailing separator.
QString JobsFolder();
// The first "Job<n>.bkf" from 1 that the jobs folder does not hold.
QString NextJobFileName();
// Size in kilobytes as the job list shows it: bytes / 1000 followed by " ko".
QString SizeInKo(int64_t Bytes);
// The archive name chosen in the job page: its extension becomes ".bkp", and an archive of that
// name in another letter case is taken as it is named on disk.
QString BackupNameOf(const QString& Picked);
// Deletes the files directly in Folder, then Folder; silent.
void EmptyAndRemoveFolder(const QString& Folder);

// Job operations of the plug-in and the job page.
class TBckpJobMediator {
public:
    TBckpJobMediator();

    QString JobsFolder;
    QString JobPath;
    QString BackupFile;

    void SetJob(const QString& JobName);
    QString GetBackupFileName();
    void SetBackupFileName(const QString& Name);
    void WriteJobFileName(const QString& FileName);
    // False when the old job is missing or the new name is taken or not a plain name.
    bool RenameJob(const QString& OldName, const QString& NewName);
    bool DeleteJob(const QString& Path);
    QString GetJobCreationText();
    void StampJobCreation();
    QString GetLastBackupText();
    QString GetBackupFileSizeText();
    int32_t GetFilesNumber();
};

// The connection of the job list to the IAS work database.
inline constexpr const char* JobListConnection = "BacResIAS";
// The job list: one row of "BacRes" in the IAS work database per job file.
void FillJobList();

// The pending configuration restore in the registry key "Params".
bool GetConfRes();
void SetConfRes(bool Value);
int32_t GetResMode();
void SetResMode(int32_t Value);

} // namespace vantu::backup
