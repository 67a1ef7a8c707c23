#include "format/OLibrary_Mg.h"

#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "format/OFormatSettings.h"
#include "platform/path/Path.h"
#include "platform/ui/MessageService.h"

#include <QFileInfo>

namespace vantu::format {

namespace {

const QString LibraryFilter = QStringLiteral("Library (*.fmt)|*.fmt");

QString formatsFolder() {
    return fromStoredPath(GetFormatsDirectory());
}

// The configured library; while none is configured, the file in use.
QString configuredLibrary(const QString& Current) {
    const QString name = GetLabelsLibraryName();
    return name.isEmpty() || name == QLatin1String("Unknown") ? Current : name;
}

} // namespace

TLibrary_Mg::TLibrary_Mg(const QString& FileName)
    : m_fileName(FileName), m_fileFormat(std::make_unique<TFileFormat>(FileName, true)) {}

void TLibrary_Mg::LoadFormats(TFormatList& List) {
    m_fileFormat->ReadFormats(List);
}

void TLibrary_Mg::Load(const QString& FileName, TFormatList& List) {
    m_fileName = FileName;
    m_fileFormat->SetFileName(FileName, m_state == lsLoaded);
    m_fileFormat->ReadFormats(List);
}

QString TLibrary_Mg::NextLibraryName() const {
    const QString folder = AddBackslash(formatsFolder());
    for (int n = 1;; ++n) {
        const QString candidate = folder + QStringLiteral("labels%1.fmt").arg(n);
        if (!QFileInfo::exists(candidate) && !m_fileFormat->IsFileName(candidate))
            return candidate;
    }
}

void TLibrary_Mg::NewLibrary(QString& Name) {
    Name = NextLibraryName();
    m_nextState = lsNew;
}

void TLibrary_Mg::makeConfigured() {
    SetLabelsLibraryName(m_fileName);
    UpdateProgramSettings();
}

void TLibrary_Mg::OpenLibrary(const QString& Current, QString& Chosen) {
    const QString file = messages().openFileName(TranslateText(QStringLiteral("Open Library")),
                                                 formatsFolder(), LibraryFilter);
    if (!file.isEmpty() && file != Current) {
        Chosen = file;
        SetLabelsLibraryName(file);
        UpdateProgramSettings();
        m_nextState = lsLoaded;
        if (m_state == lsNew)
            m_modified = true;
        else
            m_state = lsOtherOpened;
    } else {
        Chosen = Current;
        m_state = m_nextState;
    }
}

void TLibrary_Mg::RequestSave() {
    m_modified = true;
    m_state = m_state == lsNew ? lsSaveNew : lsSave;
}

QString TLibrary_Mg::askFileName(const QString& Folder) {
    const QString start = AddBackslash(Folder) + QFileInfo(m_fileName).fileName();
    return messages().saveFileName(TranslateText(QStringLiteral("Save Library as...")), start,
                                   LibraryFilter, QStringLiteral("fmt"));
}

void TLibrary_Mg::SaveLibraryAs(TFormatList& List, QString& Name) {
    const QString file = askFileName(QFileInfo(m_fileName).absolutePath());
    if (file.isEmpty()) {
        Name = m_fileName;
        return;
    }
    m_fileName = file;
    Name = file;
    m_fileFormat->SetFileName(file, false);
    m_modified = true;
    m_state = lsSaveAs;
    m_nextState = lsLoaded;
    SaveIfNeeded(List);
}

bool TLibrary_Mg::AskNewFileName() {
    const QString file = askFileName(formatsFolder());
    if (file.isEmpty()) {
        m_lastAnswer = laCancelled;
        return false;
    }
    m_lastAnswer = laSaved;
    m_fileName = file;
    m_fileFormat->SetFileName(file, false);
    m_modified = true;
    makeConfigured();
    return true;
}

bool TLibrary_Mg::SaveIfNeeded(TFormatList& List) {
    m_lastAnswer = laNone;
    bool result = false;
    if (m_state == lsNew || m_modified) {
        const bool ask =
            (m_modified && (m_state == lsLoaded || m_state == lsNew || m_state == lsOtherOpened)) ||
            m_state == lsNew;
        const int answer =
            ask ? messages().messageBox(TranslateText(QStringLiteral("Save Labels library ") +
                                                      m_fileName + QStringLiteral("?")),
                                        QString(), mtWarning, mbYesNoCancel)
                : int(mrYes);
        if (answer == mrYes) {
            m_lastAnswer = laSaved;
            bool named = true;
            if (m_state == lsNew || m_state == lsSaveNew) {
                named = AskNewFileName();
                if (!named && m_state == lsSaveNew)
                    m_state = lsNew;
            }
            if (named) {
                try {
                    m_fileFormat->WriteFormats(List);
                    m_fileFormat->UpdateFile();
                    makeConfigured();
                    m_state = m_nextState;
                    m_modified = false;
                    result = true;
                } catch (const EFormatError& e) {
                    // Left in the shared copy, the failed contents would be written when
                    // the process ends, whatever the user decides next.
                    m_fileFormat->Revert();
                    messages().messageBox(QString::fromStdString(e.what()), QString(), mtError,
                                          mbOK);
                }
            }
        } else if (answer == mrNo) {
            m_lastAnswer = laNotSaved;
            m_state = lsLoaded;
            m_modified = false;
            result = true;
            if (m_closing && !QFileInfo::exists(m_fileName)) {
                List.clear();
                Load(configuredLibrary(m_fileName), List);
            }
        } else {
            m_lastAnswer = laCancelled;
            if (m_state == lsSaveAs || m_state == lsSave)
                m_state = lsLoaded;
            else if (m_state == lsSaveNew)
                m_state = lsNew;
        }
    }
    if (m_nextState == lsNew) {
        m_state = lsNew;
        m_nextState = lsLoaded;
        result = m_lastAnswer != laCancelled;
    }
    if (m_state == lsOtherOpened) {
        m_state = lsLoaded;
        result = true;
    }
    return result;
}

bool TLibrary_Mg::ConfirmClose(TFormatList& List) {
    if (m_modified || m_state == lsNew) {
        m_closing = true;
        return SaveIfNeeded(List);
    }
    List.clear();
    Load(configuredLibrary(m_fileName), List);
    return true;
}

int32_t TLibrary_Mg::GetStatus() const {
    return stLibrary | (m_modified ? stModified : 0) | (m_state == lsNew ? stNew : 0);
}

} // namespace vantu::format
