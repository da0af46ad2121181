#include "platform/core/shift_jis.h"

#include <glib.h>

namespace zt {
namespace {

std::optional<std::string> Convert(std::string_view text, const char* to, const char* from) {
  gsize written = 0;
  GError* error = nullptr;
  gchar* out = g_convert(text.data(), static_cast<gssize>(text.size()), to, from, nullptr, &written, &error);
  if (!out) {
    g_clear_error(&error);
    return std::nullopt;
  }
  std::string result(out, written);
  g_free(out);
  return result;
}

}  // namespace

std::optional<std::string> ShiftJisToUtf8(std::string_view shiftJis) { return Convert(shiftJis, "UTF-8", "CP932"); }

std::optional<std::string> Utf8ToShiftJis(std::string_view utf8) { return Convert(utf8, "CP932", "UTF-8"); }

}  // namespace zt
