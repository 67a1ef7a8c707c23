#include "common/controls/SpinPubCore.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace vantu;

namespace {

// A metric spin edit holding millimetres, shown in `edit` units, with decimals by unit.
void makeMetric(SpinPubCore& s, TSpinUnit edit, TValueType type = vtFloat) {
    s.setValueType(type);
    s.setSpinMode(smMetric);
    s.setUnitValue(suMM);
    s.setUnitLimit(suMM);
    s.setUnitEdit(edit);
    s.setPrecisionMode(pmUnited);
}

// Types `text` as the user would: replaces the box and puts the caret at the end of the
// typed part (or `caret`).
void type(SpinPubCore& s, const QString& text, int caret = -1) {
    s.userEdited(text, caret < 0 ? int(text.size()) : caret);
}

} // namespace

TEST(SpinPubConversion, TableOfUnits) {
    struct Case {
        TSpinUnit from, to;
        double x, ppi, expected;
    } cases[] = {
        {suInch, suCM, 1, 96, 2.54},  {suInch, suMM, 2, 96, 50.8}, {suInch, suDot, 1.5, 96, 144},
        {suCM, suInch, 2.54, 96, 1},  {suCM, suMM, 1.5, 96, 15},   {suCM, suDot, 2.54, 120, 120},
        {suMM, suInch, 25.4, 96, 1},  {suMM, suCM, 15, 96, 1.5},   {suMM, suDot, 25.4, 300, 300},
        {suDot, suInch, 192, 96, 2},  {suDot, suCM, 96, 96, 2.54}, {suDot, suMM, 48, 96, 12.7},
        {suMM, suMM, 3.25, 96, 3.25}, {suDot, suDot, 7, 0, 7},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ConvertSpinUnit(c.from, c.to, c.x, c.ppi), c.expected, 1e-9)
            << c.from << "->" << c.to << " x=" << c.x;
}

TEST(SpinPubConversion, RoundingIsHalfToEvenAndTruncationTowardZero) {
    struct Case {
        double x;
        int32_t rounded, truncated;
    } cases[] = {{2.5, 2, 2},
                 {3.5, 4, 3},
                 {-2.5, -2, -2},
                 {2.7, 3, 2},
                 {-2.7, -3, -2},
                 {0.49, 0, 0},
                 {1e12, 2147483647, 2147483647}};
    for (const auto& c : cases) {
        EXPECT_EQ(spinRound(c.x), c.rounded) << c.x;
        EXPECT_EQ(spinTrunc(c.x), c.truncated) << c.x;
    }
}

TEST(SpinPubDisplay, TableOfShownTexts) {
    struct Case {
        TSpinMode mode;
        TValueType type;
        TSpinUnit edit;
        TPrecisionMode pmode;
        int precision;
        double value; // in mm
        QChar sep;
        TPrefixPosition pos;
        QString shown;
    } cases[] = {
        {smMetric, vtFloat, suInch, pmUnited, 2, 25.4, '.', ppRight, "1 in"},
        {smMetric, vtFloat, suInch, pmUnited, 2, 25.5, '.', ppRight, "1.004 in"},
        {smMetric, vtFloat, suCM, pmUnited, 2, 12.345, '.', ppRight, "1.23 cm"},
        {smMetric, vtFloat, suMM, pmUnited, 2, 12.34, ',', ppRight, "12,3 mm"},
        {smMetric, vtFloat, suMM, pmFixed, 3, 12.3456, '.', ppRight, "12.346 mm"},
        {smMetric, vtFloat, suDot, pmUnited, 2, 25.4, '.', ppRight, "96 dt"},
        {smMetric, vtInt, suCM, pmUnited, 2, 25, '.', ppRight, "2 cm"}, // 2.5 to even
        {smMetric, vtInt, suCM, pmUnited, 2, 35, '.', ppRight, "4 cm"}, // 3.5 to even
        {smMetric, vtFloat, suMM, pmUnited, 2, 7, '.', ppLeft, " mm7"},
        {smNone, vtFloat, suInch, pmUnited, 2, 25.4, '.', ppRight, "25.40"},
        {smNone, vtFloat, suInch, pmUnited, 2, 3.0001, '.', ppRight, "3"},
    };
    for (const auto& c : cases) {
        SpinPubCore s;
        s.setDecimalSeparator(c.sep);
        s.setValueType(c.type);
        s.setSpinMode(c.mode);
        s.setUnitEdit(c.edit);
        if (c.mode == smNone)
            s.setPrefix(""); // the unit change above put a unit text on, in either mode
        s.setPrecisionMode(c.pmode);
        s.setPrecision(c.precision);
        s.setPrefixPosition(c.pos);
        s.DisplayValue(c.value);
        EXPECT_EQ(s.text(), c.shown) << c.value;
    }
}

