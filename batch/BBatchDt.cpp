/*
 * Holds the data of a batch, reads and writes it as a component stream, and deletes the files that
 * belong to it. The root object owns the printer setup, one type object (typed-in documents or a
 * database) and the job list; the type object owns its tables, link and extraction setup. Simple
 * properties are described by each class's StaticClassInfo, owned objects are streamed by
 * DefineProperties. Those blocks carry no field names, so reading must follow the order of writing
 * exactly. The classes have to be registered before a batch is read, and file names are tested
 * before a file is deleted.
 */
#include "batch/BBatchDt.h"

#include "common/zErrorMg.h"
#include "common/zVntIniFile.h"
#include "platform/filer/Filer.h"
#include "platform/path/Path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace vantu::batch {

namespace {

// Names are matched to the enum by position, so their order must follow the enum's values.
const QStringList& batchTypeNames() {
    static const QStringList names{QStringLiteral("btyDoc"), QStringLiteral("btyBd")};
    return names;
}

const QStringList& extractModeNames() {
    static const QStringList names{QStringLiteral("extAll"), QStringLiteral("extFilter"),
                                   QStringLiteral("extRequest")};
    return names;
}

// A component the stream holds where an object of class T belongs.
template <class T> std::unique_ptr<T> readOwned(filer::TReader& Reader) {
    // The object stays owned by this pointer until its type is known; if the cast fails, the
    // exception frees it.
    std::unique_ptr<filer::TComponent> read = Reader.ReadComponent();
    auto* typed = dynamic_cast<T*>(read.get());
    if (typed == nullptr)
        throw filer::EReadError("A " + read->ClassName().toStdString() + " stands where a " +
                                T::StaticClassInfo().ClassName().toStdString() + " belongs");
    // Both pointers mean the same object: ownership is given up here and taken over in the next
    // line.
    read.release();
    return std::unique_ptr<T>(typed);
}

// "Present" and, when it is, the object as a component.
template <class T> void writeOptional(filer::TWriter& Writer, const std::unique_ptr<T>& Object) {
    // The flag is written for a null object too, because readOptional expects it in any case.
    Writer.WriteBoolean(Object != nullptr);
    if (Object)
        Writer.WriteComponent(*Object);
}

template <class T> void readOptional(filer::TReader& Reader, std::unique_ptr<T>& Object) {
    // Whatever was there goes first, so an object absent from the stream ends as null and not as
    // the earlier one.
    Object.reset();
    if (Reader.ReadBoolean())
        Object = readOwned<T>(Reader);
}

// The list is closed by an end mark and has no count; readStrings reads up to that mark.
void writeStrings(filer::TWriter& Writer, const QStringList& Strings) {
    Writer.WriteListBegin();
    for (const QString& s : Strings)
        Writer.WriteString(s);
    Writer.WriteListEnd();
}

QStringList readStrings(filer::TReader& Reader) {
    QStringList strings;
    Reader.ReadListBegin();
    while (!Reader.EndOfList())
        strings.append(Reader.ReadString());
    Reader.ReadListEnd();
    return strings;
}

// Lines counted ahead of them, as the job list keeps its comments and files.
void writeCounted(filer::TWriter& Writer, const QStringList& Lines) {
    // Unlike writeStrings this puts the count first and no end mark, so each form needs its own
    // reader.
    Writer.WriteInteger(Lines.size());
    for (const QString& line : Lines)
        Writer.WriteString(line);
}

QStringList readCounted(filer::TReader& Reader) {
    QStringList lines;
    // The count is read once, before the first line; zero or a negative number gives an empty
    // list.
    for (int32_t i = 0, n = Reader.ReadInteger(); i < n; ++i)
        lines.append(Reader.ReadString());
    return lines;
}

// Logs without an exception and as continuable: the callers skip the file in question and carry
// on.
void logFile(const char* Method, const QString& Info) {
    LogError(QStringLiteral("BBatchDt"), QString(), QString::fromLatin1(Method), Info, nullptr,
             Continuable);
}

} // namespace

// Both slashes are refused on every platform, as are "." and "..", so a name joined to a folder
// cannot lead into another one. "Job0" passes, "../Job0" and "a\b" do not.
bool isPlainFileName(const QString& Name) {
    if (Name.isEmpty() || Name == QLatin1String(".") || Name == QLatin1String(".."))
        return false;
    return std::none_of(Name.begin(), Name.end(), [](QChar c) {
        return c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F;
    });
}

