#pragma once

#include "backup/UBckpJob.h"
#include "backup/UBckpTree.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// The backup run (selection to archive) and the restore run (archive to folders), without
// widgets, and the configuration restore that waits for the next start of the program.
namespace vantu::backup {

class TAbArchiveReader;
class TAbCompoundFile;

struct TCategoryRow {
    const char* Caption;
    int32_t Picture;
    int32_t Category;
};
// The eight categories of a selection, in the order of the default tree.
const std::vector<TCategoryRow>& Categories();
// The folder of a category; for Configuration the data root.
QString CategoryFolder(int32_t Category);

// A new folder node of Category for Path, its subfolders below it (one level).
std::unique_ptr<TDataNode> NewFolderNode(const QString& Path, int32_t Category, int32_t State);
// Adds a child for each subfolder of Node's folder not yet a child nor removed by the user.
void ExpandFolder(TDataNode& Node);
// A tree node being opened: its children's own subfolders are listed, so that they show their
// expand buttons; then the subtree takes its data's states. The top-level "Configuration"
// node lists nothing. Answers the tree nodes it added.
std::vector<TCheckNode*> Expanding(TCheckNode& Node);
// The folders dropped on Target (a tree node's data; TargetIsTop for a category) become its
// children, each with its subfolders. Paths that are not folders are skipped; those already a
// child of Target are refused and returned. A folder outside Target's own is remembered as
// attached. The new children's data, in order, are added to Added when given.
QStringList DropFolders(TDataNode& Target, bool TargetIsTop, const QStringList& Paths,
                        std::vector<TDataNode*>* Added = nullptr);
// Removes a folder from its parent, which remembers it as removed so that it stays out.
void DeleteFolder(TDataNode& Node);
// The five categories the folder dialog edits, in the selection's order, by caption.
bool IsFolderDialogCategory(const QString& Caption);
// The format library the settings name, as an absolute path; empty when none is named.
QString FormatLibraryFile();
// The selection of a job without one.
TDataNodeList DefaultSelection();
// Adds to the Configuration category of Selection, unless the user left it out, the folder of
// the format library the settings name, with that file alone chosen, when no node of it is
// there: a job saved before the library was named, or before it moved, takes it too.
void TakeFormatLibrary(TDataNodeList& Selection);
// The tree over a selection: a node per data node; folders that no longer exist show without
// check box.
void ShowSelection(TCheckTree& Tree, TDataNodeList& Selection);

struct TBackupResult {
    int32_t FilesAdded = 0;
    // Files left out because their name, cut to the archive's 28 characters, was taken.
    QStringList Collisions;
    // Files and folders left out because their name, or the name of a folder above them,
    // holds a character the archive's Windows-1252 names cannot.
    QStringList Unstorable;
};

// Writes the archive of the selection as the tree shows it. The new archive is written beside
// the old one and renamed over it at the end: a failure keeps the old archive and raises.
TBackupResult Backup(const TDataNodeList& Selection, const QString& ArchivePath);

// The tree of an archive for the restore page: the root without check box, the categories and
// their folders unchecked. Data nodes are owned by Owned; each holds its node's picture and
// selected picture (TRestorePicture).
void LoadArchiveTree(TCheckTree& Tree, const TAbArchiveReader& Archive, TDataNodeList& Owned);

// The pictures of the restore page's tree and list, by their place in its picture list; the
// categories' follow rpFirstCategory in the order of Categories().
enum TRestorePicture : int32_t {
    rpFolder = 0,
    rpOpenFolder = 1,
    rpFile = 2,
    rpFirstCategory = 3,
    rpDrive = 11,
    rpCount = 12
};
// The restore page's picture of a category, by its exact caption; -1 for any other caption.
int32_t CategoryPicture(const QString& Caption);
// The picture of a row of the restore page's list: a file's; for a folder a category's when the
// archive's root is shown, else a drive's or a folder's.
int32_t RestoreRowPicture(const TCheckRow& Row);

// The names of a tree node from itself up to its top node, innermost first.
QStringList CollectNodeCaptions(const TCheckNode* Node);
// The path a node of the restore tree stands for: "/", its names below the category, "/".
QString SourcePath(const TCheckNode& Node);
// The category of a restore tree's top-level caption, by the exact caption; ncNone for any
// other.
int32_t CategoryOfCaption(const QString& Caption);

struct TRestoreResult {
    int32_t FilesRestored = 0;
    // Configuration files waiting in the staging folders.
    QStringList Staged;
    // Files not written (kept as they were) and archive names refused, each with the reason.
    QStringList Failures;
};

// Restores what the tree marks. Location empty: the folders the files came from (configuration
// files are staged, not written); otherwise below Location, which nothing leaves. Method: 0
// keep existing files, 1 restore nothing, 2 replace. Only files of their category are written;
// the others, and categories no backup makes, are listed in the failures. An archive error
// ends the restore naming the entry; staging folders this run filled are emptied then.
TRestoreResult Restore(const TCheckTree& Tree, TAbArchiveReader& Archive, int32_t Method,
                       const QString& Location);

// After a restore that staged configuration files: asks the user; Yes keeps them for the next
// start with the method, No (also Enter, or an unattended run) discards them.
void ConfirmConfiguration(const QStringList& Staged, int32_t Method);
// Empties and removes the staging folders.
void DiscardStagedConfiguration();

// The staging folder "Config" of the data root.
QString StagingFolder();
// Applies the staged configuration when the registry says it waits; the program's start-up
// asks for it through the plug-in.
void ApplyPendingConfiguration();

} // namespace vantu::backup
