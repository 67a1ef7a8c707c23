#pragma once

namespace vantu {
class ITablestore_It;
}

namespace vantu::data {

class TListField;

// A field's link back to the field service that created or loaded it. The service gives the
// concrete object; a field without one behaves as if no database layer were available.
class TRequestField {
public:
    virtual ~TRequestField() = default;

    // The database layer held by the service's interface holder, which creates it by class
    // identifier when it holds none; null when there is none.
    virtual ITablestore_It* GetTablestore() = 0;
    // Appends every field the service knows: the private fields first, then the public fields
    // not already named.
    virtual void GetListWithoutDoublons(TListField& List) = 0;
    // True while the field manager prepares a print run.
    virtual bool IsWorkingListSet() = 0;
};

} // namespace vantu::data
