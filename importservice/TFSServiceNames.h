#pragma once

#include <QString>

// The import service's name, and where it finds the program folder.
namespace vantu::importservice {

inline const QString ImportServiceName = QStringLiteral("VantuImportService");
inline const QString ParamsKey = QStringLiteral("\\Software\\Morvi Systems\\Vantu\\Params");
inline const QString ExePathValue = QStringLiteral("ExePath");

} // namespace vantu::importservice
