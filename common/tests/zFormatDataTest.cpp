#include "common/zFormatData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using vantu::TFormatData;

namespace {

// Every field by name, so a field that Assign forgets shows up by name.
struct Field {
    std::string name;
    std::function<void(TFormatData&)> setDistinct;
    std::function<bool(const TFormatData&, const TFormatData&)> same;
};

#define VANTU_FIELD(f, v)                                                                          \
    Field {                                                                                        \
#f, [](TFormatData & d) { d.f = v; }, [](const TFormatData& a,                             \
                                                 const TFormatData& b) { return a.f == b.f; }      \
    }

std::vector<Field> allFields() {
    return {VANTU_FIELD(StartLast, true),
            VANTU_FIELD(Circular, true),
            VANTU_FIELD(QStart, true),
            VANTU_FIELD(LabWidth, 1001),
            VANTU_FIELD(YOffset, -1002),
            VANTU_FIELD(HGap, 1003),
            VANTU_FIELD(LabHeight, 1004),
            VANTU_FIELD(SupWidth, 1005),
            VANTU_FIELD(YRadius, 1006),
            VANTU_FIELD(XRadius, 1007),
            VANTU_FIELD(TopMargin, 1008),
            VANTU_FIELD(LeftMargin, 1009),
            VANTU_FIELD(VGap, 1010),
            VANTU_FIELD(SupHeight, 1011),
            VANTU_FIELD(LastEnd, 1012),
            VANTU_FIELD(LabDown, 1013),
            VANTU_FIELD(LabAccross, 1014),
            VANTU_FIELD(XOffset, 2147483647),
            VANTU_FIELD(SensImp, 255),
            VANTU_FIELD(StartCorner, 3),
            VANTU_FIELD(FormatType, 2),
            VANTU_FIELD(FormatName, QStringLiteral("A4 3x8")),
            VANTU_FIELD(Background, QStringLiteral("/pics/\u00e9t\u00e9.bmp")),
            VANTU_FIELD(Description, QStringLiteral("Avery \u20ac"))};
}

} // namespace

TEST(TFormatData, NewRecordIsEmpty) {
    const TFormatData fresh;
    TFormatData probe;
    // Each field of a new record equals the value it has before anything is set ...
    for (const Field& f : allFields()) {
        EXPECT_TRUE(f.same(fresh, probe)) << f.name;
    }
    // ... and that value is zero, False or empty.
    EXPECT_TRUE(fresh.FormatName.isEmpty());
    EXPECT_TRUE(fresh.Background.isEmpty());
    EXPECT_TRUE(fresh.Description.isEmpty());
    EXPECT_FALSE(fresh.StartLast || fresh.Circular || fresh.QStart);
    EXPECT_EQ(0, fresh.LabWidth + fresh.LabHeight + fresh.XOffset + fresh.YOffset + fresh.HGap +
                     fresh.VGap + fresh.SupWidth + fresh.SupHeight + fresh.XRadius + fresh.YRadius +
                     fresh.TopMargin + fresh.LeftMargin + fresh.LastEnd + fresh.LabDown +
                     fresh.LabAccross);
    EXPECT_EQ(0, fresh.SensImp + fresh.StartCorner + fresh.FormatType);
}

TEST(TFormatData, AssignCopiesEachOfTheTwentyFourFields) {
    const std::vector<Field> fields = allFields();
    ASSERT_EQ(24u, fields.size());
    for (const Field& f : fields) {
        TFormatData source;
        f.setDistinct(source);
        TFormatData target;
        ASSERT_FALSE(f.same(source, target)) << f.name;
        target.Assign(source);
        EXPECT_TRUE(f.same(source, target)) << f.name << " is not copied";
    }
}

TEST(TFormatData, AssignOverwritesEveryFieldOfTheTarget) {
    TFormatData full;
    for (const Field& f : allFields())
        f.setDistinct(full);
    TFormatData target;
    target.Assign(full);
    const TFormatData empty;
    target.Assign(empty); // a format without a name clears what an earlier one left
    for (const Field& f : allFields())
        EXPECT_TRUE(f.same(empty, target)) << f.name;
    TFormatData self = full;
    self.Assign(self);
    for (const Field& f : allFields())
        EXPECT_TRUE(f.same(full, self)) << f.name;
}