// The same test with a log entry; Method names the operation that met the bad name.
bool usablePlainFileName(const QString& Name, const char* Method) {
    if (isPlainFileName(Name))
        return true;
    logFile(Method, QStringLiteral("The file name \"%1\" is not a plain file name of the batch "
                                   "folders: it is left alone.")
                        .arg(Name));
    return false;
}

// A file that is already gone is no error. An empty name fails the plain-name test and is logged.
// Nothing is thrown, so a series of deletions goes on after a failure.
void deleteFileIn(const QString& Folder, const QString& Name, const char* Method) {
    if (!usablePlainFileName(Name, Method))
        return;
    const QString path = QDir(Folder).filePath(Name);
    if (QFileInfo::exists(path) && !QFile::remove(path))
        logFile(Method, QStringLiteral("The file \"%1\" cannot be deleted.").arg(path));
}

QString batchFolder() {
    return fromStoredPath(GetBatchDirectory());
}

// ---- streaming of the published properties --------------------------------------------------

using namespace filer::published;

// Built at the first call and shared afterwards. The quoted names identify the properties in the
// stream, so a changed name no longer matches data stored earlier.
const filer::TClassInfo& TBatchTabDt::StaticClassInfo() {
    static const filer::TClassInfo info = filer::TClassInfo::Of<TBatchTabDt, filer::TComponent>(
        "TBatchTabDt", {
                           String("TableName", &TBatchTabDt::TableName),
                           Strings("Columns", &TBatchTabDt::Columns),
                       });
    return info;
}

// Adds no property of its own, but its class name lets the reader make this type; TableName and
// Columns come from the parent.
const filer::TClassInfo& TBatchTabDocDt::StaticClassInfo() {
    static const filer::TClassInfo info =
        filer::TClassInfo::Of<TBatchTabDocDt, TBatchTabDt>("TBatchTabDocDt", {});
    return info;
}

const filer::TClassInfo& TBatchTabBDDt::StaticClassInfo() {
    static const filer::TClassInfo info =
        filer::TClassInfo::Of<TBatchTabBDDt, TBatchTabDt>("TBatchTabBDDt", {});
    return info;
}

const filer::TClassInfo& TBatchLinkDt::StaticClassInfo() {
    static const filer::TClassInfo info = filer::TClassInfo::Of<TBatchLinkDt, filer::TComponent>(
        "TBatchLinkDt", {
                            String("BDLinkName", &TBatchLinkDt::BDLinkName),
                            Boolean("DocNameInTb", &TBatchLinkDt::DocNameInTb),
                            Boolean("QteInTb", &TBatchLinkDt::QteInTb),
                        });
    return info;
}

// The common base lets one ExtractSetup pointer hold any of the three setups, and the class name
// in the stream tells which one to make.
const filer::TClassInfo& TBatchBDConfigDt::StaticClassInfo() {
    static const filer::TClassInfo info =
        filer::TClassInfo::Of<TBatchBDConfigDt, filer::TComponent>("TBatchBDConfigDt", {});
    return info;
}

const filer::TClassInfo& TBatchAllConfigDt::StaticClassInfo() {
    static const filer::TClassInfo info =
        filer::TClassInfo::Of<TBatchAllConfigDt, TBatchBDConfigDt>("TBatchAllConfigDt", {});
    return info;
}

const filer::TClassInfo& TBatchFilConfigDt::StaticClassInfo() {
    static const filer::TClassInfo info =
        filer::TClassInfo::Of<TBatchFilConfigDt, TBatchBDConfigDt>(
            "TBatchFilConfigDt", {
                                     String("Filter", &TBatchFilConfigDt::Filter),
                                     Strings("Criters", &TBatchFilConfigDt::Criters),
                                 });
    return info;
}

const filer::TClassInfo& TBatchRQConfigDt::StaticClassInfo() {
    static const filer::TClassInfo info = filer::TClassInfo::Of<TBatchRQConfigDt, TBatchBDConfigDt>(
        "TBatchRQConfigDt", {
                                String("Query", &TBatchRQConfigDt::Query),
                                Strings("QueryParam", &TBatchRQConfigDt::QueryParam),
                            });
    return info;
}