TEST(SpinPubClamp, BoundsInTheirOwnUnit) {
    struct Case {
        TSpinMode mode;
        TSpinUnit limitUnit;
        double min, max, value, expected;
    } cases[] = {
        {smMetric, suMM, 5, 5, 123, 123}, // equal bounds: no limits
        {smMetric, suMM, 0, 0, -7, -7},   // the default 0 and 0
        {smMetric, suMM, 10, 5, 7, 10},   // crossed bounds: the minimum wins
        {smMetric, suMM, 10, 5, 2, 10},
        {smMetric, suCM, 1, 2, 25, 20}, // limits in cm, value in mm
        {smMetric, suInch, 1, 2, 10, 25.4},
        {smNone, suCM, 1, 2, 25, 2}, // plain numbers: bounds taken as they are
    };
    for (const auto& c : cases) {
        SpinPubCore s;
        s.setSpinMode(c.mode);
        s.setUnitLimit(c.limitUnit);
        s.setMinValue(c.min);
        s.setMaxValue(c.max);
        double v = c.value;
        s.ClampValue(v, suMM);
        EXPECT_NEAR(v, c.expected, 1e-9) << c.value;
    }
}

TEST(SpinPubClamp, ChangingTheLimitUnitConvertsTheBounds) {
    SpinPubCore s;
    s.setSpinMode(smMetric);
    s.setMinValue(10);
    s.setMaxValue(100);
    s.setUnitLimit(suCM);
    EXPECT_DOUBLE_EQ(s.MinValue(), 1);
    EXPECT_DOUBLE_EQ(s.MaxValue(), 10);
}

TEST(SpinPubClamp, ChangingTheValueUnitConvertsTheValueWithoutRedisplay) {
    SpinPubCore s;
    makeMetric(s, suMM);
    s.setFloatValue(25.4);
    const QString shown = s.text();
    s.setUnitValue(suInch);
    EXPECT_DOUBLE_EQ(s.FloatValue(), 1);
    EXPECT_EQ(s.text(), shown);
}

TEST(SpinPubTyping, EveryKeystrokeIsClampedAndRedisplayed) {
    SpinPubCore s;
    makeMetric(s, suCM);
    s.setMinValue(0);
    s.setMaxValue(100);
    type(s, "15 cm", 2);
    EXPECT_EQ(s.text(), "10 cm");
    EXPECT_DOUBLE_EQ(s.FloatValue(), 100);

    SpinPubCore m;
    makeMetric(m, suMM);
    m.setMinValue(5);
    m.setMaxValue(100);
    type(m, "1", 1); // a digit typed over the selected text
    EXPECT_DOUBLE_EQ(m.FloatValue(), 5);
    EXPECT_EQ(m.text(), "5 mm");
}

