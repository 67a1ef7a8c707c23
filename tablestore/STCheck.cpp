/*
 * Finds out what is missing or already taken in a model and reports it as translated messages. The
 * four existence checks share one scheme: look the context up and, when it is absent, climb from
 * field to table or query, then to database and source, until a level is found; one message then
 * names the level just below it. A lookup that raises EVantuError counts as absent. Messages are
 * appended to the caller's list, so a list that has not grown means no objection.
 */
#include "tablestore/STCheck.h"

#include "common/zUtils.h"
#include "platform/error/EVantuError.h"

#include <QSqlDatabase>

namespace vantu::tablestore {

namespace {

void addMessage(TStringListPlus& Errors, const char* Message) {
    Errors.Add(TranslateText(QString::fromLatin1(Message)));
}

// Turns a raised EVantuError into a plain no, so that a check can go on to the parent level when
// the lookup itself fails. Exceptions of other types pass through.
bool exists(TModelObject& Model, TContext_GE& Context) {
    try {
        return Model.Find(Context) != nullptr;
    } catch (const EVantuError&) {
        return false;
    }
}

// The database, then the source, of a context whose own level is missing.
void checkDatabaseAndSource(TDBCtxt& Database, TModelObject& Model, TStringListPlus& Errors) {
    // The callers come here after this same lookup said no; should it succeed now, no message is
    // added.
    if (exists(Model, Database)) {
        return;
    }
    const std::unique_ptr<TSrcCtxt> source = Database.SourceContext();
    addMessage(Errors, exists(Model, *source) ? "Database not found" : "Source not found");
}

} // namespace

void TAuditCheck::Check(TStringListPlus&) {}

void TRightsCheck::Check(TContext_GE&, TStringListPlus&) {}

TCheck::TCheck()
    : RightsCheck(std::make_unique<TRightsCheck>()), AuditCheck(std::make_unique<TAuditCheck>()) {}

TCheck::~TCheck() = default;

void TCheck::CheckNewDefinition(TContext_GE& Context, std::uint8_t, TStringListPlus& Errors,
                                TModelObject&) {
    AuditCheck->Check(Errors);
    RightsCheck->Check(Context, Errors);
}

void TCheck::CheckTable(TTableCtxt& Context, TModelObject& Model, TStringListPlus& Errors) {
    if (exists(Model, Context))
        return;
    const std::unique_ptr<TDBCtxt> database = Context.DBContext();
    if (exists(Model, *database))
        addMessage(Errors, "Table not found");
    else
        checkDatabaseAndSource(*database, Model, Errors);
}

void TCheck::CheckQuery(TQueryCtxt& Context, TModelObject& Model, TStringListPlus& Errors) {
    if (exists(Model, Context))
        return;
    const std::unique_ptr<TDBCtxt> database = Context.DBContext();
    if (exists(Model, *database))
        addMessage(Errors, "Query not found");
    else
        checkDatabaseAndSource(*database, Model, Errors);
}

// A missing table is handed to CheckTable, which looks it up again and climbs on. With field,
// table and database absent but the source there, the single message is "Database not found".
void TCheck::CheckField(TFieldCtxt& Context, TModelObject& Model, TStringListPlus& Errors) {
    if (exists(Model, Context))
        return;
    const std::unique_ptr<TTableCtxt> table = Context.TableContext();
    if (exists(Model, *table))
        addMessage(Errors, "Field not found");
    else
        CheckTable(*table, Model, Errors);
}

void TCheck::CheckQueryField(TQFieldCtxt& Context, TModelObject& Model, TStringListPlus& Errors) {
    if (exists(Model, Context))
        return;
    const std::unique_ptr<TQueryCtxt> query = Context.QueryContext();
    if (exists(Model, *query))
        addMessage(Errors, "Field not found");
    else
        CheckQuery(*query, Model, Errors);
}

void TCheck::CheckNameUnique(TContext_GE& Context, TModelObject& Owner, QString& Message) {
    // Cleared first, so that a message left from an earlier call is not taken for this answer. It
    // also stays empty when listing the names raises EVantuError.
    Message.clear();
    try {
        QStringList names;
        Owner.GetMObjectNames(Context, names);
        const QString name = Context.GetName();
        for (const QString& used : names)
            if (used.compare(name, Qt::CaseInsensitive) == 0) {
                Message = TranslateText(QStringLiteral("This name already exists"));
                return;
            }
    } catch (const EVantuError&) {
    }
}

bool TCheck::CanOpen(TContext_GE&) {
    return true;
}

bool TCheck::OpenSession() {
    return SqlDriversPresent(RequiredSqlDrivers());
}

void TCheck::GetDriverNames(TStringListPlus& Names) {
    AppendDriverNames(Names);
}

void TCheck::GetConnectionKinds(TStringListPlus& Kinds) {
    AppendConnectionKinds(Kinds);
}

QStringList RequiredSqlDrivers() {
    return {QStringLiteral("QSQLITE")};
}

// The first driver Qt does not offer settles the answer; an empty list gives true.
bool SqlDriversPresent(const QStringList& Drivers) {
    for (const QString& driver : Drivers)
        if (!QSqlDatabase::isDriverAvailable(driver))
            return false;
    return true;
}

} // namespace vantu::tablestore
