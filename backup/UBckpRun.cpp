#include "backup/UBckpRun.h"

#include "backup/UAbCompoundFile.h"
#include "common/IniFileInterface.h"
#include "common/zFolderWalk.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "platform/path/Path.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/MessageService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace vantu::backup {

namespace {

struct TListing {
    QStringList Folders; // full paths; links to folders are not entered
    QStringList Files;
};

TListing listFolder(const QString& Folder) {
    TListing listing;
    TFolderWalk walk;
    walk.OnEntry = [&](const TWalkEntry& E) {
        if (E.IsFolder() && !E.IsLink)
            listing.Folders << E.Path();
        else if (E.IsFile())
            listing.Files << E.Path();
        return TWalkStep::Skip;
    };
    walk.Walk(Folder);
    listing.Folders.sort(Qt::CaseInsensitive);
    listing.Files.sort(Qt::CaseInsensitive);
    return listing;
}

bool selected(const TDataNode& Node) {
    return Node.StateIndex == csChecked || Node.StateIndex == csPartly;
}

QString nameOnDisk(const QString& Path) {
    const QString name = QFileInfo(Path).fileName();
    return name.isEmpty() ? Path : name;
}

// The components of the folder holding Path: "/home/u/Docs" gives home, u.
QStringList parentComponents(const QString& Path) {
    return QFileInfo(QDir::cleanPath(Path)).path().split('/', Qt::SkipEmptyParts);
}

// Writes one selection into the archive.
class TBackupWriter {
public:
    TBackupWriter(TAbCompoundFile& Archive, TBackupResult& Result)
        : m_archive(Archive), m_result(Result) {}

    void Category(const TDataNode& K) {
        enter({K.DisplayName});
        for (const auto& f : K.Children) {
            if (!selected(*f))
                continue;
            const QStringList names = QStringList{K.DisplayName} + parentComponents(f->Path) +
                                      QStringList{f->DisplayName};
            if (K.Category == ncConfiguration)
                configFolder(*f, names);
            else
                folder(*f, names);
        }
    }

private:
    // Makes each folder of Names, from the root, and the last one current.
    void enter(const QStringList& Names) {
        m_archive.GoToRoot();
        for (const QString& name : Names) {
            m_archive.AddFolder(name);
            m_archive.Current = m_archive.Current->child(name.left(EntryNameSize));
        }
    }

    // Whether the archive can name every folder of Names; otherwise the folder is left out,
    // listed.
    bool storable(const TDataNode& D, const QStringList& Names) {
        for (const QString& name : Names)
            if (!fitsCp1252(name)) {
                m_result.Unstorable << D.Path;
                return false;
            }
        return true;
    }

    void folder(const TDataNode& D, const QStringList& Names) {
        if (!QFileInfo(D.Path).isDir() || !storable(D, Names))
            return;
        enter(Names);
        for (const QString& sub : listFolder(D.Path).Folders) {
            if (D.DeletedFolders.contains(sub, Qt::CaseInsensitive))
                continue;
            const int at = D.IndexOfChildPath(sub);
            if (at >= 0) {
                const TDataNode& child = *D.Children[size_t(at)];
                if (selected(child))
                    folder(child, Names + QStringList{child.DisplayName});
                continue;
            }
            TDataNode temp;
            temp.Path = sub;
            temp.DisplayName = nameOnDisk(sub);
            temp.StateIndex = csChecked;
            temp.Checked = true;
            temp.Category = D.Category;
            temp.Kind = 2;
            folder(temp, Names + QStringList{temp.DisplayName});
        }
        enter(Names);
        files(D);
        for (const QString& attached : D.AttachedFolders) {
            const int at = D.IndexOfChildPath(attached);
            if (at < 0)
                continue;
            const TDataNode& child = *D.Children[size_t(at)];
            QStringList names{Names.first()};
            names += parentComponents(child.Path);
            names << child.DisplayName;
            folder(child, names);
        }
    }

    void configFolder(const TDataNode& D, const QStringList& Names) {
        if (!QFileInfo(D.Path).isDir() || !storable(D, Names))
            return;
        enter(Names);
        for (const auto& child : D.Children)
            if (child->IsFolder() && selected(*child))
                configFolder(*child, Names + QStringList{child->DisplayName});
        enter(Names);
        files(D);
    }

