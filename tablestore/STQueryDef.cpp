/*
 * Moves a query and its result fields between three forms: objects in memory, sections of ini
 * files and rows of the Sid catalogue. A description list of keys and values stands between the
 * forms: WriteDescription fills it and ReadDescription takes the members back from it. The query's
 * section holds only the names of its fields, and the fields themselves have sections in a side
 * file whose name is built from the source, database and query names. Load and Save must therefore
 * agree on those three names, which is why the lists at the end can push a new source or database
 * name into their queries.
 */
#include "tablestore/STQueryDef.h"

#include "platform/error/EVantuError.h"
#include "platform/text/DelphiFormat.h"
#include "tablestore/STErrors.h"
#include "tablestore/STHelpers.h"
#include "tablestore/STModelFiles.h"
#include "tablestore/STNTT.h"
#include "tablestore/STSidCatalogue.h"
#include "tablestore/STTableDef.h"

#include <algorithm>

namespace vantu::tablestore {

namespace {

// The SQL lines of a description list: "SQLCount" and the numbered keys, read while they are
// there (a count beyond the section's keys is damage, not so many warnings).
QStringList sqlLines(const TListVariant& List) {
    // A missing or unreadable "SQLCount" gives no lines at all.
    QStringList lines;
    std::int32_t count = 0;
    if (!TryStrToInt(valueOf(List, QStringLiteral("SQLCount")), count))
        return lines;
    // With "SQLCount" at 5000 in a list of 20 entries, only the keys "1" to "20" are tried. A
    // negative count passes through and the loop does not run.
    count = std::min(count, List.Count());
    for (std::int32_t i = 1; i <= count; ++i)
        lines.append(valueOf(List, IntToStr(i)));
    return lines;
}

} // namespace

// ---- Result field ----

TQFieldDef::TQFieldDef(TContext_GE* Context) : TModelObject(Context) {
    // The cast gives null for a null context as well as for one of another kind; the field then
    // stays without a name.
    if (const auto* field = dynamic_cast<const TQFieldCtxt*>(Context))
        Name = field->FieldName;
}

// The answered key is dropped because no rows hang below a field; the query's key is its only
// parent.
void TQFieldDef::WriteSID(std::int32_t QueryKey, std::int32_t) {
    writeSidRows([&](ISidCatalogue& catalogue, TListVariant& list) {
        WriteDescription(list);
        catalogue.InsertQField(list, QueryKey);
    });
}

// An error ends the reading without a sign to the caller, and members set before it keep their new
// values.
void TQFieldDef::ReadDescription(TListVariant& List) {
    try {
        readFieldDescription(List, *this, Name, FldType, Taille);
    } catch (const EVantuError&) {
    }
}

void TQFieldDef::WriteDescription(TListVariant& List) {
    writeFieldDescription(List, *this, QStringLiteral("QFld"), Name, FldType, Taille);
}

// The parameter hides the member: the section is found by the caller's Name, while the member is
// filled from what the section says.
bool TQFieldDef::Load(IniFile& File, const QString& Name) {
    if (!ModelFileThere(File))
        return false;
    return TNTT::ReadSection(File, *this, Name + QStringLiteral("_QFld")) != nullptr;
}

TQFldLst::TQFldLst() {
    MemberKind = ckQField;
}

// ---- Query ----

TQueryDef::TQueryDef(TContext_GE* Context) : TModelObject(Context) {
    if (const auto* query = dynamic_cast<const TQueryCtxt*>(Context)) {
        SourceName = query->SourceName;
        LDBName = query->DBName;
        Name = query->QueryName;
    }
}

void TQueryDef::InsertMObject(TContext_GE& Context) {
    try {
        QFieldList.AddFromContext(Context);
    } catch (const ETablestoreError&) {
    }
}

void TQueryDef::DeleteMObject(TContext_GE& Context) {
    try {
        QFieldList.DeleteFromContext(Context);
    } catch (const ETablestoreError&) {
    }
}

TModelObject* TQueryDef::CreateMObject(TContext_GE& Context) {
    auto* field = dynamic_cast<TQFieldCtxt*>(&Context);
    if (!field)
        return nullptr;
    // The pointer is taken while the context still carries the field, so the answer does not
    // depend on what the carrier holds after AddFromContext. An error in making or adding the
    // field answers null.
    try {
        field->CarriedQField.Own(std::make_unique<TQFieldDef>(&Context));
        TModelObject* created = field->CarriedQField.Object();
        QFieldList.AddFromContext(Context);
        return created;
    } catch (const EVantuError&) {
        return nullptr;
    }
}

void TQueryDef::GetMObjectNames(TContext_GE&, QStringList& List) {
    QFieldList.GetNames(List);
}

TModelObject* TQueryDef::Find(TContext_GE& Context) {
    return QFieldList.FindQField(Context);
}

std::unique_ptr<TModelObject> TQueryDef::Extract(TContext_GE& Context) {
    return QFieldList.ExtractQField(Context);
}

// The query's row goes first, since its key is the parent key of the field rows. Each field runs
// its own writeSidRows, so one that fails is noted there and the next ones are still written.
// Without a catalogue CleQry keeps its earlier value.
void TQueryDef::WriteSID(std::int32_t SourceKey, std::int32_t DatabaseKey) {
    writeSidRows([&](ISidCatalogue& catalogue, TListVariant& list) {
        WriteDescription(list);
        CleQry = catalogue.InsertQuery(list, SourceKey, DatabaseKey);
        for (std::int32_t i = 0; i < QFieldList.Count(); ++i)
            QFieldList.QFields(i)->WriteSID(CleQry, 0);
    });
}

void TQueryDef::ReadDescription(TListVariant& List) {
    try {
        TModelObject::ReadDescription(List);
        Name = valueOf(List, QStringLiteral("Name"));
        // The lines are added to those already held, so a second reading into the same query would
        // double them; Load replaces the whole text at its end for this reason.
        SQL.append(sqlLines(List));
        SourceName = valueOf(List, QStringLiteral("SourceName"));
        LDBName = valueOf(List, QStringLiteral("LDBName"));
        Expanded = valueOf(List, QStringLiteral("Expanded"));
        Selected = valueOf(List, QStringLiteral("Selected"));
        Defaut = TextIsTrue(valueOf(List, QStringLiteral("Defaut")));
    } catch (const EVantuError&) {
    }
}

void TQueryDef::WriteDescription(TListVariant& List) {
    List.Put(QStringLiteral("Name"), Name);
    List.Put(QStringLiteral("Type"), QStringLiteral("Qry"));
    TModelObject::WriteDescription(List);
    // Keys count from 1, as sqlLines reads them: two lines give "SQLCount" 2 and the keys "1" and
    // "2".
    List.Put(QStringLiteral("SQLCount"), IntToStr(SQL.size()));
    for (qsizetype i = 0; i < SQL.size(); ++i)
        List.Put(IntToStr(i + 1), SQL[i]);
    List.Put(QStringLiteral("LDBName"), LDBName);
    List.Put(QStringLiteral("SourceName"), SourceName);
    List.Put(QStringLiteral("Expanded"), Expanded);
    List.Put(QStringLiteral("Selected"), Selected);
    List.Put(QStringLiteral("Defaut"), BoolToText(Defaut));
    putNames(List, QStringLiteral("QFieldList"), QFieldList);
}

bool TQueryDef::Load(IniFile& File, const QString& Name) {
    if (!ModelFileThere(File))
        return false;
    // Made for a list, it keeps the name the list holds it by, whatever a damaged section
    // says: its side file is found by that name.
    const QString listed = this->Name;
    const std::unique_ptr<TListVariant> list =
        TNTT::ReadSection(File, *this, Name + QStringLiteral("_Qry"));
    if (!list)
        return false;
    if (!listed.isEmpty())
        this->Name = listed;
    bool result = true;
    const QString stored = valueOf(*list, QStringLiteral("QFieldList"));
    // An empty value and "<>" both mean no result fields; the side file is then not looked for,
    // which matches Save, where a query without fields writes none.
    if (!stored.isEmpty() && stored != QLatin1String("<>")) {
        QString missing;
        const QString path =
            ExistingSideFile(SourceName, LDBName, this->Name, QStringLiteral("_Flds.Ini"), missing);
        // Only the result is turned to false: the name, the SQL and the other members read from
        // the section stay in the query.
        if (path.isEmpty()) {
            WarnModelFileMissing(missing);
            result = false;
        } else {
            IniFile fields(path, IniFlush::EveryWrite);
            for (const QString& fieldName : SplitNames(stored)) {
                TQFieldCtxt scratch;
                scratch.FieldName = fieldName;
                auto field = std::make_unique<TQFieldDef>(&scratch);
                // A listed field whose section cannot be read is left out, and the result stays as
                // it was.
                if (!field->Load(fields, fieldName))
                    continue;
                // The name in the query's list wins over the one in the field's section, so that
                // the next Save lists and finds it under the same name.
                field->Name = fieldName;
                scratch.CarriedQField.Own(std::move(field));
                QFieldList.AddFromContext(scratch);
            }
        }
    }
    // A query that had no name takes the parameter only now, so its side file was looked up by the
    // name its section gave.
    if (listed.isEmpty())
        this->Name = Name;
    // The section's reading appended the SQL lines: they are read once, not twice.
    SQL = sqlLines(*list);
    return result;
}

// The owner text joins source, database and query, so that two queries of the same name in
// different databases make different claims. Each claim comes before the writing it covers, and
// the query's section is written before the side file is opened.
bool TQueryDef::Save(IniFile& File) {
    const QString owner = QStringLiteral("the query ") + SourceName + QLatin1Char('/') + LDBName +
                          QLatin1Char('/') + Name;
    const QString section = SectionBaseFor(File, LDBName, Name) + QStringLiteral("_Qry");
    ClaimSection(File, section, owner);
    if (!TNTT::WriteSection(File, *this, section))
        return false;
    if (QFieldList.Count() == 0)
        return true;
    const TSideFile side(
        File, SideFileNameFor(File, SourceName, LDBName, Name, QStringLiteral("_Flds.Ini")));
    if (!side)
        return false;
    ClaimSection(*side.get(), QStringLiteral("*_QFld"), owner);
    return QFieldList.SaveAll(*side.get());
}

// ---- Query list ----

TQryLst::TQryLst() {
    MemberKind = ckQuery;
}

// An unknown OldName changes nothing.
void TQryLst::Rename(const QString& OldName, const QString& NewName) {
    const std::int32_t index = IndexOf(OldName);
    if (index >= 0)
        SetString(index, NewName);
}

// Each query keeps its own copy of the source name, and Load and Save build the side file's name
// from it; a copy left behind would lead to the wrong file.
void TQryLst::SetSourceName(const QString& Source) {
    for (std::int32_t i = 0; i < Count(); ++i)
        Queries(i)->SetSourceName(Source);
}

void TQryLst::SetDBName(const QString& Database) {
    for (std::int32_t i = 0; i < Count(); ++i)
        Queries(i)->SetDBName(Database);
}

} // namespace vantu::tablestore
