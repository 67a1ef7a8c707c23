#include "common/zSettingsLog.h"

#include "common/zErrorMg.h"

namespace vantu {

void LogSettingsError(const QString& Unit, const QString& ClassName, const QString& MethodName,
                      const QString& Info) {
    LogError(Unit, ClassName, MethodName, Info, nullptr, Continuable);
}

} // namespace vantu
