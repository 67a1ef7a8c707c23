/*
 * Gathers the branding once, at construction, and turns the two addresses into URLs only when
 * asked. OpenWeb and OpenMail build their URL afresh from the public fields, so a changed field
 * takes effect at the next call. An empty URL or an unset Opener ends in false.
 */
#include "vantu/shell/options/MAboutModel.h"

#include "common/IniFileInterface.h"
#include "common/VantuInterface.h"
#include "common/zInit.h"
#include "common/zUtils.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace vantu {

namespace {

// DefaultMail is both the default of the read and the result when there is no ini object or the
// read throws a std::exception.
QString brandingMail() {
    try {
        if (const ComPtr<IIniFile_It> ini = GetIniFile(OemDir() + QStringLiteral("Oem.ini")))
            return ini->ReadString(QStringLiteral("ABOUT"), QStringLiteral("Mail"),
                                   QString::fromLatin1(TAboutModel::DefaultMail));
    } catch (const std::exception&) {
        // An unreadable branding file gives the maker's address.
    }
    return QString::fromLatin1(TAboutModel::DefaultMail);
}

} // namespace

TAboutModel::TAboutModel()
    : ProductName(programState().ProductTitle), WebAddress(programState().ProductWebAddress),
      Mail(brandingMail()), Opener([](const QUrl& Url) { return QDesktopServices::openUrl(Url); }) {
    // Set in the body because Caption is declared before ProductName: an initialiser would read a
    // name not yet constructed.
    Caption = TranslateText(QStringLiteral("About")) + u' ' + ProductName;
    const QString logo = OemDir() + QStringLiteral("logo.bmp");
    if (QFileInfo::exists(logo))
        LogoFile = logo;
}

QUrl TAboutModel::WebUrl() const {
    // fromUserInput gives a bare host name the http scheme; a file or ftp address is turned into
    // an empty URL below.
    const QUrl url = QUrl::fromUserInput(WebAddress.trimmed());
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
               ? url
               : QUrl();
}

QUrl TAboutModel::MailUrl() const {
    const QString address = Mail.trimmed();
    if (address.isEmpty())
        return QUrl();
    // The address is the path of the URL, encoded as such: it cannot add a header or a body.
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address, QUrl::DecodedMode);
    const QString subject = TranslateText(QStringLiteral("About")) + u' ' + ProductName;
    // Encoded first so that a name with & or # stays inside the subject: "A & B" becomes
    // "A%20%26%20B".
    url.setQuery(QStringLiteral("subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject)),
                 QUrl::StrictMode);
    return url.isValid() ? url : QUrl();
}

bool TAboutModel::OpenWeb() const {
    const QUrl url = WebUrl();
    return !url.isEmpty() && Opener && Opener(url);
}

bool TAboutModel::OpenMail() const {
    const QUrl url = MailUrl();
    return !url.isEmpty() && Opener && Opener(url);
}

} // namespace vantu
