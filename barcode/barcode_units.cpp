/*
 * Decodes UTF-8 into barcode units and turns units back into UTF-8, into written names or into
 * phrases for messages. Decoding goes through Utf8At, one sequence at a time; AppendUtf8 is its
 * inverse and serves the functions that produce text. UnitName decides whether a unit has a name,
 * and the written form and the phrases follow from its answer. The shared state is one name table,
 * built on first use and then read.
 */
#include "barcode/barcode_units.h"

#include <array>

#include "barcode/control_chars.h"

namespace zt {

namespace {

// The length of the UTF-8 sequence at `at` and its code point; 0 when no valid sequence starts there.
size_t Utf8At(std::string_view text, size_t at, char32_t& letter) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) {
    letter = lead;
    return 1;
  }
  size_t length = 0;
  char32_t value = 0;
  // C0 and C1 could begin nothing but overlong forms, so two-byte leads start at C2. The mask
  // keeps the lead's payload bits.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07;
  } else {
    return 0;
  }
  // Tested before the loop, so that reading the continuation bytes stays inside the text.
  if (at + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) return 0;
    // Six bits per continuation byte: C3 A9 gives 0x03, then 0x03 << 6 | 0x29 = 0xE9, the letter
    // "é".
    value = value << 6 | (next & 0x3F);
  }
  // Overlong forms, surrogates and values beyond Unicode are no characters.
  static constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kLeast[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  letter = value;
  return length;
}

// The written names of the first 128 letters that have one (control characters and DEL), by code.
const std::array<std::string, 128>& ControlNames() {
  // Code 128 mode puts FNC1 to FNC4 at 208 to 211, outside this loop; printable letters have no
  // entry and stay empty.
  static const std::array<std::string, 128> names = [] {
    std::array<std::string, 128> byCode;
    const CControlCharTable table(CControlCharTable::code128Mode);
    for (int32_t c = 0; c < 128; ++c) byCode[static_cast<size_t>(c)] = table.GetAbbreviation(c);
    return byCode;
  }();
  return names;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

BarcodeData BarcodeData::FromUtf8(std::string_view utf8) {
  BarcodeData data;
  data.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    char32_t letter = 0;
    const size_t n = Utf8At(utf8, i, letter);
    data.push_back(BarcodeUnit::Letter(n ? letter : U'\uFFFD'));
    // A bad byte advances by one, so the loop ends and a good letter right after it is kept: 41 FF
    // 42 becomes A, U+FFFD, B.
    i += n ? n : 1;
  }
  return data;
}

size_t BarcodeData::FirstNonLetter() const {
  for (size_t i = 0; i < m_units.size(); ++i)
    if (!m_units[i].IsLetter()) return i;
  return std::string::npos;
}

std::string BarcodeData::Utf8() const {
  std::string out;
  out.reserve(m_units.size());
  for (BarcodeUnit unit : m_units)
    if (unit.IsLetter()) AppendUtf8(out, unit.letter());
  return out;
}

std::string UnitName(BarcodeUnit unit) {
  switch (unit.kind()) {
    case BarcodeUnit::Kind::letter:
      // The test also keeps the index inside the table of 128.
      return unit.letter() < 128 ? ControlNames()[unit.letter()] : std::string();
    case BarcodeUnit::Kind::function:
      return "FNC" + std::to_string(static_cast<int>(unit.function()));
    case BarcodeUnit::Kind::byte:
      return std::to_string(unit.byte());
  }
  return {};
}

std::string BarcodeData::Written() const {
  std::string out;
  out.reserve(m_units.size());
  for (BarcodeUnit unit : m_units) {
    // Function characters and bytes have names, so an empty one means a letter, and letter() is
    // meaningful in the else branch.
    const std::string name = UnitName(unit);
    if (!name.empty())
      out += "[[" + name + "]]";
    else
      AppendUtf8(out, unit.letter());
  }
  return out;
}

std::string QuoteData(const BarcodeData& data) {
  constexpr size_t kShown = 40;
  BarcodeData shown;
  // Cut by units before names are written, so neither "[[CR]]" nor a multi-byte letter is split.
  for (size_t i = 0; i < data.size() && i < kShown; ++i) shown.push_back(data[i]);
  return "\"" + shown.Written() + (data.size() > kShown ? "\u2026\"" : "\"");
}

std::string DescribeUnit(BarcodeUnit unit) {
  const std::string name = UnitName(unit);
  switch (unit.kind()) {
    case BarcodeUnit::Kind::letter: {
      if (!name.empty()) return "the control character [[" + name + "]]";
      std::string letter;
      AppendUtf8(letter, unit.letter());
      return "the letter \"" + letter + "\"";
    }
    case BarcodeUnit::Kind::function:
      return name;
    case BarcodeUnit::Kind::byte:
      return "the byte [[" + name + "]]";
  }
  return {};
}

}  // namespace zt
