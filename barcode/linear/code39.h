// Code 39 (id 20) and Code 39 full ASCII (id 16): character set, check character, full ASCII pairs.
#pragma once

#include <string>
#include <string_view>

namespace zt::code39 {

inline constexpr int kMaxData = 255;

// Value 0..42 of a character of the Code 39 set, -1 for any other (lower case included).
int CharValue(char c);
// Character of a value 0..42; 0 for any other value.
char ValueChar(int value);
// Ten-letter n/w pattern of a set character or "*"; empty for any other.
std::string_view Pattern(char c);
// Sum of the values modulo 43. Characters outside the set are not drawn, so they count nothing.
int CheckValue(std::string_view data);

// Lenient validation: empty data gives `fallback`; else upper case, characters outside the set dropped, cut to
// `limit` characters.
std::string Validate(std::string_view data, std::string_view fallback, int limit = kMaxData);

// Full ASCII: the one or two set characters that stand for a byte 0..127; empty for 128..255.
std::string_view FullAsciiPair(unsigned char byte);
std::string ExpandFullAscii(std::string_view data);
// Lenient full ASCII validation: empty data gives `fallback`; else bytes 128..255 dropped, cut to 255 bytes.
std::string ValidateFullAscii(std::string_view data, std::string_view fallback);

}  // namespace zt::code39
