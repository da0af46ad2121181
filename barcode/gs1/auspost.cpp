/*
 * Turns postal customer data into the bar string of a four-state symbol, after judging whether the
 * data fits the chosen format. Setup asks the verdict first; accepted data passes through the
 * digit and character tables into information bars, which are then read as base-4 triples to
 * compute four parity symbols over GF(64). Start and stop bars are put around the result. The
 * format has to be set before Setup, which reads it both for the verdict and for the layout.
 * Refused data leaves the bar string empty.
 */
#include "barcode/gs1/auspost.h"

#include <algorithm>
#include <array>

#include "barcode/gs1/auspost_tables.h"
#include "barcode/symbology_table.h"
#include "barcode/verdict_text.h"

namespace zt::auspost {

namespace {

// g(x) = x^4 + 30x^3 + 29x^2 + 17x + 48, the coefficients of x^0 to x^3; its roots are x, x^2, x^3, x^4.
constexpr int kGenerator[4] = {48, 17, 29, 30};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string NumericBars(char c) { return IsDigit(c) ? kNumericBars[c - '0'] : ""; }

// The position in the table is the triple read as a base-4 number, so the search index is split
// back into its three digits: "h" stands at 27 = 1*16 + 2*4 + 3 and gives "123". "XXX" cannot
// collide with a real triple, which lets the verdict use it as the test for an unknown character.
std::string CharacterBars(char c) {
  for (int v = 0; v < 64; ++v)
    if (kTripleCharacters[v] == c) return {char('0' + v / 16), char('0' + v / 4 % 4), char('0' + v % 4)};
  return "XXX";
}

// Shift-and-add multiplication in which addition is XOR. Operands are field elements, 0 to 63.
int Multiply(int a, int b) {
  int product = 0;
  for (; b; b >>= 1) {
    if (b & 1) product ^= a;
    a <<= 1;
    // Doubling can set bit 6; XOR with 0x43 (x^6 + x + 1) folds it back below 64. Multiply(32, 2)
    // doubles 32 to 64, which becomes 3.
    if (a & 64) a ^= 0x43;
  }
  return product;
}

// Polynomial division by the generator, one symbol at a time; the remainder left in the register
// is the parity.
std::string ParityBars(const std::string& informationBars) {
  std::array<int, 4> parity{};  // coefficients of x^0 to x^3
  for (size_t i = 0; i + 3 <= informationBars.size(); i += 3) {
    int symbol = 0;
    bool known = true;
    for (size_t k = i; k < i + 3; ++k) {
      const char c = informationBars[k];
      if (c < '0' || c > '3') known = false;
      symbol = symbol * 4 + (c - '0');
    }
    // The skip comes before the register is touched, so a triple with a foreign letter has no
    // influence on the parity.
    if (!known) continue;
    const int feedback = symbol ^ parity[3];
    // Runs from the top down because each coefficient needs the previous value of the one below
    // it; parity[0] is overwritten last.
    for (int j = 3; j > 0; --j) parity[j] = parity[j - 1] ^ Multiply(feedback, kGenerator[j]);
    parity[0] = Multiply(feedback, kGenerator[0]);
  }
  std::string bars;
  // The highest coefficient goes first, continuing the order in which the division consumed the
  // symbols.
  for (int j = 3; j >= 0; --j) bars += {char('0' + parity[j] / 16), char('0' + parity[j] / 4 % 4), char('0' + parity[j] % 4)};
  return bars;
}

}  // namespace zt::auspost

using namespace zt;

namespace {

// Lengths count the ten leading digits too: 15 is 10 + 5 characters, 20 is 10 + 10. The customer
// field is one bar longer than its characters need (5*3 + 1 = 16, 10*3 + 1 = 31), so that with the
// 20 identifier bars the total, 36 or 51, divides into triples.
struct CustomerFormat {
  const char* code;
  size_t maxLength;
  size_t customerBars;
};

// Null for format 0 as well as for unknown formats, so callers deal with the standard format
// first.
const CustomerFormat* CustomerFormatOf(int32_t format) {
  static const CustomerFormat kFormats[2] = {{"59", 15, 16}, {"62", 20, 31}};
  if (format == 1 || format == 2) return &kFormats[format - 1];
  return nullptr;
}

}  // namespace

namespace zt::auspost {

namespace {

constexpr EntryLengths kIdentifier[] = {{8, 8}};

std::string RefuseIdentifierLetter(std::string_view data, size_t at) {
  return verdict::RefuseLetter(data, at,
                               "is not a digit of the format control code and delivery point identifier that an "
                               "Australia Post standard customer barcode begins with");
}

}  // namespace

constexpr EntryRow kEntryRow{.symbology = kSymAusPost,
                         .barcode = "an Australia Post standard customer barcode",
                         .unit = "character",
                         .letters = EntryLetters::digits,
                         .lengths = kIdentifier,
                         .check = EntryCheck::inSymbol,
                         .takes = "10: the format control code 11 and an 8-digit delivery point identifier",
                         .dropsSpaces = true,
                         .refuseLetter = &RefuseIdentifierLetter,
                         .leads = "11",
                         .leadsAre = "the format control code",
                         .dataPageKeys = DataPageKeys::digits};

// Format 0 goes through the entry row, which drops spaces. The customer formats take the data
// exactly as given, since a space there is a character of the C table.
DataVerdict Verdict(std::string_view data, int32_t format) {
  if (format == 0) {
    EntryReading reading = ReadEntry(kEntryRow, data);
    return reading.ok() ? DataVerdict::Carries(std::move(reading.carried)) : DataVerdict::Refuses(std::move(reading.why));
  }
  const CustomerFormat* customer = CustomerFormatOf(format);
  if (!customer) return DataVerdict::Refuses("the Australia Post barcode format is not 0, 1 or 2");
  const std::string_view barcode = "an Australia Post customer barcode";
  const std::string_view code = customer->code;
  const std::string_view identifier = data.substr(0, std::min<size_t>(data.size(), 10));
  if (const size_t at = verdict::FirstNonDigit(identifier); at != std::string_view::npos)
    return DataVerdict::Refuses(verdict::RefuseLetter(
        data, at, "is not a digit of the format control code and delivery point identifier that " + std::string(barcode) +
                      " begins with"));
  const size_t most = customer->maxLength;
  if (data.size() < 10 || data.size() > most) {
    const std::string takes = "10 to " + std::to_string(most) + ": the format control code " + std::string(code) +
                              ", an 8-digit delivery point identifier and up to " + std::to_string(most - 10) +
                              " characters of customer information";
    return DataVerdict::Refuses(verdict::Quoted(data) + " has " + verdict::Count(verdict::LetterCount(data), "character") +
                                " where " + std::string(barcode) + " takes " + takes);
  }
  // Compared only once the length is known to be at least 10 and the first ten characters are
  // digits.
  if (data.substr(0, 2) != code)
    return DataVerdict::Refuses(verdict::Quoted(data) + " begins with the format control code " +
                                std::string(data.substr(0, 2)) + " where " + std::string(barcode) + " has " +
                                std::string(code));
  for (size_t i = 10; i < data.size(); ++i)
    if (CharacterBars(data[i]) == "XXX")
      return DataVerdict::Refuses(verdict::RefuseLetter(
          data, i, "is not a character of the customer information an Australia Post barcode carries"));
  return DataVerdict::Carries(std::string(data));
}

}  // namespace zt::auspost

CAusPostEncoder::CAusPostEncoder() : CFourStateEncoder('0', '1', '2') {}

zt::DataVerdict CAusPostEncoder::CheckData() { return auspost::Verdict(m_strData, m_nFormat); }

void CAusPostEncoder::Setup(EncoderSetup setup) {
  CBarcodeEncoder::Setup(std::move(setup));
  FixGeometry(255);
  m_strBars.clear();
  // Judged after the common set-up and after the old bars are cleared, so refusal cannot leave
  // bars from earlier data.
  const DataVerdict verdict = CheckData();
  if (!verdict.ok) return;
  std::string information;
  if (m_nFormat == 0) {
    // Uses the carried text, not the stored data, because spaces between groups are gone from it.
    for (char c : verdict.carried) information += auspost::NumericBars(c);
    // Ten digits give 20 bars; the filler makes 21, seven whole triples. Without it the parity
    // would leave out the last two bars.
    information += "3";  // filler
  } else if (const CustomerFormat* f = CustomerFormatOf(m_nFormat)) {
    const std::string identifier = m_strData.substr(0, 10);
    const std::string customer = m_strData.size() > 10 ? m_strData.substr(10) : std::string();
    for (char c : identifier) information += auspost::NumericBars(c);
    std::string customerBars;
    for (char c : customer) customerBars += auspost::CharacterBars(c);
    // Missing characters become fillers: "ABA 9" fills 15 bars and gets one "3", while an empty
    // customer field in format 1 becomes sixteen.
    if (customerBars.size() < f->customerBars) customerBars.append(f->customerBars - customerBars.size(), '3');
    information += customerBars;
  } else {
    return;
  }
  // Parity covers the information bars alone, not the start and stop pairs. The symbol has 37, 52
  // or 67 bars for formats 0, 1 and 2.
  m_strBars = "13" + information + auspost::ParityBars(information) + "13";
}

std::string CAusPostEncoder::GetText(int32_t showStartStop, int32_t showCheckDigit) {
  const DataVerdict& verdict = VerdictOfData();
  SetDisplayData(verdict.ok ? verdict.carried : m_strData);
  return CBarcodeEncoder::GetText(showStartStop, showCheckDigit);
}
