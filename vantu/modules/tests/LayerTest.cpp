// The grid layer's cells and the typing rules of a criterion's value, on real widgets.
#include "vantu/modules/zLayer.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace vantu::modules {
namespace {

QList<int> widths(const TGridLayer& Layer, int Row) {
    QList<int> out;
    for (int c = 0; c < Layer.Columns(); ++c)
        out << Layer.Cell(c, Row).width();
    return out;
}

// The criteria grid's header: five columns in percent of its width, a row of 20 pixels.
TEST(GridLayer, PercentColumnsAndPixelRows) {
    TGridLayer header(1, 5);
    const int percents[] = {10, 25, 12, 10, 43};
    for (int c = 0; c < 5; ++c)
        header.SetColumnPercent(c, percents[c]);
    header.SetColumnPercent(5, 99); // outside: ignored
    header.SetRowPixels(0, 20);
    ASSERT_TRUE(header.ComputeLayout({200, 300}));
    EXPECT_EQ(widths(header, 0), (QList<int>{20, 50, 24, 20, 86}));
    EXPECT_EQ(header.Cell(4, 0), QRect(114, 0, 86, 20));
    EXPECT_EQ(header.Cell(5, 0), QRect());

    // rounding half to even, rows one below the other
    TGridLayer rows(3, 1);
    rows.SetColumnPercent(0, 100);
    rows.SetRowPercent(0, 5);
    rows.SetRowPercent(1, 15);
    rows.SetRowPercent(2, 80);
    ASSERT_TRUE(rows.ComputeLayout({101, 50}));
    EXPECT_EQ(rows.Cell(0, 0), QRect(0, 0, 101, 2));
    EXPECT_EQ(rows.Cell(0, 1), QRect(0, 2, 101, 8));
    EXPECT_EQ(rows.Cell(0, 2), QRect(0, 10, 101, 40));
    // one pixel value turns every row to pixels
    rows.SetRowPixels(2, 7);
    ASSERT_TRUE(rows.ComputeLayout({101, 50}));
    EXPECT_EQ(rows.Cell(0, 0).height(), 5);
    EXPECT_EQ(rows.Cell(0, 2), QRect(0, 20, 101, 7));

    EXPECT_FALSE(TGridLayer(0, 3).ComputeLayout({10, 10}));
}

TEST(GridLayer, PlacedControlsTakeTheirCells) {
    QWidget container;
    container.resize(200, 40);
    auto* first = new QWidget(&container);
    auto* second = new QWidget(&container);
    QWidget stranger;
    TGridLayer layer(1, 2);
    layer.SetColumnPercent(0, 30);
    layer.SetColumnPercent(1, 70);
    layer.SetRowPixels(0, 20);
    EXPECT_FALSE(layer.Place(&container, &stranger, 0, 0));
    EXPECT_FALSE(layer.Place(&container, first, 2, 0));
    EXPECT_TRUE(layer.Place(&container, first, 0, 0));
    EXPECT_FALSE(layer.Place(&container, second, 0, 0)); // the cell keeps its first control
    layer.ApplyLayout(&container);
    EXPECT_EQ(first->geometry(), QRect(0, 0, 60, 20));
    // once computed, a control takes its cell at once; only the bounds asked for
    second->setGeometry(5, 30, 10, 3);
    layer.Bounds = lbLeft | lbWidth;
    EXPECT_TRUE(layer.Place(&container, second, 1, 0));
    EXPECT_EQ(second->geometry(), QRect(60, 30, 140, 3));
}

// Only characters are refused: a blank or half-typed value is acceptable, so that leaving the
// edit stores it as it reads.
TEST(FieldValidator, EachKindTakesItsCharacters) {
    const struct {
        TFldTypes kind;
        const char* text;
        QValidator::State state;
    } cases[] = {
        {ftIntegerField, "12a", QValidator::Invalid},
        {ftIntegerField, "-12", QValidator::Acceptable},
        {ftIntegerField, "", QValidator::Acceptable},
        {ftIntegerField, "-", QValidator::Acceptable},
        {ftStringField, "12a", QValidator::Acceptable},
        {ftSmallIntField, "x", QValidator::Invalid}, // an integer, not a date
        {ftSmallIntField, "7", QValidator::Acceptable},
        {ftLargeIntField, "1.5", QValidator::Invalid},
        {ftFloatField, "2,5", QValidator::Acceptable},
        {ftFloatField, "2,5x", QValidator::Invalid},
        {ftCurrencyField, "1e3", QValidator::Acceptable},
        {ftDateField, "3/12/2024", QValidator::Acceptable},
        {ftDateField, "3/", QValidator::Acceptable},
        {ftDateField, "31", QValidator::Acceptable},
        {ftDateField, "3:12", QValidator::Invalid},
        {ftTimeField, "12:30", QValidator::Acceptable}, // a time, not a text
        {ftTimeField, "12/30", QValidator::Invalid},
        {ftDateTimeField, "3/12/2024 12:30", QValidator::Acceptable},
        {ftTypedBinaryField, "zz", QValidator::Acceptable}, // nothing to check
        {ftBooleanField, "True", QValidator::Acceptable},
    };
    for (const auto& c : cases) {
        TFieldValidator validator(c.kind);
        QString text = QString::fromLatin1(c.text);
        int pos = int(text.size());
        EXPECT_EQ(validator.validate(text, pos), c.state) << c.kind << " " << c.text;
    }
}

// Typed into an edit: a letter is dropped for an integer field and kept for a text field.
TEST(FieldValidator, ALetterIsDroppedForAnIntegerField) {
    for (const auto& [kind, expected] :
         {std::pair{ftIntegerField, "42"}, std::pair{ftStringField, "4a2"}}) {
        QLineEdit edit;
        edit.setValidator(new TFieldValidator(kind, &edit));
        QTest::keyClicks(&edit, "4a2");
        EXPECT_EQ(edit.text(), expected);
    }
}

} // namespace
} // namespace vantu::modules
