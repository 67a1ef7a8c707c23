// The framing of EPL2 jobs, byte for byte and through the EPL2 reader: the routes of the four
// work modes for first and following labels, variables and counters fed label by label, the
// print and cut commands, the options, the media, the memory partition and the one-shot
// orders, on the base, TLP, Strata, QB and Companion sequences.
#include "EplTest.h"

#include "drivers/engine/SpoolFiles.h"
#include "drivers/epl/EplText.h"
#include "drivers/epl/MarkSequence.h"

#include <QFile>
#include <QImage>
#include <algorithm>
#include <functional>

using namespace vantu;
using namespace vantu::epl;
using namespace vantu::epl::testing;
using drvengine::TDriverFieldRecord;

namespace {

struct TText {
    QByteArray Data;
    QByteArray Name;
    uint16_t Counter = 0;
};

class EplJob : public EplTest {
protected:
    // Labels through the model: BeginLabel, a text record per entry, EndLabel; the command file.
    QByteArray runLabels(TEplModel& Model, int Labels,
                         const std::function<std::vector<TText>(int)>& Texts) {
        for (int i = 0; i < Labels; ++i) {
            m_jobRecord.JobFlags = i == 0 ? 1 : 2;
            Model.SetJob(&m_jobRecord);
            EXPECT_EQ(0, Model.BeginLabel()) << i;
            for (const TText& text : Texts(i)) {
                TDriverFieldRecord r = fieldRecord(1, 30, 40, text.Data);
                r.Header.Name = text.Name;
                r.Header.Marker = text.Name.isEmpty() ? 0 : 2;
                r.Text.FontName = "Eltron 3";
                r.Text.FontSizeB = 18;
                r.Text.Counters.Counter1 = text.Counter;
                Model.AddField(r);
            }
            EXPECT_EQ(0, Model.EndLabel()) << i;
        }
        QFile file(m_work->path() + QLatin1Char('/') + drvengine::CommandFileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QByteArray runFixed(TEplModel& Model, int Labels = 1) {
        return runLabels(Model, Labels, [](int) { return std::vector<TText>{{"Hello"}}; });
    }
};

const QByteArray Hello = "A30,40,0,3,2,2,N,\"Hello\"\r\n";
// The setup of a TLP 2844 label of 100 x 50 mm on continuous media.
const QByteArray TlpMedia = "Q1,0+0\r\nR16,0\r\nq800\r\nS2\r\nD0\r\nZB\r\nJF\r\n";
const QByteArray Continuous = "LE0,0,0,0\r\nLE0,400,0,0\r\n";

} // namespace

TEST_F(EplJob, EveryWorkModeRoutesItsLetters) {
    const struct {
        int WorkMode;
        QByteArray First;
        QByteArray Next;
    } cases[] = {
        {0,
         "\r\n\r\nFK\"Shipping\"\r\nFS\"Shipping\"\r\n" + TlpMedia + Continuous + Hello +
             "FE\r\n\r\n\r\nFR\"Shipping\"\r\nP1\r\n\r\n",
         "P1\r\n\r\n"},
        {1,
         "\r\n\r\nFK\"Shipping\"\r\nFS\"Shipping\"\r\n" + TlpMedia + Continuous + Hello +
             "FE\r\n\r\n",
         ""},
        {2, "\r\n\r\nFR\"Shipping\"\r\nP1\r\n\r\n", "P1\r\n\r\n"},
        // The first label's fixed part, the lines that give a continuous label its length
        // with it, goes again with every label.
        {3, "\r\n\r\nN\r\n" + TlpMedia + Continuous + Hello + "\r\nP1\r\n\r\n",
         "\r\nN\r\n" + Continuous + Hello + "P1\r\n\r\n"},
    };
    for (const auto& c : cases) {
        setSetting("TLP2844.ini", "Work Mode", QString::number(c.WorkMode));
        auto model = jobModel("TLP 2844 (200 dpi)");
        // The host sends the fixed text with the first label only, as the plug-in asks.
        const QByteArray commands = runLabels(*model, 3, [](int i) {
            return i == 0 ? std::vector<TText>{{"Hello"}} : std::vector<TText>{};
        });
        EXPECT_EQ((c.First + c.Next + c.Next).toStdString(), commands.toStdString())
            << "work mode " << c.WorkMode;
        if (c.WorkMode == 1)
            continue;
        // The printer prints the label three times, once per label, never twice the text.
        // A stored form is recalled from an earlier job: the reader has not seen it.
        if (c.WorkMode == 2)
            continue;
        const TEplStream stream = readEpl(commands);
        EXPECT_EQ("", errorsOf(stream)) << c.WorkMode;
        ASSERT_EQ(3u, stream.Labels.size()) << c.WorkMode;
        for (const TEplLabel& label : stream.Labels) {
            int texts = 0;
            for (const TEplElement& e : label.Elements)
                texts += e.Kind == "A" ? 1 : 0;
            EXPECT_EQ(1, texts) << c.WorkMode;
        }
    }
}

TEST_F(EplJob, VariablesAndCountersAreDeclaredOnceAndFedEveryLabel) {
    auto model = jobModel("TLP 2844 (200 dpi)");
    const QByteArray commands = runLabels(*model, 3, [](int i) {
        return std::vector<TText>{{"Name " + QByteArray::number(i), "Customer"},
                                  {"000" + QByteArray::number(i + 1), "Serial", 1},
                                  {"Fixed"}};
    });
    EXPECT_TRUE(
        commands.contains("FS\"Shipping\"\r\nV00,99,N,\"Customer\"\r\nC0,4,N,+1,\"Serial\"\r\n"))
        << commands.toStdString();
    EXPECT_TRUE(commands.contains("A30,40,0,3,2,2,N,V00\r\nA30,40,0,3,2,2,N,C0\r\n"));
    EXPECT_TRUE(commands.contains("FR\"Shipping\"\r\n?\r\nName 0\r\n0001\r\nP1\r\n"));
    EXPECT_TRUE(commands.endsWith("?\r\nName 2\r\n0003\r\nP1\r\n\r\n")) << commands.toStdString();
    const TEplStream stream = readEpl(commands);
    ASSERT_EQ("", errorsOf(stream));
    ASSERT_EQ(3u, stream.Labels.size());
    for (int i = 0; i < 3; ++i) {
        const TEplLabel& label = stream.Labels[static_cast<size_t>(i)];
        ASSERT_EQ(5u, label.Elements.size());
        EXPECT_EQ("Name " + QByteArray::number(i), label.Elements[2].Data);
        EXPECT_EQ("000" + QByteArray::number(i + 1), label.Elements[3].Data);
        EXPECT_EQ("Fixed", label.Elements[4].Data);
    }
}

// The printer holds 30 variables: a label with a 31st changing text or bar code never prints
// without it; it fails with a message naming it, at every label alike.
TEST_F(EplJob, AThirtyFirstVariableFailsItsLabel) {
    for (const bool barcode : {false, true}) {
        for (const int count : {30, 31}) {
            TTestLabel label;
            for (int v = 0; v < count; ++v) {
                const QString name = "Var" + QString::number(v);
                const QPoint at(30, 10 + 12 * v);
                TTestObject object = barcode && v == count - 1
                                         ? TTestObject::barcode(name, at, "12")
                                         : TTestObject::text(name, at, {"v" + QString::number(v)});
                object.BarcodeType = 19;
                object.Marker = 2;
                label.push_back(object);
            }
            m_messages.clear();
            const TEplJob job = runJob("TLP 2844 (200 dpi)", {label, label}, 1, count == 30);
            if (count == 30) {
                EXPECT_EQ((QList<int32_t>{0, 0}), job.Answers.EndLabelAnswers) << barcode;
                ASSERT_EQ(2u, job.Stream.Labels.size()) << barcode;
                EXPECT_EQ(barcode ? "12" : "v29", job.Stream.Labels[1].Elements.back().Data);
                EXPECT_TRUE(m_messages.records().empty()) << barcode;
                continue;
            }
            const QString message = QString("The %1 \"Var30\" cannot be printed: the label has "
                                            "more changing values than the printer's 30 "
                                            "variables.")
                                        .arg(barcode ? "bar code" : "text");
            EXPECT_EQ((QList<int32_t>{-1, -1}), job.Answers.EndLabelAnswers) << barcode;
            EXPECT_TRUE(job.Stream.Labels.empty()) << barcode << job.Commands.toStdString();
            EXPECT_EQ((QStringList{message, message}), m_messages.texts()) << barcode;
        }
    }
}

// A variable or a counter prompts for its value by its name: one the printer's code page cannot
// hold fails its label with a message naming the text, one it holds ("é") prints.
TEST_F(EplJob, ANameOutsideTheCodePageFailsItsLabel) {
    const struct {
        QString Name;
        int32_t SerialMode;
        bool Prints;
    } cases[] = {
        {"Ilo\u015b\u0107", 0, false},
        {"Ilo\u015b\u0107", 1, false},
        {"Caf\u00e9", 0, true},
        {"Caf\u00e9", 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name.toStdString() + (c.SerialMode != 0 ? " counter" : " variable"));
        TTestObject object = TTestObject::text(c.Name, {30, 10}, {"0001"});
        object.Marker = 2;
        object.SerialMode = c.SerialMode;
        m_messages.clear();
        const TEplJob job = runJob("TLP 2844 (200 dpi)", {{object}}, 1, c.Prints);
        if (c.Prints) {
            EXPECT_EQ((QList<int32_t>{0}), job.Answers.EndLabelAnswers);
            EXPECT_TRUE(m_messages.records().empty());
            EXPECT_TRUE(job.Commands.contains(",\"Caf\xe9\"\r\n")) << job.Commands.toStdString();
            EXPECT_EQ(1u, job.Stream.Labels.size());
            continue;
        }
        EXPECT_EQ((QList<int32_t>{-1}), job.Answers.EndLabelAnswers);
        EXPECT_TRUE(job.Stream.Labels.empty()) << job.Commands.toStdString();
        EXPECT_EQ((QStringList{"The text \"Ilo\u015b\u0107\" cannot be printed: the printer's code "
                               "page cannot hold its name, which prompts for its value."}),
                  m_messages.texts());
    }
}

TEST_F(EplJob, CutBatchesCutAfterEveryIntervalAndTheLastLabel) {
    const struct {
        const char* Model;
        const char* File;
        int32_t Across;
        int32_t Quantity;
        QList<int> CutLabels; // 1-based labels (rows) after which the printer cuts
        int32_t Printed;
    } cases[] = {
        {"TLP 2844 (200 dpi)", "TLP2844.ini", 1, 7, {3, 6, 7}, 7},
        {"QB-440 (200 dpi)", "QB440V.Ini", 1, 7, {3, 6, 7}, 7},
        {"TLP 2844 (200 dpi)", "TLP2844.ini", 2, 10, {2, 4, 5}, 5},
        {"TLP 2844 (200 dpi)", "TLP2844.ini", 1, 6, {3, 6}, 6},
        {"Orion (200 dpi)", "Orion.Ini", 1, 4, {1, 2, 3, 4}, 4},
    };
    for (const auto& c : cases) {
        auto model = jobModel(c.Model, c.Across > 1 ? 45 : 100);
        m_formatRecord.LabelsAcross = c.Across;
        model->SetFormat(&m_formatRecord);
        m_jobRecord.Quantity = c.Quantity;
        m_jobRecord.CutInterval = c.Quantity == 4 ? 1 : 3;
        const QByteArray commands = runFixed(*model);
        const TEplStream stream = readEpl(commands);
        ASSERT_EQ("", errorsOf(stream)) << c.Model << commands.toStdString();
        ASSERT_EQ(static_cast<size_t>(c.Printed), stream.Labels.size()) << c.Model;
        QList<int> cuts;
        for (size_t i = 0; i < stream.Labels.size(); ++i)
            if (stream.Labels[i].Cut)
                cuts << static_cast<int>(i + 1);
        EXPECT_EQ(c.CutLabels, cuts) << c.Model << " x" << c.Across << " " << c.Quantity;
    }
    // The batches as the printer gets them, one across and two across.
    auto model = jobModel("TLP 2844 (200 dpi)");
    m_jobRecord.Quantity = 7;
    m_jobRecord.CutInterval = 3;
    const QByteArray commands = runFixed(*model);
    EXPECT_TRUE(commands.endsWith("P2\r\n\r\nOC\r\nP1\r\n\r\nO\r\nP2\r\n\r\nOC\r\nP1\r\n\r\nO\r\n"
                                  "\r\nOC\r\nP1\r\n\r\nO\r\n\r\n"))
        << commands.toStdString();
}

TEST_F(EplJob, SingleLabelsAreCutAtMultiplesOfTheInterval) {
    for (const char* name : {"TLP 2844 (200 dpi)", "QB-450 (300 dpi)"}) {
        auto model = jobModel(name);
        m_jobRecord.Quantity = 1;
        m_jobRecord.CutInterval = 2;
        const QByteArray commands = runFixed(*model, 5);
        const TEplStream stream = readEpl(commands);
        ASSERT_EQ("", errorsOf(stream)) << name << commands.toStdString();
        ASSERT_EQ(5u, stream.Labels.size()) << name;
        for (size_t i = 0; i < 5; ++i)
            EXPECT_EQ(i == 1 || i == 3, stream.Labels[i].Cut) << name << " " << i;
    }
}

TEST_F(EplJob, OptionsFollowTheSettingsAndTheFamily) {
    const struct {
        const char* Model;
        const char* File;
        QList<std::pair<const char*, const char*>> Settings;
        QByteArray Options; // letter C after the character set
        QByteArray List;    // BuildOptionList without a first character
    } cases[] = {
        {"TLP 2844 (200 dpi)", "TLP2844.ini", {}, "\r\n", ""},
        {"TLP 2844 (200 dpi)",
         "TLP2844.ini",
         {{"Issue Mode", "N"}, {"Ribbon", "0"}, {"Label type", "1"}},
         "ON,D,S\r\n",
         "N,D,S"},
        {"TLP 2844 (200 dpi)", "TLP2844.ini", {{"Ribbon", "2"}}, "OR\r\n", "R"},
        {"TLP 2844 (200 dpi)", "TLP2844.ini", {{"Printer Change Option", "1"}}, "O\r\n", ""},
        {"QB-440 (200 dpi)",
         "QB440V.Ini",
         {},
         "ON,0,0,C,1,V,10,5,0,0,0\r\n",
         "N,0,0,C,1,1,5,0,0,0"},
        {"QB-440 (200 dpi)",
         "QB440V.Ini",
         {{"Laser Switch", "F"}, {"Issue Mode", "N"}},
         "OP,F\r\n",
         "P,F"},
        {"QB-485 (300 dpi)", "QB485.Ini", {}, "ON\r\n", "N"},
    };
    for (const auto& c : cases) {
        for (const auto& [key, value] : c.Settings)
            setSetting(c.File, key, value);
        auto model = jobModel(c.Model);
        m_jobRecord.JobFlags = 1;
        model->SetJob(&m_jobRecord);
        ASSERT_EQ(0, model->BeginLabel());
        EXPECT_EQ(c.Options, sequence('C')) << c.Model;
        EXPECT_EQ(c.List, model->MarkSequence()->BuildOptionList()) << c.Model;
        EXPECT_EQ(c.List.isEmpty() ? QByteArray() : "," + c.List,
                  model->MarkSequence()->BuildOptionList(','))
            << c.Model;
        EXPECT_EQ(0, model->PrinterData().PrinterChangeOption);
        for (const auto& [key, value] : c.Settings)
            setSetting(c.File, key, "");
    }
}

TEST_F(EplJob, MediaCommandsFollowTheSensorAndTheFamily) {
    const struct {
        const char* Model;
        const char* File;
        const char* Sensor;
        const char* Distance;
        const char* Perforation;
        double Gap;
        QByteArray Media;
    } cases[] = {
        {"TLP 2844 (200 dpi)", "TLP2844.ini", "0", "0", "0", 0, "Q1,0+0\r\n"},
        {"TLP 2844 (200 dpi)", "TLP2844.ini", "0", "0", "0", 3, "Q24,0+0\r\n"},
        {"TLP 2046 (200 dpi)", "TLP2046.ini", "0", "0", "0", 3, "Q1,0+0\r\n"},
        {"Strata (200 dpi)", "Strat.Ini", "0", "0", "0", 3, "Q400,0+0\r\n"},
        {"QB-440 (200 dpi)", "QB440V.Ini", "0", "0", "0", 3, "Q424,0+0\r\n"},
        {"TLP 2844 (200 dpi)", "TLP2844.ini", "1", "0", "0", 3, "Q400,24+0\r\n"},
        {"TLP 2844 (200 dpi)", "TLP2844.ini", "2", "0", "0", 3, "Q400,B24-0\r\n"},
        {"TLP 2844 (200 dpi)", "TLP2844.ini", "2", "4", "1", 3, "Q400,B24+32\r\n"},
        // A negative distance: its magnitude, the sign reversed.
        {"TLP 2844 (200 dpi)", "TLP2844.ini", "2", "-3", "0", 3, "Q400,B24+24\r\n"},
        {"TLP 2844 (200 dpi)", "TLP2844.ini", "2", "-3", "1", 3, "Q400,B24-24\r\n"},
        {"Companion+ (200 dpi)", "COMPP.Ini", "1", "0", "0", 3, "Q400,1\r\n"},
    };
    for (const auto& c : cases) {
        setSetting(c.File, "Sensor", c.Sensor);
        setSetting(c.File, "Black Mark Perforation Distance", c.Distance);
        setSetting(c.File, "Perforation Position", c.Perforation);
        auto model = jobModel(c.Model, 70);
        m_formatRecord.VerticalGap = c.Gap;
        model->SetFormat(&m_formatRecord);
        model->SetJob(&m_jobRecord);
        ASSERT_EQ(0, model->BeginLabel());
        EXPECT_EQ(c.Media, sequence('J')) << c.Model << " sensor " << c.Sensor;
    }
}

TEST_F(EplJob, ReferencePointByFamily) {
    const struct {
        const char* Model;
        const char* File;
        const char* AdjustY;
        QByteArray K;
    } cases[] = {
        {"TLP 2844 (200 dpi)", "TLP2844.ini", "0", "R136,0\r\nq560\r\n"},
        {"TLP 2844 (200 dpi)", "TLP2844.ini", "600", "R136,4448\r\nq560\r\n"},
        {"TLP 2046 (200 dpi)", "TLP2046.ini", "5", "R0,40\r\nq560\r\n"},
        {"Companion+ (200 dpi)", "COMPP.Ini", "0", "q560\r\n"},
        {"QB-440 (200 dpi)", "QB440V.Ini", "0", "q560\r\n"},
    };
    for (const auto& c : cases) {
        setSetting(c.File, "Ajust Y Avance", c.AdjustY);
        auto model = jobModel(c.Model, 70);
        ASSERT_EQ(0, model->BeginLabel());
        EXPECT_EQ(c.K, sequence('K')) << c.Model;
    }
    setSetting("QB440V.Ini", "Sensor", "1");
    auto model = jobModel("QB-440 (200 dpi)", 70);
    ASSERT_EQ(0, model->BeginLabel());
    // The QB reference point lies 12 dots further left.
    EXPECT_EQ("R124,0\r\n", sequence('K'));
}

TEST_F(EplJob, OneShotOrdersGoOnceAndAreCleared) {
    setSetting("TLP2844.ini", "Set Printer Clock", "^BZ|TS23");
    setSetting("TLP2844.ini", "Systematic Memory Format", "1");
    setSetting("TLP2844.ini", "Partition Memory", "1");
    setSetting("TLP2844.ini", "Cutter", "1");
    auto model = jobModel("TLP 2844 (200 dpi)");
    ASSERT_EQ(0, model->BeginLabel());
    EXPECT_EQ("^BZ\r\n\r\nM100,5,105\r\nf100\r\n", sequence('A'));
    EXPECT_EQ("\r\nTS23\r\n", sequence('Y'));
    EXPECT_EQ("FK\"*\"\r\nGK\"*\"\r\n", sequence('B'));
    EXPECT_EQ("I8,0,001\r\n\r\n", sequence('C'));
    EXPECT_EQ("", setting("TLP2844.ini", "Set Printer Clock"));
    EXPECT_EQ("0", setting("TLP2844.ini", "Partition Memory"));
    // The TLP 2242 writes no cut adjustment.
    setSetting("TLP2242.Ini", "Cutter", "1");
    auto plain = jobModel("TLP 2242 (200 dpi)");
    ASSERT_EQ(0, plain->BeginLabel());
    EXPECT_EQ("", sequence('A'));
}

// Printer commands and a memory partition cleared at the job's start, into a file that cannot
// be written: the job goes on, and the failure is logged once, with the file and the reason.
TEST_F(EplJob, OneShotOrdersClearedIntoAFileThatCannotBeWrittenAreLoggedOnce) {
    setSetting("TLP2844.ini", "Set Printer Clock", "^BZ");
    setSetting("TLP2844.ini", "Partition Memory", "1");
    std::unique_ptr<TEplModel> model;
    const QStringList logged = drvengine::testing::loggedWithReadOnlyRoot([&] {
        model = jobModel("TLP 2844 (200 dpi)");
        ASSERT_EQ(0, model->BeginLabel());
    });
    EXPECT_TRUE(sequence('A').startsWith("^BZ\r\n"));
    EXPECT_EQ(logged.filter("Cannot write"),
              QStringList{"Info=Cannot write the settings file \"" + settingsFile("TLP2844.ini") +
                          "\": Permission denied"});
}

TEST_F(EplJob, AutomaticPartitionFollowsTheTotalMemory) {
    const struct {
        const char* Total;
        QByteArray Memory;
    } cases[] = {{"0", "M90,9,20"}, {"1", "M136,20,91"}, {"3", "M289,20,192"}};
    for (const auto& c : cases) {
        setSetting("Orion.Ini", "Auto Memory Settings", "1");
        setSetting("Orion.Ini", "total Memory", c.Total);
        auto model = jobModel("Orion (200 dpi)");
        ASSERT_EQ(0, model->BeginLabel());
        EXPECT_EQ("\r\n" + c.Memory + "\r\n", sequence('A')) << c.Total;
    }
}

TEST_F(EplJob, FormNamesAreTheFileNameShortened) {
    const struct {
        const char* Job;
        QByteArray Name;
    } cases[] = {
        {"/labels/Shipping.dct", "Shipping"},
        {"C:\\labels\\Box.dct", "Box"},
        {"D:Pallet.dct", "Pallet"},
        {"/labels/LongerName1.dct", "Longer" + QByteArray::number([] {
                                        int sum = 0;
                                        for (const char ch : QByteArray("LongerName1"))
                                            sum += ch;
                                        return sum % 100;
                                    }())},
        {"/la\"bels/Q\"uote.dct", "Quote"},
        // Beyond the printer's code page: "_" for each such character, and the name's own sum
        // (of its UTF-8), so that two such names stay apart.
        {"/labels/\u0141\u00f3d\u017a.dct", QByteArray("_\xF3"
                                                       "d_") +
                                                QByteArray::number([] {
                                                    int sum = 0;
                                                    for (const char ch :
                                                         QByteArray("\u0141\u00f3d\u017a"))
                                                        sum += uint8_t(ch);
                                                    return sum % 100;
                                                }())},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Name, formName(QString::fromUtf8(c.Job)).replace('"', "")) << c.Job;
    EXPECT_EQ("Quote", quotedName("Q\"u\\o\x01te").mid(1).chopped(1));
    EXPECT_EQ("12345678", shortenFormName("12345678"));
}

TEST_F(EplJob, CompanionRepeatsItsOwnSetup) {
    auto model = jobModel("Companion+ (200 dpi)", 70);
    m_jobRecord.Quantity = 2;
    // No form: every label goes whole, its objects sent again, as the plug-in asks the host.
    auto driver = newDriver();
    driver->SelectModel(QStringLiteral("Companion+ (200 dpi)"), 1);
    EXPECT_EQ(0, driver->GetModelOption(0, 0));
    const QByteArray commands = runFixed(*model, 2);
    const QByteArray setup =
        "^T\r\nGK\"*\"\r\n\r\nN\r\nQ400,0\r\nq560\r\nS2\r\nD0\r\nZB\r\n" + Hello;
    const QByteArray print = "P1\r\n^T\r\nZB\r\nP1\r\n\r\n";
    EXPECT_EQ((setup + "\r\n" + print + setup + print).toStdString(), commands.toStdString());
    const TEplStream stream = readEpl(commands);
    ASSERT_EQ("", errorsOf(stream));
    ASSERT_EQ(4u, stream.Labels.size());
    EXPECT_EQ("Hello", stream.Labels[3].Elements.at(0).Data);
}

// A job of serial labels as the host sends it for what the plug-in answers: where the printer
// counts, one label of five copies whose counter text and bar code it counts, else a label per
// value; where the driver keeps the first label's fixed objects, the following labels bring
// their changing objects only. In work modes 0 to 2 the fixed text goes once, in the form, and
// the printer counts; in work mode 3 and on the Companion every label is sent with its values.
// A fixed picture is downloaded once where the printer keeps it; the Companion, which deletes
// every graphic at every label, has it downloaded with every label. Each label places it.
TEST_F(EplJob, SerialLabelsGoAsThePlugInAsks) {
    const struct {
        const char* Name;
        const char* File;
        int WorkMode;
        int FixedTexts; // "Fixed" in the commands
        bool PrinterCounts;
        int Downloads; // "GM" in the commands; 0: no picture (the QB models send theirs inline)
    } cases[] = {
        {"TLP 2844 (200 dpi)", "TLP2844.ini", 0, 1, true, 1},
        {"QB-450 (300 dpi)", "QB450V.Ini", 0, 1, true, 0},
        {"TLP 2844 (200 dpi)", "TLP2844.ini", 3, 5, false, 1},
        {"QB-440 (200 dpi)", "QB440V.Ini", 3, 5, false, 0},
        {"Companion+ (200 dpi)", "COMPP.Ini", 0, 5, false, 5},
        {"Companion+ (200 dpi)", "COMPP.Ini", 3, 5, false, 5},
    };
    const int count = 5;
    TTestObject picture;
    picture.Kind = TTestObject::Picture;
    picture.Origin = QPoint(45, 120);
    picture.Image = testPicture(16, 4);
    picture.Bounds = QRect(picture.Origin, picture.Image.size());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + " work mode " + std::to_string(c.WorkMode));
        setSetting(c.File, "Work Mode", QString::number(c.WorkMode));
        auto driver = newDriver();
        driver->SelectModel(QLatin1String(c.Name), 1);
        const bool printerCounts = driver->GetMaxValue45() != 0;
        const bool fixedOnce = driver->GetModelOption(0, 0) == 1;
        EXPECT_EQ(c.PrinterCounts, printerCounts);
        drvengine::testing::TTestJob job;
        std::vector<TTestLabel> labels;
        for (int n = 1; n <= (printerCounts ? 1 : count); ++n) {
            TTestLabel label = drvengine::testing::counterLabel(drvengine::testing::counterText(n));
            for (TTestObject& serial : label)
                serial.SerialMode = printerCounts ? 1 : 0;
            if (n == 1 || !fixedOnce) {
                label.push_back(TTestObject::text(QString(), {30, 250}, {"Fixed"}));
                if (c.Downloads > 0)
                    label.push_back(picture);
            }
            labels.push_back(label);
        }
        job.Info().CopyCount = printerCounts ? count : 1;
        const drvengine::testing::TDriverJobResult result =
            drvengine::testing::runDriverJob(*driver, job, QLatin1String(c.Name), 1, labels);
        EXPECT_FALSE(result.EndLabelAnswers.contains(-1));
        EXPECT_EQ(c.FixedTexts, result.Commands.count("\"Fixed\"")) << result.Commands.data();
        EXPECT_EQ(printerCounts, result.Commands.contains("C0,4,N,+1,\"Counter\""))
            << result.Commands.data();
        EXPECT_EQ(c.Downloads, result.Commands.count("GM\""));
        const TEplStream stream = readEpl(result.Commands);
        ASSERT_EQ("", errorsOf(stream)) << result.Commands.data();
        ASSERT_EQ(size_t(count), stream.Labels.size()) << result.Commands.data();
        for (int i = 0; i < count; ++i) {
            QByteArrayList data;
            int pictures = 0;
            for (const TEplElement& e : stream.Labels[size_t(i)].Elements) {
                if (e.Kind == "A" || e.Kind == "B")
                    data << e.Data;
                pictures += e.Kind == "GG" ? 1 : 0;
            }
            std::sort(data.begin(), data.end());
            const QByteArray value = drvengine::testing::counterText(i + 1).toLatin1();
            EXPECT_EQ((QByteArrayList{value, value, "Fixed"}), data) << i;
            EXPECT_EQ(c.Downloads > 0 ? 1 : 0, pictures) << i;
        }
    }
}

TEST_F(EplJob, JobsThroughThePlugInReadBack) {
    const std::vector<TTestLabel> labels = drvengine::testing::counterLabels(5);
    for (const char* name : {"TLP 2844 (200 dpi)", "QB-450 (300 dpi)", "Orion (200 dpi)"}) {
        const TEplJob job = runJob(name, labels);
        EXPECT_EQ(5, job.Answers.EndLabelAnswers.size());
        EXPECT_FALSE(job.Answers.EndLabelAnswers.contains(-1));
        ASSERT_EQ(5u, job.Stream.Labels.size()) << name;
        for (int i = 0; i < 5; ++i) {
            QByteArrayList data;
            for (const TEplElement& e : job.Stream.Labels[static_cast<size_t>(i)].Elements)
                if (e.Kind == "A" || e.Kind == "B")
                    data << e.Data;
            const QByteArray counter = QByteArray::number(i + 1).rightJustified(4, '0');
            EXPECT_EQ(QByteArrayList({counter, counter}), data) << name << " " << i;
        }
    }
}
