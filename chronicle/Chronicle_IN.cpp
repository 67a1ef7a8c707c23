/*
 * Keeps history definitions as .str files in the "Historic" folder and registers the global ones
 * in the application's settings file. The register is the count NbHistorics with the keys
 * Historic0, Historic1 and so on; beside it stand the active flag, the mode and the current global
 * name. Renaming, duplicating and removing a global definition touch both its file and the
 * register. A print session works on the member Definition: OpenSession fills it, WriteRecord
 * writes through it and CloseSession replaces it. Failures are thrown as EVantuError, for the
 * caller to catch.
 */
#include "chronicle/Chronicle_IN.h"

#include "common/IniFileInterface.h"
#include "common/ProgramState.h"
#include "common/zErrorMg.h"
#include "common/zInit.h"
#include "platform/error/EVantuError.h"
#include "platform/path/Path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>

namespace vantu::chronicle {

namespace {

const QString Section = QStringLiteral("Historic parameters");

// Never answers null, so callers use the result unchecked. Each public call asks for the settings
// anew instead of keeping them in a member.
ComPtr<IIniFile_It> settings() {
    auto ini = GetIniFile(programState().ApplicationIniFile);
    if (!ini)
        throw EVantuError("EChronicleError", "The settings file cannot be reached");
    return ini;
}

QString numbered(int32_t Index) {
    return QStringLiteral("Historic%1").arg(Index);
}

// Does not return, so code after a failed check can rely on that check having passed.
[[noreturn]] void refuse(const QString& Text) {
    throw EVantuError("EChronicleError", Text.toStdString());
}

// Drops only the last extension and keeps the folder: "/labels/box.v2.lab" becomes
// "/labels/box.v2".
QString withoutExtension(const QString& Path) {
    const QFileInfo info(Path);
    return QDir(info.path()).filePath(info.completeBaseName());
}

} // namespace

TChronicle_IN::TChronicle_IN()
    : Definition(std::make_unique<THistoric>()),
      m_dictionary(InitLanguage(QStringLiteral("AllVantu.mld"), QStringLiteral("ChronicleDico"))) {
    GeneralInit();
}

QString TChronicle_IN::historicDir() {
    return QDir(dataRoot()).filePath(QStringLiteral("Historic"));
}

// Turns a name into its file, "Box" into "Historic/Box.str" under the data root. Empty names,
// separators, "." and "..", and embedded null characters are refused, so a name stands for one
// file directly in that folder. Callers holding a document path must cut it down to its base name
// first.
QString TChronicle_IN::definitionFile(const QString& Name) {
    if (Name.isEmpty() || Name.contains(QLatin1Char('/')) || Name.contains(QLatin1Char('\\')) ||
        Name == QLatin1String(".") || Name == QLatin1String("..") || Name.contains(QChar(0)))
        refuse(QStringLiteral("Incorrect file name: %1").arg(Name));
    return QDir(historicDir()).filePath(Name + QStringLiteral(".str"));
}

// The dictionary may be null; the call then changes nothing and reports no failure.
void TChronicle_IN::SetLanguage(int32_t Language) {
    if (m_dictionary)
        m_dictionary->setLanguage(Language);
}

void TChronicle_IN::SetActive(bool Value) {
    auto ini = settings();
    ini->WriteBool(Section, QStringLiteral("Actif"), Value);
    ini->UpdateFile();
}

bool TChronicle_IN::IsActive() {
    return settings()->ReadBool(Section, QStringLiteral("Actif"), false);
}

void TChronicle_IN::SetLocalMode(bool Value) {
    auto ini = settings();
    ini->WriteString(Section, QStringLiteral("Mode"),
                     Value ? QStringLiteral("Local") : QStringLiteral("Global"));
    ini->UpdateFile();
}

bool TChronicle_IN::IsLocalMode() {
    return settings()->ReadString(Section, QStringLiteral("Mode"), QStringLiteral("Global")) !=
           QLatin1String("Global");
}

void TChronicle_IN::SetCurrentGlobal(const QString& Name) {
    auto ini = settings();
    ini->WriteString(Section, QStringLiteral("CurrentGlobalHistoric"), Name);
    ini->UpdateFile();
}

QString TChronicle_IN::GetCurrentGlobal() {
    return settings()->ReadString(Section, QStringLiteral("CurrentGlobalHistoric"), QString());
}

namespace {

// The numbered keys below the count, by their number. Only the keys there are count: a damaged
// count of two billion names nothing more, and no number reaches past the count.
std::map<int32_t, QString> numberedKeys(IIniFile_It& Ini) {
    // A missing count reads as 0, which makes the register empty whatever keys are present.
    const int32_t count = Ini.ReadInteger(Section, QStringLiteral("NbHistorics"), 0);
    QStringList keys;
    Ini.ReadSection(Section, keys);
    std::map<int32_t, QString> found;
    for (const QString& key : keys) {
        if (!key.startsWith(QLatin1String("Historic"), Qt::CaseInsensitive))
            continue;
        // The prefix "Historic" has 8 characters, so the rest must be the number.
        const QString digits = key.mid(8);
        bool ok = false;
        const int32_t index = digits.toInt(&ok);
        // Converting the number back rejects other spellings of it: "Historic007" gives 7, whose
        // text "7" differs from "007". With a count of 3, Historic2 is accepted and Historic3 is
        // not.
        if (ok && index >= 0 && index < count && QString::number(index) == digits)
            found.emplace(index, key);
    }
    return found;
}

} // namespace

// The map is ordered by number, so Historic10 comes after Historic9 and not after Historic1. A gap
// in the numbering is passed over without an empty name.
QStringList TChronicle_IN::readGlobals(IIniFile_It& Ini) {
    QStringList names;
    for (const auto& [index, key] : numberedKeys(Ini))
        names << Ini.ReadString(Section, key, QString());
    return names;
}

// Replaces the whole register and numbers it from 0 without gaps. The old keys go first, while the
// old count still stands, since numberedKeys looks no further than the count. Going from three
// names to two, Historic0 to Historic2 are deleted and Historic0 and Historic1 written; with the
// new count stored first, Historic2 would be left behind. The caller still has to call UpdateFile.
void TChronicle_IN::writeGlobals(IIniFile_It& Ini, const QStringList& Names) {
    for (const auto& [index, key] : numberedKeys(Ini))
        Ini.DeleteKey(Section, key);
    Ini.WriteInteger(Section, QStringLiteral("NbHistorics"), int32_t(Names.size()));
    for (qsizetype i = 0; i < Names.size(); ++i)
        Ini.WriteString(Section, numbered(int32_t(i)), Names[i]);
}

// The temporary interface pointer lives until the full expression ends, so the reference stays
// valid throughout readGlobals.
QStringList TChronicle_IN::globals() {
    return readGlobals(*settings());
}

void TChronicle_IN::ListGlobals(QStringList& Names) {
    Names << globals();
}

// Loads into a separate object, so a query by name leaves the Definition of an open session alone.
THistoric TChronicle_IN::loaded(const QString& Name) {
    THistoric definition;
    definition.LoadDefinition(definitionFile(Name));
    return definition;
}

// Makes a renamed or copied file carry its new name inside as well, then gives the worker a fresh
// Definition. Whatever session was open loses its definition, so open a session again before
// further records.
void TChronicle_IN::resetDefinition(const QString& File, const QString& NewName) {
    THistoric definition;
    definition.LoadDefinition(File);
    definition.LabelName = NewName;
    definition.DocumentPath = NewName;
    definition.SaveDefinition(File);
    Definition = std::make_unique<THistoric>();
}

void TChronicle_IN::RenameGlobal(const QString& OldName, const QString& NewName) {
    const QString from = definitionFile(OldName);
    const QString to = definitionFile(NewName);
    QStringList names = globals();
    // Renaming onto a name in use would lose that definition.
    for (const QString& name : names)
        if (name.compare(NewName, Qt::CaseInsensitive) == 0 &&
            name.compare(OldName, Qt::CaseInsensitive) != 0)
            refuse(QStringLiteral("The history definition %1 exists already").arg(NewName));
    // Catches a file that is on disk but not in the register. Paths that differ only in case pass,
    // because on a disk that ignores case, renaming "Box" to "box" finds its own file here.
    if (QFileInfo::exists(to) && from.compare(to, Qt::CaseInsensitive) != 0)
        refuse(QStringLiteral("The history definition %1 exists already").arg(NewName));
    // The file first: a definition that could not be renamed keeps its name everywhere.
    if (QFileInfo::exists(from) && from != to) {
        // An object is used rather than the static rename because errorString() then tells the
        // reason for the message.
        QFile file(from);
        if (!file.rename(to))
            refuse(QStringLiteral("The history definition %1 cannot be renamed to %2: %3")
                       .arg(OldName, NewName, file.errorString()));
    }
    auto ini = settings();
    // The match is exact in case. A name outside the register gives -1 and the list is left
    // unwritten, though its file has been renamed.
    const qsizetype index = names.indexOf(OldName);
    if (index >= 0) {
        names[index] = NewName;
        writeGlobals(*ini, names);
    }
    // Prints go on into the renamed definition.
    if (ini->ReadString(Section, QStringLiteral("CurrentGlobalHistoric"), QString()) == OldName)
        ini->WriteString(Section, QStringLiteral("CurrentGlobalHistoric"), NewName);
    ini->UpdateFile();
    resetDefinition(to, NewName);
}

void TChronicle_IN::DuplicateGlobal(const QString& SourceName, const QString& NewName) {
    const QString from = definitionFile(SourceName);
    const QString to = definitionFile(NewName);
    QStringList names = globals();
    // Names that differ only in case count as the same, so with "Box" registered a copy called
    // "box" is refused.
    for (const QString& name : names)
        if (name.compare(NewName, Qt::CaseInsensitive) == 0)
            refuse(QStringLiteral("The history definition %1 exists already").arg(NewName));
    // The register may not know of this file: a document's local definition lies in the same
    // folder.
    if (QFileInfo::exists(to))
        refuse(QStringLiteral("The history definition %1 exists already").arg(NewName));
    names << NewName;
    auto ini = settings();
    writeGlobals(*ini, names);
    ini->UpdateFile();
    QFile::copy(from, to);
    // Only the copy gets the new name; the source file keeps its own.
    resetDefinition(to, NewName);
}

// The name is checked by definitionFile before anything is changed, so a refused name leaves the
// register as it was.
void TChronicle_IN::RemoveGlobal(const QString& Name) {
    const QString file = definitionFile(Name);
    auto ini = settings();
    const QString current =
        ini->ReadString(Section, QStringLiteral("CurrentGlobalHistoric"), QStringLiteral("Error"));
    QStringList kept = globals();
    kept.removeAll(Name);
    writeGlobals(*ini, kept);
    // The current name must not point at the removed definition. With A and B registered and A
    // current, removing A makes B current; removing the last one clears the name and sets the mode
    // to Global.
    if (current == Name) {
        if (kept.isEmpty()) {
            ini->WriteString(Section, QStringLiteral("Mode"), QStringLiteral("Global"));
            ini->WriteString(Section, QStringLiteral("CurrentGlobalHistoric"), QString());
        } else {
            ini->WriteString(Section, QStringLiteral("CurrentGlobalHistoric"), kept.first());
        }
    }
    ini->UpdateFile();
    QFile::remove(file);
}

// Takes a document's name or path and uses its base name, so "/labels/box.lab" leads to box.str. A
// missing file is no failure.
void TChronicle_IN::DeleteLocal(const QString& Name) {
    const QString file = definitionFile(QFileInfo(Name).completeBaseName());
    if (QFileInfo::exists(file))
        QFile::remove(file);
}

// The file name alone proves nothing, since "/a/box.lab" and "/b/box.lab" both lead to box.str.
// The path stored inside decides, compared without extension and without regard to case.
bool TChronicle_IN::HasOwnDefinition(const QString& DocumentPath) {
    const QString file = definitionFile(QFileInfo(DocumentPath).completeBaseName());
    if (!QFileInfo::exists(file))
        return false;
    Definition->LoadDefinition(file);
    return withoutExtension(Definition->DocumentPath)
               .compare(withoutExtension(DocumentPath), Qt::CaseInsensitive) == 0;
}

// A missing file answers an empty string and is never loaded.
QString TChronicle_IN::GetReportFile(const QString& Name) {
    const QString file = definitionFile(Name);
    if (!QFileInfo::exists(file))
        return {};
    return loaded(Name).Filename;
}

int32_t TChronicle_IN::GetStructure(const QString& Name) {
    return int32_t(loaded(Name).DisplayFormat.DisplayType);
}

QString TChronicle_IN::GetDocumentPath(const QString& Name) {
    return loaded(Name).DocumentPath;
}

// Appends one entry for each header field, in the form text:flag:length, where the flag is 1 for a
// variable and 0 for a built-in field shown under its display name. A variable "Lot" of length 12
// gives "Lot:1:12" in the fixed layout and "Lot:1:-" in the others.
void TChronicle_IN::ListFields(const QString& Name, QStringList& Fields) {
    const THistoric definition = loaded(Name);
    const bool fixed = definition.DisplayFormat.DisplayType == Fixed;
    for (qsizetype i = 0; i < definition.Header.size(); ++i) {
        const QString& entry = definition.Header[i];
        // value() tolerates a Lengths list shorter than the header and gives an empty length,
        // where indexing would run past the end.
        const QString length = fixed ? definition.Lengths.value(i) : QStringLiteral("-");
        Fields << (THistoric::IsVariable(entry)
                       ? entry + QStringLiteral(":1:") + length
                       : THistoric::InternalToDisplay(entry) + QStringLiteral(":0:") + length);
    }
}

bool TChronicle_IN::OpenSession(const QString& DocumentName) {
    // Each session starts from a fresh definition: nothing of the one before carries over.
    Definition = std::make_unique<THistoric>();
    Definition->NewSession = true;
    auto ini = settings();
    const QString mode = ini->ReadString(Section, QStringLiteral("Mode"), QStringLiteral("Local"));
    // In local mode DocumentName is used as it stands and must be a bare name: unlike DeleteLocal,
    // nothing here strips a folder or an extension, and definitionFile refuses separators.
    const QString name = mode == QLatin1String("Local")
                             ? DocumentName
                             : ini->ReadString(Section, QStringLiteral("CurrentGlobalHistoric"),
                                               QStringLiteral("NotExist"));
    const QString file = definitionFile(name);
    // A missing file is no failure: the session opens without a loaded definition and WriteRecord
    // then skips its records.
    if (QFileInfo::exists(file)) {
        Definition->LoadDefinition(file);
        Definition->Loaded = true;
        Definition->NewSession = true;
    }
    // A limit by days needs a day to count from. The first session under such a definition sets it
    // to now; later ones find FirstPrint set and keep the stored StartDate.
    if (Definition->Limit.LimitType == ByDays && !Definition->FirstPrint) {
        Definition->FirstPrint = true;
        Definition->StartDate = Definition->now();
    }
    return Definition->Loaded;
}

bool TChronicle_IN::CloseSession() {
    Definition = std::make_unique<THistoric>();
    return true;
}

// Surrounding spaces are accepted, so " 12 " gives 12. Empty text, "1.5" or a number beyond 32
// bits throws before Quantity is touched.
void TChronicle_IN::SetQuantity(const QString& Value) {
    bool ok = false;
    const int32_t quantity = Value.trimmed().toInt(&ok);
    if (!ok)
        throw EVantuError(
            "EConvertError",
            QStringLiteral("'%1' is not a valid integer value").arg(Value).toStdString());
    Definition->Quantity = quantity;
}

void TChronicle_IN::WriteRecord() {
    if (!Definition->Loaded)
        return;
    // The flag is read and cleared before the write, so exactly one record of a session is passed
    // on as the first, even if writing it throws.
    const bool first = Definition->NewSession;
    Definition->NewSession = false;
    Definition->WriteRecord(first);
}

// Accepts document paths and keeps only their base names. An existing target is refused, which
// includes two names with the same base, such as "box.lab" and "box.bak", once box.str exists.
void TChronicle_IN::RenameDefinitionFile(const QString& OldName, const QString& NewName) {
    const QString from = definitionFile(QFileInfo(OldName).completeBaseName());
    const QString to = definitionFile(QFileInfo(NewName).completeBaseName());
    if (QFileInfo::exists(to))
        refuse(QStringLiteral("The history definition %1 exists already").arg(NewName));
    QFile::rename(from, to);
}

} // namespace vantu::chronicle
