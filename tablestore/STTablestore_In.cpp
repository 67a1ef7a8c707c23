/*
 * Stands between the COM object and the pilot: it picks the pilot operation for a kind, sets the
 * status and mostly gathers results in local lists before appending them to the caller's.
 * Operations that alter the model run through change, which restores the tree state, runs the
 * operation and saves on success. List and criteria lookups swallow standard exceptions and hand
 * over what they gathered, while other calls let exceptions rise to the caller. Result lists are
 * appended to and not cleared, so a reused list keeps its earlier lines.
 */
#include "tablestore/STTablestore_In.h"

#include "common/zInit.h"
#include "platform/error/EVantuError.h"

namespace vantu::tablestore {

namespace {

// The list operations answer with what they gathered, whatever failed on the way.
template <class Operation> void swallowed(Operation&& Run) {
    // Exceptions not derived from std::exception still pass through. Results that must survive a
    // failure have to live outside the lambda.
    try {
        Run();
    } catch (const std::exception&) {
    }
}

} // namespace

// The dictionary is declared before the pilot in the class, and that order, not the one written
// here, decides that it is created first.
TTablestore_In::TTablestore_In()
    : m_dictionary(InitLanguage(QStringLiteral("AllVantu.mld"), QStringLiteral("TablestoreDico"))),
      m_pilot(std::make_unique<TTablestorePilot>()) {}

TTablestore_In::~TTablestore_In() {
    // The pilot goes first, so the dictionary still exists while the pilot is being destroyed.
    m_pilot.reset();
    m_dictionary.reset();
}

// Works on copies because the kind and the parameters may both be adjusted before the pilot sees
// them. For example, ctTable with "QueryName=Orders" and no LTableName is opened as ctQuery.
void TTablestore_In::InitAnswer(TCtxtType Kind, const QStringList& Params, QStringList& Answer,
                                std::uint8_t& Status) {
    QStringList lines;
    QStringList params = Params;
    TCtxtType kind = Kind;
    // The print engine opens every record binding as a table: one to a query's column names the
    // query and no table, and reads the query.
    if (kind == ctTable && keyValue(params, QStringLiteral("LTableName")).isEmpty() &&
        !keyValue(params, QStringLiteral("QueryName")).isEmpty())
        kind = ctQuery;
    // The filter's table is added before CheckContext, so the check and OpenAnswer work on the
    // same list. ctFilterDefault gets no such line.
    if (kind == ctFilter)
        params << QStringLiteral("LTableName=") + m_pilot->GetTableFromFilter(params);
    // Of the check's answers only 2 ends the call; any other is replaced by 1 and, for a kind that
    // reads, by OpenAnswer's.
    Status = m_pilot->CheckContext(params);
    if (Status != 2) {
        // Sources, stored procedures and joins have no records to read.
        const bool reads =
            kind == ctTable || kind == ctQuery || kind == ctFilter || kind == ctFilterDefault ||
            (kind == ctQueryDefault && !keyValue(params, QStringLiteral("FieldName")).isEmpty());
        // Stands for the kinds that read nothing, and for the case that OpenAnswer throws.
        Status = 1;
        if (reads)
            Status = m_pilot->OpenAnswer(kind, params, lines);
    }
    Answer << lines;
}

void TTablestore_In::SetParamters(std::uint8_t Kind, const QStringList& Params,
                                  std::uint8_t& Status) {
    Status = m_pilot->SetParamters(Kind, Params);
}

void TTablestore_In::Start(std::uint8_t& Status, const QString& Selection) {
    Status = m_pilot->Start(Selection);
}

void TTablestore_In::GetCurrent(const QString& FieldName, QVariant& Value) {
    QVariant value;
    m_pilot->GetCurrent(FieldName, value);
    Value = value;
}

void TTablestore_In::GetType(const QStringList& Params, std::uint8_t& FieldType) {
    m_pilot->GetType(Params, FieldType);
}

void TTablestore_In::GetMaxLength(const QStringList& Params, std::int32_t& Length) {
    m_pilot->GetMaxLength(Params, Length);
}

void TTablestore_In::GoNext(bool& Eof) {
    m_pilot->GoNext(Eof);
}

void TTablestore_In::FreeAnswer() {
    m_pilot->FreeAnswer();
}

void TTablestore_In::GetFiltersList(QStringList& List) {
    QStringList names;
    // Names added before a standard exception are still appended: if the pilot fails after two,
    // the caller gets those two.
    swallowed([&] { m_pilot->GetFiltersList(names); });
    List << names;
}

void TTablestore_In::GetDistinctValues(const QStringList& Params, QStringList& Answer,
                                       std::uint8_t& Status) {
    // Thrown before Status is written, so the value the caller preset stands.
    if (Params.size() < 2)
        throw EVantuError("The distinct values need a table and a field");
    QStringList lines;
    Status = 1;
    Status = m_pilot->GetDistinctValues(Params, lines);
    Answer << lines;
}

void TTablestore_In::GetQueryList(QStringList&) {}

void TTablestore_In::GetIndexList(QStringList& List) {
    QStringList names;
    swallowed([&] { m_pilot->GetIndexList(names); });
    List << names;
}

void TTablestore_In::GetIndexFieldNames(const QString& IndexName, QStringList& FieldNames,
                                        QStringList& FieldOptions) {
    QStringList names;
    QStringList options;
    swallowed([&] { m_pilot->GetIndexFieldNames(IndexName, names, options); });
    FieldNames << names;
    FieldOptions << options;
}

// Run gets an empty list and returns the status. 0 leads to the save; any other value skips it but
// still hands over the result lines. If Run throws, Status is 1 and Answer is untouched.
template <class Operation>
void TTablestore_In::change(std::uint8_t& Status, QStringList& Answer, Operation&& Run) {
    // Comes before the preset and also runs for kinds that the operation then refuses. If it
    // throws, Status is still the caller's.
    m_pilot->RestoreTreeState();
    Status = 1;
    QStringList result;
    Status = Run(result);
    if (Status == 0) {
        try {
            m_pilot->SaveModel();
        } catch (...) {
            // The change holds in memory and in the catalogue, but not in the files: the
            // caller shows it and tells the person, who would otherwise lose it at the end.
            Status = 7;
            Answer << result;
            throw;
        }
    }
    Answer << result;
}

// Sources, tables and filters can be created here; the query kinds fall to default and answer 1.
// ctInvalid answers 2, the same value that makes InitAnswer stop. DataIntf reaches the pilot for
// sources alone.
void TTablestore_In::CreateRef(TCtxtType Kind, const QStringList& Params, std::uint8_t& Status,
                               QStringList& Answer, IData_IT* DataIntf) {
    change(Status, Answer, [&](QStringList& Result) -> std::uint8_t {
        switch (Kind) {
        case ctSource:
            return m_pilot->CreateSource(Params, Result, DataIntf);
        case ctTable:
            return m_pilot->CreateTable(Params);
        case ctFilter:
        case ctFilterDefault:
            return m_pilot->CreateFilter(Params);
        case ctInvalid:
            return 2;
        default:
            return 1;
        }
    });
}

// Queries can be deleted although CreateRef and UpdateRef have no case for them. The two query
// kinds share one pilot operation, as do the two filter kinds.
void TTablestore_In::DeleteRef(TCtxtType Kind, const QStringList& Params, std::uint8_t& Status,
                               QStringList& Answer) {
    change(Status, Answer, [&](QStringList& Result) -> std::uint8_t {
        switch (Kind) {
        case ctSource:
            return m_pilot->DeleteSource(Params, Result);
        case ctTable:
            return m_pilot->DeleteTable(Params, Result);
        case ctQuery:
        case ctQueryDefault:
            return m_pilot->DeleteQuery(Params);
        case ctFilter:
        case ctFilterDefault:
            return m_pilot->DeleteFilter(Params);
        case ctInvalid:
            return 2;
        default:
            return 1;
        }
    });
}

// Handles the same kinds as CreateRef, so a kind added to one probably needs a case in the other.
void TTablestore_In::UpdateRef(TCtxtType Kind, const QStringList& Params, std::uint8_t& Status,
                               QStringList& Answer, IData_IT* DataIntf) {
    change(Status, Answer, [&](QStringList& Result) -> std::uint8_t {
        switch (Kind) {
        case ctSource:
            return m_pilot->UpdateSource(Params, Result, DataIntf);
        case ctTable:
            return m_pilot->UpdateTable(Params);
        case ctFilter:
        case ctFilterDefault:
            return m_pilot->UpdateFilter(Params);
        case ctInvalid:
            return 2;
        default:
            return 1;
        }
    });
}

// ctInvalid has no case here and answers 1 through default, where the other switches on the kind
// answer 2.
void TTablestore_In::WizardTablestore(TCtxtType Kind, const QStringList& Params,
                                      std::uint8_t& Status, QStringList& Answer) {
    change(Status, Answer, [&](QStringList& Result) -> std::uint8_t {
        switch (Kind) {
        case ctSource:
            return m_pilot->WizardSource(Params, Result);
        case ctTable:
            return m_pilot->WizardTable(Params);
        default:
            return 1;
        }
    });
}

// This pilot operation yields no lines, so change gets a throwaway list and the caller's Answer
// stays as it was.
void TTablestore_In::CreateDefaultFilter(const QStringList& Params, std::uint8_t& Status,
                                         QStringList&) {
    QStringList unused;
    change(Status, unused,
           [&](QStringList&) -> std::uint8_t { return m_pilot->CreateDefaultFilter(Params); });
}

// Reads go straight to the pilot, without the restoring and saving done by change. ctSP gives a
// status but no lines; a kind without a case, such as ctQueryDefault, keeps the preset 1 and adds
// nothing.
void TTablestore_In::ReadAnswer(TCtxtType Kind, const QStringList& Params, QStringList& Answer,
                                std::uint8_t& Status) {
    Status = 1;
    QStringList lines;
    switch (Kind) {
    case ctTable:
        Status = m_pilot->ReadTable(Params, lines);
        break;
    case ctSP:
        Status = m_pilot->ReadSP(Params);
        break;
    case ctQuery:
        Status = m_pilot->ReadQuery(Params, lines);
        break;
    case ctFilter:
    case ctFilterDefault:
        Status = m_pilot->ReadFilter(Params, lines);
        break;
    case ctInvalid:
        Status = 2;
        break;
    default:
        break;
    }
    Answer << lines;
}

void TTablestore_In::FileDescriptor(std::uint8_t& Status) {
    Status = 1;
    Status = m_pilot->FileDescriptor();
}

// Status is written after the pilot returns, so a swallowed exception leaves both arguments as the
// caller passed them. The local 6 is what the caller gets if the pilot returns without setting a
// status.
void TTablestore_In::ApplyFilter(QString& SQL, std::uint8_t& Status) {
    swallowed([&] {
        QString statement;
        std::uint8_t status = 6;
        m_pilot->ApplyFilter(statement, status);
        Status = status;
        if (status == 0)
            SQL = statement;
    });
}

void TTablestore_In::UnFilter() {
    m_pilot->UnFilter();
}

void TTablestore_In::SetCriterValue(std::int32_t Index, const QString& Value) {
    // A standard exception is dropped without a status, so the caller cannot tell that the value
    // was not set.
    swallowed([&] { m_pilot->SetCriterValue(Index, Value); });
}

void TTablestore_In::GetDefaultFilter(QString& Name) {
    // Name is replaced, not appended to, and only when the lookup succeeds.
    swallowed([&] {
        QString name;
        m_pilot->GetDefaultFilter(name);
        Name = name;
    });
}

void TTablestore_In::GetCriterList(QStringList& List) {
    QStringList lines;
    swallowed([&] { m_pilot->GetCriterList(lines); });
    List << lines;
}

void TTablestore_In::GetCriterInfos(std::int32_t Index, QStringList& Infos) {
    QStringList lines;
    swallowed([&] { m_pilot->GetCriterInfos(Index, lines); });
    Infos << lines;
}

void TTablestore_In::GetTableFromFilter(const QStringList& Params, QStringList& Answer) {
    // Not wrapped in swallowed, so a failure here reaches the caller.
    Answer << m_pilot->GetTableFromFilter(Params);
}

void TTablestore_In::SetIdLanguage(std::int32_t Language) {
    if (m_dictionary)
        m_dictionary->setLanguage(Language);
}

// Runs the check InitAnswer makes, but on the parameters as given: no table is looked up for a
// filter.
void TTablestore_In::ContexteIsValide(const QStringList& Params, std::uint8_t& Status) {
    Status = m_pilot->CheckContext(Params);
}

void TTablestore_In::Close() {
    m_pilot->Close();
}

// Status is not preset here; if the pilot throws, the caller's own value stands.
void TTablestore_In::ActivateQuery(QStringList& Answer, std::uint8_t& Status) {
    QStringList lines;
    Status = m_pilot->ActivateQuery(lines);
    Answer << lines;
}

QAbstractItemModel* TTablestore_In::AnswerModel(std::uint8_t Which) {
    return m_pilot->AnswerModel(Which);
}

} // namespace vantu::tablestore