const filer::TClassInfo& TBatchPrnDt::StaticClassInfo() {
    static const filer::TClassInfo info = filer::TClassInfo::Of<TBatchPrnDt, filer::TComponent>(
        "TBatchPrnDt", {
                           Boolean("DocPrinter", &TBatchPrnDt::DocPrinter),
                           String("PrinterName", &TBatchPrnDt::PrinterName),
                           Integer("SerieCount", &TBatchPrnDt::SerieCount),
                           Boolean("DocExitMode", &TBatchPrnDt::DocExitMode),
                           Boolean("DecExitMode", &TBatchPrnDt::DecExitMode),
                       });
    return info;
}

const filer::TClassInfo& TBatchTypeDt::StaticClassInfo() {
    static const filer::TClassInfo info =
        filer::TClassInfo::Of<TBatchTypeDt, filer::TComponent>("TBatchTypeDt", {});
    return info;
}

const filer::TClassInfo& TBatchDocDt::StaticClassInfo() {
    static const filer::TClassInfo info = filer::TClassInfo::Of<TBatchDocDt, TBatchTypeDt>(
        "TBatchDocDt", {
                           String("DocName", &TBatchDocDt::DocName),
                       });
    return info;
}

const filer::TClassInfo& TBatchBDDt::StaticClassInfo() {
    static const filer::TClassInfo info = filer::TClassInfo::Of<TBatchBDDt, TBatchTypeDt>(
        "TBatchBDDt", {
                          String("DBName", &TBatchBDDt::DBName),
                          Enumeration("ExtractMode", &TBatchBDDt::ExtractMode, extractModeNames()),
                          String("ValueMode", &TBatchBDDt::ValueMode),
                          String("ParamsName", &TBatchBDDt::ParamsName),
                      });
    return info;
}

// Only the simple values are listed here. The printer setup, the type object and the jobs are
// written by DefineProperties further down.
const filer::TClassInfo& TBatchDt::StaticClassInfo() {
    static const filer::TClassInfo info = filer::TClassInfo::Of<TBatchDt, filer::TComponent>(
        "TBatchDt", {
                        Strings("Comment", &TBatchDt::Comment),
                        Enumeration("BatchType", &TBatchDt::BatchType, batchTypeNames()).Default(0),
                        DateTime("LastPrint", &TBatchDt::LastPrint),
                        Boolean("GroupDoc", &TBatchDt::GroupDoc),
                    });
    return info;
}

// A class read from the stream is found by its registered name, so a new streamed class belongs in
// this list and in the one below. TBatchTypeDt is absent from both: the factory makes just its two
// kinds.
void RegisterBatchClasses() {
    filer::RegisterClass<TBatchDt>();
    filer::RegisterClass<TBatchPrnDt>();
    filer::RegisterClass<TBatchDocDt>();
    filer::RegisterClass<TBatchBDDt>();
    filer::RegisterClass<TBatchTabDt>();
    filer::RegisterClass<TBatchTabDocDt>();
    filer::RegisterClass<TBatchTabBDDt>();
    filer::RegisterClass<TBatchLinkDt>();
    filer::RegisterClass<TBatchBDConfigDt>();
    filer::RegisterClass<TBatchAllConfigDt>();
    filer::RegisterClass<TBatchFilConfigDt>();
    filer::RegisterClass<TBatchRQConfigDt>();
}

void UnRegisterBatchClasses() {
    for (const filer::TClassInfo* info :
         {&TBatchDt::StaticClassInfo(), &TBatchPrnDt::StaticClassInfo(),
          &TBatchDocDt::StaticClassInfo(), &TBatchBDDt::StaticClassInfo(),
          &TBatchTabDt::StaticClassInfo(), &TBatchTabDocDt::StaticClassInfo(),
          &TBatchTabBDDt::StaticClassInfo(), &TBatchLinkDt::StaticClassInfo(),
          &TBatchBDConfigDt::StaticClassInfo(), &TBatchAllConfigDt::StaticClassInfo(),
          &TBatchFilConfigDt::StaticClassInfo(), &TBatchRQConfigDt::StaticClassInfo()})
        filer::UnRegisterClass(*info);
}

