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
    WordBool IsAuthorize(int32_t Action) override {
        for (const QByteArray& denied : qgetenv("FORMAT_TEST_DENIED").split(','))
            if (!denied.isEmpty() && denied.toInt() == Action)
                return WordFalse;
        return WordTrue;
    }
};

TComObjectFactory<TFakeRightsReadOnly> factory(CLASS_RightsReadOnly,
                                               QStringLiteral("TRightsReadOnly_IT"),
                                               QStringLiteral("RightsReadOnly_IT"));

} // namespace

VANTU_COM_SERVER_EXPORTS()
