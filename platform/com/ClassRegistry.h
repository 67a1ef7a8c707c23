#pragma once

#include "platform/com/Guid.h"

#include <QString>

#include <optional>

// The per-user registry of component classes: which library serves a class identifier.
// Records live in the user's settings (QSettings, organisation "Morvi Systems", application
// "Vantu"), group "Classes/<class identifier>", keys "Library" (absolute path of the shared
// library) and "ClassName". Component libraries write their own records when asked to
// register (DllRegisterServer); the creation of objects by class identifier reads them.
namespace vantu {

struct TComClassRecord {
    TGUID ClassID;
    QString Library;
    QString ClassName;
};

void registerComClass(const TGUID& classId, const QString& className, const QString& library);
void unregisterComClass(const TGUID& classId);
std::optional<TComClassRecord> findComClass(const TGUID& classId);

} // namespace vantu