// ---- catalogue -------------------------------------------------------------------------------

TDataBaseInf* TDataBaseInfList::AddSorted(const QString& Name, int32_t Key) {
    auto entry = std::make_unique<TDataBaseInf>();
    entry->Name = Name;
    entry->Key = Key;
    const QString key = Name.toCaseFolded();
    // Goes before the first entry that is not smaller, ignoring case: "Beta" lands between "alpha"
    // and "Gamma". A name that is already there is not refused; the new entry stands in front of
    // it.
    auto at = std::find_if(m_items.begin(), m_items.end(), [&](const auto& item) {
        return QString::localeAwareCompare(item->Name.toCaseFolded(), key) >= 0;
    });
    // Must be taken before the move, which empties entry. The object itself stays where it is on
    // the heap, so the pointer remains good.
    m_current = entry.get();
    m_items.insert(at, std::move(entry));
    return m_current;
}

// Compares exactly, case included, although the sorting ignores case.
TDataBaseInf* TDataBaseInfList::FindByName(const QString& Name) const {
    for (const auto& item : m_items)
        if (item->Name == Name)
            return item.get();
    return nullptr;
}

void TDataBaseInfList::Clear() {
    while (!m_items.empty())
        m_items.pop_back();
    // Would otherwise point at a freed entry.
    m_current = nullptr;
}

// ---- jobs ------------------------------------------------------------------------------------

QString TBatchJobDt::FileForPrinter(const QString& Printer, const QString& Folder) {
    // Printers and Files are parallel lists: the file at a position belongs to the printer at the
    // same position. The second test covers a file list that is shorter.
    const qsizetype known = Printers.indexOf(Printer);
    if (known >= 0 && known < Files.size()) {
        if (IsJobFile(Files[known], "FileForPrinter"))
            return Files[known];
        // A stored name that is no file of this job is dropped: the printer gets a new file.
        Printers.removeAt(known);
        // Both lists lose the same position, or all later printers would be paired with the wrong
        // files.
        Files.removeAt(known);
    }
    // The job's name becomes the beginning of the file name, so it must be plain itself. If it is
    // not, the answer is empty and no pair is added.
    if (!usablePlainFileName(Name, "FileForPrinter"))
        return QString();
    const QDir folder(Folder);
    QString file;
    // A name already given to another printer is taken even before its file exists.
    for (int n = 0;; ++n) {
        file = Name + QString::number(n);
        // Takes the first number free in both places. With "Job0" given to another printer and
        // "Job1" on disk, the job "Job" gets "Job2".
        if (!Files.contains(file) && !QFileInfo::exists(folder.filePath(file)))
            break;
    }
    // The file is not created here; the entry in Files is what reserves the name.
    Printers.append(Printer);
    Files.append(file);
    return file;
}

bool TBatchJobDt::IsJobFile(const QString& File, const char* Method) const {
    // The smaller length keeps mid within a name that is shorter than the job's; the size test
    // below then refuses it.
    const QStringView number = QStringView(File).mid(std::min(Name.size(), File.size()));
    // The same letters in any case: the name a file system that ignores case found.
    const bool ours =
        isPlainFileName(Name) && File.size() > Name.size() &&
        File.startsWith(Name, Qt::CaseInsensitive) &&
        std::all_of(number.begin(), number.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!ours)
        logFile(Method, QStringLiteral("The file \"%1\" is no file of the job \"%2\": it is left "
                                       "alone.")
                            .arg(File, Name));
    return ours;
}

// Names that are not the job's own are logged and skipped. The lists keep their entries, so this
// suits a job that is about to go or whose files will be written again.
void TBatchJobDt::DeleteFiles(const QString& Folder) const {
    for (const QString& file : Files)
        if (IsJobFile(file, "DeleteJobFiles"))
            deleteFileIn(Folder, file, "DeleteJobFiles");
}

int TBatchJobDtList::AddJob() {
    m_jobs.push_back(std::make_unique<TBatchJobDt>());
    return Count() - 1;
}

// Exact comparison; with equal names the first one is found.
int TBatchJobDtList::IndexOfName(const QString& Name) const {
    for (int i = 0; i < Count(); ++i)
        if (m_jobs[size_t(i)]->Name == Name)
            return i;
    return -1;
}

