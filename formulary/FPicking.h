#pragma once

#include "tablestore/STIntegerNavig.h"

#include <QString>

#include <cstdint>
#include <vector>

// The picking text of the data-entry form: the record positions (from 1) the operator picks,
// as numbers or ranges of two numbers joined by "-" (either order), separated by ";".
// "5;1-3;2" picks 1, 2, 3 and 5, written "1-3;5" in its normal form. The set of picked
// positions keeps runs, so "1-999999999" costs two numbers.
namespace vantu::formulary {

using TPickingSet = tablestore::TIntegerNavig;

// The characters a picking edit takes from the keyboard: digits, "-", ";" (and the editing
// keys, which the edit handles itself).
bool IsPickingCharacter(QChar Character);

// Whether Text is a picking: an empty text, or pieces cut at ";" where only the last may be
// empty; each piece is a number or two numbers joined by one "-", numbers from 1 to
// 2147483647 written with digits only.
bool IsValidPicking(const QString& Text);

// Adds the positions a valid Text picks to Set; false, with Set unchanged, for an invalid text.
bool ReadPicking(const QString& Text, TPickingSet& Set);

// The normal form of Set: its runs, a run of one as the number alone, a longer one as its
// first and last number joined by "-", runs separated by ";".
QString PickingText(const TPickingSet& Set);

// Set without the positions above Count.
TPickingSet LimitedPicking(const TPickingSet& Set, std::int64_t Count);

// The picking of selected rows: Selected[i] tells whether row i (position i + 1) is selected.
QString PickingOfRows(const std::vector<bool>& Selected);

} // namespace vantu::formulary
