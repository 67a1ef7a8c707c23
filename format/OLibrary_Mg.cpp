/*
 * Tracks which library file is being edited and decides when its formats are written, asked about
 * or dropped. Requests such as NewLibrary, OpenLibrary and RequestSave record what is wanted in
 * m_state, m_nextState and m_modified; SaveIfNeeded reads these, asks the user where necessary,
 * writes the list and settles the state. A TFileFormat does the actual reading and writing.
 */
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
    : m_fileName(FileName), m_fileFormat(std::make_unique<TFileFormat>(FileName)) {}

// Call it when m_fileName already names the list's file, and before append() moves the entries,
// names included, out of the list.
void TLibrary_Mg::noteRead(const TFormatList& List) {
    m_readFrom = m_fileName;
    m_readNames.clear();
    for (const TFormatEntry& entry : List)
        m_readNames << entry.Name;
}

namespace {

void append(TFormatList& List, TFormatList& More) {
    for (TFormatEntry& entry : More)
        List.push_back(std::move(entry));
}

} // namespace

// Reading goes to a local list first, so an exception leaves List untouched; entries it already
// held stay in front.
void TLibrary_Mg::LoadFormats(TFormatList& List) {
    m_fileFormat->Refresh();
    m_fileFormat->CheckDefault(true);
    TFormatList read;
    m_fileFormat->ReadFormats(read);
    noteRead(read);
    append(List, read);
}

void TLibrary_Mg::Load(const QString& FileName, TFormatList& List) {
    m_fileFormat->SetFileName(FileName, m_state == lsLoaded);
    m_fileName = FileName;
    TFormatList read;
    m_fileFormat->ReadFormats(read);
    noteRead(read);
    append(List, read);
}

// Only the file changes. The edited list and m_readFrom stay, which is how the next save notices
// that it writes to a different file.
bool TLibrary_Mg::takeFile(const QString& File) {
    try {
        m_fileFormat->SetFileName(File, false);
    } catch (const EVantuError& e) {
        ShowError(e);
        return false;
    }
    m_fileName = File;
    return true;
}

void TLibrary_Mg::reloadConfigured(TFormatList& List) {
    List.clear();
    try {
        Load(configuredLibrary(m_fileName), List);
    } catch (const EVantuError&) {
        // The dialog is being left and nobody reads the list again; a configured library that
        // cannot be read is told when the dialog next opens.
    }
}

// The disk test alone is not enough, because a new library has no file before its first save: with
// labels1.fmt on disk and labels2.fmt in use but unwritten, the result is labels3.fmt.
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
    // Only a pending request: SaveIfNeeded turns it into lsNew once the current library is
    // settled, or drops it after Cancel.
    m_nextState = lsNew;
}

void TLibrary_Mg::makeConfigured() {
    SetLabelsLibraryName(m_fileName);
    UpdateProgramSettings();
}

