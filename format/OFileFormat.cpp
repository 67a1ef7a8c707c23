/*
 * Keeps a library of label formats in a settings file, one section per format, and carries formats
 * between those sections, the in-memory list and a document's format record. Reads and writes go
 * through the shared in-memory copy that ini() obtains on first use, so a change reaches the disk
 * only through UpdateFile or changeOnDisk. The key tables of OFormatKeys drive the values that
 * depend on a format's kind, while the constants below name the common ones. A list read by
 * ReadFormats carries a snapshot of each format, and SaveFormats compares list, snapshot and
 * present file to merge edits made by two processes.
 */
#include "format/OFileFormat.h"

#include "common/IniFileInterface.h"
#include "common/zFormatData.h"
#include "common/zUtils.h"
#include "format/OFormatKeys.h"
#include "platform/path/Path.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/MessageService.h"

#include <QFileInfo>

#include <utility>

namespace vantu::format {

namespace {

// The keys a section holds whatever its kind; the names of the kind's own keys come from KeyName.
const QString kType = QStringLiteral("Type");
const QString kName = QStringLiteral("Name");
const QString kDescription = QStringLiteral("Description");
const QString kBackground = QStringLiteral("Background");
const QString kPrintBackground = QStringLiteral("Print Background");
const QString kLabHeight = QStringLiteral("Lab Height");
const QString kLabWidth = QStringLiteral("Lab Width");
const QString kXRadius = QStringLiteral("X Radius");
const QString kYRadius = QStringLiteral("Y Radius");
const QString kCircular = QStringLiteral("Circular");

QString sectionName(qsizetype Index) {
    return QStringLiteral("FORMAT%1").arg(Index);
}

// The range test relies on the four kinds having consecutive values. A section without a "Type" is
// read with the default 0, which lies below the range, so it counts as no format.
bool isFormatKind(int32_t Type) {
    return Type >= fkSimple && Type <= fkCard;
}

// Creates a new object of the same kind and carries the kind's values over key by key, so a key
// absent from KindKeys would be lost in the copy. Both the snapshots and the merge rely on it to
// be complete.
std::unique_ptr<TFormatGen> copyOf(const TFormatGen& Format) {
    std::unique_ptr<TFormatGen> copy = CreateFormat(Format.Kind());
    for (TFormatKey key : KindKeys(Format.Kind()))
        SetKeyValue(*copy, key, GetKeyValue(Format, key));
    copy->Name = Format.Name;
    copy->Description = Format.Description;
    copy->LabelShape = Format.LabelShape;
    return copy;
}

} // namespace

// EFormatError stores its message with toStdString, which gives UTF-8, and fromStdString reads
// UTF-8 back, so accented letters in file names survive the way to the box.
void ShowError(const std::exception& E) {
    messages().messageBox(QString::fromStdString(E.what()), QString(), mtError, mbOK);
}

bool FormatNameFits(const QString& Name) {
    return !Name.contains(QLatin1Char('\r')) && !Name.contains(QLatin1Char('\n')) &&
           fitsCp1252(Name);
}

int FindFormat(const TFormatList& List, const QString& Name) {
    for (size_t i = 0; i < List.size(); ++i)
        if (List[i].Name.compare(Name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

// The refresh comes first so that CheckDefault judges emptiness on what the disk holds now. Either
// call may raise, and then no object is constructed.
TFileFormat::TFileFormat(const QString& FileName, bool WarnWhenEmpty) : m_fileName(FileName) {
    Refresh();
    CheckDefault(WarnWhenEmpty);
}

TFileFormat::TFileFormat(const QString& FileName) : m_fileName(FileName) {}

namespace {

EFormatError cannotRead(const QString& FileName) {
    return EFormatError(QStringLiteral("The format library \"%1\" cannot be read").arg(FileName));
}

EFormatError cannotWrite(const QString& FileName) {
    return EFormatError(
        QStringLiteral("The format library \"%1\" cannot be written").arg(FileName));
}

// The shared copy of a library file; raises EFormatError when there is none.
ComPtr<IIniFile_It> sharedCopy(const QString& FileName) {
    ComPtr<IIniFile_It> ini;
    try {
        ini = GetIniFile(FileName);
    } catch (const EIniFileError&) {
        // A file the user may not read, a folder under a library's name, a damaged disk.
        throw cannotRead(FileName);
    }
    // A null pointer means that no copy was handed out at all, which gets its own message, apart
    // from a file that was found but failed to read.
    if (!ini)
        throw EFormatError(
            QStringLiteral("The format library \"%1\" cannot be reached").arg(FileName));
    return ini;
}

} // namespace

// The reference belongs to m_ini: it must not be kept across SetFileName, which puts another copy
// there.
IIniFile_It& TFileFormat::ini() {
    if (!m_ini)
        m_ini = sharedCopy(m_fileName);
    return *m_ini;
}

void TFileFormat::Refresh() {
    if (!ini().Refresh())
        throw cannotRead(m_fileName);
}

void TFileFormat::changeOnDisk(const std::function<bool()>& Change) {
    ini(); // a library that cannot be read is named as such
    try {
        // The file passed to the callback is ignored because Change works through ini(), which is
        // the same shared copy: the server keeps one per file name. Errors that Change raises
        // itself, other than EIniFileError, pass through unchanged.
        ChangeIniFile(m_fileName, [&](IIniFile_It&) { return Change(); });
    } catch (const EIniFileError& e) {
        switch (e.Step) {
        case EIniFileError::isRead:
            throw cannotRead(m_fileName);
        case EIniFileError::isWrite:
            throw cannotWrite(m_fileName);
        // A failure in another step, neither reading nor writing, keeps the wording it came with.
        default:
            throw EFormatError(QString::fromStdString(e.what()));
        }
    }
}

QStringList TFileFormat::formatSections() {
    QStringList sections, formats;
    ini().ReadSections(sections);
    // A nameless section ("[]", written by hand) is no format: no lookup could name it.
    for (const QString& section : sections)
        if (!section.isEmpty() && isFormatKind(ini().ReadInteger(section, kType, 0)))
            formats << section;
    return formats;
}

// An empty result can stand for "not found" because formatSections leaves nameless sections out.
// With duplicate names the first in file order wins, so a later one cannot be reached by name.
QString TFileFormat::findSection(const QString& Name) {
    for (const QString& section : formatSections())
        if (ini().ReadString(section, kName, QString()).compare(Name, Qt::CaseInsensitive) == 0)
            return section;
    return QString();
}

// Fills the in-memory copy only; flushing is left to the caller. The sizes are tenths of a
// millimetre: a label 100 mm wide and 70 mm high, set 1 mm from the left edge of a support 103 mm
// wide, which leaves 2 mm on the right (1030 - 10 - 1000 = 20). "Print Background" is not written
// and so reads back as false.
void TFileFormat::writeDefault() {
    IIniFile_It& file = ini();
    const QString s = sectionName(0);
    file.WriteInteger(s, QStringLiteral("X Offset"), 10);
    file.WriteInteger(s, QStringLiteral("Y Offset"), 0);
    file.WriteInteger(s, QStringLiteral("Sup Width"), 1030);
    file.WriteInteger(s, QStringLiteral("V Gap"), 20);
    file.WriteInteger(s, kType, fkSimple);
    file.WriteString(s, kName, QStringLiteral("Simple Format"));
    file.WriteString(s, kDescription, QString());
    file.WriteString(s, kBackground, QString());
    file.WriteInteger(s, kLabHeight, 700);
    file.WriteInteger(s, kLabWidth, 1000);
    file.WriteInteger(s, kXRadius, 50);
    file.WriteInteger(s, kYRadius, 50);
    file.WriteBool(s, kCircular, false);
}

void TFileFormat::CheckDefault(bool Warn) {
    QStringList sections;
    ini().ReadSections(sections);
    // Sections of any kind count here, so a library holding only sections of unknown kinds is not
    // empty and gets no default format.
    if (!sections.isEmpty())
        return;
    if (Warn)
        messages().messageBox(TranslateText(QStringLiteral("Your format file is empty. Vantu must "
                                                           "create a default labels.fmt file.")),
                              QString(), mtWarning, mbOK);
    writeDefault();
    // When the file exists but has no section, or Warn is false, the default stays in the shared
    // copy until something else writes the library.
    if (Warn && !QFileInfo::exists(m_fileName))
        UpdateFile();
}

void TFileFormat::ReadFormatNames(QStringList& List) {
    for (const QString& section : formatSections())
        List << ini().ReadString(section, kName, QString());
}

namespace {

// A kind key as the setters take it; missing or not a number reads as 0.
int32_t readKey(IIniFile_It& Ini, const QString& Section, TFormatKey Key) {
    // A boolean key becomes 1 or 0, so that SetKeyValue can take the values of all the keys as one
    // integer type. writeKindKey does the reverse.
    return IsBooleanKey(Key) ? (Ini.ReadBool(Section, KeyName(Key), false) ? 1 : 0)
                             : Ini.ReadInteger(Section, KeyName(Key), 0);
}

// The kind of Format, not the section's "Type", decides which keys are read. The caller has to
// create the object with the matching kind, or the keys the section lacks come out as 0.
void readInto(IIniFile_It& Ini, const QString& Section, TFormatGen& Format) {
    for (TFormatKey key : KindKeys(Format.Kind()))
        SetKeyValue(Format, key, readKey(Ini, Section, key));
    Format.Name = Ini.ReadString(Section, kName, QString());
    Format.Description = Ini.ReadString(Section, kDescription, QString());
    TLabelFormat& shape = Format.LabelShape;
    shape.LabHeight = Ini.ReadInteger(Section, kLabHeight, 0);
    shape.LabWidth = Ini.ReadInteger(Section, kLabWidth, 0);
    shape.XRadius = Ini.ReadInteger(Section, kXRadius, 0);
    shape.YRadius = Ini.ReadInteger(Section, kYRadius, 0);
    shape.SetBackground(Ini.ReadString(Section, kBackground, QString()));
    shape.PrintBackground = Ini.ReadBool(Section, kPrintBackground, false);
    shape.Circular = Ini.ReadBool(Section, kCircular, false);
}

void writeKindKey(IIniFile_It& Ini, const QString& Section, TFormatKey Key, int32_t Value) {
    if (IsBooleanKey(Key))
        Ini.WriteBool(Section, KeyName(Key), Value != 0);
    else
        Ini.WriteInteger(Section, KeyName(Key), Value);
}

} // namespace

void TFileFormat::ReadFormats(TFormatList& List) {
    for (const QString& section : formatSections()) {
        std::unique_ptr<TFormatGen> format =
            CreateFormat(static_cast<uint8_t>(ini().ReadInteger(section, kType, 0)));
        readInto(ini(), section, *format);
        const QString name = format->Name;
        // The snapshot has to be taken before the format is moved into the entry, since the
        // pointer is null afterwards. Being a separate object, it stays as read while the list's
        // format is edited.
        std::shared_ptr<const TFormatGen> read = copyOf(*format);
        List.push_back({name, std::move(format), std::move(read)});
    }
}

bool TFileFormat::LoadFormat(const QString& Name, TFormatGen& Format) {
    const QString section = findSection(Name);
    if (section.isEmpty())
        return false;
    readInto(ini(), section, Format);
    return true;
}

uint8_t TFileFormat::GetFormatType(const QString& Name) {
    const QString section = findSection(Name);
    // The narrowing cast loses nothing: findSection returns only sections whose "Type" passed
    // isFormatKind. For the same reason 0 cannot be mistaken for a kind.
    return section.isEmpty() ? 0 : static_cast<uint8_t>(ini().ReadInteger(section, kType, 0));
}

namespace {

// Each value of Format that is still as it was Read takes the value Now holds.
void takeUnchanged(TFormatGen& Format, const TFormatGen& Read, const TFormatGen& Now) {
    // The keys are those of Format's kind and are looked up in all three objects, so the caller
    // must pass three formats of one kind. The name is not merged: the list's name stands.
    for (TFormatKey key : KindKeys(Format.Kind()))
        if (GetKeyValue(Format, key) == GetKeyValue(Read, key))
            SetKeyValue(Format, key, GetKeyValue(Now, key));
    if (Format.Description == Read.Description)
        Format.Description = Now.Description;
    TLabelFormat& shape = Format.LabelShape;
    const TLabelFormat& read = Read.LabelShape;
    const TLabelFormat& now = Now.LabelShape;
    // With a width read as 1000, still 1000 in the list and now 1200 in the file, the result is
    // 1200. Had the list set it to 900, 900 would stay, even though the file changed too: the list
    // wins a conflict.
    const auto take = [](auto& Value, const auto& Was, const auto& Is) {
        if (Value == Was)
            Value = Is;
    };
    take(shape.LabHeight, read.LabHeight, now.LabHeight);
    take(shape.LabWidth, read.LabWidth, now.LabWidth);
    take(shape.XRadius, read.XRadius, now.XRadius);
    take(shape.YRadius, read.YRadius, now.YRadius);
    take(shape.PrintBackground, read.PrintBackground, now.PrintBackground);
    take(shape.Circular, read.Circular, now.Circular);
    // The background goes through SetBackground, as in readInto, and the call is skipped when the
    // file holds the same text already.
    if (shape.Background == read.Background && shape.Background != now.Background)
        shape.SetBackground(now.Background);
}

} // namespace

TFormatList TFileFormat::mergedWithFile(const TFormatList& List, const QStringList& ReadNames) {
    TFormatList now;
    ReadFormats(now);
    TFormatList merged;
    for (const TFormatEntry& entry : List) {
        // The merge works on copies, so the caller's list is untouched if the write fails later.
        std::unique_ptr<TFormatGen> format = copyOf(*entry.Format);
        if (entry.Read) {
            // Looked up by the name it was read under, not its present one, so a format renamed in
            // the list still finds its section. Read as "A" and renamed "B", it takes the file's
            // newer values of "A" and keeps the name "B".
            const int at = FindFormat(now, entry.Read->Name);
            // Another process deleted it, or renamed it (its new name comes below). A file
            // without any format (removed, or emptied) deleted nothing of the list: a library
            // always holds one.
            if (at < 0 && !now.empty() && !entry.Format->Differs(*entry.Read))
                continue;
            // A kind changed on either side leaves this process's format as it stands.
            if (at >= 0 && now[at].Format->Kind() == entry.Read->Kind() &&
                format->Kind() == entry.Read->Kind())
                takeUnchanged(*format, *entry.Read, *now[at].Format);
        }
        const QString name = format->Name;
        // The entry gets no snapshot here; SaveFormats sets it once the file is written.
        merged.push_back({name, std::move(format)});
    }
    // ReadNames tells a format the file gained from one the list dropped: a name that was read but
    // is gone from the list was deleted here and must not come back. The search in merged also
    // sees the formats appended by earlier turns of this loop.
    for (TFormatEntry& entry : now)
        if (!ReadNames.contains(entry.Name, Qt::CaseInsensitive) &&
            FindFormat(merged, entry.Name) < 0)
            merged.push_back({entry.Name, std::move(entry.Format)});
    return merged;
}

void TFileFormat::SaveFormats(TFormatList& List, const QStringList* ReadNames) {
    TFormatList merged;
    // The merge runs inside the callback, under the file's lock, so no other writer that takes the
    // lock can slip in between reading the present values and writing the result.
    changeOnDisk([&] {
        if (ReadNames)
            merged = mergedWithFile(List, *ReadNames);
        WriteFormats(ReadNames ? merged : List);
        return true;
    });
    // Reached only when the write succeeded, as changeOnDisk raises otherwise; that is what leaves
    // the list as it was after a failure.
    if (ReadNames)
        List = std::move(merged);
    // The list is now what the library holds.
    for (TFormatEntry& entry : List)
        entry.Read = copyOf(*entry.Format);
}

void TFileFormat::WriteFormats(const TFormatList& List) {
    IIniFile_It& file = ini();
    // Sections this program does not know as formats are kept, after the formats.
    QStringList sections;
    file.ReadSections(sections);
    // The foreign sections have to be collected before Clear, which empties the copy they are read
    // from.
    QList<QStringList> kept;
    for (const QString& section : sections)
        if (!isFormatKind(file.ReadInteger(section, kType, 0))) {
            QStringList lines;
            file.ReadSectionValues(section, lines);
            kept << lines;
        }
    file.Clear();
    // One counter serves both loops, so the numbers run on without a gap: with three formats,
    // FORMAT0 to FORMAT2, the first kept section becomes FORMAT3.
    qsizetype index = 0;
    for (const TFormatEntry& entry : List) {
        const TFormatGen& f = *entry.Format;
        const QString s = sectionName(index++);
        for (TFormatKey key : KindKeys(f.Kind()))
            writeKindKey(file, s, key, GetKeyValue(f, key));
        file.WriteInteger(s, kType, f.Kind());
        file.WriteString(s, kName, f.Name);
        file.WriteString(s, kDescription, f.Description);
        file.WriteString(s, kBackground, f.LabelShape.Background);
        file.WriteBool(s, kPrintBackground, f.LabelShape.PrintBackground);
        file.WriteInteger(s, kLabHeight, f.LabelShape.LabHeight);
        file.WriteInteger(s, kLabWidth, f.LabelShape.LabWidth);
        file.WriteInteger(s, kXRadius, f.LabelShape.XRadius);
        file.WriteInteger(s, kYRadius, f.LabelShape.YRadius);
        file.WriteBool(s, kCircular, f.LabelShape.Circular);
    }
    for (const QStringList& lines : kept) {
        const QString s = sectionName(index++);
        for (const QString& line : lines) {
            // Only the first equals sign separates key from value: "a=b=c" gives key "a" and value
            // "b=c". A line without the sign, or with nothing before it, is not carried over.
            const qsizetype equal = line.indexOf(QLatin1Char('='));
            if (equal > 0)
                file.WriteString(s, line.left(equal), line.mid(equal + 1));
        }
    }
}

void TFileFormat::UpdateFile() {
    if (!ini().UpdateFile())
        throw cannotWrite(m_fileName);
}

// The names are compared as text; two different paths to one file count as different.
bool TFileFormat::IsFileName(const QString& Name) const {
    return Name.compare(m_fileName, Qt::CaseInsensitive) == 0;
}

void TFileFormat::SetFileName(const QString& Name, bool Warn) {
    // The shared copy of the new file is taken as it is: moving this copy to the new name
    // could leave two copies of one file, the stale one written over it at the end. It is
    // had first, so that a file that cannot be read leaves this object on its library.
    ComPtr<IIniFile_It> copy = sharedCopy(Name);
    QString oldName = std::exchange(m_fileName, Name);
    // Holding the old copy here keeps it available for the way back. Both members must be
    // exchanged before Refresh and CheckDefault, because these reach the file through m_fileName
    // and m_ini.
    ComPtr<IIniFile_It> oldIni = std::exchange(m_ini, std::move(copy));
    try {
        Refresh();
        CheckDefault(Warn);
    } catch (...) {
        // Unreadable now, or a new library that cannot be written: this object stays on the
        // one it had.
        m_fileName = std::move(oldName);
        m_ini = std::move(oldIni);
        // Passed on after the old name and copy are back in place, so the caller learns that the
        // switch did not happen.
        throw;
    }
}

void TFileFormat::AddFormatData(const TFormatData& Data) {
    if (Data.FormatName.isEmpty())
        return;
    // No reader lists a section of another kind: stored, it would be added again at every
    // print of the document.
    if (!isFormatKind(Data.FormatType))
        throw EFormatError(QStringLiteral("The format \"%1\" is of kind %2, which is no label "
                                          "format kind: it is not added to \"%3\"")
                               .arg(Data.FormatName)
                               .arg(Data.FormatType)
                               .arg(m_fileName));
    // Written, such a name reads back as another one: every print of the document would add
    // its format again.
    if (!FormatNameFits(Data.FormatName)) {
        // Shown with its line breaks written out: the error log keeps one entry a block.
        QString shown = Data.FormatName;
        shown.replace(QLatin1Char('\r'), QLatin1String("\\r"))
            .replace(QLatin1Char('\n'), QLatin1String("\\n"));
        // Both texts go in through a single arg call, so a "%2" that is part of the format's name
        // is not taken for a place marker.
        throw EFormatError(
            QStringLiteral("The format name \"%1\" holds a line break or a character "
                           "outside Windows-1252: \"%2\" cannot keep it, it is "
                           "not added")
                .arg(shown, m_fileName));
    }
    changeOnDisk([&] {
        // A library that another process emptied reads as the default format again.
        CheckDefault(false);
        QStringList names;
        ReadFormatNames(names);
        // Answering false ends the change without a write, so printing the same document again
        // leaves the file alone.
        if (names.contains(Data.FormatName, Qt::CaseInsensitive))
            return false;
        IIniFile_It& file = ini();
        // The sections of all kinds are needed here, not just the formats: one of an unknown kind
        // occupies its name too, and writing into it would mix two records.
        QStringList sections;
        file.ReadSections(sections);
        // A library edited by hand may skip a number: the new section never takes one in use.
        qsizetype number = sections.size();
        // With FORMAT0 and FORMAT2 present the count is 2; FORMAT2 is taken, so the new section
        // becomes FORMAT3. The gap at FORMAT1 stays open until WriteFormats renumbers the library.
        while (sections.contains(sectionName(number), Qt::CaseInsensitive))
            ++number;
        const QString s = sectionName(number);
        // The kind's keys are taken from the record itself, through the same key table as for a
        // format object. "Print Background" is not written, so the new format reads back with it
        // off.
        for (TFormatKey key : KindKeys(Data.FormatType))
            writeKindKey(file, s, key, GetKeyValue(Data, key));
        file.WriteInteger(s, kType, Data.FormatType);
        file.WriteString(s, kName, Data.FormatName);
        file.WriteString(s, kDescription, Data.Description);
        file.WriteString(s, kBackground, Data.Background);
        file.WriteInteger(s, kLabHeight, Data.LabHeight);
        file.WriteInteger(s, kLabWidth, Data.LabWidth);
        file.WriteInteger(s, kXRadius, Data.XRadius);
        file.WriteInteger(s, kYRadius, Data.YRadius);
        file.WriteBool(s, kCircular, Data.Circular);
        return true;
    });
}

void TFileFormat::ReadFormatData(const QString& Name, TFormatData& Data) {
    const QString section = findSection(Name);
    if (section.isEmpty()) {
        Data.FormatName.clear();
        return;
    }
    IIniFile_It& file = ini();
    // The kind has to be set before the loop, which picks the keys to read from it.
    Data.FormatType = static_cast<uint8_t>(file.ReadInteger(section, kType, 0));
    for (TFormatKey key : KindKeys(Data.FormatType))
        SetKeyValue(Data, key, readKey(file, section, key));
    // The library's spelling replaces the requested one, which may differ in case.
    Data.FormatName = file.ReadString(section, kName, QString());
    Data.Description = file.ReadString(section, kDescription, QString());
    Data.LabHeight = file.ReadInteger(section, kLabHeight, 0);
    Data.LabWidth = file.ReadInteger(section, kLabWidth, 0);
    Data.XRadius = file.ReadInteger(section, kXRadius, 0);
    Data.YRadius = file.ReadInteger(section, kYRadius, 0);
    Data.Background = file.ReadString(section, kBackground, QString());
    Data.Circular = file.ReadBool(section, kCircular, false);
}

} // namespace vantu::format
