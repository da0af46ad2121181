/*
 * Judges the data given for a barcode against a table row that describes the symbology, and
 * returns it ready to encode, refused with words for the user, or unread for another check to
 * judge. The text overload of ReadEntry passes rows of units or element strings to the unit
 * overload, and rows that read their own forms to their own function; other rows go through its
 * steps of identifier, letters, length, check character and frame. Those steps run in that order
 * because each relies on what the one before established. The rows are constant data found through
 * EntryRowOf, whose index is built once and is the one state kept between calls.
 */
#include "barcode/entry_forms.h"

#include <array>
#include <initializer_list>
#include <utility>

#include <algorithm>

#include "barcode/gs1/auspost.h"
#include "barcode/gs1/databar_common.h"
#include "barcode/gs1/gs1_128.h"
#include "barcode/gs1/rss_expanded.h"
#include "barcode/gs1/postnet.h"
#include "barcode/gs1/royal_mail.h"
#include "barcode/gs1/usps_onecode.h"
#include "barcode/linear/codabar.h"
#include "barcode/linear/code128_verdict.h"
#include "barcode/linear/code39.h"
#include "barcode/linear/code93.h"
#include "barcode/linear/ean_upc_verdict.h"
#include "barcode/linear/hibc.h"
#include "barcode/linear/msi.h"
#include "barcode/linear/two_of_five.h"
#include "barcode/matrix/datamatrix_encoder.h"
#include "barcode/matrix/micropdf417_encoder.h"
#include "barcode/matrix/pdf417_encoder.h"
#include "barcode/matrix/qr_family_encoder.h"
#include "barcode/symbology_table.h"
#include "barcode/verdict_text.h"