    void files(const TDataNode& D) {
        if (!D.Checked && D.StateIndex != csPartly)
            return;
        for (const QString& path : listFolder(D.Path).Files) {
            const QString name = QFileInfo(path).fileName();
            bool chosen;
            const int at = D.IndexOfChildPath(path);
            if (at >= 0) {
                const TDataNode& child = *D.Children[size_t(at)];
                chosen = IsFileOfCategory(name, child.Category) && child.Checked;
            } else {
                chosen = (!D.CheckedFiles.contains(path, Qt::CaseInsensitive)) == D.Checked &&
                         IsFileOfCategory(name, D.Category);
            }
            if (chosen)
                add(path, name);
        }
    }

    void add(const QString& Path, const QString& Name) {
        if (!fitsCp1252(Name)) {
            m_result.Unstorable << Path;
            return;
        }
        QFile source(Path);
        if (!source.open(QIODevice::ReadOnly))
            throw ECompoundFileError(
                QStringLiteral("\"%1\": %2").arg(Path, source.errorString()).toStdString());
        if (source.size() > MaxArchiveSize)
            throw ECompoundFileError(SizeExceeded);
        // A file another program writes to meanwhile is taken as far as it was long when
        // opened, or as far as it still goes; the record says how much was read.
        if (m_archive.AddFile(Name, source, int32_t(source.size())))
            ++m_result.FilesAdded;
        else
            m_result.Collisions << Path;
    }

    TAbCompoundFile& m_archive;
    TBackupResult& m_result;
};

bool hasDrivePart(const QString& Name) {
    return (Name.size() == 2 && Name[1] == ':' && Name[0].isLetter()) || Name.startsWith("\\\\");
}

// The names below the category, outermost first.
QStringList namesOf(const TCheckNode& Node) {
    QStringList names = CollectNodeCaptions(&Node);
    std::reverse(names.begin(), names.end());
    return names.mid(2); // the root and the category
}

// Each node below Top in pre-order, children in their order; Visit answers whether a node's own
// children are walked. The walk keeps its own stack, however deep the archive's folders go.
template <class Visit> void preOrder(const TCheckNode& Top, Visit visit) {
    using TPosition = std::vector<std::unique_ptr<TCheckNode>>::const_iterator;
    std::vector<std::pair<TPosition, TPosition>> stack;
    stack.emplace_back(Top.Children.begin(), Top.Children.end());
    while (!stack.empty()) {
        auto& [at, end] = stack.back();
        if (at == end) {
            stack.pop_back();
            continue;
        }
        const TCheckNode& node = **at;
        ++at;
        if (visit(node) && !node.Children.empty())
            stack.emplace_back(node.Children.begin(), node.Children.end());
    }
}

// The mode a new file of the user gets: read and write for all, less the process's mask.
mode_t NewFileMode() {
    // The kernel's file gives its size as 0: it is read as a stream, line by line.
    std::ifstream status("/proc/self/status");
    mode_t mask = 022;
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("Umask:", 0) != 0)
            continue;
        bool ok = false;
        const uint value = QByteArray::fromStdString(line.substr(6)).trimmed().toUInt(&ok, 8);
        if (ok)
            mask = mode_t(value);
        break;
    }
    return 0666 & ~mask;
}

[[noreturn]] void cannotCreate(const QString& Folder) {
    throw ECompoundFileError(("Impossible to create " + Folder).toStdString());
}

// The folders whose configuration files a restore stages for the next start.
bool isStagedFolder(const QString& Folder) {
    const QString root = QDir::cleanPath(dataRoot());
    const QString folder = QDir::cleanPath(Folder);
    if (folder == root)
        return true;
    for (const char* sub : {"IniFiles", "Security"})
        if (folder == QDir::cleanPath(resolveCaseInsensitive(QDir(root).filePath(sub))))
            return true;
    return false;
}

class TRestorer {
public:
    TRestorer(TAbArchiveReader& Archive, int32_t Method, const QString& Location,
              TRestoreResult& Result)
        : m_archive(Archive), m_method(Method), m_location(Location), m_result(Result) {
        if (!m_location.isEmpty()) {
            QDir().mkpath(m_location);
            m_canonicalLocation = QFileInfo(m_location).canonicalFilePath();
        }
    }

    // Every folder below the category K, whose files must be of Category.
    void All(const TCheckNode& K, int32_t Category) {
        m_category = Category;
        m_caption = K.Caption;
        preOrder(K, [&](const TCheckNode& Q) {
            if (!hasDrivePart(Q.Caption))
                folder(Q, [](const QString&) { return true; });
            return true;
        });
    }

