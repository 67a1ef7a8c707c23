/*
 * Turns import jobs into component records and back, for the job file and for copies in memory.
 * Simple properties are listed in the StaticClassInfo tables and travel by name; value-and-flag
 * pairs, code tables and nested components travel in one named block that DefineProperties adds.
 * Inside such a block the values carry no names, so a read routine has to take them in the order
 * its write routine puts them. RegisterJobClasses has to run before a job is read, because
 * components are created by class name.
 */
#include "importsetup/TFJobs.h"

#include "platform/datetime/DateTime.h"
#include "platform/datetime/DateTimeFormat.h"
#include "platform/filer/Filer.h"
#include "platform/filer/FilerError.h"

namespace vantu::importsetup {

namespace {

// The pair goes out without names or markers: the text, then the flag. readInfo depends on this
// order, and a field added to TDataInfo would have to be added at the same place in both.
void writeInfo(filer::TWriter& Writer, const TDataInfo& Info) {
    Writer.WriteString(Info.Value);
    Writer.WriteBoolean(Info.Use);
}

void readInfo(filer::TReader& Reader, TDataInfo& Info) {
    Info.Value = Reader.ReadString();
    Info.Use = Reader.ReadBoolean();
}

// A component record where an object of class T belongs; another class is refused before its
// record is read.
template <class T> std::unique_ptr<T> readOwned(filer::TReader& Reader) {
    std::unique_ptr<filer::TComponent> read = Reader.ReadComponent(T::StaticClassInfo());
    auto* typed = dynamic_cast<T*>(read.get());
    // The object is still owned by read here, so the throw frees it.
    if (typed == nullptr)
        throw filer::EReadError("A " + read->ClassName().toStdString() + " stands where a " +
                                T::StaticClassInfo().ClassName().toStdString() + " belongs");
    // Ownership moves only after the cast has succeeded; without the release two pointers would
    // delete the same object.
    read.release();
    return std::unique_ptr<T>(typed);
}

// Names stand in the order of TJobType, so that a value serves as its index: jtDelimited is 1 and
// finds the second name. A new type needs its name at the matching place.
const QStringList& jobTypeNames() {
    static const QStringList names{QStringLiteral("jtFixed"), QStringLiteral("jtDelimited"),
                                   QStringLiteral("jtDataBlock")};
    return names;
}

// Same rule as for the job types, with TDataFieldType: dtLongInt is 4 and has the fifth name.
const QStringList& fieldTypeNames() {
    static const QStringList names{QStringLiteral("dtChar"),    QStringLiteral("dtFloat"),
                                   QStringLiteral("dtNumber"),  QStringLiteral("dtBool"),
                                   QStringLiteral("dtLongInt"), QStringLiteral("dtDate"),
                                   QStringLiteral("dtTime"),    QStringLiteral("dtTimestamp")};
    return names;
}

} // namespace

// ---- reference codes ----

TRefCode& TRefCodeList::AddCode(const QString& Code) {
    // Entries live on the heap, so the returned reference stays valid while the vector grows;
    // Clear ends it. A code already in the list is added again, not merged.
    m_items.push_back(std::make_unique<TRefCode>(Code));
    return *m_items.back();
}

void TRefCodeList::Assign(const TRefCodeList& Other) {
    // Clear would empty the source as well if a list were assigned to itself.
    if (&Other == this)
        return;
    Clear();
    // New entries are made, so the two lists share nothing afterwards. The order is kept because
    // Lookup takes the first match.
    for (const auto& code : Other.m_items)
        AddCode(code->Code).Info = code->Info;
}

QString TRefCodeList::Lookup(const QString& Code) const {
    // An entry that is switched off does not hide a later one: with "A" unused and a second "A"
    // used, the second gives its value. A used entry with an empty value gives the same result as
    // no entry at all.
    for (const auto& code : m_items)
        if (code->Info.Use && code->Code == Code)
            return code->Info.Value;
    return {};
}

void TRefCodeList::ReadFrom(filer::TReader& Reader) {
    // Reading replaces what was there. If the reader raises halfway, the entries read so far
    // remain.
    Clear();
    Reader.ReadListBegin();
    while (!Reader.EndOfList()) {
        TRefCode& code = AddCode(Reader.ReadString());
        readInfo(Reader, code.Info);
    }
    Reader.ReadListEnd();
}

void TRefCodeList::WriteTo(filer::TWriter& Writer) const {
    // No count is written; the end mark of the list is what stops ReadFrom.
    Writer.WriteListBegin();
    for (const auto& code : m_items) {
        Writer.WriteString(code->Code);
        writeInfo(Writer, code->Info);
    }
    Writer.WriteListEnd();
}

// ---- elements ----

const filer::TClassInfo& TElementDt::StaticClassInfo() {
    using namespace filer::published;
    // The table is built at the first call, not at program start. ImportSetupLibrary.cpp registers
    // the classes from a static constructor, and a table at file level might not be built by then.
    static const filer::TClassInfo info = filer::TClassInfo::Of<TElementDt, filer::TComponent>(
        "TElementDt", {
                          Boolean("UseRefCode", &TElementDt::UseRefCode),
                          Boolean("UseIfBlank", &TElementDt::UseIfBlank),
                          Boolean("ElType", &TElementDt::ElType),
                      });
    return info;
}

// Copies the settings but not the component's owner. The codes go through Assign because the list
// holds unique pointers and cannot be copied with "=".
void TElementDt::AssignFrom(const TElementDt& Other) {
    NameInfo = Other.NameInfo;
    DataFieldInfo = Other.DataFieldInfo;
    RefCodes.Assign(Other.RefCodes);
    UseIfBlank = Other.UseIfBlank;
    ElType = Other.ElType;
    UseRefCode = Other.UseRefCode;
}

void TElementDt::DefineProperties(filer::TFiler& Filer) {
    TComponent::DefineProperties(Filer);
    // One block serves the derived classes too: the lambdas call the virtual ReadData and
    // WriteData, so a document adds its folder to the block without defining another.
    Filer.DefineProperty(
        QStringLiteral("ElementData"), [this](filer::TReader& Reader) { ReadData(Reader); },
        [this](filer::TWriter& Writer) { WriteData(Writer); }, true);
}

void TElementDt::ReadData(filer::TReader& Reader) {
    // Name, data field, codes: the order of WriteData.
    readInfo(Reader, NameInfo);
    readInfo(Reader, DataFieldInfo);
    RefCodes.ReadFrom(Reader);
}

void TElementDt::WriteData(filer::TWriter& Writer) {
    writeInfo(Writer, NameInfo);
    writeInfo(Writer, DataFieldInfo);
    RefCodes.WriteTo(Writer);
}

const filer::TClassInfo& TDocumentDt::StaticClassInfo() {
    // The empty table means no published property beyond those of TElementDt; DirectoryInfo
    // travels in the element block instead.
    static const filer::TClassInfo info =
        filer::TClassInfo::Of<TDocumentDt, TElementDt>("TDocumentDt", {});
    return info;
}

void TDocumentDt::AssignFrom(const TElementDt& Other) {
    TElementDt::AssignFrom(Other);
    // Other may be a printer, which has no folder. The cast then gives null and this document
    // keeps the folder it had.
    if (const auto* document = dynamic_cast<const TDocumentDt*>(&Other))
        DirectoryInfo = document->DirectoryInfo;
}

void TDocumentDt::ReadData(filer::TReader& Reader) {
    TElementDt::ReadData(Reader);
    // The folder follows everything the base class reads, as WriteData puts it last. Taking it
    // earlier would read the name as the folder.
    readInfo(Reader, DirectoryInfo);
}

void TDocumentDt::WriteData(filer::TWriter& Writer) {
    TElementDt::WriteData(Writer);
    writeInfo(Writer, DirectoryInfo);
}

const filer::TClassInfo& TPrinterDt::StaticClassInfo() {
    static const filer::TClassInfo info =
        filer::TClassInfo::Of<TPrinterDt, TElementDt>("TPrinterDt", {});
    return info;
}

const filer::TClassInfo& TQuantityDt::StaticClassInfo() {
    using namespace filer::published;
    // The parent here is TComponent, not TElementDt, so a quantity has neither codes nor an
    // element block and defines its own below.
    static const filer::TClassInfo info = filer::TClassInfo::Of<TQuantityDt, filer::TComponent>(
        "TQuantityDt", {Boolean("QtType", &TQuantityDt::QtType)});
    return info;
}

void TQuantityDt::DefineProperties(filer::TFiler& Filer) {
    TComponent::DefineProperties(Filer);
    Filer.DefineProperty(
        QStringLiteral("QuantityData"),
        [this](filer::TReader& Reader) {
            readInfo(Reader, ValueInfo);
            readInfo(Reader, DataFieldInfo);
        },
        [this](filer::TWriter& Writer) {
            writeInfo(Writer, ValueInfo);
            writeInfo(Writer, DataFieldInfo);
        },
        true);
}

// ---- field map ----

const filer::TClassInfo& TTextFileDataField::StaticClassInfo() {
    using namespace filer::published;
    // The quoted names go into the record, "Lenght" included. Correcting a spelling here would
    // part the program from job files already written.
    static const filer::TClassInfo info =
        filer::TClassInfo::Of<TTextFileDataField, filer::TComponent>(
            "TTextFileDataField",
            {
                String("Name", &TTextFileDataField::Name),
                String("VarLink", &TTextFileDataField::VarLink),
                Enumeration("DtType", &TTextFileDataField::DtType, fieldTypeNames()),
                Integer("Lenght", &TTextFileDataField::Lenght),
                Integer("Dec", &TTextFileDataField::Dec),
                Integer("Start", &TTextFileDataField::Start),
                Boolean("Use", &TTextFileDataField::Use),
            });
    return info;
}

TTextFileDataField& TTxtFileDtFieldList::AddField() {
    // The new field has the defaults of its class: dtChar, length 20, start 0, not used. As with
    // the codes, the reference survives later additions but not Clear.
    m_items.push_back(std::make_unique<TTextFileDataField>());
    return *m_items.back();
}

void TTxtFileDtFieldList::ReadFrom(filer::TReader& Reader) {
    Clear();
    Reader.ReadListBegin();
    // A field is a complete component record, so a record of another class stops the reading with
    // EReadError, and the fields before it stay in the list.
    while (!Reader.EndOfList())
        m_items.push_back(readOwned<TTextFileDataField>(Reader));
    Reader.ReadListEnd();
}

void TTxtFileDtFieldList::WriteTo(filer::TWriter& Writer) const {
    Writer.WriteListBegin();
    for (const auto& field : m_items)
        Writer.WriteComponent(*field);
    Writer.WriteListEnd();
}

const filer::TClassInfo& TVariableFieldDt::StaticClassInfo() {
    static const filer::TClassInfo info =
        filer::TClassInfo::Of<TVariableFieldDt, filer::TComponent>("TVariableFieldDt", {});
    return info;
}

void TVariableFieldDt::DefineProperties(filer::TFiler& Filer) {
    TComponent::DefineProperties(Filer);
    // The map has no published property; its whole content is this one list of field records.
    Filer.DefineProperty(
        QStringLiteral("VariableFieldData"),
        [this](filer::TReader& Reader) { Fields.ReadFrom(Reader); },
        [this](filer::TWriter& Writer) { Fields.WriteTo(Writer); }, true);
}

// ---- job ----

TTextFileJobs::TTextFileJobs(filer::TComponent* Owner)
    : TComponent(Owner), Document(std::make_unique<TDocumentDt>()),
      Printer(std::make_unique<TPrinterDt>()), Quantity(std::make_unique<TQuantityDt>()),
      VariableFields(std::make_unique<TVariableFieldDt>()) {
    // The four parts are made above so that a new job can be written at once: the writer
    // dereferences them without a test. The stamp gives a new job a time, which reading then
    // replaces by the stored LastWriteTime.
    StampLastWriteTime();
}

void TTextFileJobs::StampLastWriteTime() {
    LastWriteTime = DateTimeToStr(Now());
}

const filer::TClassInfo& TTextFileJobs::StaticClassInfo() {
    using namespace filer::published;
    using J = TTextFileJobs;
    // Description and the four parts are missing from this table because they travel in the
    // "TextFileJobsDt" block.
    static const filer::TClassInfo info = filer::TClassInfo::Of<J, filer::TComponent>(
        "TTextFileJobs", {
                             String("Name", &J::Name),
                             Boolean("Activate", &J::Activate),
                             String("Directory", &J::Directory),
                             String("TextFileName", &J::TextFileName),
                             Enumeration("JobType", &J::JobType, jobTypeNames()),
                             Boolean("CharacterSet", &J::CharacterSet),
                             String("Delimiter", &J::Delimiter),
                             String("Separator", &J::Separator),
                             String("DataLineEnding", &J::DataLineEnding),
                             String("TriggerDirectory", &J::TriggerDirectory),
                             String("TriggerFile", &J::TriggerFile),
                             Integer("Frequence", &J::Frequence),
                             Boolean("DeleteFile", &J::DeleteFile),
                             Boolean("RenameFile", &J::RenameFile),
                             String("NewFileName", &J::NewFileName),
                             String("LastWriteTime", &J::LastWriteTime),
                             Boolean("FormatFile", &J::FormatFile),
                         });
    return info;
}

void TTextFileJobs::DefineProperties(filer::TFiler& Filer) {
    TComponent::DefineProperties(Filer);
    Filer.DefineProperty(
        QStringLiteral("TextFileJobsDt"),
        [this](filer::TReader& Reader) {
            // The description is appended line by line, so old lines have to go first.
            Description.clear();
            Reader.ReadListBegin();
            while (!Reader.EndOfList())
                Description.append(Reader.ReadString());
            Reader.ReadListEnd();
            // Each part is replaced after its record has been read whole, so none of the pointers
            // becomes null. If the printer's record fails, the document is already the new one and
            // the rest are still the former parts.
            Document = readOwned<TDocumentDt>(Reader);
            Printer = readOwned<TPrinterDt>(Reader);
            Quantity = readOwned<TQuantityDt>(Reader);
            VariableFields = readOwned<TVariableFieldDt>(Reader);
        },
        [this](filer::TWriter& Writer) {
            // Has to keep step with the reader above: the lines as a list, then document, printer,
            // quantity and field map.
            Writer.WriteListBegin();
            for (const QString& line : Description)
                Writer.WriteString(line);
            Writer.WriteListEnd();
            Writer.WriteComponent(*Document);
            Writer.WriteComponent(*Printer);
            Writer.WriteComponent(*Quantity);
            Writer.WriteComponent(*VariableFields);
        },
        true);
}

std::unique_ptr<TTextFileJobs> CopyJob(TTextFileJobs& Job) {
    // The copy is read back by class name, so the classes have to be known even if the caller
    // registered none.
    RegisterJobClasses();
    filer::TWriter writer;
    writer.WriteRootComponent(Job);
    filer::TByteArraySource source(writer.Data());
    filer::TReader reader(source);
    std::unique_ptr<filer::TComponent> read = reader.ReadRootComponent();
    auto* copy = dynamic_cast<TTextFileJobs*>(read.get());
    // Covers a null result as well as a wrong class. Until the release below, read still owns the
    // object.
    if (copy == nullptr)
        throw filer::EReadError("The copy of a job is no job");
    read.release();
    return std::unique_ptr<TTextFileJobs>(copy);
}

void RegisterJobClasses() {
    // These are the classes that appear as records. TElementDt is absent because it serves only as
    // a base, its documents and printers being written under their own names.
    filer::RegisterClass<TTextFileJobs>();
    filer::RegisterClass<TDocumentDt>();
    filer::RegisterClass<TPrinterDt>();
    filer::RegisterClass<TQuantityDt>();
    filer::RegisterClass<TTextFileDataField>();
    filer::RegisterClass<TVariableFieldDt>();
}

} // namespace vantu::importsetup