namespace zt {

namespace {

// Both ends of a range count as taken, and an empty list takes nothing.
bool Takes(std::span<const EntryLengths> lengths, size_t n) {
  return std::any_of(lengths.begin(), lengths.end(), [n](const EntryLengths& l) {
    return n >= static_cast<size_t>(l.min) && n <= static_cast<size_t>(l.max);
  });
}

// An empty list gives INT32_MAX, so a count compared with it comes out as too short.
int32_t Shortest(std::span<const EntryLengths> lengths) {
  int32_t shortest = INT32_MAX;
  for (const EntryLengths& l : lengths) shortest = std::min(shortest, l.min);
  return shortest;
}

// An empty list gives 0, which lets LongestEntry take the larger of two lists when a row has no
// lengths for a flagged check.
int32_t Longest(std::span<const EntryLengths> lengths) {
  int32_t longest = 0;
  for (const EntryLengths& l : lengths) longest = std::max(longest, l.max);
  return longest;
}

bool Dropped(const EntryRow& row, char c) { return (row.dropsHyphens && c == '-') || (row.dropsSpaces && c == ' '); }

// A row with its own set must supply `carries`, which is called here without a null test.
bool Carries(const EntryRow& row, char c) {
  switch (row.letters) {
    case EntryLetters::digits:
      return c >= '0' && c <= '9';
    case EntryLetters::capitalsAndDigits:
      return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
    case EntryLetters::ascii:
      // The cast matters where char is signed: a UTF-8 byte above 127 would be negative there and
      // pass as below 128.
      return static_cast<unsigned char>(c) < 128;
    case EntryLetters::ownSet:
      return row.carries(c);
    case EntryLetters::units:
      return true;
  }
  return false;
}

// `takes` is passed in and not read from the row, because a flagged check character can select the
// row's other wording. `identified` picks the colon, since the quote then already starts with the
// identifier.
std::string LengthRefusal(const EntryRow& row, std::string_view takes, const std::string& quoted, size_t n,
                          bool identified) {
  if (n == 0 && row.letters == EntryLetters::units) return "there is no data for " + std::string(row.barcode);
  return quoted + " has " + verdict::Count(n, std::string(row.unit)) + (identified ? ": " : " where ") +
         std::string(row.barcode) + " takes " + std::string(takes);
}

// The family's own words win over the plain ones. `at` indexes `data` as given, with hyphens and
// spaces still in it, so the position matches what the user typed.
std::string RefuseLetter(const EntryRow& row, std::string_view data, size_t at) {
  if (row.refuseLetter) return row.refuseLetter(data, at);
  const std::string barcode(row.barcode);
  const char c = data[at];
  switch (row.letters) {
    case EntryLetters::digits:
      return verdict::RefuseLetter(data, at, "is not a digit " + barcode + " carries");
    case EntryLetters::capitalsAndDigits:
      // A lower-case letter gets the extra hint because its capital would have been accepted.
      return verdict::RefuseLetter(data, at, "is not a letter or digit " + barcode + " carries" +
                                                 (c >= 'a' && c <= 'z' ? " (it carries capitals only)" : ""));
    case EntryLetters::ascii:
      return verdict::RefuseLetter(data, at, "is not a character " + barcode + " carries (it carries ASCII only)");
    case EntryLetters::ownSet:
    case EntryLetters::units:
      break;
  }
  return verdict::RefuseLetter(data, at, "is not a character " + barcode + " carries");
}

EntryReading Refused(EntryReading::Fault fault, std::string why) {
  return {EntryReading::Outcome::refused, fault, {}, std::move(why)};
}

EntryReading Unread() { return {EntryReading::Outcome::unread, EntryReading::Fault::none, {}, {}}; }

EntryReading Carried(std::string text) {
  return {EntryReading::Outcome::carried, EntryReading::Fault::none, std::move(text), {}};
}

}  // namespace

bool EntryDrops(const EntryRow& row, char c) { return Dropped(row, c); }

// Works in three passes over the units: each must be one the row carries, then the family's form
// is asked, then the count is matched. The first failure decides the refusal, so a wrong form is
// reported ahead of a wrong length.
EntryReading ReadEntry(const EntryRow& row, const BarcodeData& data, bool checkFlag) {
  // Must come before the loop, which calls `carriesUnit` without a null test; a row of element
  // strings may come here without one.
  if (row.elementStrings) return Unread();
  const std::string barcode(row.barcode);
  if (data.empty()) return Refused(EntryReading::Fault::tooShort, "there is no data for " + barcode);
  size_t n = 0;
  for (size_t i = 0; i < data.size(); ++i) {
    const BarcodeUnit unit = data[i];
    if (!row.carriesUnit(unit))
      return Refused(EntryReading::Fault::letter, row.refuseUnit ? row.refuseUnit(data, i)
                                                                 : QuoteData(data) + ": " + DescribeUnit(unit) +
                                                                       " cannot be carried by " + barcode);
    // Units that are carried but not counted leave n alone, so data that is not empty can still
    // reach the length test with n at 0.
    if (!row.countsUnit || row.countsUnit(unit)) ++n;
  }
  if (row.refuseForm)
    if (std::string why = row.refuseForm(data); !why.empty())
      return Refused(EntryReading::Fault::unpaired, std::move(why));
  const bool withCheck = row.check == EntryCheck::flagged && checkFlag;
  const std::span<const EntryLengths> lengths =
      withCheck && !row.lengthsWithCheck.empty() ? row.lengthsWithCheck : row.lengths;
  if (!Takes(lengths, n)) {
    // Covers data made up of uncounted units, which is reported in the same words as empty data.
    if (n < static_cast<size_t>(Shortest(lengths)))
      return Refused(EntryReading::Fault::tooShort, "there is no data for " + barcode);
    return Refused(EntryReading::Fault::tooLong, QuoteData(data) + ": " + verdict::Count(n, row.unit) +
                                                     " are more than the " + std::to_string(Longest(lengths)) + " " +
                                                     barcode + " carries");
  }
  std::string carried = data.Written();
  // The check character is worked out from the UTF-8 letters, not from the written form, where a
  // function character is spelled out as "[[FNC1]]" and would be taken for letters.
  if (withCheck) carried += row.checkCharacter(data.Utf8());
  return Carried(std::move(carried));
}

EntryReading ReadEntry(const EntryRow& row, std::string_view data, bool checkFlag) {
  if (row.carriesUnit || row.elementStrings) return ReadEntry(row, BarcodeData::FromUtf8(data), checkFlag);
  if (row.readsForms) return row.readsForms(data);
  const bool identified = !row.aiPrefix.empty();
  std::string_view given = data;
  if (identified) {
    // With the prefix "(01)", "(01)123" is read as "123" and a bare "123" as it stands, while
    // "(02)123" names another identifier and is left unread.
    if (data.starts_with(row.aiPrefix))
      given = data.substr(row.aiPrefix.size());
    else if (data.starts_with('('))
      return Unread();
  }
  // An identifier's value is quoted behind it; plain data is quoted whole, as given. Only a refusal quotes, so
  // data that is carried never builds the quote.
  const auto quote = [&] {
    return (identified ? std::string(row.aiPrefix) + " " : std::string()) + verdict::Quoted(identified ? given : data);
  };

  // Framed data: the start and stop letters it holds at its ends, the letters between them read as its data.
  const auto framing = [&row](char c) { return row.frame.find(c) != std::string_view::npos; };
  const bool hasStart = !row.frame.empty() && !given.empty() && framing(given.front());
  // The size test keeps a lone frame letter from counting as both start and stop, which would put
  // `from` past `to`. "A123B" gives from 1 and to 4, and "A" alone gives an empty range.
  const bool hasStop = !row.frame.empty() && given.size() > 1 && framing(given.back());
  const size_t from = hasStart ? 1 : 0, to = given.size() - (hasStop ? 1 : 0);

  std::string text;
  text.reserve(given.size());
  for (size_t i = from; i < to; ++i) {
    const char c = given[i];
    // Dropping comes before the letter test, otherwise a hyphen between groups would be refused as
    // a letter the row lacks.
    if (Dropped(row, c)) continue;
    if (!Carries(row, c)) {
      if (identified) return Unread();
      // Here `given` is the whole of `data`, since identified rows have returned just above, so i
      // is a valid position in `data`.
      return Refused(EntryReading::Fault::letter, RefuseLetter(row, data, i));
    }
    text += c;
  }
  if (identified && text.empty()) return Unread();

  const bool withCheck = row.check == EntryCheck::flagged ? checkFlag
                                                         : row.check == EntryCheck::added ||
                                                               row.check == EntryCheck::addedOrTyped;
  // Differs from `withCheck`: a flagged row without lengths of its own for the check keeps its
  // ordinary lengths and wording, yet still gets the check character.
  const bool flaggedOn = row.check == EntryCheck::flagged && checkFlag && !row.lengthsWithCheck.empty();
  const std::span<const EntryLengths> lengths = flaggedOn ? row.lengthsWithCheck : row.lengths;
  const std::string_view takes = flaggedOn ? row.takesWithCheck : row.takes;
  const size_t n = row.letters == EntryLetters::units ? verdict::LetterCount(text) : text.size();
  // The lengths count what follows the digits the data leads with; a refusal counts the whole.
  const size_t leading = row.leads.size();
  // The guard avoids unsigned wrap-around when the text is shorter than the leading digits. With
  // leads "11" and ten digits, body is 8, and that is what the lengths are matched against.
  const size_t body = n >= leading ? n - leading : 0;
  const bool plain = n >= leading && Takes(lengths, body);
  // True when dropping the last character leaves a documented length. If a row takes 11, then 12
  // characters are typed but not plain; if it takes both 11 and 12, they are both.
  const bool typed = row.check == EntryCheck::addedOrTyped && body > 0 && Takes(lengths, body - 1);
  const std::string unit(row.unit);
  if (typed) {
    const std::string_view body = std::string_view(text).substr(0, n - 1);
    const char last = text.back(), right = row.checkCharacter(body);
    // Both readings are possible and would give different symbols, so neither is chosen. If the
    // last character is not the right check, the text can only be plain data and goes on to have a
    // check added.
    if (plain && last == right)
      return Refused(EntryReading::Fault::twoReadings,
                     quote() + " reads two ways in " + std::string(row.barcode) + ": " + verdict::Count(n, unit) +
                         " of data, or " + verdict::Count(n - 1, unit) + " ending in their check " + unit + " " + last);
    if (!plain) {
      if (last != right)
        return Refused(EntryReading::Fault::checkCharacter, quote() + " ends in the check " + unit + " " +
                                                                std::string(1, last) + " where " +
                                                                std::string(1, right) + " belongs");
      // Returns before the step that appends a check character, because the text already ends in
      // one.
      return Carried(std::move(text));
    }
  }
  if (!plain) {
    const EntryReading::Fault fault = n < leading || body < static_cast<size_t>(Shortest(lengths))
                                          ? EntryReading::Fault::tooShort
                                          : EntryReading::Fault::tooLong;
    return Refused(fault,
                   row.refuseLength ? row.refuseLength(data, n) : LengthRefusal(row, takes, quote(), n, identified));
  }
  // Data and check together must be even: 13 digits pass with a check (14) and are refused without
  // one. The wording follows n alone, so it names the parity the user typed and the one needed.
  if (row.pairs && (n + (withCheck ? 1 : 0)) % 2 != 0)
    return Refused(EntryReading::Fault::unpaired,
                   quote() + " has " + verdict::Count(n, unit) +
                       (n % 2 ? ", an odd number, where " : ", an even number, where ") + std::string(row.barcode) +
                       (withCheck ? " with a check " : " without a check ") + unit +
                       (n % 2 ? " takes an even number" : " takes an odd number"));
  // The length has already passed, so the text is known to hold all the leading digits that the
  // refusal quotes.
  if (leading > 0 && !text.starts_with(row.leads))
    return Refused(EntryReading::Fault::letter, quote() + " begins with " + std::string(row.leadsAre) + " " +
                                                    text.substr(0, leading) + " where " + std::string(row.barcode) +
                                                    " has " + std::string(row.leads));
  // Added before the frame, so start and stop letters stay out of the calculation, while any
  // leading digits are in it.
  if (withCheck) text += row.checkCharacter(text);
  // Each end is filled on its own: with a default of 'A', "123" becomes "A123A" and "B123" becomes
  // "B123A".
  if (!row.frame.empty())
    text = (hasStart ? given.front() : row.defaultFrame) + text + (hasStop ? given.back() : row.defaultFrame);
  return Carried(std::move(text));
}

// Uses the ordinary lengths alone, with no regard to a flagged check character. A count of 0 that
// no length takes is worded as missing data for rows of units.
EntryReading ReadEntryLength(const EntryRow& row, std::string_view quoted, size_t n) {
  if (Takes(row.lengths, n)) return Carried({});
  return Refused(n < static_cast<size_t>(Shortest(row.lengths)) ? EntryReading::Fault::tooShort
                                                                 : EntryReading::Fault::tooLong,
                 LengthRefusal(row, row.takes, std::string(quoted), n, false));
}

// The frame adds two characters because the lengths count what lies between start and stop. A row
// of up to 13 digits with three in the prefix box gives 10.
int32_t LongestEntry(const EntryRow& row) {
  return std::max(Longest(row.lengths), Longest(row.lengthsWithCheck)) + (row.frame.empty() ? 0 : 2) -
         row.prefixDigits;
}

int32_t DataPageLimit(const EntryRow& row) { return row.dataPageLimit > 0 ? row.dataPageLimit : LongestEntry(row); }

namespace {

// Every symbology's row at its id: each family keeps its rows beside its encoder, and this is the one index. The
// ids are written out, not read from the rows: a row built at start-up may not be built yet when the index is.
std::array<const EntryRow*, kSymbologyCount> IndexEntryRows() {
  // Value-initialised to null, so an id missing from the lists below would be looked up as null
  // and not as a stray pointer.
  std::array<const EntryRow*, kSymbologyCount> rows{};
  for (const auto& [id, row] : std::initializer_list<std::pair<int32_t, const EntryRow*>>{
           {kSymPostnet, &postnet::kEntryRow},
           {kSymRoyalMail, &rm4scc::kEntryRow},
           {kSymUSPSOneCode, &imb::kEntryRow},
           {kSymMSI, &msi::kEntryRow},
           {kSymI2OF5, &two_of_five::kInterleavedEntryRow},
           {kSymS2OF5, &two_of_five::kStandardEntryRow},
           {kSymCode39, &code39::kEntryRow},
           {kSymCode39ASCII, &code39::kFullAsciiEntryRow},
           {kSymCode93, &code93::kEntryRow},
           {kSymCodabar, &codabar::kEntryRow},
           {kSymCode128, &code128::kEntryRow},
           {kSymCode128A, &code128::kEntryRowA},
           {kSymCode128B, &code128::kEntryRowB},
           {kSymCode128C, &code128::kEntryRowC},
           {kSymHIBC, &hibc::kEntryRow},
           {kSymGS1_128, &gs1_128::kEntryRow},
           {kSymDataBarExpanded, &databar::kExpandedEntryRow},
           {kSymAusPost, &auspost::kEntryRow},
           {kSymPDF417, &pdf417::kEntryRow},
           {kSymMicroPDF417, &micropdf417::kEntryRow},
           {kSymDataMatrix, &datamatrix::kEntryRow},
           {kSymQRCode, &qr::kEntryRow},
           {kSymMicroQR, &qr::kMicroEntryRow}})
    rows[size_t(id)] = row;
  // These families hand out their rows through a lookup by id, so the id is passed on instead of a
  // row being named.
  for (int32_t id : {kSymEAN13, kSymUPCA, kSymEAN8, kSymUPCE, kSymISBN, kSymISSN, kSymUPCExt2, kSymUPCExt5})
    rows[size_t(id)] = eanupc::EntryRowOf(id);
  for (int32_t id :
       {kSymDataBar14, kSymDataBarTruncated, kSymDataBarStacked, kSymDataBarStackedOmni, kSymDataBarLimited})
    rows[size_t(id)] = databar::EntryRowOf(id);
  return rows;
}

}  // namespace

// The index is built on the first call, and the language makes that initialisation happen once
// even with several threads. The range test comes before the cast, since a negative id would turn
// into a huge index; callers must handle null for ids outside the table.
const EntryRow* EntryRowOf(int32_t symbology) {
  static const std::array<const EntryRow*, kSymbologyCount> rows = IndexEntryRows();
  return symbology >= 0 && symbology < kSymbologyCount ? rows[size_t(symbology)] : nullptr;
}

}  // namespace zt
