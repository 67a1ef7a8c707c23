// The read-only rights class under its real identifier, for the tests of the formats dialog:
// it refuses the actions listed in $FORMAT_TEST_DENIED (numbers separated by commas).
#include "accesscontrol/IRights_IT.h"
#include "platform/com/ComServer.h"

#include <QByteArray>
#include <QList>

using namespace vantu;

namespace {

class TFakeRightsReadOnly : public TInterfacedObject<IRightsReadOnly_IT> {
public:
    bool IsAuthorize(int32_t Action) override {
        for (const QByteArray& denied : qgetenv("FORMAT_TEST_DENIED").split(','))
            if (!denied.isEmpty() && denied.toInt() == Action)
                return false;
        return true;
    }
    QString GetConnectUser() override { return QStringLiteral("Administrator"); }
    bool IsActivate() override { return true; }
    void UpdateActivate(uint8_t& Result, uint8_t) override { Result = 0; }
    void SetIdLanguage(int32_t) override {}
};

TComObjectFactory<TFakeRightsReadOnly> factory(CLASS_RightsReadOnly,
                                               QStringLiteral("TRightsReadOnly_IT"),
                                               QStringLiteral("RightsReadOnly_IT"));

} // namespace

VANTU_COM_SERVER_EXPORTS()
