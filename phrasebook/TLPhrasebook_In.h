#pragma once

#include "common/zDictionary.h"

#include <QString>
#include <cstdint>
#include <memory>

class QWidget;

namespace vantu::phrasebook {

// The phrase library's working object: the lookups over the store of common/zPhraseStore.h,
// each opening the store for its call and closing it at the end, so that the phrase editor's
// changes are seen at once.
class TPhrasebook_In {
public:
    TPhrasebook_In();
    ~TPhrasebook_In();

    // The text of the line a key path names ("Topic1\Topic2\Key3"); Found tells whether the
    // line exists (a null text answers empty and found). Throws when the topics of the path
    // do not exist or the store cannot be read.
    QString GetText(const QString& KeyPath, bool& Found);
    // The key path of the line Key of the topic TopicId. Throws for an unknown topic and for
    // topics whose parents form a loop.
    QString MakePath(const QString& Key, int32_t TopicId);
    // The key test dialog, modal over Parent.
    void ShowTestDialog(QWidget* Parent);
    void SetIdLanguage(int32_t Language);

private:
    std::unique_ptr<TDictionary> m_dictionary;
    QString m_connection;
};

} // namespace vantu::phrasebook
