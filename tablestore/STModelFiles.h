#pragma once

#include "platform/inifile/IniFile.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>

// The model files: "IniFiles/" of the data root, its files found without regard to letter case,
// and the save that writes the whole model as one step.
namespace vantu::tablestore {

// The data root with a trailing "/" (ApplicationDir), which every model path starts from.
QString ModelApplicationDir();
// The folder of the model files, as it is spelt on disk, with a trailing "/".
QString ModelFolder();
// The path of the model file Name ("Tablestore.ini", "Orders_Src.Ini"), matched without regard
// to letter case. Empty when Name would leave the folder (a separator, "..", NUL): such a name
// is logged, and every caller takes it for a missing file.
QString ModelFilePath(const QString& Name);
// The path of Name when the file exists; otherwise the warning "File of database model not
// found : <path>" is shown and the answer is empty.
QString ExistingModelFile(const QString& Name);
// The warning of a model file that is not there.
void WarnModelFileMissing(const QString& Path);
// Whether the file File reads exists; the warning when it does not.
bool ModelFileThere(const IniFile& File);

// The name of a side file of a table or query ("_Flds.Ini", "_Idx.Ini", "_Flt.Ini"). A name
// that several databases of the model use takes the source and database names in front, so
// that their fields and filters stay apart. A "/" or "\" of the table or query name is
// written "%2F" or "%5C".
QString SideFileName(const QString& Source, const QString& Database, const QString& Name,
                     const QString& Suffix, bool Qualified);
// The side file a table or query reads: the qualified name when that file exists, else the
// plain one (files written before the qualified names, and names used once). Empty when
// neither exists; Missing is then the plain file's path for the warning.
QString ExistingSideFile(const QString& Source, const QString& Database, const QString& Name,
                         const QString& Suffix, QString& Missing);

class TModelSave;

// A file written by a model save: kept in memory until the save commits.
class TModelFile : public IniFile {
public:
    TModelFile(TModelSave& Owner, const QString& TargetPath, const QString& StagingPath);
    ~TModelFile();
    TModelFile(const TModelFile&) = delete;
    TModelFile& operator=(const TModelFile&) = delete;

    TModelSave& Owner;
    // Where the file goes when the save commits.
    const QString TargetPath;
};

// Writes a set of model files as one step: each file opened through it starts empty and stays
// in memory; Commit writes them all whole under temporary names, copies the former "*.Ini"
// files of the folder to their ".Old" backups, then renames each new file over its former one
// and removes the former files the save does not write again. No model file is ever missing
// on the way: a failure at any step puts everything back as it was, and a save cut off (the
// process killed) is finished or taken back by RecoverModelSave at the next start.
class TModelSave {
public:
    // SharedNames: the table and query names (letter case ignored) that more than one
    // database of the model uses.
    explicit TModelSave(const QSet<QString>& SharedNames = {});
    ~TModelSave();
    TModelSave(const TModelSave&) = delete;
    TModelSave& operator=(const TModelSave&) = delete;

    // The file Name of the folder in this save, the same object for every open of a name in
    // any letter case. Null, and the save spoilt, when Name leaves the folder.
    IniFile* Open(const QString& Name);
    // Whether a table or query name is one that several databases use.
    bool Shared(const QString& Name) const;
    // A definition that could not be written: the save will not commit.
    void Spoil(const QString& Why);
    // Notes that Owner writes Part of the save (a section, or a kind of section of a side
    // file). A part another owner writes too spoils the save: two definitions whose names
    // happen to make the same section are never mixed into one.
    void Claim(const QString& Part, const QString& Owner);
    bool Spoilt() const { return !m_spoilt.isEmpty(); }

    // With Backup, every former "*.Ini" of the folder becomes its ".Old" backup, and those not
    // written again are removed. False, with the folder as it was, when anything failed
    // (logged). Another process's save or recovery waits until it is through.
    bool Commit(bool Backup);

private:
    QSet<QString> m_shared;
    std::map<QString, std::unique_ptr<TModelFile>> m_files; // by lower-case name, in name order
    QStringList m_order;                                    // the names as first opened
    QHash<QString, QString> m_claims;                       // part -> owner
    QString m_spoilt;
};

// What RecoverModelSave found.
enum class TSaveRecovery {
    None,      // no save was cut off, or nothing of the model had changed yet
    Completed, // the new files were whole: the save was finished
    RolledBack // the former files were put back
};
// Finishes a save of the model folder that was cut off after its new files were whole, or
// puts back the former files one cut off before; leftovers of the save go either way.
TSaveRecovery RecoverModelSave();
// Puts back, from its ".Old" backup, every "*.Ini" of the folder that is missing, when the
// backup of Root ("Tablestore.ini") is there; true when Root is there afterwards.
bool RestoreModelBackups(const QString& Root);

// The model file Name beside File: the one of File's save when File belongs to one, else the
// file on disk, whose every write goes there at once.
class TSideFile {
public:
    TSideFile(IniFile& Beside, const QString& Name);
    ~TSideFile();
    TSideFile(const TSideFile&) = delete;
    TSideFile& operator=(const TSideFile&) = delete;

    // Null when the name leaves the folder.
    IniFile* get() const { return m_file; }
    explicit operator bool() const { return m_file != nullptr; }

private:
    std::unique_ptr<IniFile> m_own;
    IniFile* m_file = nullptr;
};

// The start of the section name of a table or query in its source's file: a name several
// databases use takes its database's name in front, as the source's databases share the file.
QString SectionBaseFor(IniFile& File, const QString& Database, const QString& Name);
// The one to read: the qualified section when File holds it for that name, else the plain one.
QString SectionBaseToRead(IniFile& File, const QString& Database, const QString& Name,
                          const QString& Suffix);

// The save File belongs to, or null.
TModelSave* SaveOf(IniFile& File);
// Claims the sections Section of File for Owner when File belongs to a save.
void ClaimSection(IniFile& File, const QString& Section, const QString& Owner);
// The side file name of a table or query for a file written beside File: qualified when File's
// save says the name is shared.
QString SideFileNameFor(IniFile& File, const QString& Source, const QString& Database,
                        const QString& Name, const QString& Suffix);

} // namespace vantu::tablestore
