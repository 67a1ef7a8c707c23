#pragma once

#include "tablestore/STStringListPlus.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace vantu {
class IniFile;
}

namespace vantu::tablestore {

class TContext_GE;
class TListVariant;

// The base of every definition of the data-source model (the root, sources, databases, tables,
// fields, indexes, queries, filters, criteria). Each operation takes a context whose kind tells
// the level of the tree it addresses; the base answers nothing, and each definition answers
// for its own level and hands the rest down to the definition the context names below it.
class TModelObject : public TListObject {
public:
    // The context names the definition being made; the base keeps nothing of it.
    explicit TModelObject(TContext_GE* Context = nullptr);
    ~TModelObject() override;

    // The free-text description lines.
    TStringListPlus Description;
    // The context kind recorded for the definition; 0 unless set.
    std::uint8_t ObjectKind = 0;

    std::uint8_t SetObjectKind(std::uint8_t Kind);

    // Adds the definition the context carries to the list of the context's level; the list
    // then owns it and the context keeps a reference.
    virtual void InsertMObject(TContext_GE& Context);
    // Removes and frees the definition the context names.
    virtual void DeleteMObject(TContext_GE& Context);
    // A new definition for the context, which carries (owns) it; the answer refers to it.
    virtual TModelObject* CreateMObject(TContext_GE& Context);
    // Appends the names at the context's level.
    virtual void GetMObjectNames(TContext_GE& Context, QStringList& List);
    // Writes the definition and its members into the work catalogue under the parent keys.
    // The base raises EAbstractError: a definition that has rows there writes them itself.
    virtual void WriteSID(std::int32_t SourceKey, std::int32_t DatabaseKey);
    // Reads the tree-display flags back from the work catalogue.
    virtual void ReadSIDState();
    // The definition a copy of the context carries (Duplicate); the model keeps it.
    virtual TModelObject* GetTempMObjet(TContext_GE& Context);
    virtual std::unique_ptr<TModelObject> GetCopy();
    // The definition the context names, or nothing; the model keeps it.
    virtual TModelObject* Find(TContext_GE& Context);
    // Takes the definition the context names out of its list and hands it over.
    virtual std::unique_ptr<TModelObject> Extract(TContext_GE& Context);
    // Takes the fields from a description list; the base reads the description lines.
    virtual void ReadDescription(TListVariant& List);
    // Puts the fields into a description list; the base writes the description lines.
    virtual void WriteDescription(TListVariant& List);
    // Reads the definition (and its members) from a model file; the base reads the section
    // Name. False when the section is missing or empty.
    virtual bool Load(IniFile& File, const QString& Name);
    // Writes the definition (and its members) into a model file; the base writes its section.
    // False when a write failed.
    virtual bool Save(IniFile& File);
};

} // namespace vantu::tablestore
