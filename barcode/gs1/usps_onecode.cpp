/*
 * Turns 20 to 31 digits into a string of 65 bar letters. The data is first checked for length and
 * for its second digit, then packed into one number, from which both the frame check sequence and
 * the ten codewords are taken. The frame check sequence is used twice: its top bit raises the
 * first codeword and its low ten bits choose which characters are complemented. Each bar then
 * takes its two ends from two character bits. Setup runs the chain only for data that passes the
 * check.
 */
#include "barcode/gs1/usps_onecode.h"

#include "barcode/gs1/usps_onecode_tables.h"
#include "barcode/symbology_table.h"
#include "barcode/verdict_text.h"

namespace zt::imb {

namespace {

// Expects digits only; an empty text reads as 0.
Value ReadDecimal(const std::string& digits) {
  Value v = 0;
  for (char c : digits) v = v * 10 + static_cast<unsigned>(c - '0');
  return v;
}

}  // namespace

Value BinaryValue(const std::string& barcodeId, const std::string& tracking, const std::string& routing) {
  // Each routing length gets its own range, so that 01234 and 000001234 differ: 0 means no routing
  // code, five digits take 1 to 100000, nine digits 100001 to 1000100000, and eleven digits start
  // at 1000100001.
  Value r = 0;
  switch (routing.size()) {
    case 5:
      r = ReadDecimal(routing) + 1;
      break;
    case 9:
      r = ReadDecimal(routing) + 100001;
      break;
    case 11:
      r = ReadDecimal(routing) + 1000100001;
      break;
    default:
      break;
  }
  const Value id = ReadDecimal(barcodeId);
  // The identifier's second digit is packed in base 5, so it must be 0 to 4: "94" adds 9 x 5 + 4 =
  // 49, while a 5 would collide with the next first digit.
  Value v = (r * 10 + id / 10) * 5 + id % 10;
  for (char c : tracking) v = v * 10 + static_cast<unsigned>(c - '0');
  return v;
}

std::array<uint8_t, 13> ValueBytes(Value value) {
  std::array<uint8_t, 13> bytes{};
  for (int i = 12; i >= 0; --i) {
    bytes[i] = static_cast<uint8_t>(value & 0xFF);
    value >>= 8;
  }
  return bytes;
}

std::string ValueText(Value value) {
  static const char kHex[] = "0123456789abcdef";
  std::string text(26, '0');
  for (int i = 25; i >= 0; --i) {
    text[i] = kHex[static_cast<unsigned>(value & 0xF)];
    value >>= 4;
  }
  return text;
}

uint16_t FrameCheckSequence(const std::array<uint8_t, 13>& bytes) {
  constexpr uint16_t kPolynomial = 0xF35;
  uint16_t fcs = 0x7FF;
  for (size_t i = 0; i < bytes.size(); ++i) {
    // The value has 102 bits: the two top bits of the first byte are not part of it.
    const int bits = i == 0 ? 6 : 8;
    for (int b = bits - 1; b >= 0; --b) {
      const bool dataBit = (bytes[i] >> b) & 1;
      const bool topBit = (fcs >> 10) & 1;
      fcs = static_cast<uint16_t>(fcs << 1);
      if (dataBit != topBit) fcs ^= kPolynomial;
      // The shift and the polynomial can both set bit 11; the mask keeps the register at 11 bits.
      fcs &= 0x7FF;
    }
  }
  return fcs;
}

std::array<int32_t, 10> Codewords(Value value) {
  std::array<int32_t, 10> cw{};
  // The last codeword has the smaller base 636 because it is doubled later: at most 635 x 2 =
  // 1270, still below 1365.
  cw[9] = static_cast<int32_t>(value % 636);
  value /= 636;
  for (int i = 8; i >= 1; --i) {
    cw[i] = static_cast<int32_t>(value % 1365);
    value /= 1365;
  }
  cw[0] = static_cast<int32_t>(value);
  return cw;
}

std::array<int32_t, 10> AdjustCodewords(std::array<int32_t, 10> codewords, uint16_t fcs) {
  codewords[9] *= 2;
  // Codeword A is at most 658 for valid data, so the raised range 659 to 1317 never overlaps the
  // plain one and the bit can be read back.
  if (fcs & 0x400) codewords[0] += 659;
  return codewords;
}

std::array<int32_t, 10> Characters(const std::array<int32_t, 10>& adjusted, uint16_t fcs) {
  std::array<int32_t, 10> chars{};
  for (int i = 0; i < kCharacters; ++i) {
    int32_t v = adjusted[i];
    // The two tables cover 0 to 1364 between them: 1287 values with five bits set, then 78 with
    // two.
    if (v >= 0 && v < 1287)
      v = kFiveOf13[v];
    else if (v >= 1287 && v < 1365)
      v = kTwoOf13[v - 1287];
    // Bits 0 to 9 belong to characters A to J. With bit 0 set, 0x001F becomes 0x1FE0; the mask
    // drops the ones above bit 12.
    if (fcs & (1u << i)) v = ~v & 0x1FFF;
    chars[i] = v;
  }
  return chars;
}

std::string BarString(const std::array<int32_t, 10>& characters) {
  std::string bars(kBars, 'T');
  for (int i = 0; i < kBars; ++i) {
    const BarSource& s = kBarSources[i];
    const bool descender = (characters[s.descenderChar] >> s.descenderBit) & 1;
    const bool ascender = (characters[s.ascenderChar] >> s.ascenderBit) & 1;
    bars[i] = descender ? (ascender ? 'F' : 'D') : (ascender ? 'A' : 'T');
  }
  return bars;
}

namespace {

constexpr EntryLengths kLengths[] = {{20, 20}, {25, 25}, {29, 29}, {31, 31}};

}  // namespace

constexpr EntryRow kEntryRow{.symbology = kSymUSPSOneCode,
                         .barcode = "a USPS Intelligent Mail barcode",
                         .unit = "digit",
                         .letters = EntryLetters::digits,
                         .lengths = kLengths,
                         .check = EntryCheck::none,
                         .takes = "20 (the tracking code) or 25, 29 or 31 (with a routing code of 5, 9 or 11)"};

bool IsEncodable(const std::string& data) { return Verdict(data).ok; }

DataVerdict Verdict(std::string_view data) {
  EntryReading reading = ReadEntry(kEntryRow, data);
  if (!reading.ok()) return DataVerdict::Refuses(std::move(reading.why));
  // The second digit is read only after the length check has passed, since shorter data might not
  // have one.
  if (data[1] > '4')
    return DataVerdict::Refuses(verdict::Quoted(data) + ": the barcode identifier's second digit " +
                                std::string(1, data[1]) + " is not 0 to 4 as a USPS Intelligent Mail barcode takes");
  return DataVerdict::Carries(std::move(reading.carried));
}

}  // namespace zt::imb

