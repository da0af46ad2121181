// Barcode data as its own type: a sequence of units, each a letter (a Unicode character), a function character
// FNC1 to FNC4, or a raw byte. No text can be mistaken for a function character or a byte: a unit says what
// it is, and only the composition of a barcode's data (program_text_units.h) makes them from written names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

enum class FunctionChar : uint8_t { fnc1 = 1, fnc2 = 2, fnc3 = 3, fnc4 = 4 };

class BarcodeUnit {
 public:
  enum class Kind : uint8_t { letter, function, byte };

  static constexpr BarcodeUnit Letter(char32_t letter) { return BarcodeUnit(static_cast<uint32_t>(letter)); }
  static constexpr BarcodeUnit Function(FunctionChar f) { return BarcodeUnit(kFirstFunction + static_cast<uint32_t>(f)); }
  static constexpr BarcodeUnit Byte(uint8_t byte) { return BarcodeUnit(kFirstByte + byte); }

  constexpr Kind kind() const {
    return m_code < kFirstFunction ? Kind::letter : m_code < kFirstByte ? Kind::function : Kind::byte;
  }
  constexpr bool IsLetter() const { return m_code < kFirstFunction; }
  constexpr bool IsFunction() const { return kind() == Kind::function; }
  constexpr bool IsByte() const { return m_code >= kFirstByte; }
  constexpr bool IsLetter(char32_t letter) const { return m_code == static_cast<uint32_t>(letter); }
  constexpr bool Is(FunctionChar f) const { return m_code == kFirstFunction + static_cast<uint32_t>(f); }

  // Each meaningful only for its kind.
  constexpr char32_t letter() const { return static_cast<char32_t>(m_code); }
  constexpr FunctionChar function() const { return static_cast<FunctionChar>(m_code - kFirstFunction); }
  constexpr uint8_t byte() const { return static_cast<uint8_t>(m_code - kFirstByte); }
  // The value a symbology that carries bytes gives the unit: a letter up to U+00FF or a raw byte; -1 otherwise.
  constexpr int32_t Latin1Value() const {
    if (IsByte()) return byte();
    return m_code <= 0xFF ? static_cast<int32_t>(m_code) : -1;
  }

  constexpr bool operator==(const BarcodeUnit&) const = default;

 private:
  // Letters are their code points, which end below 0x110000; function characters and bytes lie above them.
  static constexpr uint32_t kFirstFunction = 0x110000;
  static constexpr uint32_t kFirstByte = 0x110100;
  constexpr explicit BarcodeUnit(uint32_t code) : m_code(code) {}
  uint32_t m_code;
};

class BarcodeData {
 public:
  BarcodeData() = default;
  // Plain text, every character a letter. A byte that is not UTF-8 stands as U+FFFD.
  static BarcodeData FromUtf8(std::string_view utf8);

  void push_back(BarcodeUnit unit) { m_units.push_back(unit); }
  void append(const BarcodeData& more) { m_units.insert(m_units.end(), more.m_units.begin(), more.m_units.end()); }
  void reserve(size_t n) { m_units.reserve(n); }
  size_t size() const { return m_units.size(); }
  bool empty() const { return m_units.empty(); }
  const BarcodeUnit& operator[](size_t i) const { return m_units[i]; }
  auto begin() const { return m_units.begin(); }
  auto end() const { return m_units.end(); }
  bool operator==(const BarcodeData&) const = default;

  // The position of the first unit that is not a letter, or npos.
  size_t FirstNonLetter() const;
  bool IsPlainText() const { return FirstNonLetter() == std::string::npos; }
  // The letters as UTF-8; a function character or byte leaves nothing.
  std::string Utf8() const;
  // The data as a person writes it (UTF-8): letters as themselves, control characters, function characters and
  // bytes by their written names ("[[CR]]", "[[FNC1]]", "[[200]]").
  std::string Written() const;

 private:
  std::vector<BarcodeUnit> m_units;
};

// One unit as a refusal names it (UTF-8): "the letter \"é\"", "the control character [[CR]]", "FNC1",
// "the byte [[200]]".
std::string DescribeUnit(BarcodeUnit unit);
// The data in quotes as a refusal begins with it: its written form, long data cut after 40 units with "…".
std::string QuoteData(const BarcodeData& data);
// The written name of a unit that has one ("CR", "FNC1", "200"), else empty.
std::string UnitName(BarcodeUnit unit);

// Appends a code point as UTF-8.
void AppendUtf8(std::string& out, char32_t letter);

}  // namespace zt
