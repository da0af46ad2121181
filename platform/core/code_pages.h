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

}  // namespace zt
