// The words of a refusal that the linear and postal symbologies share: the data in quotes as a person writes
// it, and one of its letters named whole.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zt::verdict {

// The data in quotes (UTF-8): control characters by their names ("[[HT]]"), long data cut after 40 letters
// with "…".
std::string Quoted(std::string_view data);
// The letter that begins at byte `at`: "\"é\"" in quotes, a control character as "the control character [[CR]]".
std::string Letter(std::string_view data, size_t at);
// `"data": "x" ` + what: the refusal of one letter, e.g. what = "is not a digit a MSI barcode carries".
std::string RefuseLetter(std::string_view data, size_t at, std::string_view what);
// The number of letters of UTF-8 text.
size_t LetterCount(std::string_view data);
// The first byte that is not a digit 0 to 9, or npos.
size_t FirstNonDigit(std::string_view data);
// "1 digit", "5 digits"; "1 character", ... .
std::string Count(size_t n, std::string_view noun);

}  // namespace zt::verdict
