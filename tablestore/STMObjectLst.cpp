/*
 * Gives the model's lists their shared handling of named definitions: lookup by name, removal,
 * hand-over and saving. The objects in the underlying string list are reached through a dynamic
 * cast, so an entry without a definition reads as null. The context-driven calls are defaults for
 * derived lists to override.
 */
#include "tablestore/STMObjectLst.h"

#include "platform/error/EVantuError.h"
#include "tablestore/STContext.h"
#include "tablestore/STErrors.h"

namespace vantu::tablestore {

TMObjectLst::TMObjectLst() : MemberKind(ckNone) {}

void TMObjectLst::GetNames(QStringList& List) const {
    AppendStrings(List, *this);
}

TModelObject* TMObjectLst::FindByContext(TContext_GE&) {
    return nullptr;
}

void TMObjectLst::AddFromContext(TContext_GE&) {
    throw EAbstractError();
}

void TMObjectLst::DeleteFromContext(TContext_GE&) {
    throw EAbstractError();
}

TModelObject* TMObjectLst::Definitions(std::int32_t Index) const {
    return dynamic_cast<TModelObject*>(Objects(Index));
}

TModelObject* TMObjectLst::findDefinition(const QString& Name) const {
    const std::int32_t index = IndexOf(Name);
    return index >= 0 ? Definitions(index) : nullptr;
}

std::unique_ptr<TModelObject> TMObjectLst::extractDefinition(const QString& Name) {
    const std::int32_t index = IndexOf(Name);
    if (index < 0)
        return nullptr;
    // The entry leaves the list before its type is known. If it carries no definition, the object
    // is freed on return and the caller gets null, as for an unknown name.
    std::unique_ptr<TListObject> object = Extract(index);
    if (auto* definition = dynamic_cast<TModelObject*>(object.get())) {
        // Ownership moves to the pointer returned next; without the release both would free the
        // object.
        object.release();
        return std::unique_ptr<TModelObject>(definition);
    }
    return nullptr;
}

bool TMObjectLst::deleteDefinition(const QString& Name) {
    const std::int32_t index = IndexOf(Name);
    if (index < 0)
        return false;
    Delete(index);
    return true;
}

void TMObjectLst::addDefinition(const QString& Name, std::unique_ptr<TModelObject> Definition) {
    AddObject(Name, std::move(Definition));
}

// Entries without a definition are skipped and do not count as failures. An EVantuError gives
// false as well, and definitions saved before it stay written.
bool TMObjectLst::saveAll(IniFile& File) {
    try {
        for (std::int32_t i = 0; i < Count(); ++i)
            if (TModelObject* definition = Definitions(i); definition && !definition->Save(File))
                return false;
        return true;
    } catch (const EVantuError&) {
        return false;
    }
}

} // namespace vantu::tablestore
