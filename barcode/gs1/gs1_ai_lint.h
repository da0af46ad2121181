// The content checks that GS1's Barcode Syntax Dictionary names for the components of AI values (its "linters"),
// and its character sets. Each check follows GS1's reference description of the check of that name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "barcode/gs1/gs1_ai.h"

namespace gs1 {

bool IsCharsetChar(Charset set, unsigned char c);
// Where the first character of `text` outside the set stands, or npos: a value is held to its set in one pass.
size_t FirstOutsideCharset(Charset set, std::string_view text);

// Why `text` (one component of a value) fails the check: a phrase that follows the quoted text, such as
// "is not a date (YYMMDD)" or "ends in the check digit 0 where 1 belongs"; empty when it passes. currentYear
// places a two-digit year in GS1's century window.
std::string Lint(Linter linter, std::string_view text, int32_t currentYear);

// GS1's rule for the century of a two-digit year: within 49 years before and 50 after the current year.
int32_t FullYear(int32_t yy, int32_t currentYear);
// Whether year, month and day (1 to 12, 1 to its last day; 0 where dayZero allows a date known to its month) form a
// date of the Gregorian calendar.
bool IsDate(int32_t year, int32_t month, int32_t day, bool dayZero);
// The check character pair of an alphanumeric key ("csumalpha") for the characters before it; empty when one of
// them is not of GS1's 82 characters or there are more than 97.
std::string CheckPair(std::string_view body);

}  // namespace gs1
