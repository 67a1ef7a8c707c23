/*
 * Computes a field from a formula by giving the evaluator the constants and the current values of
 * the fields it names. IdentifyNames extracts the names, GetReferencedFields matches them to the
 * request's fields, and GetValue turns those fields' texts into typed identifiers and evaluates.
 * Walks through the references test for a circle first, since formulas may name other formulas and
 * recursion would not end. During a print run the constants and references are cached, so that
 * only the values are fetched again for each call.
 */
#include "data/DFieldCalculated.h"

#include "common/zErrorMg.h"
#include "data/DDataIniFile.h"
#include "data/DEvaluatorLib.h"
#include "data/DRequestField.h"
#include "platform/text/DelphiFormat.h"

namespace vantu::data {

namespace {

// Frees the identifiers of a list it owns.
struct TOwnedIdents {
    // Kept apart from the list given to the evaluator, so that the identifiers are freed on every
    // way out, an exception included.
    TEVIdentList list;
    ~TOwnedIdents() { list.FreeObjects(); }
};

bool namesContain(const QStringList& Names, const QString& Name) {
    for (const QString& n : Names)
        if (SameText(n, Name))
            return true;
    return false;
}

} // namespace

const filer::TClassInfo& TFieldCalculated::StaticClassInfo() {
    static const filer::TClassInfo info =
        filer::TClassInfo::Of<TFieldCalculated, TField_Gen>("TFieldCalculated", {});
    return info;
}

TFieldCalculated::~TFieldCalculated() {
    // The smart pointer frees just the list, so the identifiers in it must go first. The cached
    // references are left alone, as those fields belong to others.
    if (m_constantCache)
        m_constantCache->FreeObjects();
}

void TFieldCalculated::DefineProperties(filer::TFiler& Filer) {
    TField_Gen::DefineProperties(Filer);
    defineStringList(Filer, List, *this, QStringLiteral("DFieldCalculated"));
}

void TFieldCalculated::IdentifyNames(QStringList& Names) {
    if (request() == nullptr)
        return;
    const QString text = List.join(QStringLiteral("\r\n"));
    // The joined lines serve as the cache key. An empty formula equals the initial key, so it has
    // no names and loads no evaluator.
    if (text != m_identifiedText) {
        m_identifiedText = text;
        m_names.clear();
        ComPtr<IEvaluator> evaluator;
        LoadEvaluator(evaluator);
        if (evaluator) {
            QStringList names;
            evaluator->GetIdentifiers(List, names);
            for (const QString& name : names)
                m_names.append(ownedText(name));
        }
        ReleaseEvaluator(evaluator);
    }
    Names = m_names;
}

void TFieldCalculated::GetReferencedFields(TListField& List) {
    QStringList names;
    IdentifyNames(names);
    TListField all;
    if (request() != nullptr)
        request()->GetListWithoutDoublons(all);
    // The loop runs over the fields, not the names: a name used twice adds its field once, and the
    // order is that of the request's list. The parameter List hides the formula lines here.
    for (TField_Gen* field : all)
        if (field != nullptr && namesContain(names, field->Name) && !List.ContainsName(field->Name))
            List.Add(field);
}

// The flag marks formulas on the current path. If A names B and B names A, asking A marks both,
// and B's question to A finds the mark and answers true. Clearing it on the way back lets two
// branches share a formula without counting as a circle. A formula that merely names a circular
// one also answers true.
bool TFieldCalculated::HasCircularReference() {
    if (m_visiting)
        return true;
    m_visiting = true;
    bool circular = false;
    TListField refs;
    GetReferencedFields(refs);
    for (TField_Gen* ref : refs)
        if (ref->GetBaseField()->HasCircularReference()) {
            circular = true;
            break;
        }
    m_visiting = false;
    return circular;
}

void TFieldCalculated::GetAllReferencedFields(TListField& List) {
    if (HasCircularReference())
        return;
    const int32_t first = List.Count();
    GetReferencedFields(List);
    // List grows while the loop runs, so the count is read afresh each time. If Total names Sum
    // and Sum names A and B, the list goes from Sum to Sum, A, B; the name check keeps repeats
    // out. Entries present before the call are not expanded.
    for (int32_t i = first; i < List.Count(); ++i)
        List[i]->GetBaseField()->GetAllReferencedFields(List);
}

// Stops at the first reference that passes, so a test with side effects does not reach the later
// ones.
template <class Test> bool TFieldCalculated::anyReference(Test&& Holds) {
    if (HasCircularReference())
        return false;
    TListField refs;
    GetReferencedFields(refs);
    for (TField_Gen* ref : refs)
        if (Holds(*ref))
            return true;
    return false;
}

bool TFieldCalculated::IsVaryingPerLabel() {
    // The reference itself is asked, decorators included, whereas the context tests below go to
    // its base field.
    return anyReference([](TField_Gen& Ref) { return Ref.IsVaryingPerLabel(); });
}

bool TFieldCalculated::IsContextValid() {
    return anyReference([](TField_Gen& Ref) { return Ref.GetBaseField()->IsContextValid(); });
}

bool TFieldCalculated::AddContextSources(QStringList& Sources) {
    // The first reference on a database gives the sources.
    return anyReference([&](TField_Gen& Ref) {
        TField_Gen* base = Ref.GetBaseField();
        if (!base->IsContextValid())
            return false;
        base->AddContextSources(Sources);
        return true;
    });
}

bool TFieldCalculated::CheckConnection(QStringList& Errors, QStringList& Details,
                                       const QStringList& Reference) {
    // A reference that fails its check does not end the search; the next one on a database is
    // tried.
    return anyReference([&](TField_Gen& Ref) {
        TField_Gen* base = Ref.GetBaseField();
        return base->IsContextValid() && base->CheckConnection(Errors, Details, Reference);
    });
}

void TFieldCalculated::CollectErrors(QStringList& Errors, QStringList& Details) {
    if (HasCircularReference()) {
        Errors.append(QStringLiteral("CirularyRef=") + Name);
        return;
    }
    QStringList names;
    IdentifyNames(names);
    TListField refs;
    GetReferencedFields(refs);
    // Fields take precedence over constants of the same name. The names keep their repeats, so an
    // unknown Qty used twice in Total adds "UnknownFormulaVar=Qty;Total" twice.
    for (const QString& name : names) {
        if (TField_Gen* ref = refs.FindByName(name))
            ref->CollectErrors(Errors, Details);
        else if (!ConstantExists(name, TextConstantSection) &&
                 !ConstantExists(name, NumericConstantSection))
            Errors.append(QStringLiteral("UnknownFormulaVar=") + name + QLatin1Char(';') + Name);
    }
}

// The identifiers are newly allocated, and whoever owns the list must call FreeObjects on it.
void addConstantIdentifiers(TEVIdentList& List) {
    QStringList names;
    ReadConstants(TextConstantSection, names);
    for (const QString& name : names)
        List.Add(new TEVIdentString(name, ReadTextConstant(name)));
    names.clear();
    ReadConstants(NumericConstantSection, names);
    for (const QString& name : names)
        List.Add(new TEVIdentDouble(name, ReadNumericConstant(name)));
}

std::unique_ptr<TEVIdent_GE> identifierOf(const QString& Name, const QString& Text,
                                          uint8_t ValueType) {
    // Text that is no number becomes 0, so as vtInteger "12" gives 12 and "abc" gives 0. For
    // vtBoolean just "true", in any case, counts as true; "1" gives false.
    switch (ValueType) {
    case vtReal:
        return std::make_unique<TEVIdentDouble>(Name, StrToFloatDef(Text, 0));
    case vtInteger:
        return std::make_unique<TEVIdentInt>(Name, StrToIntDef(Text, 0));
    case vtBoolean:
        return std::make_unique<TEVIdentBool>(Name, Text.toUpper() == QLatin1String("TRUE"));
    case vtText:
        return std::make_unique<TEVIdentString>(Name, Text);
    default:
        return nullptr;
    }
}

bool TFieldCalculated::printRun() const {
    return request() != nullptr && request()->IsWorkingListSet();
}

// During a print run Fresh stays empty and the cache is returned, so a caller that frees Fresh
// cannot free cached identifiers.
const TEVIdentList& TFieldCalculated::constants(TEVIdentList& Fresh) {
    if (!printRun()) {
        addConstantIdentifiers(Fresh);
        return Fresh;
    }
    if (!m_constantCache) {
        m_constantCache = std::make_unique<TEVIdentList>();
        addConstantIdentifiers(*m_constantCache);
    }
    return *m_constantCache;
}

void TFieldCalculated::references(TListField& List) {
    if (!printRun()) {
        GetReferencedFields(List);
        return;
    }
    if (!m_referenceCache) {
        m_referenceCache = std::make_unique<TListField>();
        GetReferencedFields(*m_referenceCache);
    }
    for (TField_Gen* field : *m_referenceCache)
        List.Add(field);
}

void TFieldCalculated::GetValue(int32_t First, QString& Text) {
    // Starting from the default means that a missing evaluator, a circle or a formula error all
    // leave it in place.
    Value = DefaultValue;
    ComPtr<IEvaluator> evaluator;
    LoadEvaluator(evaluator);
    const bool circular = HasCircularReference();
    if (circular && !m_circularLogged) {
        // Once for the field's life, which is a job's in a print run: the default would
        // otherwise print without a trace, or the log fill with one entry per label.
        m_circularLogged = true;
        LogError(QStringLiteral("DFieldCalculated"), ClassName(), QStringLiteral("GetValue"),
                 QStringLiteral("Formula Error: %1: the formula reaches itself; its default value "
                                "is printed")
                     .arg(Name),
                 nullptr, Continuable);
    }
    if (evaluator && !circular) {
        TOwnedIdents constantsFresh, fieldIdents;
        // Borrows all its identifiers: the constants belong to the cache or to constantsFresh, the
        // field values to fieldIdents. It must therefore not free them itself.
        TEVIdentList identifiers;
        for (TEVIdent_GE* ident : constants(constantsFresh.list))
            identifiers.Add(ident);
        TListField refs;
        references(refs);
        for (TField_Gen* ref : refs) {
            QString text;
            // May evaluate another formula in turn; the circle test above guarantees that this
            // ends.
            ref->GetValue(First, text);
            if (auto ident = identifierOf(ref->Name, text, ref->GetBaseField()->GetValueType())) {
                identifiers.Add(ident.get());
                fieldIdents.list.Add(ident.release());
            }
        }
        TEVError error;
        QString result;
        evaluator->Evaluate(List, &error, result, identifiers);
        if (error.Message.isEmpty())
            Value = ownedText(result);
        else
            // The default value is printed; the reason must not go unnoticed.
            LogError(QStringLiteral("DFieldCalculated"), ClassName(), QStringLiteral("GetValue"),
                     QStringLiteral("Formula Error: %1: %2").arg(Name, error.Message), nullptr,
                     Continuable);
    }
    // An empty value prints as nothing at all, without its prefix or suffix.
    Text = Value.isEmpty() ? QString() : decorated(Value);
    // Comes after the block above, so the identifiers and the result are gone before the
    // evaluator's library may be unloaded.
    ReleaseEvaluator(evaluator);
}

void TFieldCalculated::Assign(TField_Gen& Source) {
    TField_Gen::Assign(Source);
    // Looks through decorators to the source's base field. Lines already here stay in front, and a
    // source of another class passes on just the common properties.
    if (auto* source = dynamic_cast<TFieldCalculated*>(Source.GetBaseField()))
        List.append(source->List);
}

} // namespace vantu::data
