#include "barcode/printer_text.h"

namespace {

bool NeedsEscape(unsigned char c) { return c < 32 || c == '"' || c == '^' || c >= 126; }

}  // namespace

std::string EscapePrinterText(std::string text, int32_t printerFamily) {
  if (printerFamily < 1 || printerFamily > 3) return text;
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (!NeedsEscape(c)) {
      out += ch;
      continue;
    }
    out += '~';
    out += static_cast<char>('0' + c / 100);
    out += static_cast<char>('0' + c / 10 % 10);
    out += static_cast<char>('0' + c % 10);
  }
  return out;
}
