// Field data never acts as EPL2: quotes and backslashes are escaped inside quoted data, value
// lines that hold a line break are refused and fail their label with a message, names lose
// what would end them, and a "~" from data (any text with a variable name) prints as text.
#include "EplTest.h"

using namespace vantu;
using namespace vantu::epl;
using namespace vantu::epl::testing;

namespace {

// Marker 2: the object changes from label to label.
TTestObject textObject(const QString& Name, const QString& Value, int32_t Marker) {
    TTestObject t = TTestObject::text(Name, QPoint(30, 40), {Value});
    t.Marker = Marker;
    t.FontName = QStringLiteral("Eltron 2");
    return t;
}

TTestObject barcodeObject(const QString& Name, const QString& Value, int32_t Marker) {
    TTestObject b = TTestObject::barcode(Name, QPoint(30, 140), Value);
    b.Marker = Marker;
    b.BarcodeType = 19;
    return b;
}

} // namespace

using EplInjection = EplTest;

TEST_F(EplInjection, DataPrintsAsItIsOrFailsItsLabel) {
    const struct {
        const char* Value;
        bool Refused;
    } values[] = {
        {"plain", false},          {"say \"hi\"", false}, {"back\\slash\\", false},
        {"\"\r\nP99\r\n\"", true}, {"end\nN", true},      {"~V00,99,N,\"x\"", false},
        {"\\\"\r\nFK\"*\"", true},
    };
    // A fixed object, a changing one, and one with a variable name whose value stays the same
    // from label to label.
    const struct {
        const char* Name;
        int32_t Marker;
    } objects[] = {{"", 0}, {"Field", 2}, {"Field", 0}};
    for (const int32_t workMode : {0, 3}) {
        setSetting("TLP2844.ini", "Work Mode", QString::number(workMode));
        for (const auto& v : values) {
            for (const auto& o : objects) {
                const QString name = QString::fromLatin1(o.Name);
                const bool named = !name.isEmpty();
                // A fixed text holds no line break as data: the engine splits it into lines.
                if (o.Marker != 2 && v.Refused)
                    continue;
                // A "~" text without a name is the format's own raw declaration.
                if (!named && v.Value[0] == '~')
                    continue;
                m_messages.clear();
                const TEplJob job =
                    runJob("TLP 2844 (200 dpi)",
                           {{textObject(name, QString::fromLatin1(v.Value), o.Marker),
                             barcodeObject(name, QString::fromLatin1(v.Value), o.Marker)}},
                           1, !v.Refused);
                if (v.Refused) {
                    EXPECT_EQ(QList<int32_t>{-1}, job.Answers.EndLabelAnswers) << v.Value;
                    EXPECT_TRUE(job.Stream.Labels.empty()) << v.Value;
                    EXPECT_FALSE(m_messages.records().empty()) << v.Value;
                    continue;
                }
                ASSERT_EQ(1u, job.Stream.Labels.size()) << v.Value << " wm " << workMode;
                QByteArrayList data;
                for (const TEplElement& e : job.Stream.Labels[0].Elements)
                    if (e.Kind == "A" || e.Kind == "B")
                        data << e.Data;
                EXPECT_EQ(QByteArrayList({v.Value, v.Value}), data)
                    << v.Value << " wm " << workMode << " named " << named << " marker "
                    << o.Marker;
            }
        }
    }
}

TEST_F(EplInjection, PromptsAndFormNamesDropWhatWouldEndThem) {
    const TEplJob job = runJob("TLP 2844 (200 dpi)", {{textObject("Na\"me\\", "value", 2)}});
    EXPECT_TRUE(job.Commands.contains("V00,99,N,\"Name\"\r\n")) << job.Commands.toStdString();
    ASSERT_EQ(1u, job.Stream.Labels.size());
    EXPECT_EQ("value", job.Stream.Labels[0].Elements.back().Data);
}

TEST_F(EplInjection, NegativePositionsFailTheObject) {
    TTestObject t = textObject(QString(), "x", 0);
    t.Origin = QPoint(-5, 10);
    t.Bounds = QRect(t.Origin, QSize(100, 30));
    const TEplJob job = runJob("TLP 2844 (200 dpi)", {{t}}, 1, false);
    EXPECT_EQ(QList<int32_t>{-1}, job.Answers.EndLabelAnswers);
    EXPECT_FALSE(m_messages.records().empty());
}
