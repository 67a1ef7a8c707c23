// What the B-602 and B-602A add: the two-digit status, the WS command, the polygon capability,
// the label areas that need ribbon and the label-size command that carries them.
#include "TecTest.h"

#include "drivers/toshiba/B602.h"
#include "drivers/toshiba/TecModels.h"
#include "platform/path/Path.h"

using namespace vantu;
using namespace vantu::toshiba;
using namespace vantu::toshiba::testing;
using vantu::drvengine::testing::counterLabels;

namespace {

class TecB602 : public TecTest {
protected:
    std::unique_ptr<TModel_Bx30> model(const char* Name) {
        m_work = std::make_unique<QTemporaryDir>();
        auto m = std::make_unique<TModel_Bx30>(drvengine::TDriverPlace{m_work->path(), dataRoot()},
                                               *findTecModel(QString::fromLatin1(Name)));
        m->SetPrinterNumber(1);
        m->LoadSettings();
        return m;
    }
    std::unique_ptr<QTemporaryDir> m_work;
};

TEST_F(TecB602, StatusRepliesGiveCodeSeverityAndCount) {
    struct Case {
        QByteArray reply;
        int32_t writeInPause;
        int32_t answer, code, severity, count;
    };
    const Case cases[] = {
        {"\x01\x02"
         "12x0042",
         0, 0, 916, 1, 42},
        {"\x01\x02"
         "16x9999",
         0, 0, 912, 1, 9999},
        {"\x01\x02"
         "04x0001",
         0, 0, 904, 1, 1},
        {"\x01\x02"
         "04x0001",
         1, 0, 904, 0, 1},
        // 8 has a severity but no code of its own.
        {"\x01\x02"
         "08x0000",
         0, 0, -7, 2, 0},
        // Outside the lists: code and severity as the caller set them.
        {"\x01\x02"
         "55x0003",
         0, 0, -7, -8, 3},
        {"\x02\x01"
         "00x0000",
         0, -1, -7, -8, -9},
        {"\x01\x02"
         "00",
         0, -1, -7, -8, -9},
    };
    auto b602 = model("B-602 (200 dpi)");
    for (const Case& c : cases) {
        b602->WriteInPause = c.writeInPause;
        TTecStatus status{-8, -7, -9};
        EXPECT_EQ(c.answer, b602->TranslateStatus(c.reply, status)) << c.reply.toStdString();
        EXPECT_EQ(c.code, status.Code) << c.reply.toStdString();
        EXPECT_EQ(c.severity, status.Severity) << c.reply.toStdString();
        EXPECT_EQ(c.count, status.Count) << c.reply.toStdString();
    }
}

TEST_F(TecB602, ControlCommandAndCapabilities) {
    auto b602 = model("B-602 (200 dpi)");
    QByteArray text;
    int32_t length = 0;
    ASSERT_EQ(0, b602->GetControlCommand(256, text, length));
    EXPECT_EQ("{WS;1|}", text);
    EXPECT_EQ(7, length);
    ASSERT_EQ(0, b602->GetControlCommand(1, text, length));
    EXPECT_EQ("{XC;B|}", text);
    EXPECT_EQ(207, b602->GetDeviceCaps(32));
    // The rest of the family answers as the engine.
    EXPECT_EQ(0, model("B-402 (200 dpi)")->GetDeviceCaps(32));

    setSetting("TecB602.Ini", "Control Code", "0");
    auto escape = model("B-602 (200 dpi)");
    ASSERT_EQ(0, escape->GetControlCommand(256, text, length));
    EXPECT_EQ(QByteArray("\x1bWS;1\n"), text);
    // The NUL that closes it is the trailer.
    EXPECT_EQ(7, length);
}

TEST_F(TecB602, AreasMergeWhenCloseAndStaySortedOtherwise) {
    using TAreas = QList<std::pair<int32_t, int32_t>>;
    struct Case {
        TAreas added;
        TAreas expected;
    };
    const Case cases[] = {
        {{{100, 200}, {250, 400}}, {{100, 400}}},
        {{{100, 200}, {300, 400}}, {{100, 200}, {300, 400}}},
        {{{100, 200}, {500, 600}, {900, 1000}, {150, 450}}, {{100, 600}, {900, 1000}}},
        {{{900, 1000}, {100, 200}}, {{100, 200}, {900, 1000}}},
    };
    for (const Case& c : cases) {
        TSaveAreas areas{};
        Tx30_Specific_Manager manager(areas);
        for (const auto& [start, end] : c.added)
            manager.MergeArea(start, end);
        TAreas listed;
        for (const auto& area : areas)
            if (area.first != 0 || area.second != 0)
                listed << area;
        EXPECT_EQ(c.expected, listed);
    }
    // At most 15: the first in position order.
    TSaveAreas areas{};
    Tx30_Specific_Manager manager(areas);
    for (int32_t i = 20; i > 0; --i)
        manager.MergeArea(1000 * i, 1000 * i + 10);
    EXPECT_EQ(std::make_pair(1000, 1010), areas[0]);
    EXPECT_EQ(std::make_pair(15000, 15010), areas[14]);
    EXPECT_EQ(std::make_pair(0, 0), areas[15]);
}

TEST_F(TecB602, TheLastAreaRunsToTheLabelsEnd) {
    struct Case {
        QList<std::pair<int32_t, int32_t>> areas;
        QByteArray list; // on a 50 mm label
    };
    const Case cases[] = {
        {{{100, 200}}, "P100,F200,P380"}, // a free end: the last 12 mm get an area of their own
        {{{30, 450}}, "P30"},             // less than 12 mm free in all: no end
        {{{300, 450}}, "P300,F450"},      // room before it: as it is
        {{{0, 450}}, "P0,F500"},          // from 0: the label's end, never the list's end
        {{}, ""},
    };
    for (const Case& c : cases) {
        TSaveAreas areas{};
        for (int i = 0; i < c.areas.size(); ++i)
            areas[static_cast<size_t>(i)] = c.areas[i];
        AdjustSaveAreas(areas, 50);
        EXPECT_EQ(c.list, SaveAreaList(areas));
    }
}

TEST_F(TecB602, RibbonSavingLabelsCarryTheirAreas) {
    struct Case {
        const char* model;
        const char* file;
        const char* saveRibbon;
        QByteArray sizeCommand; // the label-size command of the first label
        QByteArray issueKind;
    };
    // 50 x 30 mm: a text at the top (its area starts at 0) and a barcode below it, whose area
    // runs past the label's end: one area over the whole label.
    const Case cases[] = {
        {"B-602 (200 dpi)", "TecB602.Ini", "1", "{D0330|{E0030|P0,F300|}", "U"},
        {"B-602 (200 dpi)", "TecB602.Ini", "0", "{D0330|{E0030|}", "I"},
        // The B-602A records no area: the list stays empty.
        {"B-602A (260 dpi)", "TecB602a.Ini", "1", "{D0330|{E0030||}", "U"},
    };
    for (const Case& c : cases) {
        setSetting(c.file, "Save Ribon", c.saveRibbon);
        const TTecJob job = runJob(c.model, counterLabels(1), 1, false, 500, 300);
        EXPECT_TRUE(job.Commands.startsWith(c.sizeCommand)) << c.model << shown(job.Commands);
        ASSERT_EQ(1u, job.Stream.Labels.size()) << shown(job.Commands);
        EXPECT_EQ(c.issueKind, job.Stream.Labels[0].Issue.value(0)) << c.model;
        EXPECT_EQ("0001", job.Stream.Labels[0].Fields.value(0).Data);
    }
}

} // namespace
