#pragma once

#include "vantu/document/gGlyphData_Ge.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

// The designer clipboard: copies of the objects the user copied, and a mark on the desktop
// clipboard telling whether its content is still the one put there with that copy. The mark is
// a private format carrying a token of the copy, so content another program put there since
// (which lacks the token) is recognised as foreign and pasted as new objects instead.
namespace vantu::document {

class TKCLipboard {
public:
    // The private format of the mark.
    static const QString MimeType;

    // Leaves the desktop clipboard as it is: starting the program must not lose what the user
    // copied elsewhere.
    TKCLipboard();
    ~TKCLipboard();
    TKCLipboard(const TKCLipboard&) = delete;
    TKCLipboard& operator=(const TKCLipboard&) = delete;

    // The held copies, created empty on first use.
    TZOwnedGlyphDataList& GetGlyphDataList();
    // Frees the held copies and holds List (and its objects) instead; marks the desktop
    // clipboard.
    void SetGlyphDataList(std::unique_ptr<TZOwnedGlyphDataList> List);
    // The text editor's copy: the one object alone (taken).
    void CopyTextData(std::unique_ptr<TGlyphData_Ge> T);
    // Empties the desktop clipboard and the held copies; PasteOffset 15.
    void Clear();
    // Marks the desktop clipboard's present content as the designer's own.
    void TakeSnapshot();
    // The desktop clipboard no longer holds the content marked by the last snapshot.
    bool HasForeignContent() const;
    void AddTempFile(const QString& FileName) { TempFiles.append(FileName); }
    // Deletes the picture files pastes wrote; files already gone are skipped.
    void DeleteTempFiles();
    void IncPasteOffset() { PasteOffset += 15; }

    QStringList TempFiles;
    QString SourceDocument;
    int32_t PasteOffset = 0;

private:
    std::unique_ptr<TZOwnedGlyphDataList> m_glyphDataList;
    QByteArray m_snapshotToken;
};

// The program's one designer clipboard (not owned); null until the main window installs it.
TKCLipboard* DesignerClipboard();
void SetDesignerClipboard(TKCLipboard* Clipboard);

} // namespace vantu::document
