/*
 * Composes the service's log messages from a code, its arguments and a language. Patterns gives
 * the sentence with its placeholders, and Reasons gives the closing words for codes from 11 on.
 * ServiceErrorMessage joins the two and fills them in, and LogServiceError writes the result to
 * the error log. A code without a pattern yields an empty text, which is how it stays out of the
 * log.
 */
#include "importservice/TFSErrorMg.h"

#include "common/zErrorMg.h"
#include "common/zUtils.h"
#include "common/zVntRegistry.h"

#include <iterator>

namespace vantu::importservice {

namespace {

// The service's texts are written in English, translated by the service's dictionary; the
// French ones are its own, kept word for word from its first versions.
struct TMessage {
    // Looked up by value, so the rows need no order; 26 stands between 15 and 16 to be with its
    // group.
    int Code;
    // Also the text handed to TranslateText, so a changed wording has to be changed in the
    // dictionary too. The French text is used as it stands.
    const char16_t* English;
    const char16_t* French;
};

// Takes file, line number, data name, data number and reason, in this order. The caller gives the
// first four; the reason is added from Reasons. Both languages must keep the same placeholders in
// the same order, because one argument list serves both.
const char16_t* InterpretEnglish =
    u"Error interpreting the file \"%s\" at line No. %d for the data \"%s\" No. %d, %s";
const char16_t* InterpretFrench =
    u"Erreur d'interprétation du fichier \"%s\" a la ligne N°%d pour la data \"%s\" N°%d, %s";
// Takes file and line number from the caller, then the reason.
const char16_t* TaskEnglish =
    u"Error creating the print task of the file \"%s\" at line No. %d, %s";
const char16_t* TaskFrench =
    u"Erreur de création de la tache d'impression du fichier \"%s\" a la ligne N°%d, %s";
// Takes the document from the caller, then the reason.
const char16_t* PrintEnglish = u"Error printing the document \"%s\", %s";
const char16_t* PrintFrench = u"Erreur lors de l'impression du document \"%s\", %s";

// Decides whether a code is logged at all: 22, for one, has no row and leaves no entry. A new code
// from 11 on needs a row here and one in Reasons, or its message ends after the comma.
const TMessage Patterns[] = {
    {1, u"Error opening the key \"%s\" of the registry",
     u"Erreur d'ouverture de la clef \"%s\" dans la base de registre"},
    {2, u"Error reading the key \"%s %s\" of the registry",
     u"Erreur de lecture de la clef \"%s %s\" dans la base de registre"},
    {3, u"Error opening the job file \"%s\"", u"Erreur d'ouverture du fichier jobs \"%s\""},
    {4, u"Error reading the section \"%s\" of the file \"%s\"",
     u"Erreur de lecture de la section \"%s\" dans le fichier \"%s\""},
    {5, u"Error starting the service", u"Erreur de demarage du service"},
    {6, u"Error stopping the service", u"Erreur d'arrêt du service"},
    {7, u"Error connecting to the automation server \"%s\"",
     u"Erreur de connections au serveur OLE \"%s\""},
    {8, u"Error opening the text file \"%s\"", u"Erreur d'ouverture du fichier TXT \"%s\""},
    {9, u"Error renaming the file \"%s\" to \"%s\"",
     u"Erreur lors du renomage du fichier \"%s\" en \"%s\""},
    {10, u"Error deleting the file \"%s\"", u"Erreur lors de la destruction du fichier \"%s\""},
    {11, InterpretEnglish, InterpretFrench},
    {12, InterpretEnglish, InterpretFrench},
    {13, InterpretEnglish, InterpretFrench},
    {14, InterpretEnglish, InterpretFrench},
    {15, InterpretEnglish, InterpretFrench},
    {26, InterpretEnglish, InterpretFrench},
    {16, TaskEnglish, TaskFrench},
    {17, TaskEnglish, TaskFrench},
    {18, TaskEnglish, TaskFrench},
    {19, PrintEnglish, PrintFrench},
    {20, PrintEnglish, PrintFrench},
    {21, PrintEnglish, PrintFrench},
    {23, PrintEnglish, PrintFrench},
};

// Holds no placeholders: these texts are themselves put in as the last argument of a pattern.
const TMessage Reasons[] = {
    {11, u"The data is too long", u"La data est trop longue"},
    {12, u"The start delimiter of the field was not found",
     u"Le délimiteur de début de champ n'a pas été trouve"},
    {13, u"The end delimiter of the field was not found",
     u"Le délimiteur de fin de champ n'a pas été trouve"},
    {14, u"The field separator was not found", u"Le séparateur de champ n'a pas été trouve"},
    {15, u"The line is too long", u"Depassement de taille de ligne"},
    {16, u"The name of the document to print was not found",
     u"Le nom du document à imprimer n'a pas été trouve"},
    {17, u"The name of the printer to use was not found",
     u"Le nom d'imprimante à utiliser n'a pas été trouve"},
    {18, u"The quantity to print was not found", u"La quantité à imprimer n'a pas été trouve"},
    {19, u"The document could not be opened", u"Le document n'a pas put être ouvert"},
    {20, u"The document could not be closed", u"Le document n'a pas put être fermer"},
    {21, u"The document could not be printed", u"Le document n'a pas put être imprimer"},
    {23, u"Record fields are not allowed", u"Champ record non autoriser"},
    {26, u"The data holds a NUL character", u"La data contient un caractère nul"},
};

constexpr int32_t French = 1;

// Searches from Begin up to, but not including, End and takes the first row with the code. Any
// language but French goes through the dictionary.
QString textOf(const TMessage* Begin, const TMessage* End, int Code, int32_t Language) {
    for (const TMessage* m = Begin; m != End; ++m)
        if (m->Code == Code)
            return Language == French ? QString::fromUtf16(m->French)
                                      : TranslateText(QString::fromUtf16(m->English));
    // Empty stands for an unknown code; ServiceErrorMessage relies on this to stop early.
    return {};
}

} // namespace

int32_t InterfaceLanguage() {
    // A failing registry must not keep an error from being logged, so the exception ends here.
    try {
        return TZVntRegistry().GetLanguage();
    } catch (const std::exception&) {
        return 2; // an unreadable language is English
    }
}

QString ServiceErrorMessage(int Code, const std::vector<FormatArg>& Arguments) {
    return ServiceErrorMessage(Code, Arguments, InterfaceLanguage());
}

// Code 16 with "a.txt" and 3 gives, in English: Error creating the print task of the file "a.txt"
// at line No. 3, The name of the document to print was not found. Arguments are matched by
// position, so the caller has to pass them in the pattern's order.
QString ServiceErrorMessage(int Code, const std::vector<FormatArg>& Arguments, int32_t Language) {
    QString format = textOf(std::begin(Patterns), std::end(Patterns), Code, Language);
    if (format.isEmpty())
        return {};
    std::vector<FormatArg> args = Arguments;
    // Added last because the patterns from 11 on end in ", %s". Codes below 11 have no such place
    // and take just the caller's arguments.
    if (Code >= 11)
        args.emplace_back(textOf(std::begin(Reasons), std::end(Reasons), Code, Language));
    // A connection that failed says why, in the bus's words.
    if (Code == seConnect && args.size() > 1)
        format += QStringLiteral(": %s");
    return FormatArgs(format, args, defaultFormatSettings());
}

// Used while other errors are being handled, so a message that can't be composed is replaced by
// the bare code and the reason instead of raising a second exception.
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
