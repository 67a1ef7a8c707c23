#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// The About dialog without its widgets: product name, version and build, the maker's web and
// mail addresses from the branding, and the logo.
namespace vantu {

class TAboutModel {
public:
    static constexpr const char* Version = "1.8";
    static constexpr const char* Build = "09005";
    static constexpr const char* DefaultMail = "support@morvi-systems.example";

    // Reads the branding: the product name and web address of the start-up, the mail
    // address [ABOUT] "Mail" of "System/Oem/Oem.ini", and "logo.bmp" beside it.
    TAboutModel();

    QString Caption;
    QString ProductName;
    QString WebAddress;
    QString Mail;
    // The branding's logo; empty when it has none.
    QString LogoFile;

    // What a click opens: the web address as http or https only, the mail address as a
    // mailto with the subject "About <product>"; an empty URL opens nothing.
    QUrl WebUrl() const;
    QUrl MailUrl() const;

    // Opens URLs on the desktop; tests put their own.
    std::function<bool(const QUrl&)> Opener;
    bool OpenWeb() const;
    bool OpenMail() const;
};

} // namespace vantu
