// Narrow text in the code pages that international text objects name, widened to UTF-16.
#pragma once

#include <cstdint>
#include <memory>

namespace zt {

// The code page of a text object's character-set index; 0 (the system's code page) for unknown indexes.
int CodePageFromCharsetIndex(int index);

// The text in a code page as wide characters with the terminating zero, in a buffer that the caller owns.
// Returns 0 with the buffer and the count of wide characters (zero included); for a null text a null
// buffer and 0; when the conversion fails a null buffer, the count unchanged and the error as an HRESULT.
int32_t AnsiToWideCoTaskMem(const char* text, std::unique_ptr<char16_t[]>& wide, int codePage, int& count);

}  // namespace zt