TEST(SpinPubTyping, TrailingSeparatorStaysAndDecimalsContinue) {
    SpinPubCore s;
    makeMetric(s, suMM);
    type(s, "12. mm", 3);
    EXPECT_EQ(s.text(), "12. mm");
    EXPECT_DOUBLE_EQ(s.FloatValue(), 12);
    type(s, "12.5 mm", 4);
    EXPECT_EQ(s.text(), "12.5 mm");
    EXPECT_DOUBLE_EQ(s.FloatValue(), 12.5);
}

TEST(SpinPubTyping, SeparatorAtCaretZeroSkipsTheWrittenZero) {
    SpinPubCore s;
    makeMetric(s, suMM);
    s.setFloatValue(5);
    ASSERT_EQ(s.text(), "5 mm");
    s.setCaret(0);
    EXPECT_TRUE(s.IsKeyAccepted(QLatin1Char('.')));
    type(s, ".5 mm", 1);
    EXPECT_EQ(s.text(), "0.5 mm");
    EXPECT_EQ(s.caret(), 2);

    // With integers the separator is refused, but the next change still skips one.
    SpinPubCore i;
    makeMetric(i, suMM, vtInt);
    i.setFloatValue(5);
    i.setCaret(0);
    EXPECT_FALSE(i.IsKeyAccepted(QLatin1Char('.')));
    type(i, "75 mm", 1);
    EXPECT_EQ(i.caret(), 2);
}

TEST(SpinPubTyping, EmptiedBoxShowsAndReadsBackTheValue) {
    SpinPubCore s;
    makeMetric(s, suMM);
    s.setFloatValue(12.3456);
    EXPECT_EQ(s.text(), "12.3 mm");
    type(s, "", 0);
    EXPECT_EQ(s.text(), "12.3 mm");
    EXPECT_DOUBLE_EQ(s.FloatValue(), 12.3);
}

TEST(SpinPubTyping, UnreadableTextKeepsTheValueAndBareMinusWaits) {
    SpinPubCore s;
    makeMetric(s, suCM);
    s.setFloatValue(20);
    type(s, "abc cm", 1);
    EXPECT_DOUBLE_EQ(s.FloatValue(), 20);
    EXPECT_EQ(s.text(), "2 cm");
    type(s, "-", 1);
    EXPECT_EQ(s.text(), "-");
    EXPECT_DOUBLE_EQ(s.FloatValue(), 20);
    // The form without leading spaces is only known once the unit text was written as such;
    // a unit change replaces the unit text alone.
    type(s, "3cm", 1);
    EXPECT_DOUBLE_EQ(s.FloatValue(), 20);
    s.setPrefix(" cm");
    type(s, "3cm", 1);
    EXPECT_DOUBLE_EQ(s.FloatValue(), 30);
}

TEST(SpinPubTyping, PlainIntegerBoxRoundsTypedDecimals) {
    SpinPubCore s; // smNone, vtInt by default
    type(s, "2.5", 3);
    EXPECT_DOUBLE_EQ(s.FloatValue(), 2);
    EXPECT_EQ(s.text(), "2");
}

TEST(SpinPubKeys, CharacterFilter) {
    struct Case {
        TValueType type;
        TPrefixPosition pos;
        QString text;
        int caret;
        double value;
        QChar ch;
        bool accepted;
    } cases[] = {
        {vtInt, ppRight, "5 mm", 0, 5, '7', true},
        {vtInt, ppRight, "5 mm", 0, 5, 'a', false},
        {vtInt, ppRight, "5 mm", 0, 5, '.', false},
        {vtFloat, ppRight, "5 mm", 1, 5, '.', true},
        {vtInt, ppRight, "5 mm", 0, 5, '-', true},
        {vtInt, ppRight, "5 mm", 1, 5, '-', false},   // only at the start
        {vtInt, ppRight, "-5 mm", 0, -5, '-', false}, // already negative
        {vtInt, ppRight, "5 mm", 0, 5, '\r', false},
        {vtInt, ppRight, "5 mm", 2, 5, '\b', true},
        {vtInt, ppRight, "5 mm", 2, 5, '3', false}, // caret inside the unit text
        {vtInt, ppRight, "5 mm", 1, 5, '3', true},
        {vtInt, ppLeft, " mm5", 2, 5, '3', false},
        {vtInt, ppLeft, " mm5", 2, 5, '\b', false},
        {vtInt, ppLeft, " mm5", 3, 5, '3', true},
    };
    for (const auto& c : cases) {
        SpinPubCore s;
        makeMetric(s, suMM, c.type);
        s.setPrefixPosition(c.pos);
        s.setFloatValue(c.value);
        ASSERT_EQ(s.text(), c.text);
        s.setCaret(c.caret);
        EXPECT_EQ(s.IsKeyAccepted(c.ch), c.accepted)
            << c.text.toStdString() << " caret " << c.caret << " char " << int(c.ch.unicode());
    }
}

