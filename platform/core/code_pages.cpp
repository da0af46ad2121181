#include "platform/core/code_pages.h"

#include <glib.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "platform/core/text.h"

namespace zt {

int CodePageFromCharsetIndex(int index) {
  static const int kCodePages[] = {0,    -1,   932,  936,  950,  949,  874,  1250,
                                   1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258};
  if (index < 0 || index >= static_cast<int>(std::size(kCodePages))) return 0;
  return kCodePages[index];
}

namespace {

constexpr int32_t kErrorInvalidParameter = 87;
constexpr int32_t kErrorNoUnicodeTranslation = 1113;

int32_t HResultFromWin32(int32_t error) {
  return error > 0 ? static_cast<int32_t>((static_cast<uint32_t>(error) & 0xFFFF) | 0x80070000u) : error;
}

// Code page 0 is the system's code page, which is Windows-1252 here.
std::string IconvName(int codePage) {
  if (codePage == 0) return "CP1252";
  if (codePage <= 0) return {};
  return "CP" + std::to_string(codePage);
}

}  // namespace

int32_t AnsiToWideCoTaskMem(const char* text, std::unique_ptr<char16_t[]>& wide, int codePage, int& count) {
  wide.reset();
  if (!text) return 0;
  size_t length = std::strlen(text);
  std::string charset = IconvName(codePage);
  if (charset.empty()) return HResultFromWin32(kErrorInvalidParameter);
  std::u16string converted;
  if (codePage == 0 || codePage == 1252) {
    converted = ToUtf16(std::string_view(text, length));
  } else {
    gsize written = 0;
    GError* error = nullptr;
    gchar* out = g_convert(text, static_cast<gssize>(length), "UTF-16LE", charset.c_str(), nullptr, &written, &error);
    if (!out) {
      bool unknownCharset = error && error->domain == G_CONVERT_ERROR && error->code == G_CONVERT_ERROR_NO_CONVERSION;
      if (error) g_error_free(error);
      return HResultFromWin32(unknownCharset ? kErrorInvalidParameter : kErrorNoUnicodeTranslation);
    }
    converted.assign(reinterpret_cast<const char16_t*>(out), written / 2);
    g_free(out);
  }
  // The buffer holds length + 1 wide characters, as many as the text has bytes and its terminator.
  if (converted.size() > length) return HResultFromWin32(kErrorNoUnicodeTranslation);
  wide = std::make_unique<char16_t[]>(length + 1);
  std::copy(converted.begin(), converted.end(), wide.get());
  wide[converted.size()] = u'\0';
  count = static_cast<int>(converted.size()) + 1;
  return 0;
}

}  // namespace zt