    // The checked and partly checked folders below K; an unchecked one is left out with all
    // that lies below it.
    void Partly(const TCheckNode& K, int32_t Category) {
        m_category = Category;
        m_caption = K.Caption;
        preOrder(K, [&](const TCheckNode& Q) {
            if (!Q.Data || (!Q.Data->Checked && Q.State != csPartly))
                return false;
            if (!hasDrivePart(Q.Caption)) {
                const TDataNode& d = *Q.Data;
                folder(Q, [&](const QString& Source) {
                    return d.CheckedFiles.contains(Source, Qt::CaseInsensitive) != d.Checked;
                });
            }
            return true;
        });
    }

    // Stages the chosen configuration files of the data root's folder; true when any was.
    bool Configuration(const TCheckNode& Config) {
        const QString rootName = nameOnDisk(dataRoot());
        const TCheckNode* p = findCaption(Config, rootName);
        if (p == nullptr)
            return false;
        // What an earlier restore staged was listed by another question, or by none.
        m_staging = true;
        DiscardStagedConfiguration();
        const QString staging = StagingFolder();
        if (p->State != csUnchecked)
            stage(*p, staging);
        for (const auto& child : p->Children)
            if (child->State != csUnchecked &&
                (child->Caption.compare("inifiles", Qt::CaseInsensitive) == 0 ||
                 child->Caption.compare("Security", Qt::CaseInsensitive) == 0))
                stage(*child, QDir(staging).filePath(
                                  child->Caption.compare("inifiles", Qt::CaseInsensitive) == 0
                                      ? QStringLiteral("inifiles")
                                      : QStringLiteral("Security")));
        return !m_result.Staged.isEmpty();
    }

    // The format library's folder goes back at once to the folder the settings name now, with
    // its format files only: the program reads the library whenever it needs a format.
    void FormatLibrary(const TCheckNode& Config) {
        const QString library = FormatLibraryFile();
        const QString folderPath = QFileInfo(library).path();
        const QStringList names = library.isEmpty() || isStagedFolder(folderPath)
                                      ? QStringList()
                                      : folderPath.split('/', Qt::SkipEmptyParts);
        const TCheckNode* found = nullptr;
        preOrder(Config, [&](const TCheckNode& N) {
            if (found == nullptr && !names.isEmpty() && namesOf(N) == names) {
                found = &N;
            } else if (N.State != csUnchecked) {
                // Files of another folder, such as the library the settings named when the
                // backup was made, have no place of their own here: they are listed.
                const QString path = SourcePath(N);
                QStringList captions = CollectNodeCaptions(&N);
                m_archive.SetCurrentPath(captions.mid(0, captions.size() - 1));
                if (!isStagedFolder(path) && !m_archive.ListFiles().isEmpty())
                    refuse(path, "not the folder of the format library the settings name: "
                                 "restore it to another location");
            }
            return true;
        });
        if (found == nullptr || found->State == csUnchecked || !found->Data)
            return;
        m_category = ncConfiguration;
        m_caption = Config.Caption;
        const TDataNode& d = *found->Data;
        folder(*found, [&](const QString& Source) {
            return Source.endsWith(QLatin1String(".fmt"), Qt::CaseInsensitive) &&
                   d.CheckedFiles.contains(Source, Qt::CaseInsensitive) != d.Checked;
        });
    }

    // Whether this run began to fill the staging folders.
    bool Staging() const { return m_staging; }

private:
    static const TCheckNode* findCaption(const TCheckNode& Node, const QString& Caption) {
        const TCheckNode* found = nullptr;
        preOrder(Node, [&](const TCheckNode& N) {
            if (found == nullptr && N.Caption == Caption)
                found = &N;
            return found == nullptr;
        });
        return found;
    }

    void refuse(const QString& What, const QString& Why) {
        m_result.Failures << QStringLiteral("%1: %2").arg(What, Why);
    }

    bool withinLocation(const QString& Canonical) const {
        if (m_canonicalLocation.isEmpty() || Canonical.isEmpty())
            return false;
        const QString below =
            m_canonicalLocation.endsWith('/') ? m_canonicalLocation : m_canonicalLocation + '/';
        return Canonical == m_canonicalLocation || Canonical.startsWith(below);
    }

