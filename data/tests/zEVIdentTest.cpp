// The objects that cross to the formula evaluator: the evaluator, built apart, knows their
// kinds by class name only.
#include "data/zEVIdent.h"
#include "data/zEVError.h"

#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vantu;

// The objects are read through references to the base class, so each answer shows that the virtual
// call reaches the right kind.
TEST(zEVIdent, EachKindAnswersItsClassNameAndItsOwnValue) {
    TEVIdentList list;
    list.Add(new TEVIdentInt("i", 7));
    list.Add(new TEVIdentDouble("d", 2.5));
    // The value must be false: the base answer of GetBoolean is true, so a true here could not be
    // told from it.
    list.Add(new TEVIdentBool("b", false));
    list.Add(new TEVIdentString("s", "t\u00e9xt"));
    list.Add(new TEVIdent_GE("g"));
    const TEVIdent_GE& i = *list[0];
    const TEVIdent_GE& d = *list[1];
    const TEVIdent_GE& b = *list[2];
    const TEVIdent_GE& s = *list[3];
    const TEVIdent_GE& g = *list[4];

    EXPECT_EQ(i.ClassName(), "TEVIdentInt");
    EXPECT_EQ(d.ClassName(), "TEVIdentDouble");
    EXPECT_EQ(b.ClassName(), "TEVIdentBool");
    EXPECT_EQ(s.ClassName(), "TEVIdentString");
    EXPECT_EQ(g.ClassName(), "TEVIdent_GE");
    EXPECT_EQ(list.ClassName(), "TEVIdentList");
    EXPECT_EQ(TEVError().ClassName(), "TEVError");

    EXPECT_EQ(i.GetInteger(), 7);
    EXPECT_EQ(d.GetReal(), 2.5);
    EXPECT_FALSE(b.GetBoolean());
    EXPECT_EQ(s.GetString(), "t\u00e9xt");
    EXPECT_EQ(s.Name, "s");
    // The other getters give the base answers.
    EXPECT_EQ(s.GetInteger(), 0);
    EXPECT_EQ(i.GetReal(), 0.0);
    EXPECT_TRUE(i.GetBoolean());
    EXPECT_EQ(d.GetString(), "");

    list[0]->SetInteger(8);
    // A setter of another kind has no effect and raises no error; the number set before stays.
    list[0]->SetString("ignored");
    EXPECT_EQ(i.GetInteger(), 8);
    EXPECT_EQ(i.GetString(), "");
    // The references above point to the objects of the list, so they must not be used after this
    // call.
    list.FreeObjects();
    EXPECT_EQ(list.Count(), 0);
}

TEST(zEVIdent, ErrorRecordStartsEmpty) {
    const TEVError error;
    // The fields are read from a default-constructed record, so no caller has to clear it before
    // use.
    EXPECT_EQ(error.Message, "");
    EXPECT_EQ(error.Position, 0);
    EXPECT_EQ(error.Length, 0);
}
