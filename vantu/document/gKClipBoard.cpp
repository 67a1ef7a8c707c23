/*
 * Keeps copied glyph data inside the program and marks the desktop clipboard to show that they
 * belong together. Storing a list puts a new random token on the desktop beside the content
 * already there. HasForeignContent compares that token with the remembered one to tell whether
 * something else has been copied since.
 */
#include "vantu/document/gKClipBoard.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QUuid>

namespace vantu::document {

const QString TKCLipboard::MimeType = QStringLiteral("application/x-vantu-glyphdata");

namespace {
TKCLipboard* g_clipboard = nullptr;

// Null without a graphical application (unattended runs): there is no desktop clipboard then.
QClipboard* desktop() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance())
               ? QGuiApplication::clipboard()
               : nullptr;
}
} // namespace

TKCLipboard* DesignerClipboard() {
    return g_clipboard;
}

void SetDesignerClipboard(TKCLipboard* Clipboard) {
    g_clipboard = Clipboard;
}

TKCLipboard::TKCLipboard() = default;

TKCLipboard::~TKCLipboard() {
    m_glyphDataList.reset();
    DeleteTempFiles();
}

TZOwnedGlyphDataList& TKCLipboard::GetGlyphDataList() {
    // Made on first use, so a caller gets a list even after Clear. The reference lasts until the
    // list is replaced or cleared.
    if (!m_glyphDataList)
        m_glyphDataList = std::make_unique<TZOwnedGlyphDataList>();
    return *m_glyphDataList;
}

void TKCLipboard::SetGlyphDataList(std::unique_ptr<TZOwnedGlyphDataList> List) {
    if (List.get() == m_glyphDataList.get())
        List.release(); // held already: one owner is enough
    else
        m_glyphDataList = std::move(List);
    TakeSnapshot();
}

void TKCLipboard::CopyTextData(std::unique_ptr<TGlyphData_Ge> T) {
    auto list = std::make_unique<TZOwnedGlyphDataList>();
    list->Add(std::move(T));
    SetGlyphDataList(std::move(list));
}

void TKCLipboard::Clear() {
    if (QClipboard* c = desktop())
        c->clear();
    m_snapshotToken.clear();
    PasteOffset = 15;
    m_glyphDataList.reset();
}

void TKCLipboard::TakeSnapshot() {
    QClipboard* c = desktop();
    if (!c)
        return;
    // The desktop content stays as it is (other programs still paste the rendering put there
    // with the copy); only the mark is added.
    auto data = std::make_unique<QMimeData>();
    // setMimeData replaces the whole content, so the formats present are copied over first, except
    // an older mark.
    if (const QMimeData* present = c->mimeData())
        for (const QString& format : present->formats())
            if (format != MimeType)
                data->setData(format, present->data(format));
    m_snapshotToken = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    data->setData(MimeType, m_snapshotToken);
    c->setMimeData(data.release());
}

bool TKCLipboard::HasForeignContent() const {
    QClipboard* c = desktop();
    if (!c)
        return false;
    const QMimeData* present = c->mimeData();
    // An empty desktop clipboard has no mark either and counts as foreign.
    if (!present || !present->hasFormat(MimeType))
        return true;
    // The format alone is not enough: another running instance sets it too, but with its own
    // token.
    return m_snapshotToken.isEmpty() || present->data(MimeType) != m_snapshotToken;
}

void TKCLipboard::DeleteTempFiles() {
    for (const QString& name : TempFiles)
        if (QFile::exists(name))
            QFile::remove(name);
    // Names are forgotten even if a removal failed, so it is not tried again.
    TempFiles.clear();
}

} // namespace vantu::document