    // The folder the files of Node go to; empty, after noting why, when it may not be used.
    // Every name is checked before any folder is made.
    QString targetFolder(const TCheckNode& Node) {
        QStringList names;
        for (const QString& name : namesOf(Node)) {
            if (hasDrivePart(name)) {
                if (m_location.isEmpty()) {
                    // A folder of another system's drive or server has no place here.
                    refuse(SourcePath(Node), "a drive or server of another system: restore "
                                             "it to another location");
                    return {};
                }
                continue;
            }
            if (!IsPlainArchiveName(name)) {
                refuse(name, "not a plain folder name");
                return {};
            }
            names << name;
        }
        if (m_location.isEmpty()) {
            const QString target = '/' + names.join('/');
            if (!QFileInfo(target).isDir() && !QDir().mkpath(target))
                cannotCreate(target);
            return target + '/';
        }
        // One folder at a time, each found inside the restore folder before the next is made
        // in it: a link planted there leads nothing, not even an empty folder, outside.
        QString target = m_location;
        for (const QString& name : names) {
            target += '/' + name;
            const QFileInfo info(target);
            if (!info.exists() && !info.isSymLink() && !QDir().mkdir(target))
                cannotCreate(target);
            const QFileInfo made(target);
            if (!withinLocation(made.canonicalFilePath())) {
                refuse(target, "leads outside the restore folder");
                return {};
            }
            if (!made.isDir())
                cannotCreate(target);
        }
        return target + '/';
    }

    template <class Chosen> void folder(const TCheckNode& Node, Chosen chosen) {
        if (m_method == 1)
            return;
        QStringList captions = CollectNodeCaptions(&Node);
        m_archive.SetCurrentPath(captions.mid(0, captions.size() - 1));
        const QString source = SourcePath(Node);
        // A backup stores only the files of their category: any other file in an archive was
        // put there by someone else, and is not written wherever its folder names say.
        QStringList names;
        for (const QString& name : m_archive.ListFiles()) {
            if (!chosen(source + name))
                continue;
            if (IsFileOfCategory(name, m_category))
                names << name;
            else
                refuse(source + name, QStringLiteral("not a file of \"%1\"").arg(m_caption));
        }
        if (names.isEmpty())
            return;
        const QString target = targetFolder(Node);
        if (target.isEmpty())
            return;
        for (const QString& name : names)
            extract(name, source, target, m_method == 2);
    }

    void stage(const TCheckNode& Node, const QString& Folder) {
        if (!QFileInfo(Folder).isDir() && !QDir().mkpath(Folder))
            cannotCreate(Folder);
        QStringList captions = CollectNodeCaptions(&Node);
        m_archive.SetCurrentPath(captions.mid(0, captions.size() - 1));
        const QString source = SourcePath(Node);
        const bool checked = !Node.Data || Node.Data->Checked;
        for (const QString& name : m_archive.ListFiles()) {
            const bool inverted =
                Node.Data && Node.Data->CheckedFiles.contains(source + name, Qt::CaseInsensitive);
            if (checked == inverted)
                continue;
            // Only settings files go back into the configuration, never a program or library.
            if (!IsFileOfCategory(name, ncConfiguration)) {
                refuse(source + name, "not a configuration file");
                continue;
            }
            if (extract(name, source, Folder + '/', true))
                m_result.Staged << QDir(Folder).filePath(name);
        }
    }

