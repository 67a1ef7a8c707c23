/*
 * Resolves key paths to phrases and back, opening the phrase store afresh for each call. GetText
 * and MakePath hold a TOpenStore for their own scope, so the store is closed again on return and
 * on a throw alike. Both use the object's one connection name. ShowTestDialog feeds GetText to the
 * dialog, so each test there opens and closes the store too.
 */
#include "phrasebook/TLPhrasebook_In.h"

#include "common/zInit.h"
#include "common/zPhraseStore.h"
#include "phrasebook/TLDlgTestKey.h"
#include "platform/error/EVantuError.h"

#include <QSqlError>
#include <QStringList>

namespace vantu::phrasebook {

namespace {

// The store open for the length of one call.
class TOpenStore {
public:
    explicit TOpenStore(const QString& Connection)
        : m_connection(Connection), m_store(OpenPhraseStore(Connection)) {
        if (!m_store.isOpen())
            throw EVantuError("EPhraseStoreError",
                              QStringLiteral("The phrase library %1 cannot be opened: %2")
                                  .arg(PhraseStoreFile(), m_store.lastError().text())
                                  .toStdString());
    }
    ~TOpenStore() {
        // Qt wants no QSqlDatabase handle left on a connection that is being removed, so this one
        // is emptied before the close.
        m_store = QSqlDatabase();
        ClosePhraseStore(m_connection);
    }
    const QSqlDatabase& store() const { return m_store; }

private:
    QString m_connection;
    QSqlDatabase m_store;
};

} // namespace

// The object's address in the name keeps the connections of objects alive at the same time apart.
TPhrasebook_In::TPhrasebook_In()
    : m_dictionary(InitLanguage(QStringLiteral("AllVantu.mld"), QStringLiteral("PhrasebookDico"))),
      m_connection(QStringLiteral("Phrasebook_%1").arg(reinterpret_cast<quintptr>(this))) {}

TPhrasebook_In::~TPhrasebook_In() {
    // Covers a TOpenStore whose constructor threw, since its destructor never ran.
    ClosePhraseStore(m_connection);
}

QString TPhrasebook_In::GetText(const QString& KeyPath, bool& Found) {
    Found = false;
    // The last piece is the key, the pieces before it the topics from the root (empty ones
    // included).
    QStringList topics = KeyPath.split(QLatin1Char('\\'));
    // For a\b\k the topics are a and b and the key is k. Splitting yields at least one piece, even
    // for an empty path, so takeLast has something to take.
    const QString key = topics.takeLast();
    TOpenStore open(m_connection);
    const auto topic = FindTopicId(open.store(), topics);
    if (!topic)
        throw EVantuError(
            "EPhraseStoreError",
            QStringLiteral("No topic for the key path %1").arg(KeyPath).toStdString());
    const auto text = LineText(open.store(), *topic, key);
    Found = text.has_value();
    return text.value_or(QString());
}

QString TPhrasebook_In::MakePath(const QString& Key, int32_t TopicId) {
    TOpenStore open(m_connection);
    // The key is appended as given, without checking that the topic holds it.
    return TopicPath(open.store(), TopicId) + QLatin1Char('\\') + Key;
}

void TPhrasebook_In::ShowTestDialog(QWidget* Parent) {
    TTestAccessKey dialog(
        [this](const QString& Path) {
            bool found = false;
            return GetText(Path, found);
        },
        m_dictionary.get(), Parent);
    dialog.exec();
}

// Affects the labels of test dialogs opened later; phrase lookups do not consult the dictionary.
void TPhrasebook_In::SetIdLanguage(int32_t Language) {
    if (m_dictionary)
        m_dictionary->setLanguage(Language);
}

} // namespace vantu::phrasebook
