/*
 * Loads and saves a field list as one component list in the VariableFieldStream of a structured
 * storage. Streams and StreamNames are filled in parallel, while ReadNames records what is open
 * for reading. Fields pass through ReadComponents on the way in and ComponentListValue on the way
 * out.
 */
#include "data/DStorageStructured.h"

#include "data/DListField.h"
#include "platform/storage/EStorageError.h"

namespace vantu::data {

bool TStorageStructured::OpenExistingStream(const QString& StreamName) {
    Streams.emplace_back();
    StreamNames.append(StreamName);
    if (Storage) {
        // Read-only is the fallback when read-write access is refused.
        for (storage::Access access : {storage::Access::ReadWrite, storage::Access::ReadOnly}) {
            try {
                Streams.back() = Storage->openStream(StreamName, access);
                return true;
            } catch (const storage::EStorageError&) {
            }
        }
    }
    Streams.pop_back();
    StreamNames.removeLast();
    return false;
}

bool TStorageStructured::OpenReadExisting(const QString& StreamName) {
    // A stream being written is closed before it is reopened for reading.
    if (WriteNames.contains(StreamName))
        CloseStream(StreamName);
    if (ReadNames.contains(StreamName))
        return false;
    if (!OpenExistingStream(StreamName))
        return false;
    ReadNames.append(StreamName);
    return true;
}

bool TStorageStructured::ReadFieldList(TListField& Fields) {
    // An absent or already read stream counts as success and adds nothing.
    if (!OpenReadExisting(VariableFieldStream))
        return true;
    if (!ReadValue(VariableFieldStream, document::vkComponentList))
        return false;
    for (std::unique_ptr<filer::TComponent>& component : ReadComponents)
        if (auto* field = dynamic_cast<TField_Gen*>(component.get())) {
            // Ownership moves to the list; clear() destroys the components that are not fields.
            component.release();
            Fields.Add(field);
        }
    ReadComponents.clear();
    return true;
}

void TStorageStructured::WriteFieldList(const TListField& Fields) {
    OpenWrite(VariableFieldStream);
    ComponentListValue.clear();
    for (TField_Gen* field : Fields)
        if (field != nullptr)
            ComponentListValue.append(field);
    try {
        WriteValue(VariableFieldStream, document::vkComponentList);
    } catch (...) {
        // Drops the borrowed field pointers on failure too.
        ComponentListValue.clear();
        throw;
    }
    ComponentListValue.clear();
}

} // namespace vantu::data
