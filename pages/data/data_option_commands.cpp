/*
 * Turns the choices made in the option controls into new data text, masks, marks and start and
 * stop letters. The functions are independent and keep no state of their own; two of them also
 * write a flag on the label object they are given. Results are returned for the caller to apply.
 */
#include "pages/data/data_option_commands.h"

#include "model/label_object.h"
#include "model/symbology_default_flags.h"
#include "platform/core/text.h"

using namespace zt;

namespace {

constexpr char kCouponPrefix[] = "99";
constexpr size_t kTrackingDigits = 20;

// Only lengthens: "12" to 6 gives "120000", while text already at or beyond the length comes back
// whole.
std::string PadRight(const std::string& text, size_t length) {
  return text.size() < length ? text + std::string(length - text.size(), '0') : text;
}

std::string Digits(size_t count) { return std::string(count, '#'); }

}  // namespace

DataBoxMarks ApplyTriopticMode(CLabelObject& object, bool ticked) {
  object.trioptic = ticked ? 1 : 0;
  return ticked ? DataBoxMarks{"$", "$"} : DataBoxMarks{"*", "*"};
}

std::string SelectedListCode(const ReportListModel& list, int selectedRow) {
  if (selectedRow < 0 || static_cast<size_t>(selectedRow) >= list.rows.size()) return {};
  const std::vector<std::string>& row = list.rows[static_cast<size_t>(selectedRow)];
  return row.size() > 1 ? Trim(row[1]) : std::string();
}

std::string InsertEanPrefix(CLabelObject& object, const std::string& data, const std::string& prefix) {
  if (prefix.empty()) return data;
  const bool coupon = prefix == kCouponPrefix;
  Ean99Flag(object) = coupon ? 1 : 0;
  // The count depends on the kind of prefix, not its length; data no longer than the count is
  // replaced entirely, so "12" with "400" gives "400".
  const size_t dropped = coupon ? 2 : 3;
  return prefix + (data.size() > dropped ? data.substr(dropped) : std::string());
}

std::string ReplaceLeadingCode(const std::string& data, const std::string& code) {
  if (code.empty()) return data;
  return code + (data.size() > code.size() ? data.substr(code.size()) : std::string());
}

std::string PriceAddOnData(const std::string& priceText, bool pounds) {
  const std::string currency = pounds ? "0" : "5";
  const std::string price = Trim(priceText);
  const size_t point = price.find('.');
  // With a point, each side is filled to two digits: "9.5" becomes "09" and "50", giving "50950"
  // in dollars.
  if (point != std::string::npos) {
    std::string whole = price.substr(0, point);
    std::string fraction = price.substr(point + 1);
    if (whole.empty()) whole = "00";
    if (whole.size() == 1) whole = "0" + whole;
    if (fraction.empty()) fraction = "00";
    if (fraction.size() == 1) fraction += "0";
    return currency + whole + fraction;
  }
  // Without a point, one or two characters are whole units, so "7" gives "0700"; three get a final
  // zero, so "123" gives "1230".
  switch (price.size()) {
    case 0:
      return currency + "0000";
    case 1:
      return currency + "0" + price + "00";
    case 2:
      return currency + price + "00";
    case 3:
      return currency + price + "0";
    default:
      return currency + "0000";
  }
}

LengthChoice ApplyPostnetLength(const std::string& data, int32_t digits) {
  // The count must not be negative, since the cast would turn it into an enormous length.
  const auto length = static_cast<size_t>(digits);
  // The five-digit choice pads nothing; no choice cuts longer data.
  return {Digits(length), digits == 5 ? data : PadRight(data, length)};
}

LengthChoice ApplyRoutingLength(const std::string& data, int32_t routingDigits) {
  const size_t length = kTrackingDigits + static_cast<size_t>(routingDigits);
  return {Digits(length), PadRight(data, length)};
}

StartStopLetters CodabarConcatenationLetters(CodabarConcatenation choice) {
  switch (choice) {
    case CodabarConcatenation::first:
      return {"A", "D"};
    case CodabarConcatenation::subsequent:
      return {"D", "A"};
    case CodabarConcatenation::none:
      break;
  }
  return {"A", "A"};
}
