#pragma once

#include <QString>

#include <cstdint>
#include <memory>

class QTranslator;

// A translation dictionary: the texts of one dictionary name of a dictionary file, in one
// interface language. A dictionary file is a set of Qt translation files beside the program,
// one per language: "AllVantu.mld" in French is "AllVantu_fr.qm", whose context named after
// the dictionary ("VantuDico", "DataDico" ...) holds the texts. The texts are written in
// English, which needs no file.
namespace vantu {

class TDictionary {
public:
    // FileName is the dictionary file as the system names it (a folder and "AllVantu.mld").
    TDictionary(QString FileName, QString DictionaryName);
    ~TDictionary();
    TDictionary(const TDictionary&) = delete;
    TDictionary& operator=(const TDictionary&) = delete;

    // Interface language codes of the registry: 1 French, 3 Spanish, 4 German, 5 Italian;
    // every other code is English. An open dictionary loads the new language at once (a
    // language without its file leaves the texts untranslated).
    void setLanguage(int32_t Language);
    int32_t language() const { return m_language; }
    // Loads the file of the language; raises EVantuError naming the file when a language
    // other than English has no readable file.
    void open();
    bool isOpen() const { return m_open; }
    // The translation file of the language; empty for English.
    QString languageFileName() const;
    // The translation file of Language for the dictionary file FileName; empty for English.
    static QString languageFileName(const QString& FileName, int32_t Language);
    const QString& dictionaryName() const { return m_name; }
    // Text in the dictionary's language; Text itself when it has no translation.
    QString translate(const QString& Text) const;

private:
    QString m_fileName;
    QString m_name;
    int32_t m_language = 2;
    bool m_open = false;
    std::unique_ptr<QTranslator> m_translator;
};

// The first dictionary this library created that is still alive, the one TranslateText
// reads; null while there is none.
TDictionary* firstDictionary();

} // namespace vantu
