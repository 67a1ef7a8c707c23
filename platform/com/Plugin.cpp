#include "platform/com/Plugin.h"

#include "platform/path/Path.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace vantu {

QString pluginFileName(const QString& libraryName) {
    QString name = QFileInfo(QString(libraryName).replace('\\', '/')).fileName();
    if (name.endsWith(".dll", Qt::CaseInsensitive))
        name.chop(4);
    return programDir() + '/' + name + ".so";
}

TLibraryHandle LoadPluginLibrary(const QString& libraryName, TPluginMapping Mapping) {
    const QString path = resolveCaseInsensitive(pluginFileName(libraryName));
    if (!QFileInfo(path).isFile())
        return nullptr;
    int flags = RTLD_NOW | RTLD_LOCAL;
    if (Mapping == TPluginMapping::KeptUntilExit)
        flags |= RTLD_NODELETE;
    void* handle = dlopen(QFile::encodeName(path).constData(), flags);
    if (handle == nullptr)
        dlerror(); // not reported: the caller tests for null
    return handle;
}

void* GetPluginProc(TLibraryHandle library, const char* exportName) {
    if (library == nullptr || exportName == nullptr)
        return nullptr;
    dlerror();
    void* address = dlsym(library, exportName);
    if (address == nullptr)
        dlerror();
    return address;
}

void FreePluginLibrary(TLibraryHandle library) {
    if (library != nullptr)
        dlclose(library);
}

} // namespace vantu
