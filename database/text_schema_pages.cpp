/*
 * Fills the schema pages from a text file's schema.ini section, keeps their state in the in-memory
 * controls, and writes that state back. On the format, number, currency and date pages,
 * OnInitDialog reads a schema struct or pattern into controls, change handlers adjust visibility
 * and samples, and a Write method gathers the controls again. SetFile has to come before
 * OnInitDialog, because reading and writing both use the stored folder and file name. List
 * selections are plain indexes, so the item lists, the symbol tables and the position of Other
 * must stay in step. The preview page instead opens the file through the Jet text provider.
 */
#include "database/text_schema_pages.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/core/date_time_formatter.h"
#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "platform/database/connection_string.h"

namespace zt {

namespace {

// Text that does not start with a number counts as 0, as atoi returns 0 for it; "-3" is raised to
// 0 as well. There is no upper limit here, so the sample functions handle values above 9
// themselves.
int DigitsValue(const std::string& text) {
  int n = std::atoi(text.c_str());
  return n < 0 ? 0 : n;
}

// The symbol of a list whose first items stand for fixed symbols; Other (and no selection) take the edit.
std::string ListSymbol(int index, const std::vector<std::string>& symbols, const std::string& other) {
  // An index of -1 (nothing selected) fails the first test and an index equal to the table size
  // (Other) fails the second, so both return the edit's text.
  return index >= 0 && index < static_cast<int>(symbols.size()) ? symbols[index] : other;
}

// Selects the item whose symbol the value is, else Other with the value in the edit.
void SelectSymbol(SchemaControls& c, int32_t list, int32_t edit, const std::vector<std::string>& symbols,
                  const std::string& value) {
  // On a match the edit is left untouched, so callers first reset it to a hidden default. An empty
  // value matches no symbol and ends up under Other.
  for (size_t i = 0; i < symbols.size(); ++i)
    if (value == symbols[i]) {
      c.Sel(list) = static_cast<int>(i);
      return;
    }
  // Other is the item just past the fixed symbols: 3 for the decimal lists, 2 for the thousand
  // list.
  c.Sel(list) = static_cast<int>(symbols.size());
  c.Ctl(edit).text = value;
  c.Ctl(edit).visible = true;
}

// The order must match the first items of NumberSymbolItems and CurrencyDecimalItems, because a
// list index is used directly as an index here. A symbol added here moves Other, which the change
// handlers test as 3.
const std::vector<std::string> kDecimalSymbols = {".", ",", "/"};
// Runs parallel to the first two items of CurrencyThousandItems; OnThousandChanged relies on Other
// being item 2.
const std::vector<std::string> kThousandSymbols = {".", ","};

}  // namespace

const std::vector<std::string>& TextFormatItems() {
  static const std::vector<std::string> items = {"Comma", "Tab", "Other", "Fixed Length"};
  return items;
}
const std::vector<std::string>& TextQualifierItems() {
  static const std::vector<std::string> items = {"Double Quote ", "Single Quote", "None", "Other"};
  return items;
}
// The position of an item is the value kept in TextFormatSchema::characterSet, so new character
// sets belong at the end.
const std::vector<std::string>& TextCharsetItems() {
  static const std::vector<std::string> items = {
      "OEM",         "ANSI", "UNICODE", "932 (Japanese)", "936 (Simplified Chinese)", "950 (Traditional Chinese)",
      "949 (Hangul)", "65001 (UTF-8)"};
  return items;
}
const std::vector<std::string>& NumberSymbolItems() {
  static const std::vector<std::string> items = {"Period (Dot)", "Comma", "Slash", "Other"};
  return items;
}
const std::vector<std::string>& CurrencyDecimalItems() {
  static const std::vector<std::string> items = {"Period", "Comma", "Slash", "Other"};
  return items;
}
const std::vector<std::string>& CurrencyThousandItems() {
  static const std::vector<std::string> items = {"Period", "Comma", "Other"};
  return items;
}
const std::vector<std::string>& CurrencyPositiveItems() {
  static const std::vector<std::string> items = {"1$", "$1", "1 $", "$ 1"};
  return items;
}
// The index goes into schema.ini as the format number, so reordering would change the meaning of
// existing files. In each item "1" marks the place of the number and "$" that of the symbol.
const std::vector<std::string>& CurrencyNegativeItems() {
  static const std::vector<std::string> items = {"($1)", "-$1",  "$-1",  "$1-",  "(1$)", "-1$",  "1-$",   "1$-",
                                                 "-1 $", "$- 1", "1 $-", "$ 1-", "$ -1", "1- $", "($ 1)", "(1 $)"};
  return items;
}
// CSchemaDate renders its list in this order and uses a list index to look up the pattern here.
// The pattern's text is what gets saved, not its index.
const std::vector<std::string>& DatePatterns() {
  static const std::vector<std::string> items = {
      "M/d/yyyy",       "MM/dd/yyyy",     "d/M/yyyy",         "dd/MM/yyyy",       "M/d/yy",
      "MM/dd/yy",       "d/M/yy",         "dd/MM/yy",         "dd-MMM-yy",        "dd-MMM-yyyy",
      "MMMM dd,yy",     "MMMM dd,yyyy",   "ddd, MMM, d,yy",   "ddd, MMM, d,yyyy", "dddd, MMMM dd, yyyy",
      "M.d.yyyy HH:nn", "M.d.yyyy hh:nn", "MM.dd.yyyy HH:nn", "d.M.yyyy hh:nn",   "dd.MM.yyyy hh:nn",
      "M.d.yy HH:nn",   "MM.dd.yy HH:nn", "yyyy.M.d HH:nn",   "yyyy.M.d hh:nn",   "MMMM dd,yyyy hh:nn"};
  return items;
}

// "M.d.yyyy HH:nn" becomes "M.d.yyyy HH:mm", while the capital M of the month is unaffected. Just
// the copy for the formatter is converted; the edit and the file keep "nn".
std::string PickerPattern(const std::string& pattern) { return Replace(pattern, "n", "m"); }

// Builds the digits 1 to 9 with n of them after the symbol, then a pure fraction to show the
// effect of leading zeros. With "2" and "." the symbol follows the 7, giving "1234567.89" and
// ".12", or "0.12" with leading zeros. More than 9 digits or an empty symbol give an empty sample.
std::string NumberSample(const std::string& digits, const std::string& decimalSymbol, bool leadingZeros) {
  int n = DigitsValue(digits);
  if (n > 9 || decimalSymbol.empty()) return {};
  std::string text;
  for (int i = 1; i <= 9; ++i) {
    text += static_cast<char>('0' + i);
    if (n > 0 && i == 9 - n) text += decimalSymbol;
  }
  // With nine decimals no digit is left before the symbol, and the loop never placed it because 9
  // - n is 0. The whole part is dropped and the fraction alone shows the digits.
  if (n == 9) text.clear();
  if (n == 0) return text;
  std::string fraction = leadingZeros ? "0" : "";
  fraction += decimalSymbol;
  for (int i = 1; i <= n; ++i) fraction += static_cast<char>('0' + i);
  return text + "      " + fraction;
}

// Puts the nine digits, with their separators, into the chosen positive and negative shapes. With
// two decimals, point is 7: the decimal symbol follows the 7 and the thousand symbol follows 1 and
// 4, giving 1,234,567.89. With zero decimals no separators are added. Above nine the number stays
// empty and just the shapes with the currency symbol remain.
std::string CurrencySample(const std::string& digits, const std::string& symbol, const std::string& decimalSymbol,
                           const std::string& thousandSymbol, int positiveFormat, int negativeFormat) {
  int n = DigitsValue(digits);
  std::string number;
  if (n <= 9) {
    int point = 9 - n;
    for (int i = 1; i <= 9; ++i) {
      number += static_cast<char>('0' + i);
      if (n > 0 && i == point) number += decimalSymbol;
      if (n > 0 && i < point && (i == point - 3 || i == point - 6 || i == point - 9)) number += thousandSymbol;
    }
    // Here point is 0, which the loop never reaches, so the decimal symbol goes in front:
    // ".123456789".
    if (n == 9) number = decimalSymbol + number;
  }
  auto shape = [&](const std::vector<std::string>& items, int index) {
    // A selection of -1 gives an empty shape after its label instead of reading outside the list.
    if (index < 0 || index >= static_cast<int>(items.size())) return std::string();
    // The number goes in before the currency symbol, so a "1" inside the symbol is not taken for
    // the number's placeholder.
    return Replace(Replace(items[index], "1", number), "$", symbol);
  };
  return "Positive Format : " + shape(CurrencyPositiveItems(), positiveFormat) +
         "       Negative Format : " + shape(CurrencyNegativeItems(), negativeFormat);
}

void ShowTextFormat(SchemaControls& c, const TextFormatSchema& s, int32_t headerId) {
  // Both edits start hidden with a usable default, so a later switch to Other offers a comma or a
  // double quote. Values from the file replace these just when Other is what the file holds.
  c.Ctl(kIdcSchemaOtherDelimiter) = DlgControl{",", true, false, false};
  c.Ctl(kIdcSchemaOtherQualifier) = DlgControl{"\"", true, false, false};
  c.Sel(kIdcSchemaFormat) = s.format;
  if (s.format == textFormatOther) {
    c.Ctl(kIdcSchemaOtherDelimiter).text = s.otherDelimiter;
    c.Ctl(kIdcSchemaOtherDelimiter).visible = true;
  }
  c.Ctl(headerId).checked = s.header;
  c.Sel(kIdcSchemaCharset) = s.characterSet;
  c.Sel(kIdcSchemaQualifier) = s.qualifier;
  if (s.qualifier == textQualifierOther) {
    c.Ctl(kIdcSchemaOtherQualifier).text = s.otherQualifier;
    c.Ctl(kIdcSchemaOtherQualifier).visible = true;
  }
  c.Ctl(kIdcSchemaRowsTerminated).checked = s.rowsTerminated;
}

// The edits are read even while hidden, so the format and qualifier selections must tell whether
// their text counts.
TextFormatSchema TextFormatFromControls(SchemaControls& c, int32_t headerId) {
  TextFormatSchema s;
  s.format = c.Sel(kIdcSchemaFormat);
  s.otherDelimiter = c.Ctl(kIdcSchemaOtherDelimiter).text;
  s.rowsTerminated = c.Ctl(kIdcSchemaRowsTerminated).checked;
  s.header = c.Ctl(headerId).checked;
  s.characterSet = c.Sel(kIdcSchemaCharset);
  s.qualifier = c.Sel(kIdcSchemaQualifier);
  s.otherQualifier = c.Ctl(kIdcSchemaOtherQualifier).text;
  return s;
}

void UpdateTextFormatEdits(SchemaControls& c) {
  c.Ctl(kIdcSchemaOtherDelimiter).visible = c.Sel(kIdcSchemaFormat) == textFormatOther;
  c.Ctl(kIdcSchemaOtherQualifier).visible = c.Sel(kIdcSchemaQualifier) == textQualifierOther;
}

void CSchemaTextFormat::OnInitDialog() {
  TextFormatSchema s = ReadTextFormat(m_folder, m_fileName);
  ShowTextFormat(*this, s, kIdcSchemaHeader);
  // Row termination concerns fixed-length files alone. The shared ShowTextFormat sets its check
  // state but leaves its visibility to the page.
  Ctl(kIdcSchemaRowsTerminated).visible = s.format == textFormatFixed;
}

void CSchemaTextFormat::OnFormatChanged() {
  UpdateTextFormatEdits(*this);
  Ctl(kIdcSchemaRowsTerminated).visible = Sel(kIdcSchemaFormat) == textFormatFixed;
}

void CSchemaTextFormat::WriteTextFormat() {
  TextFormatSchema s = TextFormatFromControls(*this, kIdcSchemaHeader);
  // The zt:: prefix is needed because the member function of the same name hides the free one.
  zt::WriteTextFormat(m_folder, m_fileName, s, s.format == textFormatFixed);
}

void CSchemaFields::OnInitDialog() {
  // Clearing first keeps a second initialization from adding to the rows of the first. In
  // define-fields mode the page then starts with one new row and reads no file.
  m_fields.Clear();
  if (m_fields.DefineFields()) {
    m_title = "Define Fields";
    m_fields.AddFieldRow();
  } else {
    m_fields.ReadFieldList(m_folder, m_fileName);
  }
}

void CSchemaNumber::OnInitDialog() {
  TextNumberSchema s = ReadTextNumber(m_folder, m_fileName);
  Ctl(kIdcSchemaDigits).text = s.digits;
  Ctl(kIdcSchemaNumberOther) = DlgControl{".", true, false, false};
  SelectSymbol(*this, kIdcSchemaNumberSymbol, kIdcSchemaNumberOther, kDecimalSymbols, s.decimalSymbol);
  Ctl(kIdcSchemaLeadingZeros).checked = s.leadingZeros;
  // The first sample follows every value read.
  UpdateSample();
}

void CSchemaNumber::OnSymbolChanged() {
  // 3 is Other in NumberSymbolItems. Hiding the edit keeps its text, so returning to Other brings
  // the typed symbol back.
  Ctl(kIdcSchemaNumberOther).visible = Sel(kIdcSchemaNumberSymbol) == 3;
  UpdateSample();
}

void CSchemaNumber::UpdateSample() {
  Ctl(kIdcSchemaSample).text =
      NumberSample(Ctl(kIdcSchemaDigits).text,
                   ListSymbol(Sel(kIdcSchemaNumberSymbol), kDecimalSymbols, Ctl(kIdcSchemaNumberOther).text),
                   Ctl(kIdcSchemaLeadingZeros).checked);
}

void CSchemaNumber::WriteNumberFormat() {
  TextNumberSchema s;
  s.digits = Ctl(kIdcSchemaDigits).text;
  s.decimalSymbol = ListSymbol(Sel(kIdcSchemaNumberSymbol), kDecimalSymbols, Ctl(kIdcSchemaNumberOther).text);
  s.leadingZeros = Ctl(kIdcSchemaLeadingZeros).checked;
  WriteTextNumber(m_folder, m_fileName, s);
}

void CSchemaCurrency::OnInitDialog() {
  // While m_busy is set UpdateSample returns at once, so a handler that runs during filling cannot
  // show a sample of half-loaded values.
  m_busy = true;
  TextCurrencySchema s = ReadTextCurrency(m_folder, m_fileName);
  Ctl(kIdcSchemaDigits).text = s.digits;
  Ctl(kIdcSchemaCurrencySymbol).text = Left(s.symbol, 10);
  Ctl(kIdcSchemaCurrencyDecimalOther) = DlgControl{".", true, false, false};
  SelectSymbol(*this, kIdcSchemaCurrencyDecimal, kIdcSchemaCurrencyDecimalOther, kDecimalSymbols, s.decimalSymbol);
  Ctl(kIdcSchemaCurrencyThousandOther) = DlgControl{",", true, false, false};
  SelectSymbol(*this, kIdcSchemaCurrencyThousand, kIdcSchemaCurrencyThousandOther, kThousandSymbols, s.thousandSymbol);
  // A format number outside its list becomes -1, no selection. For the 16 negative formats 15 is
  // kept and 16 becomes -1.
  auto inRange = [](int v, size_t n) { return v >= 0 && v < static_cast<int>(n) ? v : -1; };
  Sel(kIdcSchemaCurrencyPositive) = inRange(s.positiveFormat, CurrencyPositiveItems().size());
  Sel(kIdcSchemaCurrencyNegative) = inRange(s.negativeFormat, CurrencyNegativeItems().size());
  // Must be cleared before the call below, which would otherwise do nothing and leave the sample
  // unset.
  m_busy = false;
  UpdateSample();
}

void CSchemaCurrency::OnDecimalChanged() {
  Ctl(kIdcSchemaCurrencyDecimalOther).visible = Sel(kIdcSchemaCurrencyDecimal) == 3;
  UpdateSample();
}

void CSchemaCurrency::OnThousandChanged() {
  Ctl(kIdcSchemaCurrencyThousandOther).visible = Sel(kIdcSchemaCurrencyThousand) == 2;
  UpdateSample();
}

void CSchemaCurrency::UpdateSample() {
  if (m_busy) return;
  Ctl(kIdcSchemaSample).text = CurrencySample(
      Ctl(kIdcSchemaDigits).text, Ctl(kIdcSchemaCurrencySymbol).text,
      ListSymbol(Sel(kIdcSchemaCurrencyDecimal), kDecimalSymbols, Ctl(kIdcSchemaCurrencyDecimalOther).text),
      ListSymbol(Sel(kIdcSchemaCurrencyThousand), kThousandSymbols, Ctl(kIdcSchemaCurrencyThousandOther).text),
      Sel(kIdcSchemaCurrencyPositive), Sel(kIdcSchemaCurrencyNegative));
}

void CSchemaCurrency::WriteCurrencyFormat() {
  TextCurrencySchema s;
  s.digits = Ctl(kIdcSchemaDigits).text;
  s.symbol = Ctl(kIdcSchemaCurrencySymbol).text;
  s.decimalSymbol =
      ListSymbol(Sel(kIdcSchemaCurrencyDecimal), kDecimalSymbols, Ctl(kIdcSchemaCurrencyDecimalOther).text);
  s.thousandSymbol =
      ListSymbol(Sel(kIdcSchemaCurrencyThousand), kThousandSymbols, Ctl(kIdcSchemaCurrencyThousandOther).text);
  s.positiveFormat = Sel(kIdcSchemaCurrencyPositive);
  s.negativeFormat = Sel(kIdcSchemaCurrencyNegative);
  WriteTextCurrency(m_folder, m_fileName, s);
}

void CSchemaDate::OnInitDialog() {
  // A time given through SetSampleTime before this call is kept; otherwise the current local time
  // is taken once and reused on later initializations.
  if (!m_timeSet) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    using namespace std::chrono;
    // std::tm counts years from 1900 and months from 0, hence the two corrections.
    m_time = local_days{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday} + hours{local.tm_hour} +
             minutes{local.tm_min} + seconds{local.tm_sec};
    m_timeSet = true;
  }
  m_items.clear();
  DateTimeFormatter picker;
  picker.SetTime(m_time);
  for (const std::string& pattern : DatePatterns()) {
    picker.SetFormat(PickerPattern(pattern));
    m_items.push_back(picker.GetText());
  }
  std::string pattern = ReadTextDateFormat(m_folder, m_fileName);
  m_pickerFormat = PickerPattern(pattern);
  Ctl(kIdcSchemaDatePattern).text = pattern;
  int found = -1;
  // The comparison is exact and uses the file's "nn" spelling, before conversion for the picker.
  // Without a match found stays -1, which turns on Customize and enables the edit in place of the
  // list.
  for (size_t i = 0; i < DatePatterns().size(); ++i)
    if (DatePatterns()[i] == pattern) found = static_cast<int>(i);
  Sel(kIdcSchemaDateList) = found;
  Ctl(kIdcSchemaDateCustomize).checked = found < 0;
  Ctl(kIdcSchemaDatePattern).enabled = found < 0;
  Ctl(kIdcSchemaDateList).enabled = found >= 0;
}

