#include "importservice/TFSErrorMg.h"

#include "common/zErrorMg.h"

namespace vantu::importservice {

namespace {

QString reason(int Code) {
    switch (Code) {
    case 11:
        return QStringLiteral("La data est trop longue");
    case 12:
        return QStringLiteral("Le délimiteur de début de champ n'a pas été trouve");
    case 13:
        return QStringLiteral("Le délimiteur de fin de champ n'a pas été trouve");
    case 14:
        return QStringLiteral("Le séparateur de champ n'a pas été trouve");
    case 15:
        return QStringLiteral("Depassement de taille de ligne");
    case 16:
        return QStringLiteral("Le nom du document à imprimer n'a pas été trouve");
    case 17:
        return QStringLiteral("Le nom d'imprimante à utiliser n'a pas été trouve");
    case 18:
        return QStringLiteral("La quantité à imprimer n'a pas été trouve");
    case 19:
        return QStringLiteral("Le document n'a pas put être ouvert");
    case 20:
        return QStringLiteral("Le document n'a pas put être fermer");
    case 21:
        return QStringLiteral("Le document n'a pas put être imprimer");
    case 23:
        return QStringLiteral("Champ record non autoriser");
    case 26:
        return QStringLiteral("La data contient un caractère nul");
    default:
        return {};
    }
}

QString pattern(int Code) {
    switch (Code) {
    case 1:
        return QStringLiteral("Erreur d'ouverture de la clef \"%s\" dans la base de registre");
    case 2:
        return QStringLiteral("Erreur de lecture de la clef \"%s %s\" dans la base de registre");
    case 3:
        return QStringLiteral("Erreur d'ouverture du fichier jobs \"%s\"");
    case 4:
        return QStringLiteral("Erreur de lecture de la section \"%s\" dans le fichier \"%s\"");
    case 5:
        return QStringLiteral("Erreur de demarage du service");
    case 6:
        return QStringLiteral("Erreur d'arrêt du service");
    case 7:
        return QStringLiteral("Erreur de connections au serveur OLE \"%s\"");
    case 8:
        return QStringLiteral("Erreur d'ouverture du fichier TXT \"%s\"");
    case 9:
        return QStringLiteral("Erreur lors du renomage du fichier \"%s\" en \"%s\"");
    case 10:
        return QStringLiteral("Erreur lors de la destruction du fichier \"%s\"");
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 26:
        return QStringLiteral("Erreur d'interprétation du fichier \"%s\" a la ligne N°%d pour la "
                              "data \"%s\" N°%d, %s");
    case 16:
    case 17:
    case 18:
        return QStringLiteral("Erreur de création de la tache d'impression du fichier \"%s\" a la "
                              "ligne N°%d, %s");
    case 19:
    case 20:
    case 21:
    case 23:
        return QStringLiteral("Erreur lors de l'impression du document \"%s\", %s");
    default:
        return {};
    }
}

} // namespace

QString ServiceErrorMessage(int Code, const std::vector<FormatArg>& Arguments) {
    const QString format = pattern(Code);
    if (format.isEmpty())
        return {};
    std::vector<FormatArg> args = Arguments;
    if (Code >= 11)
        args.emplace_back(reason(Code));
    return FormatArgs(format, args, defaultFormatSettings());
}

void LogServiceError(int Code, const std::vector<FormatArg>& Arguments, const QString& Unit,
                     const QString& ClassName, const QString& MethodName) noexcept {
    QString message;
    try {
        message = ServiceErrorMessage(Code, Arguments);
    } catch (const std::exception& e) {
        // A caller that passed the wrong arguments still leaves a trace of the code.
        message = QStringLiteral("Code %1: %2").arg(Code).arg(QString::fromLocal8Bit(e.what()));
    }
    if (!message.isEmpty())
        LogError(Unit, ClassName, MethodName, message, nullptr, Continuable);
}

} // namespace vantu::importservice