    // The file is written beside its target and renamed to it (over it when Replace): a failure
    // leaves the old file, and a link at the target, even one that leads nowhere, is replaced,
    // never written through. Source is the folder's path in the archive, which names a damaged
    // entry to the user.
    bool extract(const QString& Name, const QString& Source, const QString& Target, bool Replace) {
        if (!IsPlainArchiveName(Name)) {
            refuse(Name, "not a plain file name");
            return false;
        }
        const QString path = Target + Name;
        struct stat present {};
        const bool exists = ::lstat(QFile::encodeName(path).constData(), &present) == 0;
        if (exists && !Replace)
            return false;
        // A fresh name the file is made under (never an entry already there), short whatever
        // the name.
        QTemporaryFile part(Target + QStringLiteral(".vantu-restore.XXXXXX"));
        if (!part.open()) {
            refuse(path, part.errorString());
            return false;
        }
        try {
            m_archive.ExtractToStream(Name, part);
        } catch (const ECompoundFileError& E) {
            // The restore ends here; the user can leave this file out and restore the rest.
            if (std::string(E.what()) == DamagedCompoundFile)
                throw ECompoundFileError(
                    QStringLiteral("%1%2: %3").arg(Source, Name, E.what()).toStdString());
            refuse(path, QString::fromStdString(E.what()));
            return false;
        }
        // The mode of the file it replaces, else the one a new file of the user gets.
        const mode_t mode =
            exists && S_ISREG(present.st_mode) ? present.st_mode & 07777 : NewFileMode();
        if (!part.flush() || ::fchmod(part.handle(), mode) != 0 || ::fsync(part.handle()) != 0) {
            refuse(path, part.error() != QFileDevice::NoError
                             ? part.errorString()
                             : QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        // Kept means kept: a file another program made there since the check above stays.
        if (Replace ? !renameOver(part.fileName(), path)
                    : !renameNoReplace(part.fileName(), path)) {
            if (!Replace && errno == EEXIST)
                return false;
            refuse(path, QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        part.setAutoRemove(false);
        ++m_result.FilesRestored;
        return true;
    }

    TAbArchiveReader& m_archive;
    int32_t m_method;
    QString m_location;
    QString m_canonicalLocation;
    TRestoreResult& m_result;
    int32_t m_category = ncNone;
    QString m_caption;
    bool m_staging = false;
};

} // namespace

const std::vector<TCategoryRow>& Categories() {
    static const std::vector<TCategoryRow> rows = {
        {"Configuration", 0, ncConfiguration},
        {"Documents", 1, ncDocuments},
        {"Images", 2, ncImages},
        {"Data Bases", 3, ncDataBases},
        {"Variables", 4, ncVariables},
        {"Text Library", 5, ncPhrasebook},
        {"Document Audit", 6, ncAudit},
        {"Formulary", 7, ncFormulary},
    };
    return rows;
}

QString CategoryFolder(int32_t Category) {
    switch (Category) {
    case ncConfiguration:
        return dataRoot();
    case ncDocuments:
        return fromStoredPath(GetDocumentsDirectory());
    case ncImages:
        return fromStoredPath(GetImagesDirectory());
    case ncDataBases:
        return fromStoredPath(GetDatabaseDirectory());
    case ncVariables:
        return fromStoredPath(GetVariableFieldsDirectory());
    case ncPhrasebook:
        return QDir(dataRoot()).filePath("DataLibrary");
    case ncAudit:
        return fromStoredPath(GetAuditReportDirectory());
    case ncFormulary:
        return fromStoredPath(GetFormsDirectory());
    default:
        return {};
    }
}

std::unique_ptr<TDataNode> NewFolderNode(const QString& Path, int32_t Category, int32_t State) {
    auto node = std::make_unique<TDataNode>();
    node->Path = QDir::cleanPath(Path);
    node->DisplayName = nameOnDisk(node->Path);
    node->Category = Category;
    node->Kind = 2;
    node->StateIndex = State;
    node->SyncChecked();
    return node;
}

void ExpandFolder(TDataNode& Node) {
    for (const QString& sub : listFolder(Node.Path).Folders) {
        if (Node.DeletedFolders.contains(sub, Qt::CaseInsensitive) ||
            Node.IndexOfChildPath(sub) >= 0)
            continue;
        Node.AddChild(NewFolderNode(sub, Node.Category, Node.StateIndex));
    }
}

std::vector<TCheckNode*> Expanding(TCheckNode& Node) {
    std::vector<TCheckNode*> added;
    if (Node.Parent == nullptr && Node.Data && Node.Data->Category == ncConfiguration)
        return added;
    for (auto& child : Node.Children) {
        TDataNode* data = child->Data;
        if (data == nullptr || !data->IsFolder() || !QFileInfo(data->Path).isDir())
            continue;
        const size_t known = data->Children.size();
        ExpandFolder(*data);
        for (size_t i = known; i < data->Children.size(); ++i) {
            TDataNode* sub = data->Children[i].get();
            added.push_back(child->AddChild(sub->DisplayName, sub, sub->StateIndex));
        }
    }
    std::function<void(TCheckNode&)> states = [&](TCheckNode& N) {
        for (auto& child : N.Children) {
            if (child->Data && child->State != csNone)
                child->State = child->Data->StateIndex;
            states(*child);
        }
    };
    states(Node);
    return added;
}

QStringList DropFolders(TDataNode& Target, bool TargetIsTop, const QStringList& Paths,
                        std::vector<TDataNode*>* Added) {
    QStringList refused;
    const QString below = QDir::cleanPath(Target.Path) + '/';
    for (const QString& dropped : Paths) {
        const QString path = QDir::cleanPath(dropped);
        // A dropped file would stand as a folder that backs up nothing.
        if (!QFileInfo(path).isDir())
            continue;
        if (Target.IndexOfChildPath(path) >= 0) {
            refused << path;
            continue;
        }
        TDataNode* node = Target.AddChild(NewFolderNode(path, Target.Category, csChecked));
        if (!TargetIsTop && !path.startsWith(below, Qt::CaseInsensitive))
            Target.AttachedFolders << path;
        ExpandFolder(*node);
        if (Added)
            Added->push_back(node);
    }
    return refused;
}

void DeleteFolder(TDataNode& Node) {
    TDataNode* parent = Node.Parent;
    if (parent == nullptr)
        return;
    parent->DeletedFolders << Node.Path;
    auto& siblings = parent->Children;
    for (auto it = siblings.begin(); it != siblings.end(); ++it)
        if (it->get() == &Node) {
            siblings.erase(it);
            return;
        }
}

bool IsFolderDialogCategory(const QString& Caption) {
    static const QStringList captions{"Documents", "Images", "Document Audit", "Formulary",
                                      "Data Bases"};
    return captions.contains(Caption);
}

QString FormatLibraryFile() {
    const QString name = fromStoredPath(GetLabelsLibraryName());
    if (name.isEmpty() || name == QLatin1String("Unknown"))
        return {};
    return QDir::cleanPath(QFileInfo(name).absoluteFilePath());
}

TDataNodeList DefaultSelection() {
    TDataNodeList list;
    for (const TCategoryRow& row : Categories()) {
        auto top = std::make_unique<TDataNode>();
        top->DisplayName = row.Caption;
        top->ImageIndex = top->SelectedIndex = row.Picture;
        top->StateIndex = csChecked;
        top->Category = row.Category;
        const QString folder = CategoryFolder(row.Category);
        if (row.Category == ncConfiguration) {
            TDataNode* program = top->AddChild(NewFolderNode(folder, ncConfiguration, csChecked));
            for (const char* sub : {"IniFiles", "Security"}) {
                const QString path = resolveCaseInsensitive(QDir(folder).filePath(sub));
                if (QFileInfo(path).isDir())
                    program->AddChild(NewFolderNode(path, ncConfiguration, csChecked));
            }
        } else if (QFileInfo(folder).isDir()) {
            TDataNode* node = top->AddChild(NewFolderNode(folder, row.Category, csChecked));
            ExpandFolder(*node);
        }
        list.push_back(std::move(top));
    }
    TakeFormatLibrary(list);
    return list;
}

void TakeFormatLibrary(TDataNodeList& Selection) {
    const QString library = FormatLibraryFile();
    const QString folder = QFileInfo(library).path();
    if (library.isEmpty() || !QFileInfo(folder).isDir() || isStagedFolder(folder))
        return;
    for (const auto& top : Selection) {
        // A configuration the user left out stays out.
        if (top->Category != ncConfiguration || top->StateIndex == csUnchecked)
            continue;
        // A folder the selection has already keeps the choice made for it.
        for (const auto& child : top->Children)
            if (QDir::cleanPath(child->Path) == folder)
                return;
        // The format library is configuration wherever it lies: its folder goes in with that
        // one file chosen, nothing else of it.
        TDataNode* formats = top->AddChild(NewFolderNode(folder, ncConfiguration, csUnchecked));
        formats->StateIndex = csPartly;
        formats->CheckedFiles << library;
        return;
    }
}

namespace {
void showChildren(TCheckNode& Node, TDataNode& Data) {
    for (auto& child : Data.Children) {
        if (!child->IsFolder())
            continue;
        child->Parent = &Data;
        if (QFileInfo(child->Path).isDir()) {
            TCheckNode* n = Node.AddChild(child->DisplayName, child.get(), child->StateIndex);
            showChildren(*n, *child);
        } else {
            Node.AddChild(child->DisplayName, child.get(), csNone);
        }
    }
}
} // namespace

void ShowSelection(TCheckTree& Tree, TDataNodeList& Selection) {
    Tree.Nodes.clear();
    for (auto& top : Selection) {
        top->FixParents();
        TCheckNode* node = Tree.AddTop(top->DisplayName, top.get(), top->StateIndex);
        showChildren(*node, *top);
    }
}

TBackupResult Backup(const TDataNodeList& Selection, const QString& ArchivePath) {
    TBackupResult result;
    const QFileInfo info(ArchivePath);
    QTemporaryFile part(QDir(info.absolutePath()).filePath("." + info.fileName() + ".XXXXXX"));
    if (!part.open())
        throw ECompoundFileError(
            QStringLiteral("\"%1\": %2").arg(ArchivePath, part.errorString()).toStdString());
    part.close();
    {
        TMrvCompoundFile archive(part.fileName(), ArchiveBlockSize, ArchiveLabel);
        TBackupWriter writer(archive, result);
        for (const auto& k : Selection)
            if (selected(*k))
                writer.Category(*k);
        archive.Close();
    }
    // The temporary file is the user's alone: the archive takes the mode of the one it
    // replaces, else the one a new file gets.
    struct stat old {};
    const bool replacing =
        ::stat(QFile::encodeName(ArchivePath).constData(), &old) == 0 && S_ISREG(old.st_mode);
    if (::chmod(QFile::encodeName(part.fileName()).constData(),
                replacing ? old.st_mode & 07777 : NewFileMode()) != 0)
        throw ECompoundFileError(QStringLiteral("\"%1\": %2")
                                     .arg(ArchivePath, QString::fromLocal8Bit(std::strerror(errno)))
                                     .toStdString());
    // The whole new archive takes the old one's place at once.
    if (std::rename(QFile::encodeName(part.fileName()).constData(),
                    QFile::encodeName(ArchivePath).constData()) != 0)
        throw ECompoundFileError(
            QStringLiteral("\"%1\" cannot be replaced").arg(ArchivePath).toStdString());
    part.setAutoRemove(false);
    return result;
}

QStringList CollectNodeCaptions(const TCheckNode* Node) {
    QStringList names;
    for (; Node; Node = Node->Parent)
        names << Node->Caption;
    return names;
}

QString SourcePath(const TCheckNode& Node) {
    return QStringLiteral("/") + namesOf(Node).join('/') + '/';
}

int32_t CategoryOfCaption(const QString& Caption) {
    for (const TCategoryRow& row : Categories())
        if (Caption == QLatin1String(row.Caption))
            return row.Category;
    return ncNone;
}

int32_t CategoryPicture(const QString& Caption) {
    const std::vector<TCategoryRow>& rows = Categories();
    for (size_t i = 0; i < rows.size(); ++i)
        if (Caption == QLatin1String(rows[i].Caption))
            return rpFirstCategory + int32_t(i);
    return -1;
}

int32_t RestoreRowPicture(const TCheckRow& Row) {
    if (!Row.IsFolderRow)
        return rpFile;
    const TCheckNode* node = Row.TreeNode;
    if (node && node->Parent && node->Parent->Parent == nullptr)
        if (const int32_t category = CategoryPicture(Row.Caption); category >= 0)
            return category;
    return hasDrivePart(Row.Caption) ? rpDrive : rpFolder;
}

void LoadArchiveTree(TCheckTree& Tree, const TAbArchiveReader& Archive, TDataNodeList& Owned) {
    Tree.Nodes.clear();
    const TMultiNode& root = *Archive.Root;
    auto rootData = std::make_unique<TDataNode>();
    rootData->DisplayName = root.Entry.Name;
    rootData->StateIndex = csNone;
    rootData->Kind = 2;
    rootData->ImageIndex = rpFolder;
    rootData->SelectedIndex = rpOpenFolder;
    TCheckNode* top = Tree.AddTop(root.Entry.Name, rootData.get(), csNone);
    Owned.push_back(std::move(rootData));
    // The folders only, the files are listed when their folder is shown; one level after the
    // other from a list of its own, however deep the archive goes. A node's path is made when
    // it is asked for (SourcePath), not kept in every node.
    std::vector<std::pair<const TMultiNode*, TCheckNode*>> pending{{&root, top}};
    while (!pending.empty()) {
        const auto [folder, node] = pending.back();
        pending.pop_back();
        for (const auto& [name, c] : folder->Children) {
            if (c->Entry.IsFile)
                continue;
            auto data = std::make_unique<TDataNode>();
            data->DisplayName = c->Entry.Name;
            data->StateIndex = csUnchecked;
            data->Kind = 2;
            data->SyncChecked();
            // The categories by their caption, a drive by its own, any other folder closed and,
            // selected, open.
            const int32_t category = node == top ? CategoryPicture(c->Entry.Name) : -1;
            if (category >= 0) {
                data->ImageIndex = data->SelectedIndex = category;
            } else if (node != top && hasDrivePart(c->Entry.Name)) {
                data->ImageIndex = data->SelectedIndex = rpDrive;
            } else {
                data->ImageIndex = rpFolder;
                data->SelectedIndex = rpOpenFolder;
            }
            TCheckNode* n = node->AddChild(c->Entry.Name, data.get(), csUnchecked);
            Owned.push_back(std::move(data));
            pending.emplace_back(c.get(), n);
        }
    }
}

TRestoreResult Restore(const TCheckTree& Tree, TAbArchiveReader& Archive, int32_t Method,
                       const QString& Location) {
    TRestoreResult result;
    if (Tree.Nodes.empty())
        return result;
    TRestorer restorer(Archive, Method, Location, result);
    try {
        for (const auto& k : Tree.Nodes.front()->Children) {
            if (k->State != csChecked && k->State != csPartly)
                continue;
            const int32_t category = CategoryOfCaption(k->Caption);
            if (category == ncNone) {
                // No backup writes such a folder: what it holds has no category to check.
                result.Failures << QStringLiteral("%1: not a category of a backup, nothing of "
                                                  "it restored")
                                       .arg(k->Caption);
            } else if (category == ncConfiguration && Location.isEmpty()) {
                restorer.Configuration(*k);
                restorer.FormatLibrary(*k);
            } else if (k->State == csChecked) {
                restorer.All(*k, category);
            } else {
                restorer.Partly(*k, category);
            }
        }
    } catch (...) {
        // No question will list what was staged: a later Yes must not apply it.
        if (restorer.Staging())
            DiscardStagedConfiguration();
        throw;
    }
    return result;
}

QString StagingFolder() {
    return QDir(dataRoot()).filePath("Config");
}

void ConfirmConfiguration(const QStringList& Staged, int32_t Method) {
    QStringList names;
    for (const QString& path : Staged)
        names << QDir(StagingFolder()).relativeFilePath(path);
    const int answer = messages().messageBox(
        TranslateText("Configuration changes will be set the next time you will run Vantu. Do "
                      "you really want to change parameters ? ") +
            "\n\n" + names.join('\n'),
        TranslateText("Warning"), mtWarning, mbYesNo, mrNo);
    SetConfRes(answer == mrYes);
    SetResMode(Method);
    if (answer != mrYes)
        DiscardStagedConfiguration();
}

void DiscardStagedConfiguration() {
    EmptyAndRemoveFolder(QDir(StagingFolder()).filePath("inifiles"));
    EmptyAndRemoveFolder(QDir(StagingFolder()).filePath("Security"));
    EmptyAndRemoveFolder(StagingFolder());
}

namespace {

// The process's shared copy of a settings file put in place reads it again: the start has read
// the old one already, and the next save would write that back over it.
void takeSettingsFile(const QString& Path) {
    if (!Path.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive))
        return;
    try {
        if (const ComPtr<IIniFile_It> ini = GetIniFile(Path))
            ini->Reload();
    } catch (const EIniFileError&) {
        // Unreadable for the server: it keeps what it holds, as for any file it cannot read.
    }
}

} // namespace

void ApplyPendingConfiguration() {
    if (!GetConfRes())
        return;
    const int32_t mode = GetResMode();
    const QString root = dataRoot();
    const QString staging = StagingFolder();
    const std::pair<QString, QString> folders[] = {
        {staging, root},
        {QDir(staging).filePath("inifiles"),
         resolveCaseInsensitive(QDir(root).filePath("IniFiles"))},
        {QDir(staging).filePath("Security"), QDir(root).filePath("Security")},
    };
    if (mode != 1)
        for (const auto& [from, to] : folders) {
            if (!QFileInfo(to).isDir())
                continue;
            for (const QString& name : QDir(from).entryList(QDir::Files | QDir::Hidden)) {
                if (!IsFileOfCategory(name, ncConfiguration))
                    continue;
                const QString target = QDir(to).filePath(name);
                if (QFileInfo::exists(target) && mode != 2)
                    continue;
                // Staged files lie on the same disk: each replaces its target at once.
                if (std::rename(QFile::encodeName(QDir(from).filePath(name)).constData(),
                                QFile::encodeName(target).constData()) == 0)
                    takeSettingsFile(target);
            }
        }
    SetConfRes(false);
    SetResMode(0);
    DiscardStagedConfiguration();
}

} // namespace vantu::backup
