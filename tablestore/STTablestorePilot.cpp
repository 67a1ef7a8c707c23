/*
 * Turns callers' "Key=Value" lines into context objects and runs the reading, filtering and
 * editing of a table database on them. A call usually builds a context, fills in its database
 * name, lets Check accept or refuse it, then hands it to the view manager for rows or to the model
 * manager for definitions. CurrentContext is the state shared between calls: opening an answer or
 * editing a filter sets it, and the filter and criteria methods then work on it, throwing when it
 * is not of the kind they need. Contexts hold pointers into the model, so ResolveDef is called
 * again before such a pointer is used after a possible change. Outcomes come back as small status
 * numbers whose meaning belongs to each method, while a closed session or an unusable context
 * raises EVantuError.
 */
#include "tablestore/STTablestorePilot.h"

#include "common/ProgramState.h"
#include "common/zUtils.h"
#include "common/zWaitCursor.h"
#include "platform/error/EVantuError.h"
#include "platform/ui/MessageService.h"
#include "tablestore/STAsciiSch_Dg.h"
#include "tablestore/STDBDef.h"
#include "tablestore/STDataModule.h"
#include "tablestore/STFilterDef.h"
#include "tablestore/STStringListPlus.h"
#include "tablestore/STTableDef.h"
#include "tablestore/connection/STConnectExplorer.h"
#include "tablestore/connection/STConnectForms.h"
#include "tablestore/connection/STFilterDlg.h"
#include "tablestore/connection/STFilterForm.h"

#include <QWidget>

