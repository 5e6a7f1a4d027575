#pragma once

#include "problems/sheet_types.h"
#include "problems/working.h"

namespace morvela {

// The workings of the decimal families, each digit at its place (0 the ones,
// -1 the tenths), the answer as the textbook writes it.
//
// Addition and subtraction (DecimalColumns): the numbers stand by place, the
// points in one column. A difference from a number with fewer places first
// writes that number's missing 0s small (5 as 5.00, RowRole::Added); then
// the carries, or the reduced values and the lending digits struck, as the
// whole-number columns write them; then the answer, its point under the
// points, its trailing 0s after the point struck off and the point with them
// where nothing is left (6.0), a 0 in its ones where it is below 1.
Working WorkDecimalColumnProblem(const SheetTypeRow& row, const Problem& problem);

// Multiplication (DecimalProducts), worked as of whole numbers, the numbers
// right-aligned whatever their points: under several partial products
// (RowRole::Partial, places counted from the product's point) the product;
// where the multiplier has one digit, the product alone. The product's point
// is counted from the right by the places of both numbers, 0s written before
// it where the digits run out (0.06), its trailing 0s struck off.
Working WorkDecimalProductProblem(const SheetTypeRow& row, const Problem& problem);

// Division (DecimalDivision), as DivideDecimals works it, places counted
// from the moved points (Working::PointShift): the 0s the dividend is given
// at its end (RowRole::Added, small), the quotient with its point over the
// dividend's, a rounded quotient's extra digit struck off, then each step's
// product and what is left; the last line the remainder, its point under
// the dividend's point as it stood before it moved, a 0 before that point
// where the remainder is below 1 (0.2).
Working WorkDecimalDivisionProblem(const SheetTypeRow& row, const Problem& problem);

} // namespace morvela
