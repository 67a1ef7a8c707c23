#include "vantu/dialogs/gDocPropertiesModel.h"

#include "common/VantuInterface.h"
#include "common/zUtils.h"
#include "platform/datetime/DateTime.h"
#include "platform/datetime/DateTimeFormat.h"
#include "platform/path/Path.h"
#include "platform/text/DelphiFormat.h"
#include "platform/ui/MessageService.h"
#include "vantu/document/gDocDataProperties.h"

#include <QFileInfo>

namespace vantu {

namespace {

constexpr int32_t kActionDocumentPermissions = 19;

QString fileNameOf(const QString& path) {
    const qsizetype at =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(at + 1);
}

QString folderOf(const QString& path) {
    const qsizetype at =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.left(at + 1);
}

QString formatFileTime(const QDateTime& t, const QString& pattern) {
    if (!t.isValid())
        return {};
    return FormatDateTime(pattern, fromQDateTime(t.toLocalTime()));
}

bool nameCharactersAllowed(const QString& name) {
    if (name.isEmpty())
        return false;
    for (QChar c : name) {
        const ushort u = c.unicode();
        const bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ||
                        (u >= '0' && u <= '9') || u == '-' || u == '.' || u == '_' || u == '~';
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

TDocPropertiesModel::TDocPropertiesModel() {
    // Without a rights library every right is held.
    isAuthorize = [](int32_t action) { return isAuthorized(action); };
}

QString TDocPropertiesModel::SizeText(qint64 n) {
    if (n <= 1024)
        return QString::number(n) + QLatin1Char(' ') + TranslateText(QStringLiteral("Bytes"));
    QString kb = FloatToStrF(double(n) / 1024.0, TFloatFormat::ffFixed, 15, 4);
    const QChar sep = defaultFormatSettings().DecimalSeparator;
    if (kb.contains(sep)) {
        while (kb.endsWith(QLatin1Char('0')))
            kb.chop(1);
        if (kb.endsWith(sep))
            kb.chop(1);
    }
    return kb + QLatin1Char(' ') + TranslateText(QStringLiteral("Kb")) + QStringLiteral(" (") +
           QString::number(n) + QLatin1Char(' ') + TranslateText(QStringLiteral("Bytes")) +
           QLatin1Char(')');
}

void TDocPropertiesModel::SetDocProperties(document::TDocDataProperties* p) {
    m_props = p;
    Changed = false;
    const bool neverSaved = (DocumentFlags & dfNeverSaved) != 0;
    const QString name = fileNameOf(p->DocName);
    const QString file = fromStoredPath(p->DocName);
    m_folder = folderOf(p->DocName);
    view = TDocPropertiesView();
    view.DocNameEdit = name;
    view.Caption = TranslateText(QStringLiteral("Properties of ")) + name;
    const QString ext = QFileInfo(name).suffix().toLower();
    m_type = ext == QLatin1String("dct") ? QStringLiteral("Vantu Document")
                                         : QStringLiteral("Vantu Model");
    view.TypeLabel = TranslateText(m_type);
    view.PathLabel = m_folder;
    view.ModelLbl = TranslateText(p->Model);

    if (neverSaved) {
        m_size = p->Size;
        view.SizeLabel = TranslateText(QStringLiteral("Unknown - File must be saved -"));
    } else {
        const QFileInfo fi(file);
        m_size = fi.size();
        view.SizeLabel = SizeText(m_size);
        QDateTime created = fi.birthTime();
        if (!created.isValid())
            created = fi.lastModified();
        view.CreationLbl = formatFileTime(created, QStringLiteral("dddd d mmmm yyyy, hh:mm:ss"));
        view.ModificationLbl =
            formatFileTime(fi.lastModified(), QStringLiteral("dddd d mmmm yyyy, hh:mm:ss"));
        view.AccessLbl = formatFileTime(fi.lastRead(), QStringLiteral("dddd d mmmm yyyy"));
    }
    // The attributes the file has now, not the stored flags.
    view.AttributesEnabled = !neverSaved;
    if (!neverSaved) {
        view.ReadOnlyCheck = document::TDocDataProperties::HasFileAttribute(p->DocName, 1);
        view.HiddenCheck = document::TDocDataProperties::HasFileAttribute(p->DocName, 2);
        view.SystemCheck = document::TDocDataProperties::HasFileAttribute(p->DocName, 4);
        view.ArchiveCheck = document::TDocDataProperties::HasFileAttribute(p->DocName, 32);
    }
    view.TitleEdit = TranslateText(p->Title);
    view.SubjectEdit = p->Subject;
    view.AutorEdit = p->Autor;
    view.ResponsibleEdit = p->Responsible;
    view.CompanyEdit = p->company;
    view.CategoryEdit = p->Category;
    view.KeyWordsEdit = p->KeyWord;
    view.CommentsMemo = p->Comments;
    view.AutorizeCheck = p->AllowModif;
    view.RecordCheck = p->AllowSave;
    view.SecurityEnabled = isAuthorize && isAuthorize(kActionDocumentPermissions);
}

void TDocPropertiesModel::SaveValues() {
    if (!m_props)
        return;
    document::TDocDataProperties& p = *m_props;
    QString name = view.DocNameEdit;
    const QString ext = isModel() ? QStringLiteral(".vnt") : QStringLiteral(".dct");
    if (!name.toLower().contains(ext))
        name += ext;
    const QString previous = p.DocName;
    p.DocName = m_folder + name;
    p.DocType = m_type;
    p.Size = int32_t(std::min<qint64>(m_size, INT32_MAX));
    p.AttReadOnly = view.ReadOnlyCheck;
    p.AttHiddenFile = view.HiddenCheck;
    p.AttArchive = view.ArchiveCheck;
    p.AttSystemFile = view.SystemCheck;
    // A new name may still be refused, and may name another label: the document applies the
    // attributes once it has taken it.
    if (fromStoredPath(p.DocName) == fromStoredPath(previous))
        p.ApplyFileAttributes();
    p.Title = view.TitleEdit;
    p.Subject = view.SubjectEdit;
    p.Autor = view.AutorEdit;
    p.Responsible = view.ResponsibleEdit;
    p.company = view.CompanyEdit;
    p.Category = view.CategoryEdit;
    p.KeyWord = view.KeyWordsEdit;
    p.Comments = view.CommentsMemo;
    if (view.RecordCheck != p.AllowSave || view.AutorizeCheck != p.AllowModif)
        Changed = true;
    p.PropertiesEdited = true;
    p.AllowModif = view.AutorizeCheck;
    p.AllowSave = view.RecordCheck;
}

bool TDocPropertiesModel::NameTest(const QString& name) const {
    if (!nameCharactersAllowed(name)) {
        messages().messageBox(TranslateText(QStringLiteral("Incorrect file name")), QString(),
                              mtError, mbOK);
        return false;
    }
    const QFileInfo fi(fromStoredPath(m_folder + name));
    if (!fi.exists())
        return true;
    if (document::TDocDataProperties::HasFileAttribute(m_folder + name, 1)) {
        messages().messageBox(TranslateText(QStringLiteral("Deletion Error - Read Only File -")),
                              QString(), mtError, mbOK);
        return false;
    }
    return messages().messageBox(
               TranslateText(QStringLiteral("File exists - Do you want to overwrite?")), QString(),
               mtWarning, mbOKCancel) != mrCancel;
}

bool TDocPropertiesModel::CheckModification(bool isNameField, const QString& text) {
    if (isNameField && text != EnteredText && !Changed) {
        if (!NameTest(text)) {
            view.DocNameEdit = EnteredText;
            return false;
        }
    }
    if (!Changed)
        Changed = text != EnteredText;
    return true;
}

} // namespace vantu
