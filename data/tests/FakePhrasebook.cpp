// A phrase library for the tests of the phrase interpretation: a few phrases under key paths.
#include "phrasebook/IPhrasebook_It.h"
#include "platform/com/InterfacedObject.h"

#include <QMap>

namespace {

// Built on the first lookup and then shared by every phrase book object. Keys match by exact case,
// and the blanks and tab that end the first phrase come back untrimmed.
const QMap<QString, QString>& phrases() {
    static const QMap<QString, QString> table = {
        {QStringLiteral("topic1\\key1"), QStringLiteral("Hello word  \t")},
        {QStringLiteral("Labels\\Warning"), QStringLiteral("Handle with care")},
    };
    return table;
}

class TFakePhrasebook : public vantu::TInterfacedObject<vantu::IPhrasebook_It> {
public:
    QString ReturnTextInTopic(const QString& KeyPath) override { return phrases().value(KeyPath); }
    QString ReturnAPathOfText(const QString&, int32_t) override { return {}; }
    // Modes other than 0 give empty text, even for a path the table holds.
    QString ReturnTextFromPath(const QString& KeyPath, int32_t Mode, WId) override {
        return Mode == 0 ? ReturnTextInTopic(KeyPath) : QString();
    }
    void SetIdLanguage(int32_t) override {}
    bool IsPathValid(const QString& KeyPath) override { return phrases().contains(KeyPath); }
};

} // namespace

extern "C" __attribute__((visibility("default"))) void GetIPhrasebook(vantu::IInterface** Intf) {
    auto* book = new TFakePhrasebook;
    // This reference belongs to the caller, who ends it with Release.
    book->AddRef();
    *Intf = book;
}
