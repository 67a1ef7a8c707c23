/*
 * Fills the properties of a label document with starting values, describes them to the component
 * streaming, and maps the read-only flag to file permissions. StaticClassInfo pairs each published
 * name with its member, while Init sets the members from a file name, the current user and the
 * program's settings. ApplyFileAttributes later carries AttReadOnly over to a file on disk, after
 * asking HasFileAttribute for its present state. DocName keeps the name as given; fromStoredPath
 * converts it just before the disk is touched.
 */
#include "vantu/document/gDocDataProperties.h"

#include "platform/path/Path.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <pwd.h>
#include <unistd.h>

namespace vantu::document {

const filer::TClassInfo& TDocDataProperties::StaticClassInfo() {
    using namespace filer::published;
    using D = TDocDataProperties;
    // Built once, on the first call, and shared by all later ones. The published names are plain
    // strings apart from the members, so renaming a member does not change them. A new field stays
    // unpublished until it gets an entry here; PropertiesEdited has none on purpose, as it is not
    // stored.
    static const filer::TClassInfo info = filer::TClassInfo::Of<D, filer::TComponent>(
        "TDocDataProperties", {
                                  String("DocName", &D::DocName),
                                  String("DocType", &D::DocType),
                                  String("Path", &D::Path),
                                  String("Model", &D::Model),
                                  Integer("Size", &D::Size),
                                  Integer("Version", &D::Version),
                                  String("Build", &D::Build),
                                  String("VersionNumber", &D::VersionNumber),
                                  String("ZoomRate", &D::ZoomRate),
                                  Integer("CreationDate", &D::CreationDate),
                                  Integer("ModifDate", &D::ModifDate),
                                  Integer("AccessDate", &D::AccessDate),
                                  Boolean("AttReadOnly", &D::AttReadOnly),
                                  Boolean("AttHiddenFile", &D::AttHiddenFile),
                                  Boolean("AttArchive", &D::AttArchive),
                                  Boolean("AttSystemFile", &D::AttSystemFile),
                                  String("Title", &D::Title),
                                  String("Subject", &D::Subject),
                                  String("Autor", &D::Autor),
                                  String("Responsible", &D::Responsible),
                                  String("company", &D::company),
                                  String("Category", &D::Category),
                                  String("KeyWord", &D::KeyWord),
                                  String("Comments", &D::Comments),
                                  Boolean("AllowModif", &D::AllowModif),
                                  Boolean("AllowSave", &D::AllowSave),
                              });
    return info;
}

TDocDataProperties::TDocDataProperties(filer::TComponent* Owner) : filer::TComponent(Owner) {}

void TDocDataProperties::Init(const QString& FileName, bool WithSize) {
    DocName = FileName;
    // The text after the last dot decides the type, in any case: "box.DCT" gives "Vantu Document",
    // while "box.vnt" and a name without a dot give "Vantu Model".
    const qsizetype dot = FileName.lastIndexOf('.');
    const QString extension = dot >= 0 ? FileName.mid(dot + 1) : QString();
    DocType = extension.compare("dct", Qt::CaseInsensitive) == 0 ? QStringLiteral("Vantu Document")
                                                                 : QStringLiteral("Vantu Model");
    // The folder with its final separator, whichever separator the name uses.
    const qsizetype sep = std::max(FileName.lastIndexOf('/'), FileName.lastIndexOf('\\'));
    // A separator that does not occur counts as -1, so the larger index is the last one of either
    // kind: "C:\Labels\box.dct" has it at 9 and gives "C:\Labels\". A bare file name gives an
    // empty Path.
    Path = sep >= 0 ? FileName.left(sep + 1) : QString();
    Model = QStringLiteral("<None>");
    // QFileInfo reports 0 for a file that does not exist, so a document not yet written gets size
    // 0 even with WithSize.
    Size = WithSize ? static_cast<int32_t>(QFileInfo(fromStoredPath(FileName)).size()) : 0;
    Version = DocumentVersion;
    Build = QStringLiteral("09005");
    VersionNumber = QStringLiteral("1.8");
    ZoomRate.clear();
    CreationDate = ModifDate = AccessDate = 0;
    AttReadOnly = AttHiddenFile = AttArchive = AttSystemFile = false;
    // Needs DocType to be set already: a new document is titled with the text of its type.
    Title = DocType;
    Subject.clear();
    Autor = GetUserName();
    Responsible.clear();
    company = GetOrganization();
    Category.clear();
    KeyWord.clear();
    Comments.clear();
    AllowModif = true;
    AllowSave = true;
    PropertiesEdited = false;
}

QString TDocDataProperties::GetUserName() {
    // Looks up the effective user. The entry lies in static storage that a later getpwuid call may
    // overwrite, so the name is copied into a QString at once. The environment is asked only when
    // there is no entry.
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

QString TDocDataProperties::GetOrganization() {
    // There is no registered organisation on this platform; the program's own settings may
    // name one.
    QSettings settings(QStringLiteral("Morvi Systems"), QStringLiteral("Vantu"));
    return settings.value(QStringLiteral("Params/RegisteredOrganization")).toString();
}

void TDocDataProperties::ApplyFileAttributes(const QString& FileName) const {
    // Only the read-only attribute has a meaning for files here.
    const QString file = fromStoredPath(FileName);
    if (!QFileInfo::exists(file))
        return;
    const QFile::Permissions p = QFile::permissions(file);
    // On Unix Qt turns either flag into the owner's write bit, so both have to be cleared together
    // or the file would stay writable. Setting read-only takes 0664 to 0444; clearing it again
    // gives 0644, because only the owner's bit comes back.
    const QFile::Permissions write = QFile::WriteOwner | QFile::WriteUser;
    const bool readOnly = HasFileAttribute(FileName, 1);
    if (AttReadOnly && !readOnly)
        QFile::setPermissions(file, p & ~(write | QFile::WriteGroup | QFile::WriteOther));
    else if (!AttReadOnly && readOnly)
        QFile::setPermissions(file, p | write);
}

bool TDocDataProperties::HasFileAttribute(const QString& FileName, uint32_t Attribute) {
    const QFileInfo info(fromStoredPath(FileName));
    if (!info.exists())
        return false;
    // The value is compared whole, not as a mask, so ask for one attribute per call: 3 (read-only
    // and hidden) falls to the default and gives false, as 4 and 32 do.
    switch (Attribute) {
    case 1:
        // The file's own mode, whoever asks (an administrator may write anything).
        return !(info.permissions() & QFile::WriteOwner);
    case 2:
        return info.fileName().startsWith('.');
    default:
        return false;
    }
}

} // namespace vantu::document
