/*
 * Turns GS1 data into the bracketed text, units and custom flags that an encoder takes, or into a
 * refusal with its reason. Byte strings are cut by SplitAtFnc1 and units by CheckElementUnits;
 * both paths end in CheckSegments, which has gs1::CheckElementStrings judge the segments and then
 * writes the accepted elements out anew. Segments are views, so the text they point into must
 * outlive the check.
 */
#include "barcode/gs1/gs1_element_check.h"

#include <algorithm>
#include <array>

#include "barcode/gs1/rss_expanded.h"
#include "barcode/symbology_names.h"
#include "barcode/symbology_table.h"
#include "platform/core/local_clock.h"

namespace zt::gs1_128 {

namespace {

constexpr char kSeparator = static_cast<char>(202);
constexpr char kFnc1 = static_cast<char>(208);

// Text, units and flags written before the refusal stay in the result, so a caller has to look at
// ok before using them.
ElementCheck Refused(ElementCheck check, std::string ai, std::string value, std::string why) {
  check.ok = false;
  check.refusal = {std::move(ai), std::move(value), std::move(why), gs1::Refusal::Fault::other};
  return check;
}

}  // namespace

std::vector<gs1::Segment> SplitAtFnc1(std::string_view data, const std::vector<int32_t>& customFlags) {
  std::vector<gs1::Segment> segments;
  segments.reserve(8);
  size_t start = 0;
  // The index runs one past the end so that the last segment is pushed too. Empty data gives one
  // empty segment, and a separator at the end gives an empty last one; the GS1 check passes over
  // empty segments that are not custom.
  for (size_t i = 0; i <= data.size(); ++i) {
    if (i < data.size() && data[i] != kSeparator && data[i] != kFnc1) continue;
    const size_t index = segments.size();
    // Empty segments count towards the index, so after two separators in a row the next segment
    // takes customFlags[2] when the first began the data. A segment beyond the end of customFlags
    // is not custom.
    segments.push_back({data.substr(start, i - start), index < customFlags.size() && customFlags[index] == 1});
    start = i + 1;
  }
  return segments;
}

namespace {

// The letters of UTF-8 text appended as units; ASCII, which checked elements hold, one unit a byte.
void AppendLetters(BarcodeData& units, std::string_view utf8) {
  // The scan comes before any append, so text with a byte beyond ASCII is decoded as a whole and
  // no letter is added twice.
  for (char c : utf8)
    if (static_cast<unsigned char>(c) >= 0x80) {
      units.append(BarcodeData::FromUtf8(utf8));
      return;
    }
  for (char c : utf8) units.push_back(BarcodeUnit::Letter(static_cast<char32_t>(c)));
}

// Encodes a whole symbol just for the verdict: the text fits when a pattern comes back and the
// encoder leaves no message.
bool FitsDataBarExpanded(const std::string& text) {
  CRSS14ExpandedEncoder encoder;
  return !encoder.EncodeData(text, 0).empty() && encoder.GetMessageText().empty();
}

// The GS1 rules come first, then the brackets, then the fit. sizeHint only reserves room, so a
// poor guess does not change the result; without fits a symbol is encoded to judge the fit.
ElementCheck CheckSegments(std::span<const gs1::Segment> segments, Gs1Symbol symbol, int32_t currentYear,
                           size_t sizeHint, const FitJudge* fits = nullptr, Gives gives = Gives::textAndUnits) {
  const bool withUnits = gives == Gives::textAndUnits;
  const gs1::Checked checked = gs1::CheckElementStrings(
      segments, symbol == Gs1Symbol::gs1_128 ? gs1::Carrier::gs1_128 : gs1::Carrier::dataBarExpanded, currentYear);
  ElementCheck result;
  result.text.reserve(sizeHint + 8);
  if (withUnits) result.units.reserve(sizeHint + 8);
  if (symbol == Gs1Symbol::gs1_128) result.flags.reserve(checked.elements.size());
  if (!checked.ok) {
    result.refusal = checked.refusal;
    return result;
  }
  for (const gs1::Element& e : checked.elements) {
    // The encoders read a bracket as the mark of an AI, and a function byte as itself.
    for (char c : e.value)
      if (c == '(' || c == ')')
        return Refused(std::move(result), e.ai, e.value,
                       "(" + e.ai + ") \"" + e.value + "\" holds \"" + c + "\", which this barcode cannot carry");
    // Each element after the first gets a separator, even after one of predefined length, so
    // flags[i] belongs to the i-th piece between separators.
    if (symbol == Gs1Symbol::gs1_128 && !result.text.empty()) {
      result.text += kSeparator;
      if (withUnits) result.units.push_back(BarcodeUnit::Function(FunctionChar::fnc1));
    }
    // Taken after the separator, so that the byte 202 does not reach AppendLetters, which would
    // read it as UTF-8; the units already hold their FNC1.
    const size_t from = result.text.size();
    result.text += '(';
    result.text += e.ai;
    result.text += ')';
    result.text += e.value;
    if (withUnits) AppendLetters(result.units, std::string_view(result.text).substr(from));
    if (symbol == Gs1Symbol::gs1_128) result.flags.push_back(e.custom ? 1 : 0);
  }
  // The length, brackets included, is tested first, so an overlong text does not reach the judge.
  if (symbol == Gs1Symbol::dataBarExpanded) {
    // The symbol holds 74 digits or 41 letters at most; a mix fits as its bits do.
    if (result.text.size() > CRSS14ExpandedEncoder::kMaxInput ||
        !(fits ? (*fits)(result.text) : FitsDataBarExpanded(result.text)))
      return Refused(std::move(result), {}, checked.Bracketed(),
                     "the data does not fit in GS1 DataBar Expanded (at most " +
                         std::to_string(gs1::kDataBarExpandedMaxDigits) + " digits or " +
                         std::to_string(gs1::kDataBarExpandedMaxLetters) + " letters)");
  }
  result.ok = true;
  return result;
}

int32_t ThisYear() { return CurrentUtcYear(); }

}  // namespace

ElementCheck CheckElementStrings(std::string_view data, const std::vector<int32_t>& customFlags, Gs1Symbol symbol,
                                 int32_t currentYear) {
  const std::vector<gs1::Segment> segments = SplitAtFnc1(data, customFlags);
  return CheckSegments(segments, symbol, currentYear, data.size());
}

ElementCheck CheckElementStrings(std::string_view data, const std::vector<int32_t>& customFlags, Gs1Symbol symbol) {
  return CheckElementStrings(data, customFlags, symbol, ThisYear());
}

// Starts with one text and adds one at each FNC1, so two FNC1s give three texts, empty ones
// included.
std::optional<std::vector<std::string>> PartAtFnc1Units(const BarcodeData& data, Gs1Symbol symbol, std::string& why) {
  std::vector<std::string> texts(1);
  texts.back().reserve(data.size());
  for (BarcodeUnit unit : data) {
    if (unit.Is(FunctionChar::fnc1)) {
      texts.emplace_back();
    } else if (unit.IsLetter() && unit.letter() < 0x80) {
      texts.back().push_back(static_cast<char>(unit.letter()));
    } else if (unit.IsLetter()) {
      AppendUtf8(texts.back(), unit.letter());
    } else {
      why = QuoteData(data) + ": " + DescribeUnit(unit) + " cannot be carried by " +
            BarcodeOfSymbology(symbol == Gs1Symbol::gs1_128 ? kSymGS1_128 : kSymDataBarExpanded);
      return std::nullopt;
    }
  }
  return texts;
}

ElementCheck CheckElementUnits(const BarcodeData& data, Gs1Symbol symbol, const FitJudge* fits, Gives gives) {
  // The letters in one text, parted at the FNC1s as PartAtFnc1Units parts them; room for four bytes a letter,
  // so that the segments' views stay put.
  std::string letters;
  letters.reserve(4 * data.size());
  // One segment more than FNC1s; the few most data has stay in place.
  const auto isFnc1 = [](BarcodeUnit u) { return u.Is(FunctionChar::fnc1); };
  const size_t parts = 1 + static_cast<size_t>(std::count_if(data.begin(), data.end(), isFnc1));
  std::array<gs1::Segment, 4> inPlace{};
  // Stays empty for up to four parts: three FNC1s give four parts in place, four give five on the
  // heap.
  std::vector<gs1::Segment> onHeap(parts > inPlace.size() ? parts : 0);
  const std::span<gs1::Segment> segments = onHeap.empty() ? std::span<gs1::Segment>(inPlace).first(parts)
                                                          : std::span<gs1::Segment>(onHeap);
  size_t part = 0, start = 0;
  for (BarcodeUnit unit : data) {
    if (unit.Is(FunctionChar::fnc1)) {
      // The view ends where letters ends now, so letters added later do not lengthen it. Units
      // carry no custom rows, hence false.
      segments[part++] = {std::string_view(letters).substr(start), false};
      start = letters.size();
    } else if (unit.IsLetter() && unit.letter() < 0x80) {
      letters.push_back(static_cast<char>(unit.letter()));
    } else if (unit.IsLetter()) {
      AppendUtf8(letters, unit.letter());
    } else {
      ElementCheck refused;
      // Called only for the reason it writes: it stops at the same unit as this loop, and its
      // nullopt is dropped.
      PartAtFnc1Units(data, symbol, refused.refusal.why);
      return refused;
    }
  }
  // part now equals the number of FNC1s, so this fills the last entry, which is empty when data is
  // empty or ends in FNC1.
  segments[part] = {std::string_view(letters).substr(start), false};
  return CheckSegments(segments, symbol, ThisYear(), letters.size() + segments.size(), fits, gives);
}

ElementCheck CheckElementSegments(std::span<const gs1::Segment> segments, Gs1Symbol symbol) {
  size_t size = 0;
  for (const gs1::Segment& s : segments) size += s.text.size() + 1;
  return CheckSegments(segments, symbol, ThisYear(), size);
}

}  // namespace zt::gs1_128
