#include "barcode/matrix/byte_intake.h"

#include "barcode/symbology_names.h"

namespace zt::matrix {

ByteIntake TakeBytes(const BarcodeData& data, bool carriesFnc1, bool eciAllowed, const std::string& barcode) {
  ByteIntake intake;
  auto refuse = [&](BarcodeUnit unit, const std::string& how) {
    intake.why = QuoteData(data) + ": " + DescribeUnit(unit) + " cannot be carried " + how;
    return intake;
  };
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
  if (data.empty()) return DataVerdict::Refuses("there is no data for " + barcode);
  const ByteIntake intake = TakeBytes(data, carriesFnc1, true, barcode);
  if (!intake.ok) return DataVerdict::Refuses(intake.why);
  return DataVerdict::Carries(data.Written());
}

}  // namespace zt::matrix
