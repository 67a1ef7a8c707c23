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

    explicit TLibrary_Mg(const QString& FileName);

    // Adds the formats of the current file to List.
    void LoadFormats(TFormatList& List);
    // Takes FileName (the empty-library warning only when the library is as loaded) and adds
    // its formats to List.
    void Load(const QString& FileName, TFormatList& List);
    // The first free "labels<n>.fmt" of the formats folder; the caller then settles the
    // current library and loads it.
    void NewLibrary(QString& Name);
    // File-open dialog in the formats folder. Chosen is the file chosen, or Current.
    void OpenLibrary(const QString& Current, QString& Chosen);
    void RequestSave();
    // File-save dialog; on OK the library is saved there.
    void SaveLibraryAs(TFormatList& List, QString& Name);
    bool AskNewFileName();
    // True when the caller may go on.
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

    QString m_fileName;
    std::unique_ptr<TFileFormat> m_fileFormat;
    uint8_t m_state = lsLoaded;
    uint8_t m_nextState = lsLoaded;
    uint8_t m_lastAnswer = laNone;
    bool m_modified = false;
    bool m_closing = false;
};

} // namespace vantu::format
