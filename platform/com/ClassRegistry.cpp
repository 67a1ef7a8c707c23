#include "platform/com/ClassRegistry.h"

#include <QSettings>

namespace vantu {

namespace {

QString classGroup(const TGUID& classId) {
    return "Classes/" + classId.toString();
}

} // namespace

void registerComClass(const TGUID& classId, const QString& className, const QString& library) {
    QSettings settings("Morvi Systems", "Vantu");
    settings.beginGroup(classGroup(classId));
    // Copies: the settings keep what they are given beyond this call, and a library's
    // constant texts go when the library is unloaded after registering.
    settings.setValue("Library", QString(library.constData(), library.size()));
    settings.setValue("ClassName", QString(className.constData(), className.size()));
    settings.endGroup();
    settings.sync();
}

void unregisterComClass(const TGUID& classId) {
    QSettings settings("Morvi Systems", "Vantu");
    settings.remove(classGroup(classId));
    settings.sync();
}

std::optional<TComClassRecord> findComClass(const TGUID& classId) {
    QSettings settings("Morvi Systems", "Vantu");
    settings.beginGroup(classGroup(classId));
    const QString library = settings.value("Library").toString();
    if (library.isEmpty())
        return std::nullopt;
    return TComClassRecord{classId, library, settings.value("ClassName").toString()};
}

} // namespace vantu