TEST(SpinPubKeys, DeleteIsCancelledInsideTheUnitText) {
    SpinPubCore s;
    makeMetric(s, suMM);
    s.setFloatValue(5);
    s.setCaret(0);
    EXPECT_TRUE(s.EditKeyDown(SpinPubCore::KeyDelete));
    s.setCaret(1);
    EXPECT_FALSE(s.EditKeyDown(SpinPubCore::KeyDelete));
}

TEST(SpinPubStep, TableOfSteps) {
    struct Case {
        TSpinMode mode;
        TIncrementMode imode;
        TSpinUnit edit;
        double increment, value, expected;
    } cases[] = {
        {smMetric, imUnited, suCM, 1, 10, 11}, // 0.1 cm
        {smMetric, imUnited, suMM, 1, 10, 11}, // 1 mm
        {smMetric, imUnited, suInch, 1, 25.4, 25.4254},
        {smMetric, imFixed, suCM, 2, 10, 30},     // 2 display units
        {smMetric, imConverted, suCM, 2, 10, 12}, // 2 mm, whatever is shown
        {smNone, imUnited, suCM, 2.5, 10, 12.5},
    };
    for (const auto& c : cases) {
        SpinPubCore s;
        s.setValueType(vtFloat);
        s.setSpinMode(c.mode);
        s.setUnitEdit(c.edit);
        s.setIncrementMode(c.imode);
        s.setIncrement(c.increment);
        s.setFloatValue(c.value);
        s.StepValue(1);
        EXPECT_NEAR(s.FloatValue(), c.expected, 1e-9) << c.value;
        s.StepValue(-1);
        EXPECT_NEAR(s.FloatValue(), c.value, 1e-9);
    }
}

TEST(SpinPubStep, StepIsClampedAndIntegerStepRoundsIncrement) {
    SpinPubCore s;
    s.setMinValue(0);
    s.setMaxValue(3);
    s.setIncrement(1.6); // plain integer box: the increment is rounded to 2
    EXPECT_DOUBLE_EQ(s.Increment(), 2);
    s.StepValue(1);
    s.StepValue(1);
    EXPECT_DOUBLE_EQ(s.FloatValue(), 3);
    EXPECT_EQ(s.text(), "3");
    s.StepValue(-1);
    s.StepValue(-1);
    EXPECT_DOUBLE_EQ(s.FloatValue(), 0);
}

TEST(SpinPubEvents, StepHandsTruncatedIntegerCommitHandsRounded) {
    SpinPubCore s;
    s.setValueType(vtFloat);
    s.setIncrement(1);
    s.setFloatValue(1.7);
    int32_t seen = -1;
    s.OnChange = [&](SpinPubCore&, double&, int32_t& i) { seen = i; };
    s.StepValue(1);
    EXPECT_EQ(seen, 2); // 2.7 truncated
    s.CommitValue();
    EXPECT_EQ(seen, 3); // 2.7 rounded
    EXPECT_DOUBLE_EQ(s.FloatValue(), 2.7);
}

