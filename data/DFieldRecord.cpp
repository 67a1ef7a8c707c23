/*
 * Reads one database column for printing through the tablestore that the request object supplies.
 * The "key=value" lines in Ctxt describe the column, and the tablestore gets them whole for the
 * validity, type and length queries, while the current value is fetched by FieldName alone.
 * GetValue and GetValueType both go through IsContextValid first, so without a tablestore or a
 * valid context the field falls back to text type.
 */
#include "data/DFieldRecord.h"

#include "common/zValueText.h"
#include "data/DRequestField.h"
#include "platform/text/DelphiFormat.h"
#include "tablestore/ITablestore_It.h"

namespace vantu::data {

namespace {

bool hasLine(const QStringList& Lines, const QString& Line) {
    for (const QString& l : Lines)
        if (SameText(l, Line))
            return true;
    return false;
}

} // namespace

const filer::TClassInfo& TFieldRecord::StaticClassInfo() {
    using namespace filer::published;
    static const filer::TClassInfo info = filer::TClassInfo::Of<TFieldRecord, TField_Gen>(
        "TFieldRecord", {Strings("Ctxt", &TFieldRecord::Ctxt)});
    return info;
}

TFieldRecord::TFieldRecord(filer::TComponent* Owner, TRequestField* Link, TRange Range,
                           const QString& Name, const QStringList& Context)
    : TField_Gen(Owner) {
    this->Range = Range;
    this->Name = Name;
    Ctxt = Context;
    setRequest(Link);
}

// The first line with a matching key wins, and the value starts after the first equals sign, so
// "FieldName=a=b" gives "a=b". Lines without an equals sign are skipped.
QString contextValue(const QStringList& Lines, const QString& Key) {
    for (const QString& line : Lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && SameText(line.left(eq), Key))
            return line.mid(eq + 1);
    }
    return {};
}

uint8_t valueTypeOfDatabaseType(uint8_t Code) {
    switch (Code) {
    case 7:
    case 24:
        return vtReal;
    case 5:
    case 9:
    case 14:
    case 19:
    case 21:
    case 22:
    case 23:
    case 26:
        return vtInteger;
    case 18:
        return vtBoolean;
    default:
        return vtText;
    }
}

ITablestore_It* TFieldRecord::tablestore() const {
    return request() != nullptr ? request()->GetTablestore() : nullptr;
}

bool TFieldRecord::IsContextValid() {
    ITablestore_It* db = tablestore();
    if (db == nullptr)
        return false;
    // Starts at a code that counts as invalid, so a call that leaves it unset yields false.
    uint8_t code = 1;
    db->ContexteIsValide(Ctxt, code);
    return code == 0 || code == 8;
}

void TFieldRecord::GetValue(int32_t, QString& Text) {
    // Cleared first so that no value of the previous record survives when there is no tablestore.
    Value.clear();
    if (ITablestore_It* db = tablestore()) {
        QVariant current;
        if (IsContextValid())
            db->GetCurrent(contextValue(Ctxt, QStringLiteral("FieldName")), current);
        Value = PrintedValueText(current, GetValueType() == vtBoolean);
    }
    // The default replaces an empty result before decorated runs, so it gets the affixes too,
    // while Value keeps the bare text.
    if (Value.isEmpty())
        Value = DefaultValue;
    Text = decorated(Value);
}

uint8_t TFieldRecord::GetValueType() {
    ITablestore_It* db = tablestore();
    if (db == nullptr || !IsContextValid())
        return vtText;
    // A code left at 0 maps to text through the default case.
    uint8_t code = 0;
    db->GetType(Ctxt, code);
    return valueTypeOfDatabaseType(code);
}

int32_t TFieldRecord::GetMaxLength() {
    ITablestore_It* db = tablestore();
    if (db == nullptr)
        return 0;
    int32_t length = 0;
    db->GetMaxLength(Ctxt, length);
    return length;
}

bool TFieldRecord::AddContextSources(QStringList& Sources) {
    // mid shortens the range by itself when Ctxt holds fewer than two lines.
    Sources.append(Ctxt.mid(0, 2));
    return true;
}

bool TFieldRecord::CheckConnection(QStringList&, QStringList& Details,
                                   const QStringList& Reference) {
    // Whole lines are compared without regard to case; their order and extra lines in Ctxt do not
    // matter.
    for (const QString& line : Reference)
        if (!hasLine(Ctxt, line)) {
            Details.append(QStringLiteral("BiConnection="));
            return true;
        }
    return false;
}

void TFieldRecord::CollectErrors(QStringList& Errors, QStringList& Details) {
    if (IsContextValid())
        return;
    QString table = contextValue(Ctxt, QStringLiteral("LTableName"));
    if (table.isEmpty())
        table = contextValue(Ctxt, QStringLiteral("QueryName"));
    // With SourceName S, LTableName T and FieldName F, the line reads ContextError=\\S\T\F;
    // QueryName stands in for an empty table name.
    Details.append(QStringLiteral("ContextError=\\\\") +
                   contextValue(Ctxt, QStringLiteral("SourceName")) + QLatin1Char('\\') + table +
                   QLatin1Char('\\') + contextValue(Ctxt, QStringLiteral("FieldName")));
    Errors.append(QStringLiteral("ContextError=") + Name);
}

void TFieldRecord::Assign(TField_Gen& Source) {
    TField_Gen::Assign(Source);
    if (auto* source = dynamic_cast<TFieldRecord*>(Source.GetBaseField()))
        Ctxt.append(source->Ctxt);
}

} // namespace vantu::data
