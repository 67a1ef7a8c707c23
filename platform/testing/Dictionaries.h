#pragma once

#include <QList>
#include <QPair>
#include <QString>

// Dictionary files as the program reads them ("AllVantu_fr.qm" beside "AllVantu.mld"), compiled
// by Qt's own translation compiler from texts a test gives.
namespace vantu::testing {

// The translations of one dictionary name ("VantuDico", "EvaluatorDico" ...): source text,
// translated text.
struct TDictionaryTexts {
    QString Name;
    QList<QPair<QString, QString>> Texts;
};

// Whether Qt's translation compiler is installed.
bool dictionaryCompilerPresent();

// Writes Folder/AllVantu_<Language>.qm ("fr", "de" ...) holding Dictionaries; empty when the
// compiler is missing or fails.
QString compileDictionary(const QString& Folder, const QString& Language,
                          const QList<TDictionaryTexts>& Dictionaries);

} // namespace vantu::testing