namespace vantu::tablestore {

namespace {

// Tells a key that is present with an empty value from one that is absent, which the emptiness of
// a value cannot show. "indexname =" matches the key IndexName, since spaces around the name and
// letter case are ignored; a line "IndexName" without an equals sign does not match.
bool hasKey(const QStringList& Lines, const QString& Key) {
    for (const QString& line : Lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals >= 0 && line.left(equals).trimmed().compare(Key, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Builds the contexts of a kind through the list-filling factory and keeps just the first. Gives
// null when the factory adds nothing or when the first object is not a context.
std::unique_ptr<TContext_GE> contextOf(TCtxtType Kind, const QStringList& Params) {
    TStringListPlus list;
    CreateContextFromKeys(Kind, Params, list);
    if (list.Count() == 0)
        return nullptr;
    std::unique_ptr<TListObject> object = list.Extract(0);
    auto* context = dynamic_cast<TContext_GE*>(object.get());
    if (!context)
        return nullptr;
    // Ownership moves from the TListObject pointer to the returned one. The release comes after
    // the cast has succeeded, so that an object of another type is still destroyed by its first
    // owner.
    object.release();
    return std::unique_ptr<TContext_GE>(context);
}

// A modal result of a dialog: OK does it, anything else leaves it undone.
std::uint8_t statusOf(int ModalResult) {
    return ModalResult == mrOk ? 0 : 1;
}

} // namespace

TTablestorePilot::TTablestorePilot() : Check(std::make_unique<TCheck>()) {
    // the login and the parameters are asked in windows wherever someone can answer them
    InstallConnectionForms();
    // Both kinds of form are installed before OpenSession, because opening the session can already
    // need an answer from the user.
    InstallFilterForm();
    if (Check->OpenSession()) {
        // The order matters: the view manager is built on the data module that belongs to the
        // model manager. When the session does not open, both pointers stay null and manager() and
        // view() throw.
        ModelManager = std::make_unique<TModelManager>();
        ViewManager = std::make_unique<TViewManager>(ModelManager->DataModule());
    }
}

// The view manager must go before the model manager, since it works on the data module the latter
// owns. The explicit resets fix this order whatever the order of the members in the class.
TTablestorePilot::~TTablestorePilot() {
    Check.reset();
    ViewManager.reset();
    ModelManager.reset();
    CurrentContext.reset();
}

// The single way to the model manager for the methods that need a session: it turns a null pointer
// into an exception, so callers can use the reference without testing it. model() goes through
// here and fails in the same way.
TModelManager& TTablestorePilot::manager() {
    if (!ModelManager)
        throw EVantuError("The database session is not open");
    return *ModelManager;
}

TViewManager& TTablestorePilot::view() {
    if (!ViewManager)
        throw EVantuError("The database session is not open");
    return *ViewManager;
}

TModel& TTablestorePilot::model() {
    return *manager().Model;
}

void TTablestorePilot::completeDatabase(TDBCtxt& Context) {
    const QString given = Context.DBName;
    // The lookup runs even when the caller gave a name, and the given name is then put back over
    // whatever Context holds. With DBName "Main" the result is "Main"; with an empty DBName it is
    // what the lookup found.
    const QString found = manager().GetDatabaseName(Context);
    Context.DBName = given.isEmpty() ? found : given;
}

std::unique_ptr<TContext_GE> TTablestorePilot::MakeContext(TCtxtType Kind,
                                                           const QStringList& Params) {
    std::unique_ptr<TContext_GE> context;
    switch (Kind) {
    case ctSource:
        context = TSrcCtxt::CreateFromKeys(Params);
        break;
    case ctTable:
        context = TTableCtxt::CreateFromKeys(Params);
        break;
    case ctSP:
        context = TSPCtxt::CreateFromKeys(Params);
        break;
    // Queries, filters and joins return at once and keep the database name exactly as the key
    // lines gave it. The kinds that break out of the switch go on to the completion below it.
    case ctQuery:
        return TQueryCtxt::CreateFromKeys(Params);
    case ctFilter:
    case ctFilterDefault:
        return TFilterCtxt::CreateFromKeys(Params);
    case ctJoin:
        return TJoinCtxt::CreateFromKeys(Params);
    case ctDataBase:
        context = TDBCtxt::CreateFromKeys(Params);
        break;
    default:
        return nullptr;
    }
    // The cast picks out the contexts that have a database to complete; for any other context, or
    // a null one, it gives null and the step is skipped.
    if (auto* database = dynamic_cast<TDBCtxt*>(context.get()))
        completeDatabase(*database);
    return context;
}

// A failed save becomes an exception here, whereas SaveCriterion hands its result back as a bool.
// UpdateSource relies on the exception to report status 7.
void TTablestorePilot::SaveModel() {
    TWaitCursor wait;
    if (!manager().SaveModel())
        throw EVantuError("The database model was not saved");
}

bool TTablestorePilot::SaveCriterion(TCriterDef& Criterion, const TTableCtxt& Table) {
    TWaitCursor wait;
    return manager().SaveCriterion(Criterion, Table);
}

void TTablestorePilot::RestoreTreeState() {
    manager().ReadSIDState();
}

// ---- Reading ----

std::uint8_t TTablestorePilot::OpenAnswer(TCtxtType Kind, const QStringList& Params,
                                          QStringList& Answer) {
    // Kind is what the caller asked for, level is what gets checked and opened. A FieldName in the
    // lines narrows a table or filter to ctField and a query to ctQField; Kind is kept because it
    // decides later which context becomes current.
    TCtxtType level = Kind;
    if (!keyValue(Params, QStringLiteral("FieldName")).isEmpty()) {
        if (Kind == ctTable || Kind == ctFilter || Kind == ctFilterDefault)
            level = ctField;
        else if (Kind == ctQuery || Kind == ctQueryDefault)
            level = ctQField;
    }
    // ctQueryDefault passes only with a FieldName, which has already turned it into ctQField; on
    // its own it is refused here.
    if (level != ctTable && level != ctQuery && level != ctFilter && level != ctFilterDefault &&
        level != ctField && level != ctQField)
        throw EVantuError("This kind has no answer to read");
    std::unique_ptr<TContext_GE> context = contextOf(level, Params);
    auto* database = dynamic_cast<TDBCtxt*>(context.get());
    if (!database)
        throw EVantuError("This kind has no answer to read");
    completeDatabase(*database);
    auto* table = dynamic_cast<TTableCtxt*>(database);
    // A filter can be named without its table. The table is then looked up from the filter, after
    // the database name is known, because the lookup context needs that name too. Query contexts
    // skip this, having no table.
    if (table && table->TableName.isEmpty()) {
        std::unique_ptr<TFilterCtxt> filter = TFilterCtxt::CreateFromKeys(Params);
        filter->DBName = table->DBName;
        table->TableName = manager().GetTableOfFilter(*filter);
    }

    TStringListPlus texts;
    switch (level) {
    case ctQuery:
        Check->CheckQuery(static_cast<TQueryCtxt&>(*database), model(), texts);
        break;
    case ctQField:
        Check->CheckQueryField(static_cast<TQFieldCtxt&>(*database), model(), texts);
        break;
    case ctField:
        Check->CheckField(static_cast<TFieldCtxt&>(*database), model(), texts);
        break;
    default:
        // Tables and both filter kinds arrive here: a filter is checked through the table it
        // belongs to.
        Check->CheckTable(*table, model(), texts);
        break;
    }
    // Any text from the checks refuses the opening with 2. Nothing has been changed yet, so the
    // answer and CurrentContext of the previous opening stay in place.
    if (texts.Count() > 0)
        return 2;
    // From here on CurrentContext is replaced whatever the status is, so a caller that gets a
    // nonzero status no longer has the earlier context. SetParamters therefore copies the table's
    // names before calling this method.
    const std::uint8_t status = view().InitAnswer(*database, model(), Answer);

    CurrentContext.reset();
    const QString source = database->SourceName;
    const QString dbName = database->DBName;
    // The choice follows Kind, not level: reading with ctTable and FieldName=Price opens at field
    // level, yet the whole table becomes current, so its filters can still be listed. A
    // ctQueryDefault reading leaves no current context.
    if (Kind == ctTable && table) {
        CurrentContext = std::make_unique<TTableCtxt>(source, dbName, table->TableName);
    } else if (Kind == ctQuery) {
        CurrentContext = std::make_unique<TQueryCtxt>(
            source, dbName, static_cast<TQueryCtxt&>(*database).QueryName);
    } else if ((Kind == ctFilter || Kind == ctFilterDefault) && table) {
        CurrentContext = std::make_unique<TFilterCtxt>(
            source, dbName, table->TableName, keyValue(Params, QStringLiteral("FilterName")));
    }
    // Resolved once here so that later calls find the definitions; methods that may run after a
    // change to the model resolve again themselves.
    if (CurrentContext)
        CurrentContext->ResolveDef(model());
    return status;
}

// Checks that the object named by the lines can be used, without opening it or touching
// CurrentContext. A QueryName decides for a query, otherwise a TableName decides for a table.
// Returns 0 when the checks give no text and 2 when they give at least one.
std::uint8_t TTablestorePilot::CheckContext(const QStringList& Params) {
    TStringListPlus texts;
    if (!keyValue(Params, QStringLiteral("QueryName")).isEmpty()) {
        std::unique_ptr<TQueryCtxt> query = TQueryCtxt::CreateFromKeys(Params);
        completeDatabase(*query);
        Check->CheckQuery(*query, model(), texts);
    } else {
        std::unique_ptr<TTableCtxt> table = TTableCtxt::CreateFromKeys(Params);
        completeDatabase(*table);
        if (!table->TableName.isEmpty())
            Check->CheckTable(*table, model(), texts);
        else {
            // With neither a query nor a table name the query check still runs, so that its texts
            // decide the result. The database found for the table context is reused instead of
            // being looked up again.
            std::unique_ptr<TQueryCtxt> query = TQueryCtxt::CreateFromKeys(Params);
            query->DBName = table->DBName;
            Check->CheckQuery(*query, model(), texts);
        }
    }
    return texts.Count() == 0 ? 0 : 2;
}

// Prepares how the open answer will be walked: 1 orders it by an index, 2 searches for key values
// in an index, 3 applies a filter. Other values just set NavigationMode and return 0. Params is
// taken by value because kind 3 appends lines to it. The result is 5 when a search finds nothing,
// 6 when the filter cannot be opened, otherwise 0 or the status that ApplyFilter sets.
std::uint8_t TTablestorePilot::SetParamters(std::uint8_t Kind, QStringList Params) {
    std::uint8_t status = 0;
    TViewManager& answers = view();
    answers.NavigationMode = Kind;
    const QString indexKey = QStringLiteral("IndexName");
    switch (Kind) {
    case 1:
        // The test is for the key's presence, so "IndexName=" with nothing after it still clears
        // the keys and passes an empty index name on. Without the key the answer keeps its present
        // index and position.
        if (hasKey(Params, indexKey)) {
            answers.ClearKeys();
            answers.SetIndexName(keyValue(Params, indexKey));
            answers.Seek();
        }
        break;
    case 2:
        if (hasKey(Params, indexKey)) {
            answers.SetIndexName(keyValue(Params, indexKey));
            answers.ClearKeys();
            // Every line except the index name is a key value, added in the order of the lines.
            // For IndexName=ByCity, City=Rome, Street=A=1 the keys are City with "Rome" and Street
            // with "A=1", because only the first equals sign separates.
            for (const QString& line : Params) {
                const qsizetype equals = line.indexOf(QLatin1Char('='));
                const QString name = equals >= 0 ? line.left(equals) : line;
                if (name.trimmed().compare(indexKey, Qt::CaseInsensitive) == 0)
                    continue;
                // A line without an equals sign is taken as a name whose value is an empty string.
                answers.AddKeyValue(name, QVariant(equals >= 0 ? line.mid(equals + 1) : QString()));
            }
            if (!answers.Seek()) {
                BeepMessageDlg(TranslateText(QStringLiteral("No corresponding records")),
                               mtInformation);
                status = 5;
            }
        }
        break;
    case 3: {
        // A filter context passes this cast as well, since it is also a table context. That lets a
        // second filter be applied straight after a first one.
        auto* current = dynamic_cast<TTableCtxt*>(CurrentContext.get());
        if (!current)
            throw EVantuError("No table to filter");
        // the opening replaces the current context
        const TTableCtxt table(current->SourceName, current->DBName, current->TableName);
        // The table is taken from the current context, so the caller needs to send only the
        // filter's own keys.
        Params << QStringLiteral("SourceName=") + table.SourceName
               << QStringLiteral("LDBName=") + table.DBName
               << QStringLiteral("LTableName=") + table.TableName;
        QStringList lines;
        const std::uint8_t opened = OpenAnswer(ctFilter, Params, lines);
        // Both 0 and 8 count as opened and go on to ApplyFilter; any other status takes the
        // fallback to the plain table.
        if (opened != 0 && opened != 8) {
            // A filter the table no longer has is no filter: neither the one applied before
            // nor its criteria may stand in for it. The table stays current, unfiltered.
            CurrentContext =
                std::make_unique<TTableCtxt>(table.SourceName, table.DBName, table.TableName);
            CurrentContext->ResolveDef(model());
            UnFilter();
            status = 6;
            break;
        }
        // The statement text is needed by ApplyFilter's signature but is not passed on to the
        // caller; the status is.
        QString statement;
        ApplyFilter(statement, status);
        break;
    }
    default:
        break;
    }
    return status;
}

std::uint8_t TTablestorePilot::Start(const QString& Selection) {
    return view().StartAnswer(Selection) ? 1 : 0;
}

void TTablestorePilot::GoNext(bool& Eof) {
    view().Next(Eof);
}

void TTablestorePilot::GetCurrent(const QString& FieldName, QVariant& Value) {
    view().GetValue(FieldName, Value);
}

bool TTablestorePilot::AnswerLacksField(const QString& FieldName) {
    return view().AnswerLacksField(FieldName);
}

void TTablestorePilot::FreeAnswer() {
    view().CloseAnswer();
}

// Closes the table answer's dataset directly, and only when it is active, so calling it twice does
// no harm. FreeAnswer goes through the view manager instead.
void TTablestorePilot::Close() {
    TTablestoreDTModule& module = manager().DataModule();
    if (module.TableReponse.Active())
        module.TableReponse.Close();
}

// FieldType is written only when the model holds the field. For an unknown field it keeps the
// caller's value, so callers should set a default first; GetMaxLength treats Length the same way.
void TTablestorePilot::GetType(const QStringList& Params, std::uint8_t& FieldType) {
    std::unique_ptr<TFieldCtxt> field = TFieldCtxt::CreateFromKeys(Params);
    completeDatabase(*field);
    if (auto* def = dynamic_cast<TFieldDef*>(manager().GetDef(*field)))
        FieldType = def->FldType;
}

void TTablestorePilot::GetMaxLength(const QStringList& Params, std::int32_t& Length) {
    std::unique_ptr<TFieldCtxt> field = TFieldCtxt::CreateFromKeys(Params);
    completeDatabase(*field);
    if (auto* def = dynamic_cast<TFieldDef*>(manager().GetDef(*field)))
        Length = def->Taille;
}

void TTablestorePilot::GetIndexList(QStringList& List) {
    view().GetIndexNames(model(), List);
}

void TTablestorePilot::GetIndexFieldNames(const QString& IndexName, QStringList& FieldNames,
                                          QStringList& FieldOptions) {
    // Both lists have the same type, so the compiler would not notice a swap: the options go
    // before the names here, the reverse of this method's own parameters.
    view().GetIndexFields(IndexName, model(), FieldOptions, FieldNames);
}

// Guards the criteria methods and the filter editor's calls: they need a filter as the current
// context, and a plain table or a query is refused with an exception.
TFilterCtxt& TTablestorePilot::currentFilter() {
    auto* filter = dynamic_cast<TFilterCtxt*>(CurrentContext.get());
    if (!filter)
        throw EVantuError("No current filter");
    return *filter;
}

void TTablestorePilot::GetFiltersList(QStringList& List) {
    if (!CurrentContext)
        throw EVantuError("No current table");
    // Definitions may have changed since the context was made, so it is resolved again before its
    // filters are listed.
    CurrentContext->ResolveDef(model());
    view().GetFilterNames(*CurrentContext, model(), List);
}

void TTablestorePilot::GetDefaultFilter(QString& Name) {
    if (!CurrentContext)
        throw EVantuError("No current table");
    view().GetDefaultFilter(*CurrentContext, model(), Name);
}

void TTablestorePilot::GetCriterList(QStringList& List) {
    TFilterCtxt& filter = currentFilter();
    filter.ResolveDef(model());
    GetCriteriaFieldTypes(filter, List);
}

// Appends five "Key=Value" lines to Infos without clearing it. Index is a position in the filter's
// criteria list, the same position that SetCriterValue takes.
void TTablestorePilot::GetCriterInfos(std::int32_t Index, QStringList& Infos) {
    TFilterCtxt& filter = currentFilter();
    filter.ResolveDef(model());
    auto* def = filter.ResolvedFilter.Get();
    if (!def)
        throw EVantuError("No such filter");
    const TCriterDef* criterion = def->CrtList.Criteria(Index);
    Infos << QStringLiteral("Operator=") + criterion->Operator
          << QStringLiteral("FieldName=") + criterion->FieldName
          << QStringLiteral("Condition=") + criterion->Condition
          << QStringLiteral("Sort=") + criterion->Sort
          << QStringLiteral("Value=") + criterion->Value;
}

void TTablestorePilot::SetCriterValue(std::int32_t Index, const QString& Value) {
    TFilterCtxt& filter = currentFilter();
    // the editor or a deletion may have freed the filter found when it was opened
    filter.ResolveDef(model());
    auto* def = filter.ResolvedFilter.Get();
    if (!def)
        throw EVantuError("No such filter");
    TCriterDef* criterion = def->CrtList.Criteria(Index);
    // The change is made on the model's own criterion, not on a copy, so it is in force for the
    // next ApplyFilter; SaveCriterion then receives that same object.
    criterion->Value = Value;
    SaveCriterion(*criterion, filter);
    // Resolved once more because saving may have changed what the context pointed to.
    filter.ResolveDef(model());
}

QString TTablestorePilot::GetTableFromFilter(const QStringList& Params) {
    std::unique_ptr<TFilterCtxt> filter = TFilterCtxt::CreateFromKeys(Params);
    completeDatabase(*filter);
    return manager().GetTableOfFilter(*filter);
}

// Resolves the current filter before use, so values set through SetCriterValue and edits made in
// the dialog are the ones applied. SQL and Status are filled by the view manager.
void TTablestorePilot::ApplyFilter(QString& SQL, std::uint8_t& Status) {
    TFilterCtxt& filter = currentFilter();
    filter.ResolveDef(model());
    view().ApplyFilter(filter, SQL, Status);
}

void TTablestorePilot::UnFilter() {
    view().UnFilter();
}

std::uint8_t TTablestorePilot::GetDistinctValues(const QStringList& Params, QStringList& Answer) {
    // Starts as a failure, so a lookup that returns without setting the flag is reported as 1.
    bool failed = true;
    manager().GetDistinctValues(Params, Answer, failed);
    return failed ? 1 : 0;
}

std::uint8_t TTablestorePilot::ActivateQuery(QStringList& Answer) {
    return view().RunQuery(Answer);
}

QAbstractItemModel* TTablestorePilot::AnswerModel(std::uint8_t Which) {
    TTablestoreDTModule& module = manager().DataModule();
    TAnswerDataset* answer = nullptr;
    switch (Which) {
    case 0:
        answer = module.CurrentSelect();
        break;
    case 1:
        answer = module.CurrentTableAnswer();
        break;
    case 3:
        answer = module.CurrentQueryAnswer();
        break;
    default:
        break;
    }
    // The data module may have no answer of the chosen kind, and an unknown Which leaves the
    // pointer null; both give a null model. The model belongs to the answer, not to the caller.
    return answer ? answer->Model() : nullptr;
}

// Opens the table through a temporary context and leaves CurrentContext alone, unlike ReadQuery
// and ReadFilter. Returns 4 when the check does not allow the opening, otherwise the view
// manager's status.
std::uint8_t TTablestorePilot::ReadTable(const QStringList& Params, QStringList& Answer) {
    std::unique_ptr<TTableCtxt> table = TTableCtxt::CreateFromKeys(Params);
    completeDatabase(*table);
    if (!Check->CanOpen(*table))
        return 4;
    return view().OpenContext(*table, model(), Answer);
}

std::uint8_t TTablestorePilot::ReadQuery(const QStringList& Params, QStringList& Answer) {
    // When the lines name the query that is already current, its context is kept as it is.
    // Otherwise a new one is completed, resolved and made current before the check, so it stays
    // current even if the result is 4.
    if (!IsSameQueryContext(CurrentContext.get(), Params, manager())) {
        std::unique_ptr<TQueryCtxt> query = TQueryCtxt::CreateFromKeys(Params);
        completeDatabase(*query);
        query->ResolveDef(model());
        CurrentContext = std::move(query);
    }
    if (!Check->CanOpen(*CurrentContext))
        return 4;
    return view().OpenContext(*CurrentContext, model(), Answer);
}

std::uint8_t TTablestorePilot::ReadFilter(const QStringList& Params, QStringList& Answer) {
    if (!IsSameFilterContext(CurrentContext.get(), Params, manager())) {
        std::unique_ptr<TFilterCtxt> filter = TFilterCtxt::CreateFromKeys(Params);
        completeDatabase(*filter);
        // The order is database, then table, then ResolveDef: the table lookup works within the
        // completed database, and resolving needs both names.
        if (filter->TableName.isEmpty())
            filter->TableName = manager().GetTableOfFilter(*filter);
        filter->ResolveDef(model());
        CurrentContext = std::move(filter);
    }
    if (!Check->CanOpen(*CurrentContext))
        return 4;
    return view().OpenContext(*CurrentContext, model(), Answer);
}

std::uint8_t TTablestorePilot::ReadSP(const QStringList&) {
    return 1; // stored procedures are not read
}

// ---- Editing ----

QStringList TTablestorePilot::refusals(TContext_GE& Context, std::uint8_t Mode) {
    TStringListPlus texts;
    Check->CheckNewDefinition(Context, Mode, texts, model());
    return texts.Texts();
}

namespace {

void showRefusals(const QStringList& Texts) {
    BeepMessageDlg(Texts.join(QLatin1Char('\n')), mtInformation);
}

} // namespace

bool TTablestorePilot::confirmed(const char* Text, const QString& Name) {
    // The placeholder is replaced after translation, so each translated sentence has to keep its
    // "%s". For a table named Orders the English text ends in "the table : Orders ?".
    const QString text =
        TranslateText(QString::fromLatin1(Text)).replace(QStringLiteral("%s"), Name);
    // unattended, no one agreed to the deletion
    return messages().messageBox(text, TranslateText(QStringLiteral("Confirm")), mtConfirmation,
                                 mbYesNo, mrNo) == mrYes;
}

// A new source, its database and its table must each pass the creation checks before the explorer
// or the wizard opens; the source's and the table's refusals are shown, the database's is not.
bool TTablestorePilot::newSourceAllowed(const QStringList& Params) {
    std::unique_ptr<TSrcCtxt> source = TSrcCtxt::CreateFromKeys(Params);
    if (const QStringList texts = refusals(*source, 1); !texts.isEmpty()) {
        showRefusals(texts);
        return false;
    }
    std::unique_ptr<TDBCtxt> database = TDBCtxt::CreateFromKeys(Params);
    completeDatabase(*database);
    if (!refusals(*database, 1).isEmpty())
        return false;
    std::unique_ptr<TTableCtxt> table = TTableCtxt::CreateFromKeys(Params);
    completeDatabase(*table);
    if (const QStringList texts = refusals(*table, 1); !texts.isEmpty()) {
        showRefusals(texts);
        return false;
    }
    return true;
}

std::uint8_t TTablestorePilot::CreateSource(const QStringList& Params, QStringList& Answer,
                                            IData_IT* DataIntf) {
    if (!newSourceAllowed(Params))
        return 1;
    TFConnectExplorer explorer(ViewManager.get(), DataIntf, cmCreate, QString(), *Check, manager());
    const int result = explorer.ShowModal();
    // The explorer has a context of its own, separate from the pilot's CurrentContext. Its keys
    // are written whatever the button, so Answer can be filled even when the status is 1.
    if (explorer.CurrentContext)
        explorer.CurrentContext->WriteKeys(Answer);
    return statusOf(result);
}

std::uint8_t TTablestorePilot::WizardSource(const QStringList& Params, QStringList& Answer) {
    if (!newSourceAllowed(Params))
        return 1;
    TFConnectWizard wizard(ViewManager.get(), cmCreate, QString(), *Check, manager());
    const int result = wizard.ShowModal();
    if (wizard.CurrentContext)
        wizard.CurrentContext->WriteKeys(Answer);
    return statusOf(result);
}

// Returns 4 when the update is refused, 0 for OK and 1 for any other way out of the dialog, or 7
// when steps were kept but could not be saved.
std::uint8_t TTablestorePilot::UpdateSource(const QStringList& Params, QStringList& Answer,
                                            IData_IT* DataIntf) {
    std::unique_ptr<TSrcCtxt> source = TSrcCtxt::CreateFromKeys(Params);
    if (!refusals(*source, 0).isEmpty())
        return 4;
    TFConnectExplorer explorer(ViewManager.get(), DataIntf, cmUpdate, source->SourceName, *Check,
                               manager());
    // The explorer receives a duplicate of the context and owns it, so the one built here remains
    // available and unchanged while the dialog runs.
    explorer.CurrentContext = source->Duplicate(model());
    const int result = explorer.ShowModal();
    if (explorer.CurrentContext)
        explorer.CurrentContext->WriteKeys(Answer);
    // Cancel keeps the steps made before it: they are saved all the same, so that the files
    // another object reads and the catalogue the caller rebuilds from hold this model
    if (result != mrOk && explorer.ModelChanged) {
        try {
            SaveModel();
        } catch (const EVantuError&) {
            return 7; // the steps hold, their files were not written (logged)
        }
    }
    return statusOf(result);
}

// Check first, question second, deletion last: a refused source returns 4 without asking the user,
// and an answer other than Yes returns 1 with the model untouched.
std::uint8_t TTablestorePilot::DeleteSource(const QStringList& Params, QStringList& Answer) {
    std::unique_ptr<TSrcCtxt> source = TSrcCtxt::CreateFromKeys(Params);
    if (!refusals(*source, 3).isEmpty())
        return 4;
    if (!confirmed("Do you really want to delete the source : %s ?", source->GetName()))
        return 1;
    manager().DeleteDef(*source);
    source->WriteKeys(Answer);
    return 0;
}

// Ends with 1 on every path and adds nothing to the model; the checks serve to show the user why a
// table would be refused. The table is checked only when its database has passed.
std::uint8_t TTablestorePilot::CreateTable(const QStringList& Params) {
    std::unique_ptr<TDBCtxt> database = TDBCtxt::CreateFromKeys(Params);
    completeDatabase(*database);
    if (const QStringList texts = refusals(*database, 1); !texts.isEmpty()) {
        showRefusals(texts);
        return 1;
    }
    std::unique_ptr<TTableCtxt> table = TTableCtxt::CreateFromKeys(Params);
    completeDatabase(*table);
    if (const QStringList texts = refusals(*table, 1); !texts.isEmpty())
        showRefusals(texts);
    return 1; // tables come with their source
}

// Separates a refusal, shown and answered with 4, from a table that passes the creation checks,
// answered with 1. No wizard is opened and the model does not change. UpdateTable does the same
// with the update checks.
std::uint8_t TTablestorePilot::WizardTable(const QStringList& Params) {
    std::unique_ptr<TTableCtxt> table = TTableCtxt::CreateFromKeys(Params);
    completeDatabase(*table);
    if (const QStringList texts = refusals(*table, 1); !texts.isEmpty()) {
        showRefusals(texts);
        return 4;
    }
    return 1;
}

std::uint8_t TTablestorePilot::UpdateTable(const QStringList& Params) {
    std::unique_ptr<TTableCtxt> table = TTableCtxt::CreateFromKeys(Params);
    completeDatabase(*table);
    if (const QStringList texts = refusals(*table, 0); !texts.isEmpty()) {
        showRefusals(texts);
        return 4;
    }
    return 1;
}

std::uint8_t TTablestorePilot::DeleteTable(const QStringList& Params, QStringList& Answer) {
    std::unique_ptr<TTableCtxt> table = TTableCtxt::CreateFromKeys(Params);
    completeDatabase(*table);
    if (!refusals(*table, 3).isEmpty())
        return 4;
    if (!confirmed("Do you really want to delete the table : %s ?", table->GetName()))
        return 1;
    // The keys are written while the table is still in the model, so Answer names what was
    // removed.
    table->WriteKeys(Answer);
    manager().DeleteDef(*table);
    return 0;
}

std::uint8_t TTablestorePilot::DeleteQuery(const QStringList& Params) {
    std::unique_ptr<TQueryCtxt> query = TQueryCtxt::CreateFromKeys(Params);
    if (!refusals(*query, 3).isEmpty())
        return 4;
    if (!confirmed("Do you really want to delete the query : %s ?", query->GetName()))
        return 1;
    // The database is filled in once the user has agreed, and must be there before DeleteDef,
    // which finds the query by the names in its context.
    completeDatabase(*query);
    manager().DeleteDef(*query);
    return 0;
}

std::uint8_t TTablestorePilot::DeleteFilter(const QStringList& Params) {
    std::unique_ptr<TFilterCtxt> filter = TFilterCtxt::CreateFromKeys(Params);
    if (!refusals(*filter, 3).isEmpty())
        return 4;
    if (!confirmed("Do you really want to delete the filter : %s ?", filter->GetName()))
        return 1;
    completeDatabase(*filter);
    // The filter's table is part of its address in the model, so it is looked up when the caller
    // gave none, and only after the database is known.
    if (filter->TableName.isEmpty())
        filter->TableName = manager().GetTableOfFilter(*filter);
    manager().DeleteDef(*filter);
    return 0;
}

// Opens the filter dialog on Context and gives it this object to call back, which is where the
// methods in the last section are used. Returns 0 only for OK; a dialog that could not be built
// counts as 1, like a cancel.
std::uint8_t TTablestorePilot::editFilter(TFilterCtxt& Context) {
    TFilterDlgBuilder builder;
    Context.ResolveDef(model());
    std::unique_ptr<TFilterDlgMediator> editor = builder.Build(0, *this, Context);
    return editor && editor->Run() == mrOk ? 0 : 1;
}

std::uint8_t TTablestorePilot::CreateFilter(const QStringList& Params) {
    // The new context becomes current before the dialog opens because the editor's calls, such as
    // SelectTable, work on CurrentContext. It is the same object that editFilter receives, so a
    // table chosen there shows in both. A refusal also leaves it current.
    CurrentContext = TContextFactory::CreateContext(ctFilter, Params);
    TFilterCtxt& filter = currentFilter();
    if (const QStringList texts = refusals(filter, 1); !texts.isEmpty()) {
        showRefusals(texts);
        return 1;
    }
    completeDatabase(filter);
    return editFilter(filter);
}

std::uint8_t TTablestorePilot::UpdateFilter(const QStringList& Params) {
    CurrentContext = TContextFactory::CreateContext(ctFilter, Params);
    TFilterCtxt& filter = currentFilter();
    if (const QStringList texts = refusals(filter, 0); !texts.isEmpty()) {
        showRefusals(texts);
        return 1;
    }
    completeDatabase(filter);
    // An existing filter can be given by name alone, so its table is found here; CreateFilter has
    // no such step because a new filter is not in the model yet.
    if (filter.TableName.isEmpty())
        filter.TableName = manager().GetTableOfFilter(filter);
    return editFilter(filter);
}

// Works on a context of its own, so the current table or filter stays as it is. Returns 2 for a
// filter name the table does not have.
std::uint8_t TTablestorePilot::CreateDefaultFilter(const QStringList& Params) {
    std::unique_ptr<TContext_GE> context = TContextFactory::CreateContext(ctFilter, Params);
    auto* filter = dynamic_cast<TFilterCtxt*>(context.get());
    if (!filter)
        return 1;
    if (const QStringList texts = refusals(*filter, 0); !texts.isEmpty()) {
        showRefusals(texts);
        return 1;
    }
    completeDatabase(*filter);
    if (filter->TableName.isEmpty())
        filter->TableName = manager().GetTableOfFilter(*filter);
    filter->ResolveDef(model());
    // Filled by the ResolveDef just above; null means that the model does not hold the table, and
    // then there is no filter list to search.
    auto* table = filter->ResolvedTable.Get();
    if (!table)
        return 1;
    // A name the table does not have would clear its default without a word.
    if (!filter->FilterName.isEmpty()) {
        const TFilterDef* found = table->FilterList.FindFilter(*filter);
        if (!found)
            return 2;
        // found in any letter case, flagged by its own: the exact name marks it alone
        filter->FilterName = found->Name;
    }
    return manager().SetDefaultFilter(*filter) ? 1 : 0;
}

std::uint8_t TTablestorePilot::FileDescriptor() {
    const QString file = messages().openFileName(
        TranslateText(QStringLiteral("Select a file descriptor")), QString(),
        TranslateText(QStringLiteral("Text files (*.txt)|*.TXT")));
    if (file.isEmpty())
        return 1;
    // QWidget::find gives null when no Qt widget has this window handle; the dialog then simply
    // opens without a parent.
    TAsciiSchDlg dialog(QWidget::find(programState().ApplicationHandle));
    dialog.FileName = file;
    return dialog.exec() == QDialog::Accepted ? 0 : 1;
}

// ---- What the filter editor calls ----

void TTablestorePilot::GetTableNames(QStringList& List) {
    // Leaves List untouched, without an error, when the current context has no database or its
    // database is not resolved. editFilter resolves the context before the dialog is built, so the
    // names are there for the editor.
    auto* database = dynamic_cast<TDBCtxt*>(CurrentContext.get());
    if (!database)
        return;
    if (TDBDef* def = database->ResolvedDB.Get())
        def->TblList.GetNames(List);
}

// Changes the table of the current filter in place and opens its rows. The new name must be set
// before ResolveDef, which finds the definitions by name. Returns 4 when the check refuses, with
// the new table name kept.
std::uint8_t TTablestorePilot::SelectTable(const QString& TableName, QStringList& Answer) {
    TFilterCtxt& filter = currentFilter();
    filter.TableName = TableName;
    filter.ResolveDef(model());
    if (!Check->CanOpen(filter))
        return 4;
    return view().OpenContext(filter, model(), Answer);
}

QString TTablestorePilot::NewFilterName() {
    return manager().NewFilterName();
}

bool TTablestorePilot::FilterNameExists(const QString& Name) {
    return manager().FilterNameExists(Name);
}

// Context must carry the filter to be added. Its criteria are taken out first, the bare filter is
// added, and each criterion then goes in through a context of its own, so that AddDef sees every
// one as a separate definition.
void TTablestorePilot::SaveFilter(TFilterCtxt& Context) {
    auto* filter = Context.CarriedFilter.Get();
    if (!filter)
        throw EVantuError("No filter to save");
    // The criteria go in again one by one, in the editor's order.
    std::vector<std::unique_ptr<TModelObject>> criteria;
    // The first entry is taken each time, which both keeps the order and ends the loop: A, B, C
    // leaves the list as A, B, C. Taking entries by a rising index would skip some, as the list
    // shrinks with each extraction.
    while (filter->CrtList.Count() > 0)
        criteria.push_back(filter->CrtList.extractDefinition(filter->CrtList.Strings(0)));
    manager().AddDef(Context);
    for (std::unique_ptr<TModelObject>& object : criteria) {
        std::unique_ptr<TCriterDef> criterion(static_cast<TCriterDef*>(object.release()));
        // The context is given the criterion's name before the criterion itself is moved into it;
        // after the move the local pointer is null.
        TCriterCtxt context(Context.SourceName, Context.DBName, Context.TableName,
                            Context.FilterName, criterion->Name);
        context.CarriedCriterion.Own(std::move(criterion));
        manager().AddDef(context);
    }
}

void TTablestorePilot::DeleteFilterDef(TFilterCtxt& Context) {
    manager().DeleteDef(Context);
}

// Copies member by member into new objects, so the editor can change the result without touching
// the model. A member added to the filter or criterion definition must be added here too, or
// editing would lose it. The caller owns the copy.
std::unique_ptr<TFilterDef> TTablestorePilot::CopyFilterDef(TFilterCtxt& Context) {
    const auto* filter = dynamic_cast<const TFilterDef*>(manager().GetDef(Context));
    if (!filter)
        return nullptr;
    auto copy = std::make_unique<TFilterDef>();
    copy->Name = filter->Name;
    copy->Defaut = filter->Defaut;
    for (std::int32_t i = 0; i < filter->Description.Count(); ++i)
        copy->Description.Add(filter->Description.Strings(i));
    for (std::int32_t i = 0; i < filter->CrtList.Count(); ++i) {
        const TCriterDef* criterion = filter->CrtList.Criteria(i);
        if (!criterion)
            continue;
        TCriterCtxt context(Context.SourceName, Context.DBName, Context.TableName,
                            Context.FilterName, criterion->Name);
        auto item = std::make_unique<TCriterDef>();
        item->Name = criterion->Name;
        item->Operator = criterion->Operator;
        item->FieldName = criterion->FieldName;
        item->Condition = criterion->Condition;
        item->Sort = criterion->Sort;
        item->Value = criterion->Value;
        for (std::int32_t d = 0; d < criterion->Description.Count(); ++d)
            item->Description.Add(criterion->Description.Strings(d));
        context.CarriedCriterion.Own(std::move(item));
        // Goes in through a context, as the list insertion takes the object that CarriedCriterion
        // owns. Insertion in index order keeps the order of the criteria.
        copy->InsertMObject(context);
    }
    return copy;
}

QAbstractItemModel* TTablestorePilot::FilteredRecords(const std::vector<TFilterCriterion>& Criteria,
                                                      QString& Error) {
    QString expression;
    // Starts as a failure, so only an explicit 0 from ApplyFilter lets the rows be opened.
    std::uint8_t code = 6;
    view().ApplyFilter(Criteria, expression, code, Error);
    if (code != 0)
        return nullptr;
    if (!view().OpenTableRows()) {
        // The engine's message is read before UnFilter, which works on the same answer and could
        // replace it. Taking the filter off again keeps a failed preview from narrowing the table
        // afterwards.
        const TAnswerDataset* answer = manager().DataModule().CurrentTableAnswer();
        Error = answer ? answer->LastError() : QString();
        view().UnFilter();
        return nullptr;
    }
    return AnswerModel(1);
}

// The counterpart of a successful FilteredRecords. The model returned there shows the answer's
// rows, so the editor should be done with it before this call.
void TTablestorePilot::CloseFilteredRecords() {
    view().UnFilter();
    Close();
}

bool TTablestorePilot::DescribeTable(const QString& PhysicalName,
                                     std::vector<TColumnDef>& Columns) {
    // The connection's call delivers the indexes along with the columns; they are dropped here
    // because the editor asks for columns alone.
    std::vector<TIndexDesc> indexes;
    return manager().DataModule().Connection.DescribeTable(PhysicalName, Columns, indexes);
}

} // namespace vantu::tablestore
