// GS1 DataBar Expanded (ISO/IEC 24724), one row: GS1 element strings with bracketed application
// identifiers, compressed by an encodation method where the identifiers allow it, the rest in the
// general-purpose field.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "barcode/gs1/databar_common.h"
#include "barcode/gs1/expanded_bits.h"

namespace databar {

// The entry forms of DataBar Expanded: GS1 element strings, identifiers in brackets or their digits alone, as
// many as fit the symbol, at most 200 characters; the GS1 element check judges every one.
extern const zt::EntryRow kExpandedEntryRow;

}  // namespace databar

class CRSS14ExpandedEncoder : public CDataBarEncoder {
 public:
  static constexpr int32_t kMaxDataChars = 22;
  static constexpr int32_t kMaxIdentifiers = 50;
  static constexpr size_t kMaxInput = 200;
  // FNC1 inside the general-purpose text.
  static constexpr char kFnc1 = '#';

  // Element strings parted at FNC1 units reach the element check as they are given.
  bool TakesUnits() const override { return true; }

  void DrawBars() override;
  int32_t GetSymbolWidth() override;
  std::string GetText(int32_t showStartStop, int32_t showCheckDigit) override;
  // The element strings through the one GS1 check, with this symbol's limits: carried in GS1's bracketed
  // notation as they are encoded ((01) with GS1's leading zeros, a date written as a date as YYMMDD), or
  // refused with the check's reason.
  zt::DataVerdict CheckData() override;
  int32_t CalcCheckDigit() override { return 0; }

  // The element-width pattern of the symbol (a space first), or empty when the data cannot be encoded; the
  // reason is then in GetMessageText.
  std::string EncodeData(const std::string& data, int32_t linkage);
  std::string GetMessageText() const { return m_strMessage; }

  // ---- Symbol construction
  // Four widths of the odd (1) or even (0) elements of a character value 0..4191; zeros outside.
  static void GetCharacterWidths(int64_t value, int32_t odd, int32_t* widths);
  // Weights of a position such as "B2L"; null for any other text.
  static const int32_t* GetChecksumWeights(const std::string& name);
  // Five widths of a finder form "A1" to "F2"; null for any other text.
  static const char* GetFinderWidths(const std::string& name);
  static int32_t GetFinderCount(int32_t symbolChars);
  static int32_t GetFinderSequenceRow(int32_t symbolChars);
  static bool IsValidDataChar(char c);

  // ---- Encodation methods
  static std::string FilterInputData(const std::string& text);
  void ParseApplicationIdentifiers(const std::string& text);
  static bool MatchAIMask(const std::string& ai, const std::string& mask);
  static std::string KeepDigits(const std::string& text);
  std::string EncodeByMethod(const std::string& text);

  // ---- General-purpose compaction
  // Encodes the field after the leading bits (SetLeadingBits) and returns its bits as a text of '0' and '1'.
  std::string EncodeGeneralPurposeData(const std::string& text);
  static bool IsNumericPair(size_t pos, const std::string& text);
  static std::string GetNumericPairBits(const std::string& pair);
  static std::string GetAlphanumericBits(char c);
  static std::string GetISO646Bits(char c);
  static bool IsISO646ToNumericLatch(size_t pos, const std::string& text);
  static bool IsISO646ToAlphanumericLatch(size_t pos, const std::string& text);

  // Set by the last encoding (tests and the data page read them).
  void SetLeadingBits(const std::string& bits) { m_leadingBits = ExpandedBits::FromString(bits); }
  std::string GetLeadingBits() const { return m_leadingBits.ToString(); }
  // "Numeric", "Alpha" or "ISO646"; empty before any general-purpose field.
  const std::string& GetEncodationMode() const;
  std::string GetGeneralBits() const { return m_generalBits.ToString(); }
  int32_t GetDataChars() const { return m_nDataChars; }
  int32_t GetSymbolChars() const { return m_nSymbolChars; }
  int64_t GetCharValue(int32_t index) const { return m_nCharValues[index]; }
  int32_t GetCheckValue() const { return m_nCheckValue; }
  int32_t GetAICount() const { return m_nAICount; }
  const std::string& GetAI(int32_t index) const { return m_strAI[index]; }
  const std::string& GetAIData(int32_t index) const { return m_strAIData[index]; }
  // The bits of the last encoding before they were cut into symbol characters.
  std::string GetBitString() const { return m_bits.ToString(); }