void TBatchJobDtList::DeleteJob(const QString& Name, const QString& Folder) {
    const int at = IndexOfName(Name);
    if (at < 0)
        return;
    // Taken out of the list before its files are deleted. The erase must follow at once, since the
    // move leaves a null slot that the loops over the jobs would dereference.
    std::unique_ptr<TBatchJobDt> job = std::move(m_jobs[size_t(at)]);
    m_jobs.erase(m_jobs.begin() + at);
    job->DeleteFiles(Folder);
}

// The jobs stay in the list with their file names; ClearJobs drops them as well.
void TBatchJobDtList::DeleteAllJobFiles(const QString& Folder) const {
    for (const auto& job : m_jobs)
        job->DeleteFiles(Folder);
}

void TBatchJobDtList::ClearJobs(const QString& Folder) {
    while (!m_jobs.empty()) {
        // The files go first, while the job still knows their names.
        m_jobs.back()->DeleteFiles(Folder);
        m_jobs.pop_back();
    }
}

// Empties the list in memory and leaves the files on disk, which is what loading needs; ClearJobs
// is the one that deletes them.
void TBatchJobDtList::Clear() {
    while (!m_jobs.empty())
        m_jobs.pop_back();
}

// Index must be from 0 to Count() - 1. The caller owns the job afterwards, and its files are not
// touched.
std::unique_ptr<TBatchJobDt> TBatchJobDtList::TakeJob(int Index) {
    std::unique_ptr<TBatchJobDt> job = std::move(m_jobs[size_t(Index)]);
    m_jobs.erase(m_jobs.begin() + Index);
    return job;
}

void TBatchJobDtList::InsertJob(int Index, std::unique_ptr<TBatchJobDt> Job) {
    // An index outside is moved to the nearest end. After TakeJob the index counts in the
    // shortened list: of three jobs, taking 0 and inserting at 2 puts it last.
    m_jobs.insert(m_jobs.begin() + std::clamp(Index, 0, Count()), std::move(Job));
}

void TBatchJobDtList::FillNames(QStringList& Strings) const {
    Strings.clear();
    for (const auto& job : m_jobs)
        Strings.append(job->Name);
}

// ---- kinds -----------------------------------------------------------------------------------

void TBatchTypeDt::ReadTypeData(filer::TReader& Reader) {
    // The first item of the type block; the database kind reads its own items after it.
    readOptional(Reader, SeriesTable);
}

void TBatchTypeDt::WriteTypeData(filer::TWriter& Writer) {
    writeOptional(Writer, SeriesTable);
}

// Knows just the series table; the derived kinds answer for their own steps and pass the rest on
// to here.
bool TBatchTypeDt::IsStepDefined(int32_t Step) const {
    return Step == bsSeriesTable && SeriesTable != nullptr;
}

void TBatchTypeDt::DeleteTableFiles(const QString& Folder) const {
    if (SeriesTable)
        deleteFileIn(Folder, SeriesTable->TableName, "DeleteTableFiles");
}

void TBatchTypeDt::DropTable(const QString& Folder) {
    // The files first: the name of the table is lost with the object.
    DeleteTableFiles(Folder);
    SeriesTable.reset();
}

void TBatchTypeDt::DefineProperties(filer::TFiler& Filer) {
    TComponent::DefineProperties(Filer);
    // The handlers call ReadTypeData and WriteTypeData of the actual kind, so a derived class
    // extends the block by overriding these two and needs no property of its own.
    Filer.DefineProperty(
        QStringLiteral("BatchTypeProp"), [this](filer::TReader& Reader) { ReadTypeData(Reader); },
        [this](filer::TWriter& Writer) { WriteTypeData(Writer); }, true);
}

bool TBatchDocDt::IsStepDefined(int32_t Step) const {
    // A document batch has its document step from the start; the series table counts once it
    // exists.
    return Step == bsDocument || TBatchTypeDt::IsStepDefined(Step);
}

void TBatchDocDt::CreateTable() {
    // Replaces an earlier table object but leaves its file; DropTable is the call that removes
    // both.
    SeriesTable = std::make_unique<TBatchTabDocDt>();
}

