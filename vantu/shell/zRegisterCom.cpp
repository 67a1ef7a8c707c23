/*
 * Checks that a file is a library, then runs its registration export, with FileName and Mode
 * carrying the request between the two steps.
 */
#include "vantu/shell/zRegisterCom.h"

#include "platform/com/ComObj.h"

#include <QFileInfo>

namespace vantu::shell {

bool TRegisterCom::IsRegistrable(const QString& FileName) {
    const QFileInfo info(FileName);
    // Only the text after the last dot counts: "a.SO" passes, "a.so.1" fails.
    return info.isFile() && info.suffix().compare(QLatin1String("so"), Qt::CaseInsensitive) == 0;
}

bool TRegisterCom::CallRegistrationExport() {
    try {
        const HRESULT hr = Mode == 0 ? RegisterComServer(FileName) : UnregisterComServer(FileName);
        return Succeeded(hr);
    } catch (...) {
        return false;
    }
}

bool TRegisterCom::RegisterServer(const QString& File) {
    if (!IsRegistrable(File))
        return false;
    FileName = File;
    // A Mode of 1 left by a caller would unregister the library instead.
    Mode = 0;
    CallRegistrationExport();
    return true;
}

bool TRegisterCom::RegisterList(const QStringList& Files) {
    failedFile.clear();
    for (const QString& file : Files) {
        if (!RegisterServer(file)) {
            // Files before this one stay registered.
            failedFile = file;
            return false;
        }
    }
    return true;
}

} // namespace vantu::shell
