// Text in the code pages that files name by number (Windows code pages: a workbook's CODEPAGE record, a
// schema.ini CharacterSet, a dBASE language driver), converted to and from the program's UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zt {

// The iconv name of a Windows code page number (1250, 437, 10029 Mac Central European, 65001 UTF-8, ...),
// or null when none is known.
const char* CharsetOfCodePage(int codePage);
// The bytes as text: nothing when the code page is unknown or the bytes are not valid in it.
std::optional<std::string> CodePageToUtf8(std::string_view bytes, int codePage);

// The code page of a text object's character-set index: 0 the system's ANSI code page, 1 none (-1), 2 to 6
// 932, 936, 950, 949 and 874, 7 to 15 Windows-1250 to 1258; any other index 0.
int CodePageFromCharsetIndex(int index);

}  // namespace zt
