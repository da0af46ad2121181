/*
 * Turns barcode units and label text into the bytes of a printer command. Barcode units become one
 * byte each, are escaped for the printer family and, for GS1-128, lose their first brackets and
 * may gain a start code. Font text is converted from UTF-8 and escaped on request. Both paths
 * measure the finished bytes last and return either the bytes or a reason, never both.
 */
#include "barcode/printer_text.h"

#include "barcode/program_text_units.h"
#include "barcode/symbology_table.h"
#include "platform/core/bytes.h"
#include "platform/core/text.h"
#include "platform/printing/pass_through_block.h"

namespace {

// The tilde is 126 and so escaped too; otherwise one in the data would read as the start of an
// escape.
bool NeedsEscape(unsigned char c) { return c < 32 || c == '"' || c == '^' || c >= 126; }

constexpr char kGS1Start[] = "~201";

// Why a text of `bytes` cannot travel in one command block, or nothing.
std::string BeyondTheBlock(size_t bytes, const char* what) {
  if (bytes <= zt::passthrough::kMaxText) return {};
  return std::string(what) + " takes " + std::to_string(bytes) + " bytes of the printer's command, more than the " +
         std::to_string(zt::passthrough::kMaxText) + " it carries";
}

std::string LetterLacked(char32_t letter, const char* carrier) {
  std::string text;
  zt::AppendLetterAsText(text, letter);
  return "the letter \"" + text + "\" cannot be printed by the printer's own " + carrier;
}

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
    // Always three digits, so that a digit following in the data is not taken for part of the
    // value: 9 becomes ~009.
    out += static_cast<char>('0' + c / 100);
    out += static_cast<char>('0' + c / 10 % 10);
    out += static_cast<char>('0' + c % 10);
  }
  return out;
}

PrinterText PrinterBarcodeText(const zt::BarcodeData& data, int32_t symbology, int32_t printerFamily, bool gs1Start) {
  using zt::BarcodeUnit;
  std::string bytes;
  bytes.reserve(data.size());
  for (BarcodeUnit unit : data) {
    switch (unit.kind()) {
      case BarcodeUnit::Kind::letter:
        if (const auto byte = zt::UnicodeToCp1252(unit.letter()))
          bytes += static_cast<char>(*byte);
        else
          return {{}, LetterLacked(unit.letter(), "barcodes")};
        break;
      case BarcodeUnit::Kind::function:
        // FNC1 in GS1-128 is sent as 202; other function characters count up from 207, so FNC4 is
        // 211.
        bytes += static_cast<char>(symbology == zt::kSymGS1_128 && unit.Is(zt::FunctionChar::fnc1)
                                       ? 202
                                       : 207 + static_cast<int>(unit.function()));
        break;
      case BarcodeUnit::Kind::byte:
        bytes += static_cast<char>(unit.byte());
        break;
    }
  }
  std::string sent = EscapePrinterText(std::move(bytes), printerFamily);
  if (symbology == zt::kSymGS1_128) {
    // The printer brackets the first application identifier itself. Only a leading bracket is one: any other
    // first character is data.
    if (!sent.empty() && sent[0] == '(' && sent.find(')', 1) != std::string::npos) {
      // The closing bracket is searched for again because this erase shifts it; the test above
      // ensures it exists. (01)0401(10)A1 becomes 010401(10)A1.
      sent.erase(0, 1);
      sent.erase(sent.find(')'), 1);
    }
    // Added after escaping, which would turn its tilde into ~126, and after the bracket test,
    // which looks at the first character.
    if (gs1Start) sent.insert(0, kGS1Start);
  }
  // Measured after escaping, since one byte can grow to four.
  if (std::string why = BeyondTheBlock(sent.size(), "the barcode's data"); !why.empty()) return {{}, std::move(why)};
  return {std::move(sent), {}};
}

PrinterText PrinterFontText(std::string_view text, int32_t printerFamily, bool escaped) {
  // Checked before the conversion, so no letter has to be replaced.
  if (const std::string letter = zt::FirstLetterBeyondCp1252(text); !letter.empty())
    return {{}, "the letter \"" + letter + "\" cannot be printed by the printer's own fonts"};
  std::string bytes(zt::CharsOf(zt::Cp1252BytesOf(text)));
  if (escaped) bytes = EscapePrinterText(std::move(bytes), printerFamily);
  if (std::string why = BeyondTheBlock(bytes.size(), "the text"); !why.empty()) return {{}, std::move(why)};
  return {std::move(bytes), {}};
}
