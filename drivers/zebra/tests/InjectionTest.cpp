// Field data never acts as ZPL: texts and bar code data holding the prefixes, the hexadecimal
// indicator or the invocation character print as typed and add no command.
#include "ZebraTest.h"

#include "ZplReader.h"
#include "ZplRenderer.h"
#include "platform/testing/Peer.h"

#include <QTemporaryDir>

using namespace vantu;
using namespace vantu::zebra;
using namespace vantu::zebra::testing;

namespace {

class Injection : public ZebraTest {
protected:
    // Two labels: a changing text, a fixed text, a serial number and a changing Code 128.
    static std::vector<TTestLabel> labels(const QString& Text, const QString& Code,
                                          QChar Separator = ',') {
        std::vector<TTestLabel> result;
        for (const QString& suffix : {QString(), QString("2")}) {
            // A counter's start value that holds the separator fails its label
            // (RefusedFieldTest).
            TTestObject serial =
                textObject("", QPoint(300, 10), {"7" + QString(Text).remove(Separator)});
            serial.SerialMode = 1;
            result.push_back({textObject("Text", QPoint(20, 20), {Text + suffix}),
                              textObject("", QPoint(20, 60), {Text}), serial,
                              barcodeObject("Code", QPoint(20, 200), Code + suffix)});
        }
        return result;
    }
    // The commands of a stream without the ^FH the data needed.
    static QByteArrayList withoutHex(const TZplReader& Reader) {
        QByteArrayList names = Reader.commandNames();
        names.removeAll(QByteArray("^FH"));
        names.removeAll(QByteArray("/FH"));
        return names;
    }
};

TEST_F(Injection, DataPrintsAsTypedAndAddsNoCommand) {
    struct Case {
        const char* Text;
        const char* Code; // in the host's Code 128 notation, "^^" a caret
        const char* CodeText;
    };
    const Case cases[] = {
        {"^XZ^XA^FO0,0^FDinjected^FS", "^^XZ^^XA", "^XZ^XA"},
        {"~JR~JA", "~JR", "~JR"},
        {"a_5Eb", "A_5E", "A_5E"},
        {"50% > 2", "1>2", "1>2"},
        {"~DGR:X,1,1,FF", "~~>>^^", "~~>>^"},
        {"^", "^^", "^"},
        {"_", "_", "_"},
    };
    const TZplReader benign(runJob(Z4000, labels("Plain", "Plain")));
    ASSERT_EQ(2, benign.Labels.size());
    for (const Case& c : cases) {
        const QByteArray commands = runJob(Z4000, labels(c.Text, c.Code));
        const TZplReader reader(commands);
        EXPECT_TRUE(reader.Errors.isEmpty())
            << c.Text << ": " << reader.Errors.join("; ").toStdString();
        EXPECT_EQ(withoutHex(benign), withoutHex(reader)) << c.Text << "\n" << commands.data();
        ASSERT_EQ(2, reader.Labels.size()) << c.Text;
        for (int i = 0; i < 2; ++i) {
            const TZplLabel& label = reader.Labels[i];
            const QByteArray suffix = i == 0 ? "" : "2";
            ASSERT_TRUE(label.fieldAt(20, 20) && label.fieldAt(20, 60) && label.fieldAt(300, 10));
            EXPECT_EQ(QByteArray(c.Text) + suffix, label.fieldAt(20, 20)->Data) << c.Text;
            EXPECT_EQ(QByteArray(c.Text), label.fieldAt(20, 60)->Data) << c.Text;
            EXPECT_EQ("7" + QByteArray(c.Text).replace(",", ""), label.fieldAt(300, 10)->Data)
                << c.Text;
            EXPECT_TRUE(label.fieldAt(300, 10)->Serial);
            const TZplField* code = label.field(1);
            ASSERT_TRUE(code && code->Barcode == "BC") << c.Code;
            EXPECT_EQ(QByteArray(c.CodeText) + suffix, code->Text) << c.Code;
        }
    }
    // Data without a prefix stays as it is, even with the indicator.
    EXPECT_TRUE(runJob(Z4000, labels("a_b", "a_b")).contains("^FDa_b^FS"));
}

TEST_F(Injection, TheConfiguredPrefixesAreEscapedToo) {
    setSetting(Z4000, "Format Prefix", "/");
    setSetting(Z4000, "Control Prefix", "$");
    setSetting(Z4000, "Delimiter", ";");
    const QByteArray text = "a/b$c^d~e_f;g";
    const QByteArray commands = runJob(Z4000, labels(text, "a/b$c;g", ';'));
    EXPECT_TRUE(commands.contains("/FH/FDa_2Fb_24c_5Ed_7Ee_5Ff;g/FS")) << commands.data();
    EXPECT_FALSE(commands.contains('^'));
    // The printer already speaks these prefixes.
    const TZplReader reader("^CC/"
                            "/CT$"
                            "/CD;" +
                            commands);
    EXPECT_TRUE(reader.Errors.isEmpty()) << reader.Errors.join("; ").toStdString();
    ASSERT_EQ(2, reader.Labels.size());
    EXPECT_EQ(text, reader.Labels[0].fieldAt(20, 60)->Data);
    EXPECT_EQ(QByteArray("a/b$c;g"), reader.Labels[0].field(1)->Text);
}

TEST_F(Injection, TheRendererSeesOnlyTheLabelsOfTheJob) {
    REQUIRE_PEER(zplRendererInstalled(), ZplRendererPeer);
    QByteArray stream;
    for (const char* text : {"^XZ^XA^FO0,0^FDinjected^FS^XZ^XA", "~DGR:X,1,1,FF"})
        stream += runJob(Z4000, labels(text, "Plain"));
    QTemporaryDir out;
    const TRenderedLabels rendered = renderZpl(stream, out.path(), 100, 50, 8);
    ASSERT_TRUE(rendered.Error.isEmpty()) << rendered.Error.toStdString();
    EXPECT_EQ(4, rendered.Images.size());
}

} // namespace
