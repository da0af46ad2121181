// USPS Intelligent Mail barcode (USPS-B-3200): barcode identifier, tracking code and routing code packed
// into a 102-bit value, an 11-bit frame check sequence, ten codewords and characters, and 65 bars.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "barcode/data_verdict.h"
#include "barcode/entry_forms.h"
#include "barcode/gs1/four_state.h"

namespace zt::imb {

using Value = unsigned __int128;

// The 102-bit value of the three fields (digit texts; routing code of 0, 5, 9 or 11 digits).
Value BinaryValue(const std::string& barcodeId, const std::string& tracking, const std::string& routing);
// The value as 13 bytes, most significant first.
std::array<uint8_t, 13> ValueBytes(Value value);
// The value as 26 lower-case hexadecimal digits.
std::string ValueText(Value value);
// CRC-11 over the 102 bits of the 13 bytes.
uint16_t FrameCheckSequence(const std::array<uint8_t, 13>& bytes);
// Codewords A to J before the frame check sequence and orientation adjust them.
std::array<int32_t, 10> Codewords(Value value);
// J doubled for orientation; A raised by 659 when bit 10 of the frame check sequence is set.
std::array<int32_t, 10> AdjustCodewords(std::array<int32_t, 10> codewords, uint16_t fcs);
// The 13-bit characters of adjusted codewords, complemented where the frame check sequence says.
std::array<int32_t, 10> Characters(const std::array<int32_t, 10>& adjusted, uint16_t fcs);
// Bars of "F", "A", "D" and "T".
std::string BarString(const std::array<int32_t, 10>& characters);

// Intelligent Mail's entry forms: the 20-digit tracking code, alone or followed by a routing code of 5, 9 or 11
// digits; the symbol has no check character of its own (its frame check sequence is no character).
extern const EntryRow kEntryRow;
// 20, 25, 29 or 31 digits whose barcode identifier's second digit is 0 to 4: data the symbol can carry.
bool IsEncodable(const std::string& data);
// What an Intelligent Mail symbol carries: data of its entry forms whose identifier's second digit is 0 to 4,
// as given.
DataVerdict Verdict(std::string_view data);

}  // namespace zt::imb

class CUSPSOneCodeEncoder : public CFourStateEncoder {
 public:
  CUSPSOneCodeEncoder();

  // The common set-up, the fixed size (28 by 255), then the encoding; refused data has no bars.
  void Setup(EncoderSetup setup);

  std::string GetCheckDigitText() override { return std::string(); }
  int32_t CalcCheckDigit() override { return 0; }
  std::string GetStartStopText(int32_t /*which*/) override { return std::string(); }
  zt::DataVerdict CheckData() override;

  const std::string& GetBarcodeId() const { return m_strBarcodeId; }
  const std::string& GetTrackingCode() const { return m_strTrackingCode; }
  const std::string& GetRoutingCode() const { return m_strRoutingCode; }
  const std::string& GetValueText() const { return m_strValueText; }
  uint16_t GetFrameCheckSequence() const { return m_nFrameCheck; }
  // After the set-up: the adjusted codewords and the characters drawn.
  const std::array<int32_t, 10>& GetCodewords() const { return m_codewords; }
  const std::array<int32_t, 10>& GetCharacters() const { return m_characters; }

 private:
  void Encode();

  std::string m_strBarcodeId;
  std::string m_strRoutingCode;
  std::string m_strTrackingCode;
  std::string m_strValueText;
  uint16_t m_nFrameCheck = 0;
  std::array<int32_t, 10> m_codewords{};
  std::array<int32_t, 10> m_characters{};
};
