#pragma once

#include <QString>

namespace vantu {

// One Continuable entry of the error log, without an exception: the settings modules note
// what they skipped (a missing settings server, a value they could not read) and go on.
void LogSettingsError(const QString& Unit, const QString& ClassName, const QString& MethodName,
                      const QString& Info);

} // namespace vantu
