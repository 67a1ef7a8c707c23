#include "tablestore/STBDLst.h"

namespace vantu::tablestore {

TBDLst::TBDLst() {
    MemberKind = ckDatabase;
}

QString TBDLst::databaseName(const TContext_GE& Context) {
    const auto* database = dynamic_cast<const TDBCtxt*>(&Context);
    return database ? database->DBName : QString();
}

void TBDLst::AddFromContext(TContext_GE& Context) {
    auto* database = dynamic_cast<TDBCtxt*>(&Context);
    if (!database)
        return;
    // one database per caption: a second one would share the first one's sections in the
    // files, so it is left with the context, which frees it
    if (IndexOf(database->DBName) >= 0)
        return;
    if (std::unique_ptr<TModelObject> definition = database->CarriedDB.HandOver())
        addDefinition(database->DBName, std::move(definition));
}

void TBDLst::DeleteFromContext(TContext_GE& Context) {
    deleteDefinition(databaseName(Context));
}

} // namespace vantu::tablestore
