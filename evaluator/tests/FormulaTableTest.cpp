// The formula language through the plug-in: lexical rules, syntax, declarations, branches,
// operators and their kind errors, and the spans of errors.
#include "EvaluatorHost.h"

#include "platform/testing/QtPrinters.h"

#include <cmath>
#include <limits>

using namespace vantu;
using namespace vantu::evaltest;

namespace {

// Every row with this message expects a span of one character, even at a longer token such as
// ":=". Position -1 stands for a formula that ends too early, as in "1 +" or the empty one.
const char kSyntax[] = "Syntax error";

// Every row sees these input variables.
void addInputs(TInputs& Inputs) {
    // An integer, so Qty * 2 gives 42, while Qty * Price turns real. One row assigns 5 to it and a
    // later one still expects 42: an assignment must stay within its run and not reach this shared
    // list. Names ignore case, so qty + QTY is 42 as well.
    Inputs.Add(new TEVIdentInt("Qty", 21));
    // 2.5 has an exact binary form, so the switch row can match the label 2.5 by equality, and 21
    // * 2.5 prints as 52.5 without rounding noise.
    Inputs.Add(new TEVIdentDouble("Price", 2.5));
    // Serves as a condition, a switch value and a wrong operand. In "1 / Flag" the span covers the
    // operand alone, position 4 and length 4, but "Flag and 1" marks the whole operation, 0 and
    // 10.
    Inputs.Add(new TEVIdentBool("Flag", true));
    // Takes the branch not chosen. In "{ if Off then result := 'x'; result }" the assignment is
    // skipped, so reading result fails at position 29 although the formula contains an assignment
    // to it. Alone, Off fails because a formula can't end in a Boolean.
    Inputs.Add(new TEVIdentBool("Off", false));
    // Compared with case, unlike identifiers: the label 'widget' misses it and the else part is
    // taken. As with Qty, a row assigns another value, and the rows after it still expect Widget.
    Inputs.Add(new TEVIdentString("Name", "Widget"));
    // With b it makes both sides of "(a = 1) or (b = 2)" true. It is also assigned in a two-line
    // row whose error lies in the second line: 9 characters, 2 for the line break and 2 blanks put
    // b at position 13.
    Inputs.Add(new TEVIdentInt("a", 1));
    // An integer, so assigning 'x' to it is refused: an input variable keeps its kind just as a
    // declared one does.
    Inputs.Add(new TEVIdentInt("b", 2));
    // Needed by "a = b = c" alone. Because c is known, the error at position 6 can only come from
    // the second "=", as comparisons don't chain without parentheses.
    Inputs.Add(new TEVIdentInt("c", 3));
    // Close to the largest double, about 1.8e308, and out of reach for a literal, which has at
    // most nine digits before the point. Big * 10 therefore overflows in a single operation, and
    // in "1 + Big * 10" the span marks just the product, at 4 with length 8. Big / 0 still gives
    // 0, as division by zero does elsewhere.
    Inputs.Add(new TEVIdentDouble("Big", 1e308));
    // No literal can write infinity. Inf - Inf has no numeric value and is reported as invalid,
    // whereas -Inf is still infinite and is reported as an overflow.
    Inputs.Add(new TEVIdentDouble("Inf", std::numeric_limits<double>::infinity()));
}

// Rows are independent runs over the same inputs, so their order doesn't matter and new ones can
// go in any group. Positions start at 0 and count a line break as two: in the row with Foo on its
// second line, 10 characters, the break and 2 blanks give 14. Integers wrap at 32 bits: 999999999
// * 3 is 2999999997, less 4294967296 is -1294967299. The smallest integer divided by -1 wraps back
// to itself instead of trapping. An input name used in a declaration is refused, so rows declare
// other names.
const TRow kRows[] = {
    // Lexical rules
    Err("", kSyntax, -1, 1),
    Err("/* only a comment */  // and a note", kSyntax, -1, 1),
    Err("1234567890", kSyntax, 9, 1), // nine digits, then the 0 starts a new token
    Ok("123456789", "123456789"),
    Err("12.", kSyntax, 2, 1),
    Err(".5", kSyntax, 0, 1),
    Ok("1.123456789", "1{d}123456789"),
    Err("1.1234567890", kSyntax, 11, 1),
    Ok("'It''s'", "It's"),
    Ok("''", ""),
    Err("'abc", kSyntax, 0, 1),
    Err("'ab\nc'", kSyntax, 0, 1), // no line feed inside a string
    Ok("'a|b'", "a\r\nb"),
    Ok("'\xC3\xA9t\xC3\xA9'", "\xC3\xA9t\xC3\xA9"),
    Err("\xC3\xA9", kSyntax, 0, 1), // letters beyond A to Z are no identifier characters
    Err("Qty ? 1", kSyntax, 4, 1),
    Err("\"a\"", kSyntax, 0, 1),
    Ok("IF Flag THEN 1 ELSE 2", "1"),
    Ok("If Off Then 1 eLsE 2", "2"),
    Ok("1 /* a", "1"),
    Ok("1 // note", "1"),
    Ok("1 /* x * y */ + 2 // three", "3"),
    Ok("1 /* a /* b */ + 2", "3"), // comments do not nest
    Ok("// first line\n7", "7"),
    Ok("var integer Qty$1, ~total; { Qty$1 := 2; ~total := Qty$1 * 3; ~total }", "6"),
    Ok("var integer !#%&@_x; { !#%&@_x := 4 }", "4"),
    Ok("\t1\r\n", "1"),

    // The shape of the language
    Err("result := 5", kSyntax, 7, 1),
    Ok("{ result := 5 }", "5"),
    Err("a = b = c", kSyntax, 6, 1),
    Err("Flag = Flag or Off = Off", kSyntax, 19, 1), // or binds tighter than =
    Ok("if (a = 1) or (b = 2) then 'y' else 'n'", "y"),
    Ok("if not Flag = Off then 'eq' else 'ne'", "eq"), // not applies to its factor
    Ok("{ 1; }", "1"),
    Ok("{ 1; 2;; }", "2"),
    Err("{ }", kSyntax, 2, 1),
    Err("Round()", kSyntax, 6, 1),
    Err("{ switch 1 { } }", kSyntax, 13, 1),
    Err("switch 1 { case 1: 'a' }", kSyntax, 0, 1), // a switch only inside a block
    Err("1 2", kSyntax, 2, 1),
    Err("- -", kSyntax, -1, 1),
    Ok("- -3", "3"),
    Ok("+ - + 3", "-3"),
    Ok("2 + 3 * 4 - 6 / 3", "12"),
    Ok("(2 + 3) * 4", "20"),
    Ok("10 - 4 - 3", "3"),
    Ok("2 * 3 mod 4", "2"),
    Err("var integer n; var real r; string s;", kSyntax, -1, 1),
    Err("var integer; 1", kSyntax, 11, 1),
    Err("var n; 1", kSyntax, 4, 1),

    // Declarations and variables
    Ok("var integer n; { n := 2; result := n * 3 }", "6"),
    Ok("var integer i, j; string s; var real r; boolean f;\n"
       "{ i := 1; j := 2; s := 'x'; r := 1.5; f := false; if f then 0 else Concat(s, Text(i + j), "
       "Text(r)) }",
       "x31{d}5"),
    Ok("var integer n; real r; string s; boolean f; { result := Concat(Text(n), Text(r), s); "
       "if f then result else 'no' }",
       "00?"),
    Ok("{ result := 1; result := 'a' }", "a"),
    Err("var real r; { r := 1 }", "Incompatible types for an assignation", 14, 1),
    Err("var integer n; { n := 1.5 }", "Incompatible types for an assignation", 17, 1),
    Err("var integer result; 1", "Identifier name not allowed", 12, 6),
    Err("var integer RESULT; 1", "Identifier name not allowed", 12, 6),
    Err("var integer Qty; 1", "Identifier name already declared", 12, 3),
    Err("var integer n, N; 1", "Identifier name already declared", 15, 1),
    Err("var integer n; var string n; 1", "Identifier name already declared", 26, 1),
    Err("result", "Result type is not initialized", 0, 6),
    Err("Foo + 1", "Unknown identifier", 0, 3),
    Err("{ zz := 1 }", "Unknown identifier", 2, 2),
    Ok("qty + QTY", "42"),
    Ok("{ Qty := 5; Qty * 2 }", "10"),
    Err("{ Qty := 'x' }", "Incompatible types for an assignation", 2, 3),
    Ok("{ Name := 'Gadget'; Name }", "Gadget"),
    Ok("{ result := Name; Qty }", "Widget"), // "result" wins over the statement's value
    Err("{ result := Flag }", "Result can't be Boolean subtype", 0, 1),
    Err("1 = 1", "Result can't be Boolean subtype", 0, 1),
    Err("Off", "Result can't be Boolean subtype", 0, 1),
    Ok("Price", "2{d}5"),
    Ok("Name", "Widget"),

    // Branches
    Ok("var integer x; { x := 1; if false then x := 2; result := x }", "1"),
    Ok("var integer x; { x := 1; if true then x := 2; result := x }", "2"),
    Ok("var integer x; { x := 1; if Off then x := 2 else x := 3; result := x }", "3"),
    Ok("var integer x; { x := 1; if Flag then { x := 2; x := x + 5 } else x := 3; result := x }",
       "7"),
    Ok("if 1 = 2 then 'x'", "x"), // the value of an if without else is its then statement's
    Ok("if Flag then if Off then 'a' else 'b'", "b"), // else belongs to the nearest if
    Ok("var integer x; { if Flag then { x := 1; if Off then x := 5 else x := 6 }; result := x }",
       "6"),
    Err("{ if Off then result := 'x'; result }", "Result type is not initialized", 29, 6),
    Err("if 1 then 2", "If condition is not Boolean subtype", 3, 1),
    Err("if Qty + 1 then 2 else 3", "If condition is not Boolean subtype", 3, 7),
    Err("if 1 = 1 then 'a' else Numeric(1)", "This parameter must be 'text' subtype", 31, 1),
    Ok("var string s; { switch 3 { case 1: s := 'a' case 2: s := 'b' }; result := s }", "b"),
    Ok("var string s; { switch 1 { case 1: s := 'a' case 2: s := 'b' }; result := s }", "a"),
    Ok("{ switch 5 { case 1: 'a' else 'e' } }", "e"),
    Ok("{ switch Name { case 'Gadget', 'Widget': 'g' case 'x': 'y' else 'z' } }", "g"),
    Ok("{ switch Name { case 'widget': 'g' else 'case counts' } }", "case counts"),
    Ok("{ switch Flag { case false: 'f' case true: 't' } }", "t"),
    Ok("{ switch Price { case 2.5: 'p' else 'q' } }", "p"),
    Ok("var integer x; { switch 2 { case 1: x := 10 case 2, 3: x := 20 else x := 30 }; "
       "result := x }",
       "20"),
    Ok("var integer x; { switch 9 { case 1: x := 10 case 2: x := 20 else x := 30 }; result := x }",
       "30"),
    Err("{ switch 1 { case 1.0: 'a' } }", "Not expecting constant value", 18, 3),
    Err("{ switch 'a' { case 'a', 2: 'x' } }", "Not expecting constant value", 25, 1),
    Err("{ switch 1 { case -1: 'a' } }", kSyntax, 18, 1), // a label is unsigned
    Err("{ switch 1 { case 1: Foo(1) case 2: 'b' } }", "Function name is not correct", 21, 3),

    // Operators
    Ok("7 / 2", "3{d}5"),
    Ok("7 div 2", "3"),
    Ok("-7 div 2", "-3"),
    Ok("-7 mod 2", "-1"),
    Ok("7 mod -2", "1"),
    Ok("7 mod 0", "0"),
    Ok("7 div 0", "0"),
    Ok("1 / 0", "0"),
    Ok("1.5 / 0.0", "0"),
    Ok("999999999 * 3", "-1294967299"),
    Ok("999999999 * 999999999", "808348673"),
    Ok("999999999 + 999999999 + 999999999", "-1294967299"),
    Ok("0 - 999999999 - 999999999 - 147483650", "-2147483648"),
    Ok("-(0 - 999999999 - 999999999 - 147483650)", "-2147483648"),
    Ok("(0 - 999999999 - 999999999 - 147483650) div -1", "-2147483648"),
    Ok("(0 - 999999999 - 999999999 - 147483650) mod -1", "0"),
    Ok("1.5 + 1", "2{d}5"),
    Ok("(1 + 1) div 1", "2"),
    Err("(1.5 + 0.5) div 1", "operand not correct for integer division", 0, 11),
    Ok("Qty * 2", "42"),
    Ok("Qty * Price", "52{d}5"),
    Ok("Price - 3", "-0{d}5"),
    Err("'a' + 'b'", "operand not correct for addition", 0, 3),
    Err("1 + 'b'", "operand not correct for addition", 4, 3),
    Err("'a' - 1", "operand not correct for substraction", 0, 3),
    Err("Name * 2", "operand not correct for multiplication", 0, 4),
    Err("1 / Flag", "operand not correct for division", 4, 4),
    Err("5 mod 2.0", "operand not correct for modulo", 6, 3),
    Err("1.5 div 2", "operand not correct for integer division", 0, 3),
    Err("'1' div 2", "operand not correct for integer division", 0, 3),
    Ok("if (1 = 1) = (2 = 2) then 'T' else 'F'", "T"),
    Ok("if false = false then 'T' else 'F'", "T"),
    Ok("if true > false then 'T' else 'F'", "T"),
    Ok("if true <> false then 'T' else 'F'", "T"),
    Ok("if 'abc' < 'abd' then 'T' else 'F'", "T"),
    Ok("if 'B' < 'a' then 'T' else 'F'", "T"), // byte order
    Ok("if 'ab' < 'abc' then 'T' else 'F'", "T"),
    Ok("if '\xC3\xA9' > 'z' then 'T' else 'F'", "T"), // codes above 127 count as unsigned
    Ok("if 1 = 1.0 then 'T' else 'F'", "T"),
    Ok("if 2 >= 2.5 then 'T' else 'F'", "F"),
    Ok("if 3 <= 2 then 'T' else 'F'", "F"),
    Ok("if Name <> 'Widget' then 'T' else 'F'", "F"),
    Err("1 = '1'", "incompatible operands for an equality test", 0, 7),
    Err("Flag <> 1", "incompatible operands for an inequality test", 0, 9),
    Err("1 < 'a'", "incompatible operands for an inferiority test", 0, 7),
    Err("1 <= 'a'", "incompatible operands for an inferiority test", 0, 8),
    Err("1 > 'a'", "incompatible operands for a superiority test", 0, 7),
    Err("'a' >= Off", "incompatible operands for a superiority test", 0, 10),
    Ok("-5", "-5"),
    Ok("- -2.5", "2{d}5"),
    Ok("+Price", "2{d}5"),
    Err("-'a'", "Minus operator does'nt accept this operand subtype", 1, 3),
    Err("+Flag", "Plus operator does'nt accept this operand subtype", 1, 4),
    Err("not 1", "incompatible operands for an operation not", 0, 5),
    Err("1 or 2", "incompatible operands for an operation or", 0, 6),
    Err("Flag and 1", "incompatible operands for an operation and", 0, 10),
    Ok("if Flag and not Off then 'T' else 'F'", "T"),
    Ok("if Off or Off then 'T' else 'F'", "F"),
    Ok("1.5", "1{d}5"),
    Ok("0.25 * 4", "1"),
    Ok("Text(0.1)", "0{d}1"),
    Ok("100000000.5 * 100000000", "1{d}000000005E16"),
    // Reals that leave the range fail at their operation.
    Err("Big * 10", "Floating point overflow", 0, 8),
    Err("1 + Big * 10", "Floating point overflow", 4, 8),
    Err("Inf - Inf", "Invalid floating point operation", 0, 9),
    Err("-Inf", "Floating point overflow", 0, 4),
    Ok("Big / 0", "0"),

    // Spans of errors on formulas of two lines
    Err("Qty * 2 + \n'abc'", "operand not correct for addition", 12, 5),
    Err("Qty * 2 + \n  Foo(1)", "Function name is not correct", 14, 3),
    Err("not (1\n+ 2)", "incompatible operands for an operation not", 0, 12),
    Err("{ a := 1;\n  b := 'x' }", "Incompatible types for an assignation", 13, 1),
    Err("Concat('a',\n1)", "This parameter must be 'Text' subtype for CONCAT function", 13, 1),
    Err("1 +\n", kSyntax, -1, 1),
    Err("1\n2", kSyntax, 3, 1),
};

} // namespace

// The members are destroyed in reverse order, so the inputs are freed while the plug-in is still
// loaded.
class FormulaTable : public ::testing::Test {
protected:
    // Both members exist before this body runs. The list is filled in place because TInputs can't
    // be copied, and it takes over the objects allocated in addInputs.
    FormulaTable() { addInputs(inputs); }
    TEvaluatorHost host;
    TInputs inputs;
};

TEST_F(FormulaTable, EveryRow) {
    // Stops here when the plug-in is missing, since ExpectRows calls through the interface without
    // testing it.
    ASSERT_TRUE(host.Loaded());
    // A failing row doesn't end the loop; the trace names its formula, so one run shows all the
    // rows that differ.
    ExpectRows(host, inputs, kRows);
}
