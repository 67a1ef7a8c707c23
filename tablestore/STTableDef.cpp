/*
 * Keeps a table with its fields, indexes and filters in memory and carries it to and from the
 * model's ini files and the catalogue. Contexts are the way in: a context names a member and may
 * carry the object, and its kind decides which of the table's three lists is used. Loading reads
 * the table's own section first, because the member names stored there and the table's source,
 * database and name lead to the side files. Saving writes that section and then the side files.
 * For the catalogue the table's row also comes first, since its key is handed to the fields and
 * indexes.
 */
#include "tablestore/STTableDef.h"

#include "common/zUtils.h"
#include "platform/error/EVantuError.h"
#include "platform/text/DelphiFormat.h"
#include "platform/ui/MessageService.h"
#include "tablestore/STErrors.h"
#include "tablestore/STHelpers.h"
#include "tablestore/STModelFiles.h"
#include "tablestore/STNTT.h"
#include "tablestore/STSidCatalogue.h"

#include <array>

namespace vantu::tablestore {

namespace {

// The position of a name is the value of its TTableType, so both must keep the same order: ttDBase
// is 2 and its name is at index 2. A new kind needs an entry at the same place here and a larger
// array size.
const std::array<QString, 5> kTableTypeNames = {
    QStringLiteral("ttDefault"), QStringLiteral("ttParadox"), QStringLiteral("ttDBase"),
    QStringLiteral("ttFoxPro"), QStringLiteral("ttASCII")};

// What a field or an index says of an operation it has nothing for.
void notWritten(const QString& Operation) {
    // The operation is joined to the text before translation, so TranslateText receives the whole
    // sentence, for example "TFieldDef.Find non écrit".
    messages().messageBox(TranslateText(Operation + QStringLiteral(" non écrit")),
                          QStringLiteral("Information"), mtInformation, mbOK);
}

// Reads the members a table lists into List from their side file.
template <class TDef, class TCtxt, class TList, class TNameOf>
bool loadMembers(const TListVariant& Section, const QString& Key, const TTableDef& Table,
                 const QString& Suffix, TList& List, TNameOf SetName) {
    const QString stored = valueOf(Section, Key);
    // A table that lists no members needs no side file, so this counts as success and no file is
    // looked for. It matches saveMembers, which opens none for an empty list.
    if (stored.isEmpty() || stored == QLatin1String("<>"))
        return true;
    QString missing;
    const QString path =
        ExistingSideFile(Table.SourceName, Table.LDBName, Table.Name, Suffix, missing);
    if (path.isEmpty()) {
        // A missing side file is the one failure reported from here; the user is warned and the
        // caller's Load ends up false.
        WarnModelFileMissing(missing);
        return false;
    }
    IniFile file(path, IniFlush::EveryWrite);
    for (const QString& name : SplitNames(stored)) {
        // Each member gets a fresh context, so no name or carried object is left over from the one
        // before. The name is set before the member is built because the member's constructor
        // copies it from the context.
        TCtxt scratch;
        SetName(scratch, name);
        auto member = std::make_unique<TDef>(&scratch);
        // A listed name whose section cannot be read is passed over and the rest are still loaded;
        // the result stays true.
        if (!member->Load(file, name))
            continue;
        // The name it is listed under is its name, whatever a damaged section says.
        member->Name = name;
        // SetName is called again for the slot it returns. The slot takes ownership of the member,
        // and the list then receives it through the context.
        SetName(scratch, name).Own(std::move(member));
        List.AddFromContext(scratch);
    }
    return true;
}

// Names the table to ClaimSection: source S, database D and table T give "the table S/D/T".
QString ownerOf(const TTableDef& Table) {
    return QStringLiteral("the table ") + Table.SourceName + QLatin1Char('/') + Table.LDBName +
           QLatin1Char('/') + Table.Name;
}

// Writes every member of List into the side file Suffix of the table, in sections ending in
// Kind.
template <class TList>
bool saveMembers(IniFile& File, const TTableDef& Table, const QString& Suffix, const QString& Kind,
                 TList& List) {
    // An empty list succeeds before the side file is opened, so nothing is created or changed on
    // disk for it.
    if (List.Count() == 0)
        return true;
    const TSideFile side(
        File, SideFileNameFor(File, Table.SourceName, Table.LDBName, Table.Name, Suffix));
    if (!side)
        return false;
    // The claim is made before anything is written and covers a pattern instead of one section:
    // the kind "_Fld" gives "*_Fld".
    ClaimSection(*side.get(), QLatin1Char('*') + Kind, ownerOf(Table));
    return List.SaveAll(*side.get());
}

} // namespace

QString TableTypeName(TTableType Type) {
    // The value is checked against the array size before it is used as an index, so one outside
    // the enumeration, such as 7, gives an empty string.
    const auto i = static_cast<std::size_t>(Type);
    return i < kTableTypeNames.size() ? kTableTypeNames[i] : QString();
}

TTableType TableTypeFromName(const QString& Name) {
    // The index of the matching name is itself the kind: "TTPARADOX" matches at 1, which is
    // ttParadox. The empty string TableTypeName gives for a bad value matches nothing and comes
    // back as ttDefault.
    for (std::size_t i = 0; i < kTableTypeNames.size(); ++i)
        if (SameText(kTableTypeNames[i], Name))
            return static_cast<TTableType>(i);
    return ttDefault;
}

QString FieldTypeName(TFldTypes Type) {
    const std::string_view name = EnumIdentifier(Type);
    // The length is passed along because a string_view need not end in a null character.
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

TFldTypes FieldTypeFromName(const QString& Name) {
    // The bytes are kept in a local because the string_view only points into them; a view of a
    // temporary would dangle once its statement ended.
    const QByteArray latin = Name.toLatin1();
    return EnumFromIdentifier<TFldTypes>(std::string_view(latin.constData(), latin.size()))
        .value_or(ftUnknown);
}

// ---- Field ----

TFieldDef::TFieldDef(TContext_GE* Context) : TModelObject(Context) {
    // The cast gives null both for a null context and for a context of another kind, and Name then
    // stays empty until it is read or set.
    if (const auto* field = dynamic_cast<const TFieldCtxt*>(Context))
        Name = field->FieldName;
}

// This and the seven operations after it are leaf answers. Those that return a pointer give
// nullptr after the message, so callers must test the result.
void TFieldDef::InsertMObject(TContext_GE&) {
    notWritten(QStringLiteral("TFieldDef.InsertMObject"));
}

void TFieldDef::DeleteMObject(TContext_GE&) {
    notWritten(QStringLiteral("TFieldDef.DeleteMObject"));
}

TModelObject* TFieldDef::CreateMObject(TContext_GE&) {
    notWritten(QStringLiteral("TFieldDef.CreateMObject"));
    return nullptr;
}

void TFieldDef::GetMObjectNames(TContext_GE&, QStringList&) {
    notWritten(QStringLiteral("TFieldDef.GetMObjectNames"));
}

TModelObject* TFieldDef::GetTempMObjet(TContext_GE&) {
    notWritten(QStringLiteral("TFieldDef.GetTempMObjet"));
    return nullptr;
}

std::unique_ptr<TModelObject> TFieldDef::GetCopy() {
    notWritten(QStringLiteral("TFieldDef.GetCopy"));
    return nullptr;
}

TModelObject* TFieldDef::Find(TContext_GE&) {
    notWritten(QStringLiteral("TFieldDef.Find"));
    return nullptr;
}

std::unique_ptr<TModelObject> TFieldDef::Extract(TContext_GE&) {
    notWritten(QStringLiteral("TFieldDef.Extract"));
    return nullptr;
}

void TFieldDef::WriteSID(std::int32_t TableKey, std::int32_t SPKey) {
    writeSidRows([&](ISidCatalogue& catalogue, TListVariant& list) {
        // The list must be filled before the insert, which takes the row's values from it.
        // TableKey must be the key of a table row already inserted; TTableDef passes its CleTbl,
        // with 0 for SPKey.
        WriteDescription(list);
        catalogue.InsertField(list, TableKey, SPKey);
    });
}

void readFieldDescription(TListVariant& List, TModelObject& Field, QString& Name,
                          TFldTypes& FldType, std::int32_t& Taille) {
    Name = valueOf(List, QStringLiteral("Name"));
    // The qualified call skips virtual dispatch. A plain Field.ReadDescription would run
    // TFieldDef's override, which calls this function again without end.
    Field.TModelObject::ReadDescription(List);
    FldType = FieldTypeFromName(valueOf(List, QStringLiteral("FldType")));
    // Text that TryStrToInt refuses gives a size of 0, whatever it may have left in the local;
    // "25" gives 25.
    std::int32_t size = 0;
    Taille = TryStrToInt(valueOf(List, QStringLiteral("Taille")), size) ? size : 0;
}

void writeFieldDescription(TListVariant& List, TModelObject& Field, const QString& Kind,
                           const QString& Name, TFldTypes FldType, std::int32_t Taille) {
    List.Put(QStringLiteral("Name"), Name);
    List.Put(QStringLiteral("Type"), Kind);
    // The name is stored under two keys, but readFieldDescription takes it back from "Name" alone.
    List.Put(QStringLiteral("FieldName"), Name);
    // Qualified for the same reason as in readFieldDescription: the virtual call would come
    // straight back here.
    Field.TModelObject::WriteDescription(List);
    List.Put(QStringLiteral("FldType"), FieldTypeName(FldType));
    List.Put(QStringLiteral("Taille"), IntToStr(Taille));
}

void TFieldDef::ReadDescription(TListVariant& List) {
    try {
        // The members are passed by reference and change one by one. If an error stops the reading
        // midway, those already read keep their new values and the others their old ones; the
        // caller is not told.
        readFieldDescription(List, *this, Name, FldType, Taille);
        Index = TextIsTrue(valueOf(List, QStringLiteral("Index")));
    } catch (const EVantuError&) {
    }
}

void TFieldDef::WriteDescription(TListVariant& List) {
    writeFieldDescription(List, *this, QStringLiteral("Fld"), Name, FldType, Taille);
    List.Put(QStringLiteral("Index"), BoolToText(Index));
}

bool TFieldDef::Load(IniFile& File, const QString& Name) {
    if (!ModelFileThere(File))
        return false;
    // The parameter hides the member Name, so the section comes from the name asked for: "City"
    // reads "City_Fld". The ending must stay the one TTableDef::Save passes to saveMembers for
    // fields.
    return TNTT::ReadSection(File, *this, Name + QStringLiteral("_Fld")) != nullptr;
}

// ---- Index ----

TIndexDef::TIndexDef(TContext_GE* Context) : TModelObject(Context) {
    if (const auto* index = dynamic_cast<const TIndexCtxt*>(Context))
        Name = index->IndexName;
}

// The texts are those the system always showed, the first one included.
void TIndexDef::InsertMObject(TContext_GE&) {
    notWritten(QStringLiteral("FieldDef.InsertMObject"));
}

void TIndexDef::DeleteMObject(TContext_GE&) {
    notWritten(QStringLiteral("TFieldDef.DeleteMObject"));
}

TModelObject* TIndexDef::CreateMObject(TContext_GE&) {
    notWritten(QStringLiteral("TFieldDef.CreateMObject"));
    return nullptr;
}

TModelObject* TIndexDef::GetTempMObjet(TContext_GE&) {
    notWritten(QStringLiteral("TFieldDef.GetTempMObjet"));
    return nullptr;
}

std::unique_ptr<TModelObject> TIndexDef::GetCopy() {
    notWritten(QStringLiteral("TFieldDef.GetCopy"));
    return nullptr;
}

TModelObject* TIndexDef::Find(TContext_GE&) {
    notWritten(QStringLiteral("TFieldDef.Find"));
    return nullptr;
}

std::unique_ptr<TModelObject> TIndexDef::Extract(TContext_GE&) {
    notWritten(QStringLiteral("TFieldDef.Extract"));
    return nullptr;
}

// The second key has no use for an index, so it is left unnamed; the index row is tied to its
// table by TableKey alone.
void TIndexDef::WriteSID(std::int32_t TableKey, std::int32_t) {
    writeSidRows([&](ISidCatalogue& catalogue, TListVariant& list) {
        WriteDescription(list);
        catalogue.InsertIndex(list, TableKey);
    });
}

void TIndexDef::ReadDescription(TListVariant& List) {
    try {
        Name = valueOf(List, QStringLiteral("Name"));
        // Both lists are emptied before either is read, so an error on the way leaves them empty
        // instead of mixing old fields with new options.
        FieldNames.clear();
        FieldOptions.clear();
        FieldNames = SplitNames(valueOf(List, QStringLiteral("FieldNames")));
        FieldOptions = SplitNames(valueOf(List, QStringLiteral("FieldOptions")));
    } catch (const EVantuError&) {
    }
}

void TIndexDef::WriteDescription(TListVariant& List) {
    List.Put(QStringLiteral("Name"), Name);
    List.Put(QStringLiteral("Type"), QStringLiteral("Idx"));
    // The order of FieldNames is the order of the index key, so it must not be sorted or otherwise
    // rearranged on the way to the file.
    List.PutList(QStringLiteral("FieldNames"), FieldNames);
    List.PutList(QStringLiteral("FieldOptions"), FieldOptions);
}

bool TIndexDef::Load(IniFile& File, const QString& Name) {
    if (!ModelFileThere(File))
        return false;
    // As with fields, the "_Idx" ending must agree with the one Save uses for the index side file.
    return TNTT::ReadSection(File, *this, Name + QStringLiteral("_Idx")) != nullptr;
}

// ---- Field and index lists ----

TFldLst::TFldLst() {
    // The same kind that TTableDef's switches use to choose FieldList.
    MemberKind = ckField;
}

TIdxLst::TIdxLst() {
    MemberKind = ckIndex;
}

// ---- Table ----

TTableDef::TTableDef(TContext_GE* Context) : TModelObject(Context) {
    // These three names together locate the side files. Without a table context they stay empty
    // until ReadDescription or a setter fills them.
    if (const auto* table = dynamic_cast<const TTableCtxt*>(Context)) {
        SourceName = table->SourceName;
        LDBName = table->DBName;
        Name = table->TableName;
    }
}

TFldTypes TTableDef::GetFieldType(const QString& FieldName) const {
    const TFieldDef* field = FieldList.FindByName(FieldName);
    return field ? field->FldType : ftUnknown;
}

void TTableDef::InsertMObject(TContext_GE& Context) {
    // Only ETablestoreError is swallowed here; any exception that is not of that type still
    // reaches the caller. Since nothing is returned, a caller that must know whether the insert
    // worked has to look the member up.
    try {
        switch (Context.ContextKind) {
        case ckFilter:
            FilterList.AddFromContext(Context);
            break;
        case ckField:
            FieldList.AddFromContext(Context);
            break;
        case ckIndex:
            IndexList.AddFromContext(Context);
            break;
        case ckCriterion:
            // A criterion lives in a filter, so its context must also name that filter. When no
            // filter matches, nothing is inserted and nothing is reported.
            if (TFilterDef* filter = FilterList.FindFilter(Context))
                filter->InsertMObject(Context);
            break;
        default:
            break;
        }
    } catch (const ETablestoreError&) {
    }
}

void TTableDef::DeleteMObject(TContext_GE& Context) {
    try {
        switch (Context.ContextKind) {
        case ckFilter:
            FilterList.DeleteFromContext(Context);
            break;
        case ckField:
            FieldList.DeleteFromContext(Context);
            break;
        case ckIndex:
            IndexList.DeleteFromContext(Context);
            break;
        default:
            break;
        }
    } catch (const ETablestoreError&) {
    }
}

TModelObject* TTableDef::CreateMObject(TContext_GE& Context) {
    try {
        // Both the class of the context and its kind must agree; a field context marked with
        // another kind is not used to create a field.
        if (auto* field = dynamic_cast<TFieldCtxt*>(&Context);
            field && Context.ContextKind == ckField) {
            field->CarriedField.Own(std::make_unique<TFieldDef>(&Context));
            // The pointer is taken while the context still holds the field, before AddFromContext
            // passes it on to the list. It does not own the field, so the caller must not delete
            // it. If the add throws an EVantuError, the caller gets nullptr instead.
            TModelObject* created = field->CarriedField.Object();
            FieldList.AddFromContext(Context);
            return created;
        }
        if (auto* index = dynamic_cast<TIndexCtxt*>(&Context);
            index && Context.ContextKind == ckIndex) {
            index->CarriedIndex.Own(std::make_unique<TIndexDef>(&Context));
            TModelObject* created = index->CarriedIndex.Object();
            IndexList.AddFromContext(Context);
            return created;
        }
    } catch (const EVantuError&) {
    }
    return nullptr;
}

// Kinds other than these three leave List as the caller passed it.
void TTableDef::GetMObjectNames(TContext_GE& Context, QStringList& List) {
    switch (Context.ContextKind) {
    case ckFilter:
        FilterList.GetNames(List);
        break;
    case ckField:
        FieldList.GetNames(List);
        break;
    case ckIndex:
        IndexList.GetNames(List);
        break;
    default:
        break;
    }
}

// The pointer returned still belongs to the list, so it must not be deleted or kept after the
// member is removed.
TModelObject* TTableDef::Find(TContext_GE& Context) {
    switch (Context.ContextKind) {
    case ckFilter:
        return FilterList.FindFilter(Context);
    case ckField:
        return FieldList.FindField(Context);
    case ckIndex:
        return IndexList.FindIndex(Context);
    default:
        return nullptr;
    }
}

// Unlike Find, this hands ownership to the caller: the member leaves its list and is destroyed
// with the returned pointer unless it is inserted elsewhere.
std::unique_ptr<TModelObject> TTableDef::Extract(TContext_GE& Context) {
    switch (Context.ContextKind) {
    case ckFilter:
        return FilterList.ExtractFilter(Context);
    case ckField:
        return FieldList.ExtractField(Context);
    case ckIndex:
        return IndexList.ExtractIndex(Context);
    default:
        return nullptr;
    }
}

void TTableDef::WriteSID(std::int32_t SourceKey, std::int32_t DatabaseKey) {
    writeSidRows([&](ISidCatalogue& catalogue, TListVariant& list) {
        WriteDescription(list);
        // The key must be stored before the loops below, which pass it on: if InsertTable returns
        // 12, each field and index is written with 12 and 0. It is also the key ReadSIDState uses
        // later.
        CleTbl = catalogue.InsertTable(list, SourceKey, DatabaseKey);
        // Each member's WriteSID calls writeSidRows again inside this call, so that helper has to
        // keep accepting nested use.
        for (std::int32_t i = 0; i < FieldList.Count(); ++i)
            FieldList.Fields(i)->WriteSID(CleTbl, 0);
        for (std::int32_t i = 0; i < IndexList.Count(); ++i)
            IndexList.Indexes(i)->WriteSID(CleTbl, 0);
        // The catalogue ties filters to the source and the database, not to the table.
        for (std::int32_t i = 0; i < FilterList.Count(); ++i)
            FilterList.Filters(i)->WriteSID(SourceKey, DatabaseKey);
    });
}

void TTableDef::ReadSIDState() {
    ISidCatalogue* catalogue = sidCatalogue();
    if (!catalogue)
        return;
    try {
        // The flags are read into locals and copied only after the call returns, so an error
        // midway leaves both members as they were. With no catalogue they are not touched either.
        QString expanded = QStringLiteral("N");
        QString selected = QStringLiteral("N");
        catalogue->ReadTableTreeState(CleTbl, expanded, selected);
        Expanded = expanded;
        Selected = selected;
    } catch (const EVantuError&) {
    }
}

void TTableDef::ReadDescription(TListVariant& List) {
    try {
        // The member names in the section are not handled here; Load takes them from the list that
        // ReadSection returns.
        TModelObject::ReadDescription(List);
        Name = valueOf(List, QStringLiteral("Name"));
        SourceName = valueOf(List, QStringLiteral("SourceName"));
        LDBName = valueOf(List, QStringLiteral("LDBName"));
        TblType = TableTypeFromName(valueOf(List, QStringLiteral("TblType")));
        PhysTblName = valueOf(List, QStringLiteral("PhysTblName"));
        Expanded = valueOf(List, QStringLiteral("Expanded"));
        Selected = valueOf(List, QStringLiteral("Selected"));
    } catch (const ETablestoreError&) {
    }
}

void TTableDef::WriteDescription(TListVariant& List) {
    List.Put(QStringLiteral("Name"), Name);
    List.Put(QStringLiteral("PhysTblName"), PhysTblName);
    List.Put(QStringLiteral("Type"), QStringLiteral("Tbl"));
    TModelObject::WriteDescription(List);
    List.Put(QStringLiteral("LDBName"), LDBName);
    List.Put(QStringLiteral("SourceName"), SourceName);
    List.Put(QStringLiteral("TblType"), TableTypeName(TblType));
    // Only the names of the members go into the table's section. They are what loadMembers later
    // splits to know which sections to read from the side files, so a member missing here would
    // not be loaded.
    putNames(List, QStringLiteral("FieldList"), FieldList);
    putNames(List, QStringLiteral("IndexList"), IndexList);
    putNames(List, QStringLiteral("FilterList"), FilterList);
    List.Put(QStringLiteral("Expanded"), Expanded);
    List.Put(QStringLiteral("Selected"), Selected);
}

bool TTableDef::Load(IniFile& File, const QString& Name) {
    if (!ModelFileThere(File))
        return false;
    // Made for a list, it keeps the name the list holds it by, whatever a damaged section
    // says: its side files are found by that name.
    const QString listed = this->Name;
    const std::unique_ptr<TListVariant> list =
        TNTT::ReadSection(File, *this, Name + QStringLiteral("_Tbl"));
    if (!list)
        return false;
    if (!listed.isEmpty())
        this->Name = listed;
    // This must come after the section is read and the name settled, since the side file is found
    // by SourceName, LDBName and Name. The lambda sets the name in the context and returns the
    // slot that will carry the field.
    bool result = loadMembers<TFieldDef, TFieldCtxt>(
        *list, QStringLiteral("FieldList"), *this, QStringLiteral("_Flds.Ini"), FieldList,
        [](TFieldCtxt& c, const QString& n) -> TCarriedDef<TFieldDef>& {
            c.FieldName = n;
            return c.CarriedField;
        });
    // The call stands to the left of && so that it runs even when the fields failed. The indexes
    // are then still loaded and a second missing file gets its own warning, while the earlier
    // false is kept: true && false is false.
    result = loadMembers<TIndexDef, TIndexCtxt>(
                 *list, QStringLiteral("IndexList"), *this, QStringLiteral("_Idx.Ini"), IndexList,
                 [](TIndexCtxt& c, const QString& n) -> TCarriedDef<TIndexDef>& {
                     c.IndexName = n;
                     return c.CarriedIndex;
                 }) &&
             result;
    // Same order of operands, so the filters are tried whatever came before; one failure among the
    // three makes the result false.
    result = loadMembers<TFilterDef, TFilterCtxt>(
                 *list, QStringLiteral("FilterList"), *this, QStringLiteral("_Flt.Ini"), FilterList,
                 [](TFilterCtxt& c, const QString& n) -> TCarriedDef<TFilterDef>& {
                     c.FilterName = n;
                     return c.CarriedFilter;
                 }) &&
             result;
    return result;
}

bool TTableDef::Save(IniFile& File) {
    const QString section = SectionBaseFor(File, LDBName, Name) + QStringLiteral("_Tbl");
    // The section is claimed for this table before it is written, as saveMembers does for the side
    // files.
    ClaimSection(File, section, ownerOf(*this));
    // Unlike Load, this stops at the first failure: if the fields cannot be saved, the indexes and
    // filters are not tried, and what was already written stays.
    return TNTT::WriteSection(File, *this, section) &&
           saveMembers(File, *this, QStringLiteral("_Flds.Ini"), QStringLiteral("_Fld"),
                       FieldList) &&
           saveMembers(File, *this, QStringLiteral("_Idx.Ini"), QStringLiteral("_Idx"),
                       IndexList) &&
           saveMembers(File, *this, QStringLiteral("_Flt.Ini"), QStringLiteral("_Flt"), FilterList);
}

// ---- Table list ----

TTblLst::TTblLst() {
    MemberKind = ckTable;
}

// Changes only the name held by each table; no file is renamed or moved. The next Save looks for
// the side files under the new source name.
void TTblLst::SetSourceName(const QString& Source) {
    for (std::int32_t i = 0; i < Count(); ++i)
        Tables(i)->SetSourceName(Source);
}

// The database name is part of both the section base and the side file names in Save, so tables
// saved after this call are written under the new one.
void TTblLst::SetDBName(const QString& Database) {
    for (std::int32_t i = 0; i < Count(); ++i)
        Tables(i)->SetDBName(Database);
}

} // namespace vantu::tablestore
