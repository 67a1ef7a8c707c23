// A phrase library for the tests: a few phrases under fixed key paths.
#include "phrasebook/IPhrasebook_It.h"
#include "platform/com/InterfacedObject.h"

#include <QMap>

namespace {

class TTestPhrasebook : public vantu::TInterfacedObject<vantu::IPhrasebook_It> {
public:
    // An unknown path gives an empty string, as QMap::value then returns a default QString. Keys
    // must match in case too.
    QString ReturnTextInTopic(const QString& KeyPath) override { return phrases().value(KeyPath); }
    QString ReturnAPathOfText(const QString&, int32_t) override { return {}; }
    // Every mode but 0 answers with an empty string, even for a path that exists.
    QString ReturnTextFromPath(const QString& KeyPath, int32_t Mode, WId) override {
        return Mode == 0 ? ReturnTextInTopic(KeyPath) : QString();
    }
    void SetIdLanguage(int32_t) override {}
    bool IsPathValid(const QString& KeyPath) override { return phrases().contains(KeyPath); }

private:
    // Built on the first call and then shared by every object of the class.
    static const QMap<QString, QString>& phrases() {
        static const QMap<QString, QString> phrases = {
            {QStringLiteral("topic1\\key1"), QStringLiteral("Hello word  \t")},
            {QStringLiteral("Topic2\\Caf\u00e9"), QStringLiteral("Caf\u00e9 cr\u00e8me")},
        };
        return phrases;
    }
};

} // namespace

extern "C" __attribute__((visibility("default"))) void GetIPhrasebook(vantu::IInterface** Intf) {
    auto* book = new TTestPhrasebook;
    // The reference is counted before the pointer is handed out, so the caller owns it and has to
    // release it.
    book->AddRef();
    *Intf = book;
}