using namespace zt;

CUSPSOneCodeEncoder::CUSPSOneCodeEncoder() : CFourStateEncoder('F', 'A', 'D') {}

zt::DataVerdict CUSPSOneCodeEncoder::CheckData() { return imb::Verdict(m_strData); }

void CUSPSOneCodeEncoder::Setup(EncoderSetup setup) {
  CBarcodeEncoder::Setup(std::move(setup));
  FixGeometry(255);
  // An encoder set up again with refused data must not keep the bars of the earlier data.
  m_strBars.clear();
  if (CheckData().ok) Encode();
}

// Needs data that passed CheckData: with exactly 20 digits the last substr gives an empty routing
// code, with fewer it would throw.
void CUSPSOneCodeEncoder::Encode() {
  const std::string& data = m_strData;
  m_strBarcodeId = data.substr(0, 2);
  m_strTrackingCode = data.substr(2, 18);
  m_strRoutingCode = data.substr(20);
  const imb::Value value = imb::BinaryValue(m_strBarcodeId, m_strTrackingCode, m_strRoutingCode);
  m_strValueText = imb::ValueText(value);
  m_nFrameCheck = imb::FrameCheckSequence(imb::ValueBytes(value));
  m_codewords = imb::AdjustCodewords(imb::Codewords(value), m_nFrameCheck);
  m_characters = imb::Characters(m_codewords, m_nFrameCheck);
  m_strBars = imb::BarString(m_characters);
}
