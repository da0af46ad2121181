/*
 * Holds the defaults of the 36 symbologies as constant rows and copies them into a SymbologyTable
 * that the program can read. The rows keep most texts as string-table ids, because those can be
 * loaded only at run time; FillSymbologyTable loads them and takes the length limits from the
 * entry forms. The lookups are bounded by the table's count, so a table that has not been filled
 * finds nothing. ProgramSymbologyTable hands out one shared table, which has to be filled before
 * its readers can use it.
 */
#include "barcode/symbology_table.h"

#include "barcode/entry_forms.h"
#include "resources/strings.h"

namespace zt {

namespace {

// A text of a row: a string-table id, or a literal when the id is 0.
struct TextRef {
  // Read only when literal is null.
  uint32_t id;
  // This pointer decides which kind of text it is: whenever it is set, the id is ignored.
  const char* literal;
};
// Both helpers are constexpr so that the rows can be compile-time constants, with no text loaded
// before the program runs.
constexpr TextRef Id(uint32_t id) { return {id, nullptr}; }
constexpr TextRef Lit(const char* text) { return {0, text}; }

// Id(686) loads string 686 on this call, while Lit("Code 128") gives its own text without touching
// the string table. The test is on the pointer, so a literal counts as one whatever its length.
std::string Resolve(const TextRef& t) { return t.literal ? std::string(t.literal) : LoadProgramString(t.id); }

// Fields in SymbologyInfo order; texts as references.
struct SymbologyRow {
  // Must not be null in a row, because the fill makes a std::string from it.
  const char* keyName;
  // The rows are initialized by position, so a value in the wrong place still compiles. In row 9
  // the eight numbers 1, 0, 0, 1, 0, 1, 0, 1 mean: extended style offered, alignment Left by
  // default and free to change in "Extended", start/stop never in the text.
  int32_t extendedStyle, placementFixed, defaultPlacement, defaultAlignment, alignmentFixedStandard,
      alignmentFreeExtended, checkDigitInText, startStopInText;
  TextRef description;
  // checkDigitOption and ratioKind take the values of their enums. Row 18 has 0, 2, 2: no add-on,
  // check digit optional and on, ratio in whole numbers.
  int32_t addOnAllowed, checkDigitOption, ratioKind;
  // 2.0 for MSI and the four postal symbologies, 3.0 in the other rows.
  double defaultRatio;
  // fixedSize is 1 just in the four postal rows, 15 and 31 to 33.
  int32_t fixedSize, dataEntryKind, checkDigitField, specialCharacters;
  TextRef codeExplanation, checkDigitExplanation;
  int32_t startCharacter, stopCharacter;
  // Kept apart from the sample: row 10 has "978" here and nine sample digits, which together make
  // the twelve digits of a book number before its check digit.
  const char* prefix;
  // The last column. The length limit has none, because the fill takes it from the entry row.
  const char* sampleData;
};

// Row 33's code explanation is our own wording: tracking code plus the optional routing ZIP.
constexpr SymbologyRow kRows[kSymbologyCount] = {
    {"EAN13", 1, 0, 0, 0, 0, 0, 0, 1, Id(686),
     1, 0, 0, 3.0, 0, 1, 1, 0, Id(715), Id(730),
     0, 0, "", "012345678901"},  // 0
    {"RATIONALCODABAR", 0, 0, 0, 0, 0, 0, 1, 2, Id(687),
     0, 1, 1, 3.0, 0, 1, 0, 0, Id(716), Lit(""),
     1, 1, "", "12345678"},  // 1
    {"CODE128", 0, 0, 0, 0, 0, 0, 1, 1, Id(688),
     0, 0, 0, 3.0, 0, 2, 1, 1, Lit("Code 128"), Id(714),
     0, 0, "", "12345678"},  // 2
    {"CODE128A", 0, 0, 0, 0, 0, 0, 1, 1, Id(689),
     0, 0, 0, 3.0, 0, 1, 1, 0, Id(717), Id(714),
     0, 0, "", "12345678"},  // 3
    {"CODE128B", 0, 0, 0, 0, 0, 0, 1, 1, Id(690),
     0, 0, 0, 3.0, 0, 1, 1, 0, Id(718), Id(714),
     0, 0, "", "12345678"},  // 4
    {"CODE128C", 0, 0, 0, 0, 0, 0, 1, 1, Id(691),
     0, 0, 0, 3.0, 0, 1, 1, 0, Id(719), Id(714),
     0, 0, "", "12345678"},  // 5
    {"CODE93", 0, 0, 0, 0, 0, 0, 2, 2, Id(692),
     0, 0, 0, 3.0, 0, 1, 1, 0, Lit("Code 93"), Id(733),
     0, 0, "", "12345678"},  // 6
    {"PDF417", 0, 0, 0, 0, 0, 0, 0, 0, Id(693),
     0, 1, 0, 3.0, 0, 2, 0, 1, Lit("PDF417"), Lit(""),
     0, 0, "", "12345678"},  // 7
    {"UPCA", 1, 0, 0, 0, 0, 0, 0, 1, Id(694),
     1, 0, 0, 3.0, 0, 1, 1, 0, Id(720), Id(730),
     0, 0, "", "01234567890"},  // 8
    {"ISSN", 1, 0, 0, 1, 0, 1, 0, 1, Id(695),
     1, 0, 0, 3.0, 0, 1, 1, 0, Id(721), Id(730),
     0, 0, "977", "026435900"},  // 9
    {"ISBN", 1, 0, 0, 1, 0, 1, 0, 1, Id(696),
     1, 0, 0, 3.0, 0, 1, 1, 0, Id(722), Id(730),
     0, 0, "978", "091126113"},  // 10
    {"GS1-128 (UCCEAN128)", 0, 0, 0, 0, 0, 0, 1, 1, Id(697),
     0, 0, 0, 3.0, 0, 3, 1, 0, Lit("GS1-128 (UCCEAN128)"), Id(734),
     0, 0, "", "12345678901234567"},  // 11
    {"UPCE", 1, 0, 0, 0, 0, 0, 0, 1, Id(698),
     1, 0, 0, 3.0, 0, 4, 1, 0, Id(723), Id(730),
     0, 0, "0", "4210000526"},  // 12
    {"UPCEXT2", 0, 0, 1, 1, 0, 0, 1, 1, Id(699),
     0, 1, 0, 3.0, 0, 1, 0, 0, Id(724), Lit(""),
     0, 0, "", "01"},  // 13
    {"UPCEXT5", 0, 0, 1, 1, 0, 0, 1, 1, Id(700),
     0, 1, 0, 3.0, 0, 1, 0, 0, Id(725), Lit(""),
     0, 0, "", "12345"},  // 14
    {"POSTNET", 0, 1, 0, 3, 0, 0, 0, 1, Id(701),
     0, 0, 0, 2.0, 1, 1, 1, 0, Id(726), Id(730),
     0, 0, "", "97264"},  // 15
    {"CODE39ASCII", 0, 0, 0, 0, 0, 0, 0, 2, Id(702),
     0, 3, 1, 3.0, 0, 2, 1, 1, Lit("Code 39 Full Ascii"), Id(732),
     0, 0, "", "12345678"},  // 16
    {"EAN8", 1, 0, 0, 0, 0, 0, 0, 1, Id(703),
     1, 0, 0, 3.0, 0, 1, 1, 0, Id(727), Id(730),
     0, 0, "", "1234567"},  // 17
    {"S2OF5", 0, 0, 0, 0, 0, 0, 2, 1, Id(704),
     0, 2, 2, 3.0, 0, 1, 1, 0, Id(728), Id(732),
     0, 0, "", "12345678"},  // 18
    {"I2OF5", 0, 0, 0, 0, 0, 0, 2, 1, Id(705),
     0, 2, 1, 3.0, 0, 1, 1, 0, Id(729), Id(732),
     0, 0, "", "1234567"},  // 19
    {"CODE39", 0, 0, 0, 0, 0, 0, 0, 2, Id(706),
     0, 3, 1, 3.0, 0, 1, 1, 0, Lit("Code 39"), Id(732),
     0, 0, "", "12345678"},  // 20
    {"MSI", 0, 0, 0, 0, 0, 0, 2, 1, Id(707),
     0, 0, 0, 2.0, 0, 1, 1, 0, Lit("MSI"), Id(731),
     0, 0, "", "12345678"},  // 21
    {"GS1 DataBar-14 (RSS14)", 0, 0, 0, 0, 0, 0, 0, 1, Id(708),
     0, 1, 0, 3.0, 0, 1, 1, 0, Lit("GS1 DataBar-14 (RSS14)"), Id(731),
     0, 0, "01", "2001234567890"},  // 22
    {"GS1 DataBar Truncated (RSS14Truncated)", 0, 0, 0, 0, 0, 0, 0, 1, Id(709),
     0, 1, 0, 3.0, 0, 1, 1, 0, Lit("GS1 DataBar Truncated (RSS14Truncated)"), Id(731),
     0, 0, "01", "0001234567890"},  // 23
    {"GS1 DataBar Stacked (RSS14Stacked)", 0, 0, 0, 0, 0, 0, 0, 1, Id(710),
     0, 1, 0, 3.0, 0, 1, 1, 0, Lit("GS1 DataBar Stacked (RSS14Stacked)"), Id(731),
     0, 0, "01", "0001234567890"},  // 24
    {"GS1 DataBar Stacked Omnidirectional (RSS14STACKEDOMNIDIRECTIONAL)", 0, 0, 0, 0, 0, 0, 0, 1, Id(711),
     0, 1, 0, 3.0, 0, 1, 1, 0, Lit("GS1 DataBar Stacked Omnidirectional (RSS14STACKEDOMNIDIRECTIONAL)"), Id(731),
     0, 0, "01", "0003456789012"},  // 25
    {"GS1 DataBar Limited (RSS14Limited)", 0, 0, 0, 0, 0, 0, 0, 1, Id(712),
     0, 1, 0, 3.0, 0, 1, 1, 0, Lit("GS1 DataBar Limited (RSS14Limited)"), Id(731),
     0, 0, "01", "1501234567890"},  // 26
    {"DATAMATRIX", 0, 0, 0, 0, 0, 0, 1, 1, Id(713),
     0, 0, 0, 3.0, 0, 2, 0, 1, Lit("DATAMATRIX"), Lit(""),
     0, 0, "", "12345678"},  // 27
    {"QR", 0, 0, 0, 0, 0, 0, 1, 1, Id(868),
     0, 0, 0, 3.0, 0, 2, 0, 1, Lit("QR Code"), Lit(""),
     0, 0, "", "12345678"},  // 28
    {"HIBC", 0, 0, 0, 0, 0, 0, 1, 1, Lit("HIBC (Health Industry Barcode) is a barcode standard created specially for the health care industry. Healthcare products typically have special human safety requirements and are routinely monitored by government regulators. AS a consequence, labels must be as error-free as possible and contain additional information."),
     0, 0, 0, 3.0, 0, 1, 1, 0, Lit("HIBC"), Id(714),
     0, 0, "", "12345678"},  // 29
    {"MICRO QR", 0, 0, 0, 0, 0, 0, 1, 1, Id(874),
     0, 0, 0, 3.0, 0, 2, 0, 1, Lit("MicroQR Code"), Lit(""),
     0, 0, "", "12345678"},  // 30
    {"AUSTRALIAN POST 4-STATE", 0, 1, 0, 3, 0, 0, 1, 1, Id(877),
     0, 1, 0, 2.0, 1, 1, 0, 0, Id(878), Id(730),
     0, 0, "11", "12345678"},  // 31
    {"ROYAL MAIL CUSTOMER BARCODE", 0, 1, 0, 3, 0, 0, 0, 1, Id(879),
     0, 0, 0, 2.0, 1, 1, 1, 0, Id(880), Id(730),
     0, 0, "", "12345678"},  // 32
    {"USPS ONECODE", 0, 1, 0, 3, 0, 0, 0, 1, Lit("USPS OneCode (4 State Customer barcode) is the next generation barcode used for tracking letters and mails. Also called USPS 4CB or 4-CB."),
     0, 0, 0, 2.0, 1, 1, 0, 0, Lit("Tracking Code (20 Digits)\n+Routing Code (0, 5, 9 or 11 Digits)"), Id(730),
     0, 0, "", "01234567094987654321"},  // 33
    {"GS1 DataBar-14 Expanded (RSS14 Expanded)", 0, 0, 0, 0, 0, 0, 0, 1, Id(899),
     0, 0, 0, 3.0, 0, 1, 0, 0, Lit("GS1 DataBar-14 (RSS14 Expanded)"), Id(731),
     0, 0, "", "9000000000000"},  // 34
    {"MICROPDF417", 0, 0, 0, 0, 0, 0, 0, 0, Id(901),
     0, 1, 0, 3.0, 0, 2, 0, 1, Lit("MICROPDF417"), Lit(""),
     0, 0, "", "12345"},  // 35
};

}  // namespace

// The pointer leads into the table itself, so it is valid only as long as the table lives, and
// filling the table again changes the record behind it.
const SymbologyInfo* SymbologyTable::Find(int32_t id) const {
  // The test against count refuses each id while the table is unfilled. The one against
  // kSymbologyCount keeps the index inside the array even if count, a public field, were set
  // higher.
  if (id < 0 || id >= count || id >= kSymbologyCount) return nullptr;
  return &records[static_cast<size_t>(id)];
}

// Compares exactly, case included: "CODE128" gives 2, "code128" gives -1. The first match wins, so
// the key names must differ from each other.
int32_t SymbologyTable::IdOfKeyName(std::string_view keyName) const {
  // Stopping at count matters for an unfilled table, whose default records have empty key names
  // that an empty search name would match.
  for (int32_t id = 0; id < count && id < kSymbologyCount; ++id)
    if (records[static_cast<size_t>(id)].keyName == keyName) return id;
  return -1;
}

// Writes each field of each record, so a second call gives a complete table again. The string
// table must be ready, and the entry forms need a row for each id from 0 to 35, because the result
// of EntryRowOf is dereferenced without a check.
void FillSymbologyTable(SymbologyTable& table) {
  // Find accepts ids from here on although the records are not written yet, so the table must not
  // be read before this function returns.
  table.count = kSymbologyCount;
  for (auto& rec : table.records) {
    rec.fixedSize = 0;
    rec.lengthLimit = 0;
  }
  // The position of a row is its symbology id. Moving a row would give its defaults to another
  // symbology in the label files that store the id.
  for (size_t i = 0; i < table.records.size(); ++i) {
    const SymbologyRow& row = kRows[i];
    SymbologyInfo& rec = table.records[i];
    rec.keyName = row.keyName;
    rec.extendedStyle = row.extendedStyle;
    rec.placementFixed = row.placementFixed;
    rec.defaultPlacement = row.defaultPlacement;
    rec.defaultAlignment = row.defaultAlignment;
    rec.alignmentFixedStandard = row.alignmentFixedStandard;
    rec.alignmentFreeExtended = row.alignmentFreeExtended;
    rec.checkDigitInText = row.checkDigitInText;
    rec.startStopInText = row.startStopInText;
    // The text is loaded now and the record keeps its own copy, so a later change of the string
    // table does not reach it.
    rec.description = Resolve(row.description);
    rec.addOnAllowed = row.addOnAllowed;
    rec.checkDigitOption = row.checkDigitOption;
    rec.ratioKind = row.ratioKind;
    rec.defaultRatio = row.defaultRatio;
    rec.fixedSize = row.fixedSize;
    rec.dataEntryKind = row.dataEntryKind;
    rec.checkDigitField = row.checkDigitField;
    rec.specialCharacters = row.specialCharacters;
    rec.codeExplanation = Resolve(row.codeExplanation);
    rec.checkDigitExplanation = Resolve(row.checkDigitExplanation);
    rec.startCharacter = row.startCharacter;
    rec.stopCharacter = row.stopCharacter;
    rec.prefix = row.prefix;
    rec.sampleData = row.sampleData;
    // The Data page's limit is the entry row's (HIBC's 250 characters, Code 128 C's 256 digits).
    rec.lengthLimit = -DataPageLimit(*EntryRowOf(static_cast<int32_t>(i)));
  }
}

// Returns a changeable reference so that the table can be filled through it; each caller gets the
// same object.
SymbologyTable& ProgramSymbologyTable() {
  // Built on the first call, which makes it usable whatever the order in which other static
  // objects are set up. Its count starts at 0.
  static SymbologyTable table;
  return table;
}

}  // namespace zt
