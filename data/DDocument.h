#pragma once

#include "common/zClasses.h"
#include "data/DListField.h"

#include <QString>

namespace vantu::data {

// A label document the field manager knows, with its private fields, which it owns.
class TDocument {
public:
    explicit TDocument(const QString& FileName);
    // Frees every field chain, from the last to the first; a failure is logged and the
    // document goes all the same.
    virtual ~TDocument();
    TDocument(const TDocument&) = delete;
    TDocument& operator=(const TDocument&) = delete;

    virtual QString ClassName() const { return QStringLiteral("TDocument"); }
    // Still owned by the document.
    TListField& GetFields() { return m_fields; }

    // The document's path as the caller gave it; the field manager finds a document by it.
    QString FileName;

private:
    TListField m_fields;
};

// The documents of the field manager; clearing the list frees them.
class TListDocument : public TZOwnedList<TDocument> {
public:
    TDocument* GetDocument(int32_t Index) const { return Items(Index); }
};

} // namespace vantu::data