TEST(SpinPubEvents, OrderOnEachOccasion) {
    std::vector<std::string> log;
    SpinPubCore src, dst;
    auto rec = [&](const char* what) {
        return [&log, what](SpinPubCore&, double&, int32_t&) { log.push_back(what); };
    };
    src.OnEdChange = rec("src.EdChange");
    src.OnChange = rec("src.Change");
    src.OnChangeAll = rec("src.ChangeAll");
    dst.OnChange = rec("dst.Change");
    dst.OnChangeAsso = rec("dst.ChangeAsso");
    dst.OnChangeAll = rec("dst.ChangeAll");
    src.setAssociate(&src); // ignored
    EXPECT_EQ(src.Associate(), nullptr);
    src.setAssociate(&dst);

    struct Occasion {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> expected;
    } occasions[] = {
        {"step",
         [&] { src.StepValue(1); },
         {"dst.ChangeAsso", "dst.ChangeAll", "src.Change", "src.ChangeAll"}},
        {"commit",
         [&] { src.EditKeyDown(SpinPubCore::KeyEnter); },
         {"dst.ChangeAsso", "dst.ChangeAll", "src.Change", "src.ChangeAll"}},
        {"code write", [&] { src.setFloatValue(4); }, {"src.ChangeAll"}},
        {"code int write", [&] { src.setIntValue(5); }, {"src.ChangeAll"}},
        {"typing", [&] { src.userEdited("7", 1); }, {"src.EdChange"}},
    };
    for (auto& o : occasions) {
        log.clear();
        o.act();
        EXPECT_EQ(log, o.expected) << o.name;
    }
    EXPECT_DOUBLE_EQ(dst.FloatValue(), 1); // received on the step and the commit of 1
}

TEST(SpinPubEvents, HandlerAnswers) {
    struct Case {
        const char* name;
        double setF;  // NaN: leave
        int32_t setI; // INT32_MIN: leave
        double expected;
    } cases[] = {
        {"unchanged", NAN, INT32_MIN, 2.7},
        {"real", 9.5, INT32_MIN, 9.5},
        {"integer", NAN, 8, 8},
        {"real wins", 9.5, 8, 9.5},
    };
    for (const auto& c : cases) {
        for (int occasion = 0; occasion < 3; ++occasion) {
            SpinPubCore s;
            s.setValueType(vtFloat);
            s.setFloatValue(1.7);
            auto h = [&](SpinPubCore&, double& f, int32_t& i) {
                if (!std::isnan(c.setF))
                    f = c.setF;
                if (c.setI != INT32_MIN)
                    i = c.setI;
            };
            if (occasion == 0) {
                s.OnChangeAll = h;
                s.setFloatValue(2.7);
            } else if (occasion == 1) {
                s.OnChange = h;
                s.StepValue(1);
            } else {
                s.OnEdChange = h;
                s.userEdited("2.7", 3);
            }
            EXPECT_DOUBLE_EQ(s.FloatValue(), c.expected) << c.name << " occasion " << occasion;
        }
    }
}

TEST(SpinPubEvents, AssociateReceivesConvertedValueAndDoesNotPassItOn) {
    SpinPubCore src, mid, last;
    makeMetric(src, suMM);
    makeMetric(mid, suMM);
    mid.setUnitValue(suCM);
    src.setAssociate(&mid);
    mid.setAssociate(&last);
    mid.OnChangeAsso = [](SpinPubCore&, double& f, int32_t&) { f += 1; }; // before conversion
    src.setFloatValue(10);
    src.StepValue(1); // 11 mm
    EXPECT_NEAR(mid.FloatValue(), 1.2, 1e-12);
    EXPECT_DOUBLE_EQ(last.FloatValue(), 0);
}