 protected:
  int32_t SymbolModules() override;

 private:
  // Which text of the data the symbol encodes: the carried element strings (also while the verdict judges their
  // fit), or the data as it stands where the verdict refuses it (drawn for the screen only, never printed).
  // With the data's DataChanges it names a kept pattern's text without a copy of the text.
  enum class TextOf : uint8_t { carried, given };
  struct SymbolSource {
    const std::string& text;
    TextOf of;
  };
  SymbolSource SymbolText();
  const zt::DataVerdict& Verdict();
  // The pattern of the symbol of the text, encoded once: the verdict's fit and the drawing share it.
  const std::string& SymbolPattern(const SymbolSource& source);
  // The modules of that pattern (the sum of its widths).
  int32_t SymbolPatternModules(const SymbolSource& source);
  std::string Fail(const char* message);
  // The rows that compress their fields into m_bits; false when a field check fails.
  bool EncodeFixedWeight(int32_t row);
  // methodBits: the 7 bits of the method after the linkage bit.
  bool EncodeWeightAndDate(uint32_t methodBits);
  bool EncodePrice(bool withCurrency);
  // General method ("1" with AI (01) first, else "00").
  void EncodeGeneral(bool gtinFirst);
  // The general-purpose field of `text` into m_generalBits, after m_leadingBits.
  void EncodeGeneralPurposeField(const std::string& text);
  void PadGeneralPurposeField();
  // GTIN of 14 digits from the data of (01); stores it.
  std::string NormalisedGtin();
  // The text of the identifiers from `first` on for the general-purpose field, FNC1 after each variable-length
  // element that is not last.
  std::string GeneralPurposeText(int32_t first) const;
  // Cuts m_bits into symbol characters; false (with the message) when there are too many.
  bool StoreCharValues();
  std::string HumanReadableText() const;
  // One run of a mode appended to the general-purpose field.
  void EncodeNumericRun(size_t& pos, const std::string& text);
  void EncodeAlphanumericRun(size_t& pos, const std::string& text);
  void EncodeISO646Run(size_t& pos, const std::string& text);

  enum class Mode { numeric, alpha, iso646, none };

  int32_t m_nCheckValue = 0;
  std::string m_strText;
  int32_t m_nCheckOddWidths[4] = {};
  int32_t m_nCheckEvenWidths[4] = {};
  // Texts of the identifiers in place: the first few kept inline (a symbol seldom has more), the rest made when
  // an identifier reaches them, so that an encoder is made and dropped without fifty texts each.
  class IdentifierTexts {
   public:
    std::string& operator[](int32_t index) {
      if (index < kInline) return m_inline[static_cast<size_t>(index)];
      if (m_more.empty()) m_more.resize(kMaxIdentifiers - kInline);
      return m_more[static_cast<size_t>(index - kInline)];
    }
    const std::string& operator[](int32_t index) const {
      static const std::string kNone;
      if (index < kInline) return m_inline[static_cast<size_t>(index)];
      return m_more.empty() ? kNone : m_more[static_cast<size_t>(index - kInline)];
    }

   private:
    static constexpr int32_t kInline = 8;
    std::array<std::string, kInline> m_inline;
    std::vector<std::string> m_more;
  };
  IdentifierTexts m_strAI;
  IdentifierTexts m_strAIData;
  int32_t m_nAICount = 0;
  bool m_bTooManyIdentifiers = false;
  int32_t m_nDataChars = 0;
  int32_t m_nSymbolChars = 0;
  std::array<int64_t, kMaxDataChars> m_nCharValues{};
  Mode m_encodationMode = Mode::none;
  ExpandedBits m_generalBits;
  ExpandedBits m_leadingBits;
  std::string m_strMessage;
  int32_t m_nLinkage = 0;
  ExpandedBits m_bits;
  std::optional<zt::DataVerdict> m_verdict;
  uint64_t m_verdictDataChanges = 0;  // DataChanges of the data m_verdict was read from
  // What the last encoding of SymbolPattern gave; any other encoding drops it.
  std::optional<std::string> m_symbolPattern;
  int32_t m_symbolPatternModules = 0;
  // The modules of the pattern the last EncodeData returned.
  int32_t m_nPatternModules = 0;
  // The text m_symbolPattern encodes.
  uint64_t m_symbolPatternDataChanges = 0;
  TextOf m_symbolPatternOf = TextOf::carried;
};