void TLibrary_Mg::OpenLibrary(const QString& Current, QString& Chosen) {
    const QString file = messages().openFileName(TranslateText(QStringLiteral("Open Library")),
                                                 formatsFolder(), LibraryFilter);
    // Read before it is configured: a library the program cannot read would otherwise stay
    // configured, and every later opening of the dialog and every print would fail on it.
    const auto readable = [](const QString& File) {
        try {
            TFileFormat(File).Refresh();
            return true;
        } catch (const EVantuError& e) {
            ShowError(e);
            return false;
        }
    };
    // Tested from left to right, so a file is read, and an error shown, only for a real choice
    // other than Current.
    if (!file.isEmpty() && file != Current && readable(file)) {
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

// Setting m_modified makes SaveIfNeeded write even without changes, and both states set here skip
// its question. lsSaveNew still asks for a file name.
void TLibrary_Mg::RequestSave() {
    m_modified = true;
    m_state = m_state == lsNew ? lsSaveNew : lsSave;
}

QString TLibrary_Mg::askFileName(const QString& Folder) {
    const QString start = AddBackslash(Folder) + QFileInfo(m_fileName).fileName();
    return messages().saveFileName(TranslateText(QStringLiteral("Save Library as...")), start,
                                   LibraryFilter, QStringLiteral("fmt"));
}

// The state lsSaveAs makes SaveIfNeeded write without its question. Its result is not used here; a
// failed write shows in GetLastAnswer().
void TLibrary_Mg::SaveLibraryAs(TFormatList& List, QString& Name) {
    const QString file = askFileName(QFileInfo(m_fileName).absolutePath());
    if (file.isEmpty() || !takeFile(file)) {
        Name = m_fileName;
        return;
    }
    Name = file;
    m_modified = true;
    m_state = lsSaveAs;
    m_nextState = lsLoaded;
    SaveIfNeeded(List);
}

bool TLibrary_Mg::AskNewFileName() {
    const QString file = askFileName(formatsFolder());
    if (file.isEmpty() || !takeFile(file)) {
        m_lastAnswer = laCancelled;
        return false;
    }
    m_lastAnswer = laSaved;
    m_modified = true;
    makeConfigured();
    return true;
}

// m_modified is left alone, so the changes are not forgotten. lsSaveNew returns to lsNew because
// the library is still unwritten.
void TLibrary_Mg::fallBack() {
    if (m_state == lsSaveAs || m_state == lsSave)
        m_state = lsLoaded;
    else if (m_state == lsSaveNew)
        m_state = lsNew;
}

// A loaded library without changes and with nothing pending gives false with laNone, so false
// alone does not mean that the user cancelled.
bool TLibrary_Mg::SaveIfNeeded(TFormatList& List) {
    m_lastAnswer = laNone;
    bool result = false;
    if (m_state == lsNew || m_modified) {
        // A new library is always asked about, a loaded one or one being replaced only when it has
        // changes. The three save states come from a request the user already made and count as
        // Yes.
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
                    // Over the file the list came from, what other processes wrote there since
                    // stays; another file takes the list whole.
                    m_fileFormat->SaveFormats(List,
                                              m_readFrom == m_fileName ? &m_readNames : nullptr);
                    // The file now holds this list, so the next save must start from these names
                    // and not from those first read.
                    noteRead(List);
                    makeConfigured();
                    // Only a finished write gets here. The next state is lsNew when NewLibrary is
                    // waiting, otherwise lsLoaded.
                    m_state = m_nextState;
                    m_modified = false;
                    result = true;
                } catch (const EVantuError& e) {
                    ShowError(e);
                    // Not saved: the caller keeps this library, with its changes, as after
                    // Cancel; going on (another library opened or made) would drop them.
                    m_lastAnswer = laCancelled;
                    fallBack();
                }
            }
        } else if (answer == mrNo) {
            m_lastAnswer = laNotSaved;
            m_state = lsLoaded;
            m_modified = false;
            result = true;
            // A new library declined at closing may have no file, so List is refilled from the
            // configured one.
            if (m_closing && !QFileInfo::exists(m_fileName))
                reloadConfigured(List);
        } else {
            m_lastAnswer = laCancelled;
            fallBack();
        }
    }
    // For an unchanged library no question was asked: the answer is laNone, not laCancelled, and
    // the new library goes ahead.
    if (m_nextState == lsNew) {
        m_nextState = lsLoaded;
        // Cancelled, or not saved, the current library stays, and is not made new.
        if (m_lastAnswer != laCancelled) {
            m_state = lsNew;
            result = true;
        }
    }
    if (m_state == lsOtherOpened) {
        m_state = lsLoaded;
        result = true;
    }
    return result;
}

// An unchanged loaded library is answered here, because SaveIfNeeded would give false for it.
bool TLibrary_Mg::ConfirmClose(TFormatList& List) {
    if (m_modified || m_state == lsNew) {
        m_closing = true;
        return SaveIfNeeded(List);
    }
    reloadConfigured(List);
    return true;
}

// A new library with changes gives 1 + 4 + 2 = 7.
int32_t TLibrary_Mg::GetStatus() const {
    return stLibrary | (m_modified ? stModified : 0) | (m_state == lsNew ? stNew : 0);
}

} // namespace vantu::format
