// A job of counter labels on "Z-4000 (200 dpi)" with the settings' defaults, byte for byte.
#include "ZebraTest.h"

#include "ZplReader.h"
#include "drivers/engine/Code128Plan.h"

using namespace vantu;
using namespace vantu::zebra;
using namespace vantu::zebra::testing;
using vantu::drvengine::testing::counterLabels;

namespace {

// Adds nothing to the base fixture; the class just gives the test its own suite name.
class FirstLabel : public ZebraTest {};

// The format is stored with numbered fields ^FN0 and ^FN1 in place of the counter's text and bar
// code. The recall then fills both with 0001, so the layout is sent apart from the values.
TEST_F(FirstLabel, Z4000WritesTheSetupTheStoredFormatAndItsRecall) {
    const QByteArray commands = runJob(Z4000, counterLabels(1));
    // The bar code's data starts with ">:", which selects Code 128 subset B, while the text field
    // carries the bare digits.
    EXPECT_EQ(QByteArray("^XA^MCY^XZ\r\n"
                         "^XA^IDLabel.GRF^XZ\r\n"
                         "^XA\r\n"
                         "^DFLabel.ZPL^FS\r\n"
                         "^PR2^LH0,0^LL400^LT0^LS0^PON^PMN^FWN^CFD^CI7\r\n"
                         "^MNN^MTT^MD0^MMT~JS00^FS\r\n"
                         "^FO0,0^FD^FS\r\n"
                         "^FO20,30^AAN,27,15^FN0^FS\r\n"
                         "^BY2,2.0^FO20,100^BCN,80,Y,N,N^FR^FN1^FS\r\n"
                         "^XZ\r\n"
                         "^XA\r\n"
                         "^XFLabel.ZPL^FS\r\n"
                         "^FN0^FD0001^FS\r\n"
                         "^FN1^FD>:0001^FS\r\n"
                         "^PQ1,0,1,Y\r\n"
                         "^XZ\r\n"),
              commands);
    // An ordinary job must raise no message.
    EXPECT_TRUE(m_messages.records().empty());
}

} // namespace
