#include "common/zInit.h"

#include "common/VantuInterface.h"
#include "common/zAppIniFile_Ge.h"
#include "common/zErrorMg.h"
#include "common/zUtils.h"
#include "common/zVntRegistry.h"
#include "platform/error/EVantuError.h"
#include "platform/inifile/IniFile.h"
#include "platform/path/Path.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vantu {

namespace {

const QString Unknown = QStringLiteral("Unknown");
const QString LabelsLibrary = QStringLiteral("Labels Library");
const QString LabelsLibraryName = QStringLiteral("Labels Library Name");

void note(const QString& info) {
    LogError(QStringLiteral("zInit"), QStringLiteral("None"), QStringLiteral("GeneralInit"), info,
             nullptr, Continuable);
}

const char* const NotedFilesProperty = "vantu.GeneralInit.notedFiles";
const char* const FailedDictionariesProperty = "vantu.InitLanguage.failedFiles";

// Every library of a process runs the initialisation with a state of its own, most of them
// before the format library makes the file, and opens its dictionary as it loads: the first to
// find a file missing notes it, the others find that on the application object they share
// (the list named Property). True for the first.
bool firstNoteOf(const QString& File, const char* Property = NotedFilesProperty) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr)
        return true;
    QStringList noted = app->property(Property).toStringList();
    const QString key = QFileInfo(File).absoluteFilePath();
    if (noted.contains(key))
        return false;
    noted.append(key);
    app->setProperty(Property, noted);
    return true;
}

// The note of a file made with default values, naming it as it is written.
void noteMade(const QString& File, const QString& Info) {
    if (firstNoteOf(File))
        note(Info);
}

void readBranding() {
    TProgramState& program = programState();
    const QString oem = OemDir() + QStringLiteral("Oem.ini");
    if (!QFileInfo(oem).isFile())
        return;
    try {
        IniFile file(oem);
        program.ProductTitle = file.ReadString(QStringLiteral("ABOUT"),
                                               QStringLiteral("Productname"), program.ProductTitle);
        program.ProductWebAddress = file.ReadString(QStringLiteral("ABOUT"), QStringLiteral("Url"),
                                                    program.ProductWebAddress);
    } catch (const EVantuError&) {
        // An unreadable branding file leaves the built-in names.
    }
}

} // namespace

QString OemDir() {
    return programState().ApplicationDir + QStringLiteral("System/Oem/");
}

void CheckLabelsLibrary() {
    TProgramState& program = programState();
    if (program.ApplicationIniFile.isEmpty())
        return;
    program.CurrentIniFileName = program.ApplicationIniFile;
    const QString name = ReadIniString(LabelsLibrary, LabelsLibraryName, Unknown);
    if (name != Unknown) {
        const QFileInfo library(fromStoredPath(name));
        if (library.absoluteDir().exists()) {
            if (!library.exists())
                noteMade(library.filePath(), library.fileName() + QStringLiteral(" not found : ") +
                                                 library.fileName() +
                                                 QStringLiteral(" generated with default values"));
            return;
        }
    }
    program.CurrentIniFileName = program.ApplicationIniFile;
    QString folder =
        ReadIniString(QStringLiteral("Directories"), QStringLiteral("Formats"), Unknown);
    if (folder == Unknown) {
        folder = program.SamplesDir + QStringLiteral("Format");
        WriteIniString(QStringLiteral("Directories"), QStringLiteral("Formats"), folder);
    }
    folder = AddBackslash(folder);
    const QString library = QStringLiteral("Labels.fmt");
    if (!QFileInfo(fromStoredPath(folder)).isDir()) {
        if (CreatePath(folder)) {
            noteMade(fromStoredPath(folder + library),
                     library + QStringLiteral(" directory not found : ") + library +
                         QStringLiteral(" generated in ") + folder +
                         QStringLiteral(" with default values"));
        } else {
            folder = program.ApplicationDir;
            noteMade(fromStoredPath(folder + library),
                     QStringLiteral("Cannot create default directory for labels library: ") +
                         library + QStringLiteral(" generated in ") + program.ApplicationDir +
                         QStringLiteral(" with default values"));
        }
    }
    program.CurrentIniFileName = program.ApplicationIniFile;
    WriteIniString(LabelsLibrary, LabelsLibraryName, folder + library);
    try {
        UpdateIniFile();
    } catch (const EVantuError&) {
        // The setting stays in the shared copy and reaches the file when it is released.
    }
}

bool GeneralInit() {
    InitApplicationPaths();
    if (!QFileInfo::exists(programState().ApplicationIniFile))
        noteMade(programState().ApplicationIniFile,
                 QStringLiteral("Vantu.ini not found : Vantu.ini generated with the default "
                                "values"));
    CheckLabelsLibrary();
    readBranding();
    return true;
}

std::unique_ptr<TDictionary> InitLanguage(const QString& DictionaryFile,
                                          const QString& DictionaryName) {
    auto dictionary =
        std::make_unique<TDictionary>(QDir(programDir()).filePath(DictionaryFile), DictionaryName);
    try {
        const int32_t language = TZVntRegistry().GetLanguage();
        dictionary->setLanguage(language);
        dictionary->open();
        if (TDictionary* first = firstDictionary(); first != dictionary.get())
            first->setLanguage(language);
    } catch (const std::exception& e) {
        const QString file = dictionary->languageFileName();
        const QString named = file.isEmpty() ? dictionary->dictionaryName() : file;
        // A missing file is one record for the process, not one a library.
        if (firstNoteOf(named, FailedDictionariesProperty))
            LogError(QStringLiteral("zInit"), QStringLiteral("none"),
                     QStringLiteral("InitLanguage"),
                     QStringLiteral("Error loading dictionary : ") + named, &e, NonContinuable);
    }
    return dictionary;
}

} // namespace vantu
