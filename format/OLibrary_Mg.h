#pragma once

#include "format/OFileFormat.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace vantu::format {

// The library the formats dialog edits: new, open, save, save as, and the question whether
// to save changes. The file becomes the configured library ("Labels Library Name") whenever
// it is saved or opened. A save writes the new contents over the old file through a temporary
// file: nothing is deleted first, so a failed write or a cancelled naming leaves the old file.
// A save to the file the list was read from keeps what other processes wrote there since
// (TFileFormat::SaveFormats). A file chosen to open or to save under is read first: one that
// cannot be read is told to the user and leaves the library, its states and the settings as
// they were, as a cancelled choice does.
class TLibrary_Mg {
public:
    enum TState : uint8_t {
        lsLoaded = 0,      // the library as loaded
        lsNew = 1,         // new library not yet written
        lsSaveAs = 2,      // save under a new name requested
        lsSave = 3,        // save requested
        lsSaveNew = 4,     // save requested for a new library
        lsOtherOpened = 5, // another library was opened
    };
    enum TAnswer : uint8_t { laNone = 0, laSaved = 1, laNotSaved = 2, laCancelled = 3 };
    // Bits of GetStatus.
    enum : int32_t { stLibrary = 1, stNew = 2, stModified = 4 };

    // Takes the file; it is read by LoadFormats.
    explicit TLibrary_Mg(const QString& FileName);

    // Adds the formats of the current file, as the disk holds it, to List; a library without
    // any format gets the default one first, with the warning. Raises EFormatError when the
    // file cannot be read.
    void LoadFormats(TFormatList& List);
    // Takes FileName (the empty-library warning only when the library is as loaded) and adds
    // its formats to List. A file that cannot be read raises EFormatError before anything
    // changes.
    void Load(const QString& FileName, TFormatList& List);
    // The first free "labels<n>.fmt" of the formats folder; the caller then settles the
    // current library and loads it.
    void NewLibrary(QString& Name);
    // File-open dialog in the formats folder. Chosen is the file chosen, read, and made the
    // configured library; or Current.
    void OpenLibrary(const QString& Current, QString& Chosen);
    void RequestSave();
    // File-save dialog; on OK the library is saved there. Name is the file now in use.
    void SaveLibraryAs(TFormatList& List, QString& Name);
    // File-save dialog for the name of a library not written yet; false when it was cancelled
    // or the file chosen cannot be read.
    bool AskNewFileName();
    // True when the caller may go on. A save that fails is shown and counts as Cancel
    // (GetLastAnswer): the library keeps its changes, and a pending new library is not made.
    bool SaveIfNeeded(TFormatList& List);
    bool ConfirmClose(TFormatList& List);
    void SetModified() { m_modified = true; }

    uint8_t GetLastAnswer() const { return m_lastAnswer; }
    const QString& GetFileName() const { return m_fileName; }
    int32_t GetStatus() const;
    uint8_t State() const { return m_state; }
    bool Modified() const { return m_modified; }

    // The first free new-library name: formats folder + "labels<n>.fmt", from n = 1, neither on
    // disk nor the current file.
    QString NextLibraryName() const;

private:
    void makeConfigured();
    QString askFileName(const QString& Folder);
    // Takes File as the library when it can be read; otherwise tells why and answers false.
    bool takeFile(const QString& File);
    // What a save needs to know of the list just read from the current file.
    void noteRead(const TFormatList& List);
    // ConfirmClose's reload of the configured library, whose list nobody reads after.
    void reloadConfigured(TFormatList& List);
    // The state a save that did not happen leaves: a requested save is dropped.
    void fallBack();

    QString m_fileName;
    std::unique_ptr<TFileFormat> m_fileFormat;
    uint8_t m_state = lsLoaded;
    uint8_t m_nextState = lsLoaded;
    uint8_t m_lastAnswer = laNone;
    bool m_modified = false;
    bool m_closing = false;
    // The file the list was last read from or written to, and its formats' names then.
    QString m_readFrom;
    QStringList m_readNames;
};

} // namespace vantu::format
