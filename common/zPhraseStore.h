#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// The phrase library's store: "DataLibrary/TOPIC.db" in the data root, a SQLite file with the
// tables "TOPIC" (ID_TOPIC, ID_EVEN_TOPIC: the parent, 0 at the root; NAME_TOPIC) and
// "Topic_Line" (ID_TOPIC, ID_LINE: the key, TEXT: may be null, num_in_topic: the order of the
// lines of a topic). The phrase plug-in and the phrase editor both go through here; every value
// from outside is bound, never spliced into the SQL.
namespace vantu {

QString PhraseStoreFile();
// The Access library of earlier installations, imported once when the store does not exist.
QString PhraseImportFile();

// A connection of the caller's own name to the store, opened; the store and its tables are
// made when missing. A new store takes the rows of the Access library when there is one,
// read by the "PhraseImport" class of the process (common/IPhraseImport_It.h); without that
// class the Access library is left alone. An import that fails throws EVantuError and leaves
// no store, so that the next opening tries again. Check isOpen() and lastError().
QSqlDatabase OpenPhraseStore(const QString& ConnectionName);
void ClosePhraseStore(const QString& ConnectionName);

// The tables of the store, made when missing.
bool CreatePhraseTables(QSqlDatabase& Store);

// The topic that the names reach from the root, each a child of the one before (exact names);
// none for no names or a name missing under its parent.
std::optional<int32_t> FindTopicId(const QSqlDatabase& Store, const QStringList& Names);

// The text of the first line of the topic, in num_in_topic order, whose key is Key in any
// letter case (FoldPhraseKey); none when there is no such line. A null text is an empty one.
std::optional<QString> LineText(const QSqlDatabase& Store, int32_t TopicId, const QString& Key);

// A key as the lookup compares it: in upper case, every script's letters (SQLite's own upper()
// folds ASCII only). Two keys of a topic that fold alike leave the later one unreachable.
QString FoldPhraseKey(const QString& Key);
// A key path is cut at every "\": a key holding one is never reached by its path.
bool IsReachablePhraseKey(const QString& Key);

// The topic names from the root down to TopicId, joined by "\". Throws EVantuError for an
// unknown topic and for a parent chain that never reaches the root.
QString TopicPath(const QSqlDatabase& Store, int32_t TopicId);

} // namespace vantu
