// Amounts in French words through the plug-in. Rows marked "mended" differ from the old
// table: "s" goes only on quatre-vingt and on a multiplied cent that end the number, amounts
// are rounded to whole cents first, and amounts below 0 or from 10^9 are refused.
#include "EvaluatorHost.h"

using namespace vantu::evaltest;

namespace {

const char kInvalid[] = "Parameter not valid";

const TRow kAmounts[] = {
    Ok("Letter(0)", "Z\xC3\xA9ro"),
    Ok("Letter(0.5)", "Z\xC3\xA9ro.cinquante"),
    Ok("Letter(1)", "Un"),
    Ok("Letter(17)", "Dix-sept"),
    Ok("Letter(21)", "Vingt et un"),
    Ok("Letter(22)", "Vingt-deux"),
    Ok("Letter(60)", "Soixante"),
    Ok("Letter(61)", "Soixante et un"),
    Ok("Letter(70)", "Soixante-dix"),
    Ok("Letter(71)", "Soixante et onze"),
    Ok("Letter(77)", "Soixante-dix-sept"),
    Ok("Letter(80)", "Quatre-vingts"),
    Ok("Letter(81)", "Quatre-vingt-un"),
    Ok("Letter(90)", "Quatre-vingt-dix"),
    Ok("Letter(91)", "Quatre-vingt-onze"),
    Ok("Letter(99)", "Quatre-vingt-dix-neuf"),
    Ok("Letter(101)", "Cent un"),
    Ok("Letter(180)", "Cent quatre-vingts"),
    Ok("Letter(200)", "Deux cents"),
    Ok("Letter(205)", "Deux cent cinq"),
    Ok("Letter(1000)", "Mille"),
    Ok("Letter(21000)", "Vingt et un mille"),
    Ok("Letter(80000)", "Quatre-vingt mille"),
    Ok("Letter(200000)", "Deux cent mille"),
    Ok("Letter(1000000)", "Un million de"),
    Ok("Letter(1000001)", "Un million un"),
    Ok("Letter(2000000)", "Deux millions de"),
    Ok("Letter(2500000)", "Deux millions cinq cent mille"),
    Ok("Letter(1234.56)", "Mille deux cent trente-quatre.cinquante-six"),
    Ok("Letter(12.05)", "Douze.cinq"),
    Ok("Letter(80.8)", "Quatre-vingts.quatre-vingt"), // the cents are words of their own
    Ok("Letter(999999999.99)",
       "Neuf cent quatre-vingt-dix-neuf millions neuf cent quatre-vingt-dix-neuf mille neuf cent "
       "quatre-vingt-dix-neuf.quatre-vingt-dix-neuf"),
    // mended
    Ok("Letter(20)", "Vingt"),
    Ok("Letter(100)", "Cent"),
    Ok("Letter(120)", "Cent vingt"),
    Ok("Letter(1100)", "Mille cent"),
    Ok("Letter(300)", "Trois cents"),
    Ok("Letter(1.995)", "Deux"),
    Ok("Letter(0.999)", "Un"),
    Ok("Letter(0.004)", "Z\xC3\xA9ro"),
    Ok("Letter(0.005)", "Z\xC3\xA9ro.un"),
    Err("Letter(-5)", kInvalid, 7, 2),
    Err("Letter(0 - 0.001)", kInvalid, 7, 9),
    Err("Letter(100000000 * 10)", kInvalid, 7, 14),
    Err("Letter(999999999.995)", kInvalid, 7, 13),
    // the argument
    Err("Letter('1')", "This parameter must be 'integer' or 'real' subtype", 7, 3),
    Err("Letter(1, 2)", "Function name is not correct", 0, 6),
};

} // namespace

TEST(Letter, AmountTable) {
    TEvaluatorHost host;
    ExpectRows(host, TInputs(), kAmounts);
}
