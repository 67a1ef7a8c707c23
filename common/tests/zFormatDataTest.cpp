/*
 * Checks that a new TFormatData is blank and that Assign copies all of it. A table describes each
 * field with three functions that set it, compare it between two records and test it for its new
 * value. The tests loop over that table, so a failure names the field concerned. A field added to
 * the record needs a row in allFields and a new count in the copy test.
 */
#include "common/zFormatData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

using vantu::TFormatData;

namespace {

// Every field by name, so a field that Assign forgets shows up by name, with the value a new
// record holds.
struct Field {
    std::string name;
    std::function<void(TFormatData&)> setDistinct;
    std::function<bool(const TFormatData&, const TFormatData&)> same;
    std::function<bool(const TFormatData&)> isNew;
};

// Only the member pointer decides T; type_identity_t keeps the two values out of deduction, so a
// literal such as 255 converts to the field's own type. The lambdas capture by value because they
// outlive this call.
template <class T>
Field field(const char* name, T TFormatData::*member, std::type_identity_t<T> distinct,
            std::type_identity_t<T> fresh) {
    return {name, [=](TFormatData& d) { d.*member = distinct; },
            [=](const TFormatData& a, const TFormatData& b) { return a.*member == b.*member; },
            [=](const TFormatData& d) { return d.*member == fresh; }};
}

// The numbers differ from one another, so a value copied into the wrong field shows up. The rows
// also cover a negative offset, the largest 32-bit integer (2147483647) and texts beyond ASCII.
std::vector<Field> allFields() {
    return {
        field("StartLast", &TFormatData::StartLast, true, false),
        field("Circular", &TFormatData::Circular, true, false),
        field("QStart", &TFormatData::QStart, true, false),
        field("LabWidth", &TFormatData::LabWidth, 1001, 0),
        field("YOffset", &TFormatData::YOffset, -1002, 0),
        field("HGap", &TFormatData::HGap, 1003, 0),
        field("LabHeight", &TFormatData::LabHeight, 1004, 0),
        field("SupWidth", &TFormatData::SupWidth, 1005, 0),
        field("YRadius", &TFormatData::YRadius, 1006, 0),
        field("XRadius", &TFormatData::XRadius, 1007, 0),
        field("TopMargin", &TFormatData::TopMargin, 1008, 0),
        field("LeftMargin", &TFormatData::LeftMargin, 1009, 0),
        field("VGap", &TFormatData::VGap, 1010, 0),
        field("SupHeight", &TFormatData::SupHeight, 1011, 0),
        field("LastEnd", &TFormatData::LastEnd, 1012, 0),
        field("LabDown", &TFormatData::LabDown, 1013, 0),
        field("LabAccross", &TFormatData::LabAccross, 1014, 0),
        field("XOffset", &TFormatData::XOffset, 2147483647, 0),
        field("SensImp", &TFormatData::SensImp, 255, 0),
        field("StartCorner", &TFormatData::StartCorner, 3, 0),
        field("FormatType", &TFormatData::FormatType, 2, 0),
        field("FormatName", &TFormatData::FormatName, QStringLiteral("A4 3x8"), QString()),
        field("Background", &TFormatData::Background, QStringLiteral("/pics/\u00e9t\u00e9.bmp"),
              QString()),
        field("Description", &TFormatData::Description, QStringLiteral("Avery \u20ac"), QString())};
}

} // namespace

// A new record: every number zero, every flag False, every text empty; callers test FormatName
// to know whether a format was found.
TEST(TFormatData, NewRecordHoldsTheValuesOfEachField) {
    const TFormatData fresh;
    for (const Field& f : allFields())
        EXPECT_TRUE(f.isNew(fresh)) << f.name;
}

TEST(TFormatData, AssignCopiesEachOfTheTwentyFourFields) {
    const std::vector<Field> fields = allFields();
    // Guards the table: a row lost from it would otherwise leave a field untested without any
    // failure.
    ASSERT_EQ(24u, fields.size());
    for (const Field& f : fields) {
        TFormatData source;
        f.setDistinct(source);
        TFormatData target;
        // The two records must differ first, or the check after Assign would pass with nothing
        // copied.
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
    // Assigning a record to itself must keep every value; an Assign that cleared the target first
    // would lose them.
    TFormatData self = full;
    self.Assign(self);
    for (const Field& f : allFields())
        EXPECT_TRUE(f.same(full, self)) << f.name;
}
