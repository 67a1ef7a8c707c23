/*
 * Gives the definitions of the model their neutral behaviour: an operation a class does not
 * override does nothing or answers null, except the catalogue write, which raises. Load and Save
 * hand the object to TNTT, which calls back its virtual ReadDescription or WriteDescription, so a
 * derived class changes what is stored by overriding those two.
 */
#include "tablestore/STModelObject.h"

#include "platform/error/EVantuError.h"
#include "platform/text/DelphiFormat.h"
#include "tablestore/STErrors.h"
#include "tablestore/STListVariant.h"
#include "tablestore/STNTT.h"

#include <algorithm>

namespace vantu::tablestore {

TModelObject::TModelObject(TContext_GE*) {}

TModelObject::~TModelObject() = default;

std::uint8_t TModelObject::SetObjectKind(std::uint8_t Kind) {
    ObjectKind = Kind;
    return ObjectKind;
}

void TModelObject::InsertMObject(TContext_GE&) {}

void TModelObject::DeleteMObject(TContext_GE&) {}

TModelObject* TModelObject::CreateMObject(TContext_GE&) {
    return nullptr;
}

void TModelObject::GetMObjectNames(TContext_GE&, QStringList&) {}

void TModelObject::WriteSID(std::int32_t, std::int32_t) {
    throw EAbstractError();
}

void TModelObject::ReadSIDState() {}

TModelObject* TModelObject::GetTempMObjet(TContext_GE&) {
    return nullptr;
}

std::unique_ptr<TModelObject> TModelObject::GetCopy() {
    return nullptr;
}

TModelObject* TModelObject::Find(TContext_GE&) {
    return nullptr;
}

std::unique_ptr<TModelObject> TModelObject::Extract(TContext_GE&) {
    return nullptr;
}

void TModelObject::ReadDescription(TListVariant& List) {
    try {
        QString count;
        List.Get(QStringLiteral("DescriptionCount"), count);
        // The lines are keys of the same section, so a count beyond the section's keys is
        // damage: reading stops there instead of warning about every missing number.
        const std::int32_t lines = std::min(StrToInt(count), List.Count());
        // The keys count from 1: DescriptionCount=2 goes with keys "1" and "2". A count of 5 in a
        // list of 3 entries stops after key "3", and a zero or negative count reads nothing. Lines
        // are added to those Description already holds.
        for (std::int32_t i = 1; i <= lines; ++i) {
            QString line;
            List.Get(IntToStr(i), line);
            Description.Add(line);
        }
    } catch (const EVantuError&) {
        // A count that is not a number: the lines read so far stay.
    }
}

void TModelObject::WriteDescription(TListVariant& List) {
    try {
        List.Put(QStringLiteral("DescriptionCount"), IntToStr(Description.Count()));
        for (std::int32_t i = 0; i < Description.Count(); ++i)
            List.Put(IntToStr(i + 1), Description.Strings(i));
    } catch (const EVantuError&) {
    }
}

bool TModelObject::Load(IniFile& File, const QString& Name) {
    // Only the success matters here: the definition has taken its fields by then, and the returned
    // list is freed at once.
    return TNTT::ReadSection(File, *this, Name) != nullptr;
}

bool TModelObject::Save(IniFile& File) {
    return TNTT::WriteSection(File, *this);
}

} // namespace vantu::tablestore
