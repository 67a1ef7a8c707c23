#include "common/zDictionary.h"

#include "platform/error/EVantuError.h"

#include <QDir>
#include <QFileInfo>
#include <QTranslator>

#include <algorithm>
#include <vector>

namespace vantu {

namespace {

// The translator's list of the dictionaries of this library, in creation order.
std::vector<TDictionary*>& dictionaries() {
    static std::vector<TDictionary*> list;
    return list;
}

QString languageSuffix(int32_t language) {
    switch (language) {
    case 1:
        return QStringLiteral("fr");
    case 3:
        return QStringLiteral("es");
    case 4:
        return QStringLiteral("de");
    case 5:
        return QStringLiteral("it");
    default:
        return QString();
    }
}

} // namespace

TDictionary::TDictionary(QString FileName, QString DictionaryName)
    : m_fileName(std::move(FileName)), m_name(std::move(DictionaryName)) {
    dictionaries().push_back(this);
}

TDictionary::~TDictionary() {
    auto& list = dictionaries();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void TDictionary::setLanguage(int32_t Language) {
    if (Language == m_language)
        return;
    m_language = Language;
    if (!m_open)
        return;
    try {
        open();
    } catch (const EVantuError&) {
        // Left without translations, as a dictionary that failed to open.
    }
}

QString TDictionary::languageFileName() const {
    return languageFileName(m_fileName, m_language);
}

QString TDictionary::languageFileName(const QString& FileName, int32_t Language) {
    const QString suffix = languageSuffix(Language);
    if (suffix.isEmpty())
        return QString();
    const QFileInfo info(FileName);
    return info.dir().filePath(info.completeBaseName() + u'_' + suffix + QStringLiteral(".qm"));
}

void TDictionary::open() {
    m_translator.reset();
    m_open = true;
    const QString file = languageFileName();
    if (file.isEmpty())
        return;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file))
        throw EVantuError("EDictionaryError",
                          ("Cannot read the dictionary file " + file).toStdString());
    m_translator = std::move(translator);
}

QString TDictionary::translate(const QString& Text) const {
    if (!m_translator || Text.isEmpty())
        return Text;
    const QString translated =
        m_translator->translate(m_name.toUtf8().constData(), Text.toUtf8().constData());
    return translated.isEmpty() ? Text : translated;
}

TDictionary* firstDictionary() {
    const auto& list = dictionaries();
    return list.empty() ? nullptr : list.front();
}

} // namespace vantu
