/*
 * Decides whether a file can be opened as a label, and shows one common message when it cannot.
 * TFileVerif opens a compound file while it is constructed, and its Check reads the "Document"
 * stream as a component; TLvFileVerif compares a file's first bytes. A TFileVerif caller looks at
 * Opened before calling Check, since the constructor has already reported a failed opening.
 */
#include "vantu/designer/zFileVerif.h"

#include "common/zUtils.h"
#include "platform/path/Path.h"
#include "platform/ui/MessageService.h"
#include "vantu/document/gDocDataProperties.h"

#include <QFile>
#include <QFileInfo>

namespace vantu::designer {

QString UnsupportedFileMessage(const QString& Name) {
    return TranslateText(QStringLiteral("The specified file \"")) + Name +
           TranslateText(QStringLiteral("\" cannot be identified as a supported type."));
}

TFileVerif::TFileVerif(const QString& FileName, bool& Opened, bool ShowMessages)
    : TStructuredFile(FileName, Opened), m_name(QFileInfo(fromStoredPath(FileName)).fileName()),
      m_showMessages(ShowMessages) {
    Quiet = !ShowMessages;
    if (!Opened)
        ShowError();
}

bool TFileVerif::Check() {
    bool Result = false;
    try {
        const QString Stream = QStringLiteral("Document");
        // Each step needs the one before it, and the cast refuses a component of another class.
        Result = Storage && OpenRead(Stream) && ReadValue(Stream, document::vkComponent) &&
                 dynamic_cast<document::TDocDataProperties*>(ReadComponent.get()) != nullptr;
    } catch (const std::exception&) {
        Result = false;
    }
    // The check keeps nothing of the document.
    ReadComponent.reset();
    // Lets go of the streams whatever the result was.
    CloseStreams();
    if (!Result)
        ShowError();
    return Result;
}

void TFileVerif::ShowError() const {
    if (m_showMessages)
        messages().messageBox(UnsupportedFileMessage(m_name), QString(), mtError, mbOK);
}

TLvFileVerif::TLvFileVerif(const QString& FileName) : m_fileName(FileName) {
    QFile File(resolveCaseInsensitive(fromStoredPath(FileName)));
    m_opened = File.open(QIODevice::ReadOnly);
    if (!m_opened)
        ShowError();
}

bool TLvFileVerif::Check() {
    // A file that did not open was reported when it was tried.
    if (!m_opened)
        return false;
    // Opened afresh, as the constructor's QFile closed when it returned.
    QFile File(resolveCaseInsensitive(fromStoredPath(m_fileName)));
    // A shorter file yields fewer bytes and fails: "LvL0" is refused, as is "lvl02".
    const bool Result = File.open(QIODevice::ReadOnly) && File.read(5) == "LvL02";
    if (!Result)
        ShowError();
    return Result;
}

void TLvFileVerif::ShowError() const {
    messages().messageBox(UnsupportedFileMessage(m_fileName), QString(), mtError, mbOK);
}

} // namespace vantu::designer