TEST(SpinPubLoading, SettersStoreOnlyAndLoadedPutsInOrder) {
    SpinPubCore s;
    int changeAll = 0;
    s.OnChangeAll = [&](SpinPubCore&, double&, int32_t&) { ++changeAll; };
    s.beginLoading();
    s.setValueType(vtFloat);
    s.setFloatValue(250); // not clamped yet, but OnChangeAll fires
    s.setMinValue(0);
    s.setMaxValue(100);
    s.setUnitLimit(suCM); // no conversion while loading
    s.setSpinMode(smMetric);
    s.setUnitEdit(suCM);
    EXPECT_EQ(changeAll, 1);
    EXPECT_DOUBLE_EQ(s.FloatValue(), 250);
    EXPECT_DOUBLE_EQ(s.MaxValue(), 100);
    EXPECT_EQ(s.text(), "0");
    s.Loaded();
    EXPECT_DOUBLE_EQ(s.FloatValue(), 250); // 100 cm is the bound
    EXPECT_EQ(s.text(), "25 cm");
    s.setUnitLimit(suMM); // converted now: 1000 mm
    EXPECT_DOUBLE_EQ(s.MaxValue(), 1000);
}

TEST(SpinPubUnitText, PrefixFormsAndReplacement) {
    SpinPubCore s;
    s.setValueType(vtFloat);
    s.setFloatValue(3.25);
    s.setPrefix("  kg");
    EXPECT_EQ(s.prefixWithoutSpaces(), "kg");
    EXPECT_EQ(s.text(), "3.25  kg");
    EXPECT_EQ(s.maxLength(), 12);
    s.setPrefix("x");
    EXPECT_EQ(s.prefixWithoutSpaces(), "");
    EXPECT_EQ(s.text(), "3.25x");
    s.setPrefix("");
    EXPECT_EQ(s.prefixWithoutSpaces(), "");
    EXPECT_EQ(s.text(), "3.25");
    s.setPrefixPosition(ppLeft);
    s.setPrefix(" g");
    EXPECT_EQ(s.text(), " g3.25");
}

TEST(SpinPubUnitText, NoDisplayEmptiesAndRestores) {
    SpinPubCore s;
    makeMetric(s, suMM);
    s.setFloatValue(4);
    s.setNoDisplay(true);
    EXPECT_EQ(s.text(), "");
    s.setFloatValue(6); // not shown while hidden
    EXPECT_EQ(s.text(), "");
    s.setNoDisplay(false);
    EXPECT_EQ(s.text(), "4 mm"); // the saved text comes back and is read again
    EXPECT_DOUBLE_EQ(s.FloatValue(), 4);
    // A step switches the hiding off first.
    s.setNoDisplay(true);
    s.StepValue(1);
    EXPECT_EQ(s.text(), "5 mm");
}

TEST(SpinPubLayout, PartsAroundTheBox) {
    struct Case {
        TBtnPosition pos;
        QRect edit, buttons;
        int w, h;
    } cases[] = {
        {bpRight, {0, 0, 70, 21}, {70, 0, 15, 21}, 85, 21},
        {bpLeft, {15, 0, 70, 21}, {0, 0, 15, 21}, 85, 21},
        {bpTop, {0, 15, 70, 21}, {0, 0, 70, 15}, 70, 36},
        {bpBottom, {0, 0, 70, 21}, {0, 21, 70, 15}, 70, 36},
    };
    for (const auto& c : cases) {
        SpinPubCore s;
        s.BtnPosition = c.pos;
        s.AutoSize = false;
        SpinLayout first = s.LayoutParts(30);
        EXPECT_EQ(first.height, c.h + 2); // the first layout is two pixels higher
        SpinLayout l = s.LayoutParts(30);
        EXPECT_EQ(l.edit, c.edit);
        EXPECT_EQ(l.buttons, c.buttons);
        EXPECT_EQ(l.width, c.w);
        EXPECT_EQ(l.height, c.h);
    }
    SpinPubCore s;
    int h = 50;
    s.PartsCanResize(100, h); // AutoSize forces the box height
    EXPECT_EQ(h, 21);
    EXPECT_EQ(s.EditSize, 85);
}
