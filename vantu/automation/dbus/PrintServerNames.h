#pragma once

#include <QString>

// The names of the automation service on the session bus.
namespace vantu {

inline const QString PrintServerService = QStringLiteral("com.morvisystems.Vantu");
inline const QString PrintServerPath = QStringLiteral("/PrintServer");
inline const QString PrintServerInterface = QStringLiteral("com.morvisystems.Vantu.PrintServer");
inline const QString PrintServerFactoryInterface =
    QStringLiteral("com.morvisystems.Vantu.PrintServerFactory");
inline const QString PrintServerError = QStringLiteral("com.morvisystems.Vantu.Error");

} // namespace vantu