void TBatchBDDt::ReadTypeData(filer::TReader& Reader) {
    // Order of the block: series table, link, extraction setup, then the catalogue with its flag.
    // WriteTypeData must keep the same order.
    TBatchTypeDt::ReadTypeData(Reader);
    readOptional(Reader, Link);
    readOptional(Reader, ExtractSetup);
    Catalogue.reset();
    if (!Reader.ReadBoolean())
        return;
    // Filled apart and handed over at the end, so an error halfway leaves no catalogue and not
    // half of one.
    auto catalogue = std::make_unique<TDataBaseInfList>();
    Reader.ReadListBegin();
    while (!Reader.EndOfList()) {
        // Read in a statement of its own: C++ does not fix the order in which arguments are
        // evaluated, so two reads within one call could swap name and key.
        const QString name = Reader.ReadString();
        TDataBaseInf* entry = catalogue->AddSorted(name, Reader.ReadInteger());
        entry->Tables = readStrings(Reader);
        entry->Filters = readStrings(Reader);
        entry->Queries = readStrings(Reader);
    }
    Reader.ReadListEnd();
    Catalogue = std::move(catalogue);
}

void TBatchBDDt::WriteTypeData(filer::TWriter& Writer) {
    TBatchTypeDt::WriteTypeData(Writer);
    writeOptional(Writer, Link);
    writeOptional(Writer, ExtractSetup);
    // A missing catalogue and an empty one are different: the first writes false and nothing more,
    // the second true and an empty list.
    Writer.WriteBoolean(Catalogue != nullptr);
    if (!Catalogue)
        return;
    Writer.WriteListBegin();
    for (int i = 0; i < Catalogue->Count(); ++i) {
        const TDataBaseInf& entry = *Catalogue->Items(i);
        Writer.WriteString(entry.Name);
        Writer.WriteInteger(entry.Key);
        writeStrings(Writer, entry.Tables);
        writeStrings(Writer, entry.Filters);
        writeStrings(Writer, entry.Queries);
    }
    Writer.WriteListEnd();
}

// The database step is defined from the start, link and setup once their objects exist. A document
// step reaches the base class and gets false.
bool TBatchBDDt::IsStepDefined(int32_t Step) const {
    switch (Step) {
    case bsDatabase:
        return true;
    case bsLinkTable:
        return Link != nullptr;
    case bsExtractSetup:
        return ExtractSetup != nullptr;
    default:
        return TBatchTypeDt::IsStepDefined(Step);
    }
}

void TBatchBDDt::CreateTable() {
    SeriesTable = std::make_unique<TBatchTabBDDt>();
}

// The link has a file of its own, so it is removed next to the series table's file; the objects
// themselves stay.
void TBatchBDDt::DeleteTableFiles(const QString& Folder) const {
    TBatchTypeDt::DeleteTableFiles(Folder);
    if (Link)
        deleteFileIn(Folder, Link->BDLinkName, "DeleteTableFiles");
}

void TBatchBDDt::DropLink(const QString& Folder) {
    // Has to come before the reset, while Link still holds its file name.
    DeleteTableFiles(Folder);
    Link.reset();
}

void TBatchBDDt::CreateConfig() {
    // Follows the ExtractMode of this moment. Changing the mode later leaves the old setup in
    // place until this is called again, and a mode the factory does not know gives null.
    ExtractSetup = TBatchFactory::CreateConfig(ExtractMode);
}

void TBatchBDDt::CreateCatalogue() {
    Catalogue = std::make_unique<TDataBaseInfList>();
}

void TBatchBDDt::NewLink() {
    Link = std::make_unique<TBatchLinkDt>();
}

// ---- root ------------------------------------------------------------------------------------

bool TBatchDt::IsStepDefined(int32_t Step) const {
    if (Step == bsPrinterSetup)
        return PrinterSetup != nullptr;
    // Relies on the step constants from bsDocument to bsExtractSetup being contiguous. Without a
    // type object none of these steps is defined.
    if (Step >= bsDocument && Step <= bsExtractSetup)
        return TypeObject && TypeObject->IsStepDefined(Step);
    return false;
}

// An existing setup keeps its values, so repeated calls do no harm.
void TBatchDt::EnsurePrinterSetup() {
    if (!PrinterSetup)
        PrinterSetup = std::make_unique<TBatchPrnDt>();
}