void CSchemaDate::OnFormatSelected(int index) {
  // An index outside the list changes nothing, so the last pattern stays in force.
  if (index < 0 || index >= static_cast<int>(DatePatterns().size())) return;
  Sel(kIdcSchemaDateList) = index;
  m_pickerFormat = PickerPattern(DatePatterns()[index]);
  Ctl(kIdcSchemaDatePattern).text = DatePatterns()[index];
}

// Switches which control is enabled and leaves the pattern itself alone, so what would be written
// does not change until a pattern is picked or typed.
void CSchemaDate::OnCustomize(bool checked) {
  Ctl(kIdcSchemaDateCustomize).checked = checked;
  Ctl(kIdcSchemaDatePattern).enabled = checked;
  Ctl(kIdcSchemaDateList).enabled = !checked;
}

void CSchemaDate::OnPatternChanged(const std::string& pattern) {
  Ctl(kIdcSchemaDatePattern).text = pattern;
  m_pickerFormat = PickerPattern(pattern);
}

std::string CSchemaDate::PickerText() const {
  DateTimeFormatter picker;
  picker.SetTime(m_time);
  picker.SetFormat(m_pickerFormat);
  return picker.GetText();
}

// Writes the edit's text and not m_pickerFormat, whose minutes have become "mm".
void CSchemaDate::WriteDateFormat() { WriteTextDateFormat(m_folder, m_fileName, Ctl(kIdcSchemaDatePattern).text); }

bool CSchemaPreview::OnSetActive() {
  // To the Jet text provider the folder is the database and each file in it is a table, so the
  // file name comes in later, when the recordset opens.
  std::string source = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + QuoteConnectionValue(m_folder) +
                       ";Extended Properties=\"text;\"";
  m_recordset.Close();
  if (!m_database.Open(source, "", "")) {
    ShowUserMessage("Unable to open text file for preview.", "Zentagra", MB_OK);
    return false;
  }
  m_recordset = CAdoRecordset(&m_database);
  // A dot in a table name is written as "#" for this provider, so items.csv is opened as
  // items#csv.
  if (!m_recordset.Open(Replace(m_fileName, ".", "#"), 2)) {
    ShowUserMessage("Unable to open table for preview.", "Zentagra", MB_OK);
    return false;
  }
  m_caption = m_fileName;
  return true;
}

void CSchemaPreview::OnKillActive() {
  // The recordset goes first because it works through the database connection. The IsOpen checks
  // let this run after a failed activation too.
  if (m_recordset.IsOpen()) m_recordset.Close();
  if (m_database.IsOpen()) m_database.Close();
}

}  // namespace zt
