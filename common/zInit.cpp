#include "common/zInit.h"

#include "common/VantuInterface.h"
#include "common/zAppIniFile_Ge.h"
#include "common/zErrorMg.h"
#include "common/zUtils.h"
#include "common/zVntRegistry.h"
#include "platform/error/EVantuError.h"
#include "platform/inifile/IniFile.h"
#include "platform/path/Path.h"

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
                note(QStringLiteral("labels.fmt not found : labels.fmt generated with default "
                                    "values"));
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
    if (!QFileInfo(fromStoredPath(folder)).isDir()) {
        if (CreatePath(folder)) {
            note(QStringLiteral("labels.fmt directory not found : labels.fmt generated in ") +
                 folder + QStringLiteral(" with default values"));
        } else {
            folder = program.ApplicationDir;
            note(QStringLiteral("Cannot create default directory for labels library: labels.fmt "
                                "generated in ") +
                 program.ApplicationDir + QStringLiteral(" with default values"));
        }
    }
    program.CurrentIniFileName = program.ApplicationIniFile;
    WriteIniString(LabelsLibrary, LabelsLibraryName, folder + QStringLiteral("Labels.fmt"));
    try {
        UpdateIniFile();
    } catch (const EVantuError&) {
        // The setting stays in the shared copy and reaches the file when it is released.
    }
}

bool GeneralInit() {
    InitApplicationPaths();
    if (!QFileInfo::exists(programState().ApplicationIniFile))
        note(QStringLiteral("Vantu.ini not found : Vantu.ini generated with the default values"));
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
        LogError(QStringLiteral("zInit"), QStringLiteral("none"), QStringLiteral("InitLanguage"),
                 QStringLiteral("Error loading dictionary : ") +
                     (file.isEmpty() ? dictionary->dictionaryName() : file),
                 &e, NonContinuable);
    }
    return dictionary;
}

} // namespace vantu
