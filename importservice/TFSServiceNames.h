#pragma once

#include "common/zServiceUtils.h"

#include <QString>

// The import service's name, and where it finds the program folder.
namespace vantu::importservice {

using vantu::ImportServiceName;
inline const QString ParamsKey = QStringLiteral("\\Software\\Morvi Systems\\Vantu\\Params");
inline const QString ExePathValue = QStringLiteral("ExePath");

} // namespace vantu::importservice
