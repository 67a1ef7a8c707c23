#pragma once

#include "platform/filer/Persistent.h"

#include <QString>

#include <cstdint>

// The properties of a label document, stored in its "Document" stream.
namespace vantu::document {

class TDocDataProperties : public filer::TComponent {
    VANTU_PERSISTENT(TDocDataProperties)
public:
    // The number stored in new documents; nothing reads it back.
    static constexpr int32_t DocumentVersion = 18;

    // AllowSave and AllowModif on, everything else empty.
    explicit TDocDataProperties(filer::TComponent* Owner = nullptr);

    // The values of a new document for the file FileName; Size is measured when WithSize.
    void Init(const QString& FileName, bool WithSize);
    // The login name of the user.
    static QString GetUserName();
    // The organisation the system is registered to (empty when none is known).
    static QString GetOrganization();
    // Gives the document file (DocName, or the file just written) the attributes the flags
    // ask for; failures are ignored.
    void ApplyFileAttributes() const { ApplyFileAttributes(DocName); }
    void ApplyFileAttributes(const QString& FileName) const;
    // Attribute bits: 1 read-only, 2 hidden, 4 system, 32 archive.
    static bool HasFileAttribute(const QString& FileName, uint32_t Attribute);

    QString DocName;
    QString DocType;
    QString Path;
    QString Model;
    int32_t Size = 0;
    int32_t Version = 0;
    QString Build;
    QString VersionNumber;
    QString ZoomRate;
    int32_t CreationDate = 0;
    int32_t ModifDate = 0;
    int32_t AccessDate = 0;
    bool AttReadOnly = false;
    bool AttHiddenFile = false;
    bool AttArchive = false;
    bool AttSystemFile = false;
    QString Title;
    QString Subject;
    QString Autor;
    QString Responsible;
    QString company;
    QString Category;
    QString KeyWord;
    QString Comments;
    bool AllowModif = true;
    bool AllowSave = true;
    // Set by the properties dialog on OK, cleared by Init; never stored.
    bool PropertiesEdited = false;
};

} // namespace vantu::document
