/*
 * Moves a table's filters and their criteria between memory and three forms: description lists,
 * sections of a settings file and rows of the SID catalogue. A filter's section holds only the
 * names of its criteria; each criterion has a section of its own in the same file, found through
 * that list. Criteria enter a filter by way of a context that carries them, and go into the
 * catalogue after their filter, whose key they need.
 */
#include "tablestore/STFilterDef.h"

#include "platform/error/EVantuError.h"
#include "tablestore/STErrors.h"
#include "tablestore/STHelpers.h"
#include "tablestore/STModelFiles.h"
#include "tablestore/STNTT.h"
#include "tablestore/STSidCatalogue.h"

namespace vantu::tablestore {

// ---- Criterion ----

TCriterDef::TCriterDef(TContext_GE* Context) : TModelObject(Context) {}

// FilterKey is the key TFilterDef::WriteSID got from InsertFilter; the second key has no use here.
void TCriterDef::WriteSID(std::int32_t FilterKey, std::int32_t) {
    writeSidRows([&](ISidCatalogue& catalogue, TListVariant& list) {
        WriteDescription(list);
        catalogue.InsertCriterion(list, FilterKey);
    });
}

// An EVantuError ends the reading without telling the caller: fields assigned before it keep their
// new values, later ones their old values.
void TCriterDef::ReadDescription(TListVariant& List) {
    try {
        Name = valueOf(List, QStringLiteral("Name"));
        TModelObject::ReadDescription(List);
        Operator = valueOf(List, QStringLiteral("Operator"));
        FieldName = valueOf(List, QStringLiteral("FieldName"));
        Condition = valueOf(List, QStringLiteral("Condition"));
        Sort = valueOf(List, QStringLiteral("Sort"));
        Value = valueOf(List, QStringLiteral("Value"));
    } catch (const EVantuError&) {
    }
}

void TCriterDef::WriteDescription(TListVariant& List) {
    List.Put(QStringLiteral("Name"), Name);
    List.Put(QStringLiteral("Type"), QStringLiteral("Crt"));
    TModelObject::WriteDescription(List);
    List.Put(QStringLiteral("Operator"), Operator);
    List.Put(QStringLiteral("FieldName"), FieldName);
    List.Put(QStringLiteral("Condition"), Condition);
    List.Put(QStringLiteral("Sort"), Sort);
    List.Put(QStringLiteral("Value"), Value);
}

bool TCriterDef::Load(IniFile& File, const QString& Name) {
    if (!ModelFileThere(File))
        return false;
    // Only the presence of the section counts here, so the list ReadSection returns is dropped.
    return TNTT::ReadSection(File, *this, Name + QStringLiteral("_Crt")) != nullptr;
}

// ---- Filter ----

TFilterDef::TFilterDef(TContext_GE* Context) : TModelObject(Context) {}

void TFilterDef::InsertMObject(TContext_GE& Context) {
    if (Context.ContextKind != ckCriterion)
        return;
    // A criterion the list refuses with an ETablestoreError is left out silently; other exceptions
    // reach the caller.
    try {
        CrtList.AddFromContext(Context);
    } catch (const ETablestoreError&) {
    }
}

void TFilterDef::WriteSID(std::int32_t SourceKey, std::int32_t DatabaseKey) {
    writeSidRows([&](ISidCatalogue& catalogue, TListVariant& list) {
        WriteDescription(list);
        const std::int32_t filterKey = catalogue.InsertFilter(list, SourceKey, DatabaseKey);
        for (std::int32_t i = 0; i < CrtList.Count(); ++i)
            CrtList.Criteria(i)->WriteSID(filterKey, 0);
    });
}

// Leaves CrtList alone: the names WriteDescription puts under that key are turned into criteria by
// Load.
void TFilterDef::ReadDescription(TListVariant& List) {
    try {
        Name = valueOf(List, QStringLiteral("Name"));
        Defaut = TextIsTrue(valueOf(List, QStringLiteral("Defaut")));
        TModelObject::ReadDescription(List);
    } catch (const EVantuError&) {
    }
}

void TFilterDef::WriteDescription(TListVariant& List) {
    List.Put(QStringLiteral("Name"), Name);
    List.Put(QStringLiteral("Type"), QStringLiteral("Flt"));
    TModelObject::WriteDescription(List);
    QStringList criteria;
    CrtList.GetNames(criteria);
    List.PutList(QStringLiteral("CrtList"), criteria);
    List.Put(QStringLiteral("Defaut"), BoolToText(Defaut));
}

bool TFilterDef::Load(IniFile& File, const QString& Name) {
    if (!ModelFileThere(File))
        return false;
    const std::unique_ptr<TListVariant> list =
        TNTT::ReadSection(File, *this, Name + QStringLiteral("_Flt"));
    if (!list)
        return false;
    this->Name = Name;
    Defaut = TextIsTrue(valueOf(*list, QStringLiteral("Defaut")));
    // A listed criterion that does not load is passed over and the filter still loads: with Big_1
    // and Big_2 listed and no section "Big_2_Crt", only Big_1 is added.
    for (const QString& criterionName : storedNames(*list, QStringLiteral("CrtList"))) {
        TCriterCtxt scratch;
        scratch.CriterionName = criterionName;
        auto criterion = std::make_unique<TCriterDef>(&scratch);
        if (!criterion->Load(File, criterionName))
            continue;
        criterion->Name = criterionName;
        // The context must own the criterion before the list is called, since AddFromContext is
        // given nothing but the context.
        scratch.CarriedCriterion.Own(std::move(criterion));
        CrtList.AddFromContext(scratch);
    }
    return true;
}

// When the filter's own section cannot be written, no criterion is tried.
bool TFilterDef::Save(IniFile& File) {
    return TNTT::WriteSection(File, *this) && CrtList.SaveAll(File);
}

} // namespace vantu::tablestore
