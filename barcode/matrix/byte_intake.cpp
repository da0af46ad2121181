/*
 * Turns barcode data, unit by unit, into the bytes a symbol encodes, with each FNC1 kept apart as
 * a byte position, or into a reason for refusal. ByteVerdict runs TakeBytes just for its outcome,
 * while TakeGs1 rebuilds the bytes from the elements that the GS1 check returns. Test ok before
 * using text: a refusal can leave it partly filled.
 */
#include "barcode/matrix/byte_intake.h"

#include <string_view>
#include <vector>

#include "barcode/entry_forms.h"
#include "barcode/gs1/gs1_elements.h"
#include "barcode/symbology_names.h"

namespace zt::matrix {

ByteIntake TakeBytes(const BarcodeData& data, bool carriesFnc1, bool eciAllowed, const std::string& barcode) {
  ByteIntake intake;
  auto refuse = [&](BarcodeUnit unit, const std::string& how) {
    intake.why = QuoteData(data) + ": " + DescribeUnit(unit) + " cannot be carried " + how;
    return intake;
  };
  // One letter above 0xFF changes how all units are written, so this pass must end before any byte
  // is stored: a letter 0xE9 alone gives E9, but beside U+20AC it gives C3 A9.
  bool beyond = false;
  for (BarcodeUnit unit : data) {
    if (unit.IsFunction() && !(carriesFnc1 && unit.Is(FunctionChar::fnc1))) return refuse(unit, "by " + barcode);
    if (unit.IsLetter() && unit.letter() > 0xFF) {
      if (!eciAllowed) return refuse(unit, "by " + barcode);
      beyond = true;
    }
  }
  ByteText& text = intake.text;
  text.bytes.reserve(data.size());
  for (BarcodeUnit unit : data) {
    if (unit.IsFunction()) {
      // Positions count bytes, not units, so they stay right when UTF-8 makes a letter several
      // bytes long.
      text.fnc1Before.push_back(text.bytes.size());
    } else if (!beyond) {
      text.bytes += static_cast<char>(unit.Latin1Value());
    } else if (unit.IsByte() && unit.byte() >= 0x80) {
      return refuse(unit, "beside letters beyond ISO 8859-1, which " + barcode + " carries as UTF-8");
    } else {
      AppendUtf8(text.bytes, unit.IsByte() ? char32_t{unit.byte()} : unit.letter());
    }
  }
  text.utf8 = beyond;
  intake.ok = true;
  return intake;
}

DataVerdict ByteVerdict(const BarcodeData& data, bool carriesFnc1, int32_t symbology) {
  const std::string barcode = BarcodeOfSymbology(symbology);
  // Only empty data meets the entry row here; the length of other data is not checked.
  if (data.empty()) return HeldToEntryRow(data, symbology, {});
  const ByteIntake intake = TakeBytes(data, carriesFnc1, true, barcode);
  if (!intake.ok) return DataVerdict::Refuses(intake.why);
  return DataVerdict::Carries(data.Written());
}

DataVerdict HeldToEntryRow(const BarcodeData& data, int32_t symbology, DataVerdict verdict) {
  const EntryRow* row = EntryRowOf(symbology);
  if (!row) return data.empty() ? DataVerdict::Refuses("there is no data for " + BarcodeOfSymbology(symbology)) : verdict;
  const EntryReading length = ReadEntryLength(*row, QuoteData(data), data.size());
  return length.ok() ? verdict : DataVerdict::Refuses(length.why);
}

Gs1Intake TakeGs1(const BarcodeData& data, const std::string& barcode) {
  Gs1Intake intake;
  if (data.empty()) {
    intake.why = "there is no data for " + barcode;
    return intake;
  }
  // GS1's character sets lie within ASCII: the segments are its letters, cut where an FNC1 stands.
  std::string letters;
  std::vector<size_t> cuts;
  for (BarcodeUnit unit : data) {
    if (unit.Is(FunctionChar::fnc1)) {
      cuts.push_back(letters.size());
    } else if (unit.IsLetter() && unit.letter() < 0x80) {
      letters += static_cast<char>(unit.letter());
    } else {
      intake.why = QuoteData(data) + ": " + DescribeUnit(unit) + " cannot be carried by " + barcode;
      return intake;
    }
  }
  // The end of the letters closes the last segment: AB, FNC1, C gives cuts 2 and 3, hence segments
  // AB and C.
  cuts.push_back(letters.size());
  std::vector<gs1::Segment> segments;
  size_t begin = 0;
  for (size_t end : cuts) {
    // A leading, trailing or doubled FNC1 leaves no empty segment. The views point into letters,
    // which must stay unchanged while segments is in use.
    if (end > begin) segments.push_back({std::string_view(letters).substr(begin, end - begin)});
    begin = end;
  }
  const gs1::Checked checked = gs1::CheckElementStrings(segments, gs1::Carrier::dataMatrix);
  if (!checked.ok) {
    intake.why = checked.refusal.why;
    if (!intake.why.empty() && intake.why.back() == '.') intake.why.pop_back();
    return intake;
  }
  ByteText& text = intake.text;
  for (size_t k = 0; k < checked.elements.size(); ++k) {
    const gs1::Element& e = checked.elements[k];
    // Looking back at the previous element means that none stands before the first or after the
    // last. If 10 with AB asks for one, 21 with 7 follows at position 4.
    if (k > 0 && checked.elements[k - 1].fnc1After) text.fnc1Before.push_back(text.bytes.size());
    text.bytes += e.ai + e.value;
  }
  intake.carried = checked.Bracketed();
  intake.ok = true;
  return intake;
}

}  // namespace zt::matrix