void TBatchDt::SetBatchType(TBatchType Type, const QString& Folder) {
    // A missing object is made whatever the type. The same type again keeps the object with its
    // tables, and another type deletes the files and starts afresh.
    if (!TypeObject)
        TypeObject = TBatchFactory::CreateBatchType(Type);
    else if (Type != BatchType)
        ReplaceType(Type, Folder);
    // Set last, because the comparison above needs the old type.
    BatchType = Type;
}

void TBatchDt::ReplaceType(TBatchType Type, const QString& Folder) {
    if (TypeObject) {
        // The old object is the one that knows its file names, so it deletes them before it goes.
        TypeObject->DeleteTableFiles(Folder);
        TypeObject.reset();
    }
    TypeObject = TBatchFactory::CreateBatchType(Type);
}

void TBatchDt::DefineProperties(filer::TFiler& Filer) {
    TComponent::DefineProperties(Filer);
    // Printer setup and type object share one block in this order; the jobs have a block of their
    // own below.
    Filer.DefineProperty(
        QStringLiteral("BatchDtProp"),
        [this](filer::TReader& Reader) {
            readOptional(Reader, PrinterSetup);
            readOptional(Reader, TypeObject);
        },
        [this](filer::TWriter& Writer) {
            writeOptional(Writer, PrinterSetup);
            writeOptional(Writer, TypeObject);
        },
        true);
    Filer.DefineProperty(
        QStringLiteral("BatchNewDtProp"),
        [this](filer::TReader& Reader) {
            // Clear and not ClearJobs: loading must not delete the job files on disk.
            Jobs.Clear();
            for (int32_t i = 0, n = Reader.ReadInteger(); i < n; ++i) {
                // AddJob returns the new index. The job lives on the heap, so the reference would
                // hold even if the list grew.
                TBatchJobDt& job = *Jobs.Items(Jobs.AddJob());
                job.Name = Reader.ReadString();
                job.LastPrinted = Reader.ReadString();
                job.Created = Reader.ReadString();
                job.Comment = readCounted(Reader);
                // Each round reads a printer and then its file, which keeps the two lists equally
                // long.
                for (int32_t f = 0, files = Reader.ReadInteger(); f < files; ++f) {
                    job.Printers.append(Reader.ReadString());
                    job.Files.append(Reader.ReadString());
                }
            }
        },
        [this](filer::TWriter& Writer) {
            Writer.WriteInteger(Jobs.Count());
            for (int i = 0; i < Jobs.Count(); ++i) {
                const TBatchJobDt& job = *Jobs.Items(i);
                Writer.WriteString(job.Name);
                Writer.WriteString(job.LastPrinted);
                Writer.WriteString(job.Created);
                writeCounted(Writer, job.Comment);
                // Writes complete pairs only: with three printers and two files the count is 2 and
                // the third printer is left out, so the count fits what follows.
                const qsizetype files = std::min(job.Printers.size(), job.Files.size());
                Writer.WriteInteger(files);
                for (qsizetype f = 0; f < files; ++f) {
                    Writer.WriteString(job.Printers[f]);
                    Writer.WriteString(job.Files[f]);
                }
            }
        },
        true);
}

// ---- factory ---------------------------------------------------------------------------------

std::unique_ptr<TBatchBDConfigDt> TBatchFactory::CreateConfig(int Mode) {
    // Takes a plain int, so a value outside the enum can arrive; it gives null, which the
    // streaming stores as absent.
    switch (Mode) {
    case extAll:
        return std::make_unique<TBatchAllConfigDt>();
    case extFilter:
        return std::make_unique<TBatchFilConfigDt>();
    case extRequest:
        return std::make_unique<TBatchRQConfigDt>();
    default:
        return nullptr;
    }
}

std::unique_ptr<TBatchTypeDt> TBatchFactory::CreateBatchType(int Type) {
    // Null for an unknown type as well; TBatchDt::IsStepDefined tests for that before it asks the
    // type object.
    switch (Type) {
    case btyDoc:
        return std::make_unique<TBatchDocDt>();
    case btyBd:
        return std::make_unique<TBatchBDDt>();
    default:
        return nullptr;
    }
}

} // namespace vantu::batch
