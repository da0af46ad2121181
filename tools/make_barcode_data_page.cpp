// Tool: writes docs/barcode-data.md, what each symbology's data may be, from the symbologies' entry rows, so the
// page cannot say other than the rows the program reads data by. The build writes it into the build tree; a test
// fails when the checked-in page differs.
// make_barcode_data_page <page.md>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "barcode/barcode_units.h"
#include "barcode/entry_forms.h"
#include "barcode/symbology_names.h"
#include "barcode/symbology_table.h"

namespace {

using zt::EntryCheck;
using zt::EntryLengths;
using zt::EntryLetters;
using zt::EntryRow;

// A table cell: a "|" would end it.
std::string Cell(std::string_view text) {
  std::string cell;
  for (char c : text) {
    if (c == '|') cell += '\\';
    cell += c;
  }
  return cell;
}

std::string Code(std::string_view text) { return "`" + Cell(text) + "`"; }

bool Printable(int32_t value) { return value > 32 && value < 127; }

std::string LetterName(int32_t value) {
  if (value == ' ') return "space";
  if (value == '`') return "`` ` ``";
  return Printable(value) ? Code(std::string(1, static_cast<char>(value))) : std::to_string(value);
}

// Runs of the values 0 to 255 that `carries` takes: "`0` to `9`", "0 to 95".
template <typename Carries>
std::string Runs(Carries carries) {
  std::vector<std::string> runs;
  for (int32_t v = 0; v < 256;) {
    if (!carries(v)) {
      ++v;
      continue;
    }
    int32_t end = v;
    while (end + 1 < 256 && carries(end + 1)) ++end;
    // A run that holds a control or a byte above ASCII is written by its codes alone.
    const bool letters = (Printable(v) || v == ' ') && (Printable(end) || end == ' ');
    const std::string first = letters ? LetterName(v) : std::to_string(v);
    runs.push_back(end == v ? first : first + " to " + (letters ? LetterName(end) : std::to_string(end)));
    v = end + 1;
  }
  std::string text;
  for (const std::string& r : runs) text += (text.empty() ? "" : ", ") + r;
  return text;
}

std::string Letters(const EntryRow& row) {
  switch (row.letters) {
    case EntryLetters::digits:
      return "digits";
    case EntryLetters::capitalsAndDigits:
      return "digits and capitals A to Z";
    case EntryLetters::ascii:
      return row.elementStrings ? "GS1 element strings" : "ASCII (0 to 127)";
    case EntryLetters::ownSet:
      break;
    case EntryLetters::units:
      return row.supportedCharacters.empty() ? "what the symbol encodes" : std::string(row.supportedCharacters);
  }
  std::string text;
  if (row.carriesUnit) {
    text = Runs([&row](int32_t v) { return row.carriesUnit(zt::BarcodeUnit::Letter(static_cast<char32_t>(v))); });
    for (int32_t f = 1; f <= 4; ++f)
      if (row.carriesUnit(zt::BarcodeUnit::Function(static_cast<zt::FunctionChar>(f))))
        text += ", FNC" + std::to_string(f);
  } else {
    text = Runs([&row](int32_t v) { return v < 128 && row.carries(static_cast<char>(v)); });
  }
  return text;
}

std::string Lengths(std::span<const EntryLengths> lengths) {
  std::string text;
  for (const EntryLengths& l : lengths) {
    if (!text.empty()) text += ", ";
    text += l.min == l.max ? std::to_string(l.min) : std::to_string(l.min) + " to " + std::to_string(l.max);
  }
  return text;
}

std::string LengthsCell(const EntryRow& row) {
  if (row.elementStrings) return "each identifier's own";
  std::string text = Lengths(row.lengths);
  if (row.pairs) text += row.check == EntryCheck::flagged ? ", an even count with the check digit" : ", an even count";
  if (!row.lengthsWithCheck.empty()) text += "; with the check flag on: " + Lengths(row.lengthsWithCheck);
  if (!row.otherForms.empty()) text += "; also " + Lengths(row.otherForms) + " in the family's own form";
  if (!row.formsWithInputFormat.empty())
    text += "; with input format 1, " + Lengths(row.formsWithInputFormat) + " after the prefix";
  return text;
}

std::string Check(const EntryRow& row) {
  switch (row.check) {
    case EntryCheck::none:
      return "none";
    case EntryCheck::added:
      return "added";
    case EntryCheck::addedOrTyped:
      return "added, or typed after the data and checked";
    case EntryCheck::flagged:
      return "added when the check flag is on";
    case EntryCheck::inSymbol:
      return "the symbol's own, drawn by the encoder";
  }
  return {};
}

std::string Read(const EntryRow& row) {
  std::vector<std::string> notes;
  if (!row.leads.empty())
    notes.push_back("begins with " + Code(row.leads) + " (" + std::string(row.leadsAre) + ")");
  if (!row.aiPrefix.empty()) notes.push_back(Code(row.aiPrefix) + " may lead it");
  if (!row.frame.empty()) {
    std::string letters;
    for (char c : row.frame) letters += (letters.empty() ? "" : " ") + Code(std::string(1, c));
    notes.push_back("start and stop letters " + letters + ", " + Code(std::string(1, row.defaultFrame)) +
                    " where one is missing");
  }
  if (row.dropsHyphens) notes.push_back("hyphens dropped");
  if (row.dropsSpaces) notes.push_back("spaces dropped");
  if (row.fieldInputFormat >= 0)
    notes.push_back("a field or prompt is read with input format " + std::to_string(row.fieldInputFormat));
  if (row.prefixDigits > 0)
    notes.push_back("the Data page leaves out the prefix box's " + std::to_string(row.prefixDigits) +
                    (row.prefixDigits == 1 ? " digit" : " digits"));
  if (row.gs1Rows) notes.push_back("entered as GS1 identifier rows");
  if (row.twoDimensional) notes.push_back("two-dimensional");
  std::string text;
  for (const std::string& n : notes) text += (text.empty() ? "" : "; ") + n;
  return text;
}

std::string Page() {
  std::ostringstream page;
  page << "<!-- Written by tools/make_barcode_data_page.cpp from the entry rows (barcode/entry_forms.h); do not edit.\n"
          "     After a change to a row: build/make_barcode_data_page docs/barcode-data.md -->\n"
          "# Barcode data\n\n"
          "What each symbology's data may be, as the program reads it: the data typed on the Data page (after its\n"
          "prefix and start and stop letters are put around it), a field's, a prompt's, a counter's or a linked\n"
          "field's whole value. Data that no row takes is refused with one line that names what the symbology takes\n"
          "(the last column). The table is written from the entry rows themselves at build time, and\n"
          "`BarcodeDataPage.TheCheckedInPageIsWhatTheRowsWrite` fails when this page differs from them.\n\n"
          "- Every length a row names is carried with its check character as its column says, and every other\n"
          "  length is refused naming what the symbology takes (`EntryForms.EveryDocumentedLengthIsCarriedWithItsCheckCharacter`,\n"
          "  `EntryForms.AnUndocumentedLengthIsRefusedNamingWhatTheSymbologyTakes`); a typed check character must be\n"
          "  right (`EntryForms.ATypedCheckCharacterIsCheckedWhereTheRowTakesIt`); a letter outside the set is named\n"
          "  (`EntryForms.ALetterTheRowLacksIsNamed`); hyphens and spaces are dropped only where the row says\n"
          "  (`EntryForms.SeparatorsAreDroppedWhereTheRowSaysSo`); the Data page limits typing to the longest data\n"
          "  (`EntryForms.TheDataPageAndTheSampleFollowTheRow`).\n"
          "- Every row's forms print through `zentagra -p` and decode where a reader knows the symbology\n"
          "  (`BarcodeEntryForms.*`; GS1 element strings: `Gs1Table.*`), and each row has worked examples from its\n"
          "  symbology's standard (`EntryRowExamples.*`).\n"
          "- In GS1 element strings a key that ends in its check digit is judged by it. Only `(00)` and `(01)` given\n"
          "  fewer digits than their key have it computed: the digits are the key before its check digit, with zeros\n"
          "  in front, whatever their last digit (`(01)978020137962` prints `(01)09780201379624`, and twelve digits\n"
          "  that end in a GTIN-12's check digit are no GTIN-12; `(00)37612345000001234` prints\n"
          "  `(00)376123450000012347`: `Gs1Table.KeysEndingInACheckDigit`). GS1-128, DataBar Expanded, GS1 Data Matrix and the\n"
          "  DataBar symbols of one GTIN read `(01)` alike (`Gs1Table.GtinAtEveryLength`). `(02)`, `(402)`, `(410)`\n"
          "  to `(415)` and `(8018)` take zeros in front up to their length and keep the check digit given; no value\n"
          "  is cut (`Gs1Table.KeysEndingInACheckDigit`).\n"
          "- The check flag is the object's Check Digit option; HIBC's is its own HIBC check option of the Code Type\n"
          "  page, which a new object has on, so HIBC adds its check character with the Check Digit option off\n"
          "  (`Code128Table.Hibc`).\n"
          "- Lengths count the data before its check character, and between its start and stop letters.\n\n"
          "| Symbology | Letters | Lengths | Check character | Also read | A refusal says it takes |\n"
          "|---|---|---|---|---|---|\n";
  std::vector<int32_t> ids;
  for (int32_t id = 0; id < zt::kSymbologyCount; ++id) ids.push_back(id);
  std::stable_sort(ids.begin(), ids.end(),
                   [](int32_t a, int32_t b) { return zt::SymbologyName(a) < zt::SymbologyName(b); });
  for (int32_t id : ids) {
    const EntryRow* row = zt::EntryRowOf(id);
    if (!row) continue;
    std::string takes(row->takes);
    if (!row->takesWithCheck.empty()) takes += "; with the check flag on, " + std::string(row->takesWithCheck);
    page << "| " << Cell(zt::SymbologyName(id)) << " | " << Letters(*row) << " | " << LengthsCell(*row) << " | "
         << Check(*row) << " | " << Read(*row) << " | " << Cell(takes) << " |\n";
  }
  return page.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_barcode_data_page <page.md>\n";
    return 2;
  }
  const std::string page = Page();
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << page;
  if (!out) {
    std::cerr << argv[1] << ": cannot be written\n";
    return 1;
  }
  return 0;
}
