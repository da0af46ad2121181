#include "platform/database/text_schema.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <unordered_map>

#include "platform/core/code_pages.h"
#include "platform/core/durable_file.h"
#include "platform/core/number_text.h"
#include "platform/core/private_profile.h"
#include "platform/core/text.h"

namespace zt {

namespace {

std::string FolderPath(std::string_view folder) {
  std::string path(folder);
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

std::string Section(std::string_view fileName) { return std::string(fileName); }

// A line break in a value would start a new line of the file: it becomes a blank.
std::string OneLine(std::string_view value) {
  std::string out(value);
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  return out;
}

class SchemaFile {
 public:
  SchemaFile(std::string_view folder, std::string_view fileName)
      : m_profile(SchemaFilePath(folder)), m_section(Section(fileName)) {}
  std::string Get(std::string_view key, std::string_view defaultValue) const {
    return m_profile.GetString(m_section, key, defaultValue);
  }
  std::vector<std::pair<std::string, std::string>> Values() const { return m_profile.SectionValues(m_section); }
  // Results are not reported: a folder that cannot be written keeps its file.
  void Put(std::string_view key, std::string_view value) { m_profile.WriteString(m_section, key, OneLine(value)); }

 private:
  CPrivateProfile m_profile;
  std::string m_section;
};

bool IsTrue(const std::string& value) { return MakeUpper(value) == "TRUE"; }

// The items of the character-set list, as CharacterSet writes them, and the encodings they read in.
const char* const kCharacterSets[] = {"OEM", "ANSI", "UNICODE", "932", "936", "950", "949", "65001"};
const char* const kItemCharsets[] = {"CP437", "", "UTF-16LE", "CP932", "CP936", "CP950", "CP949", "UTF-8"};

// CharacterSet: an item of the list, any Windows code page by its number, or an encoding by its name.
void ReadCharacterSet(const std::string& value, TextFormatSchema& s) {
  const std::string set = MakeUpper(Trim(value));
  for (int i = 0; i <= textCharsetUtf8; ++i)
    if (set == kCharacterSets[i]) {
      s.characterSet = i;
      s.charset = kItemCharsets[i];
      return;
    }
  if (set == "UTF-8" || set == "UTF8") {
    s.characterSet = textCharsetUtf8;
    s.charset = "UTF-8";
    return;
  }
  s.characterSet = textCharsetNone;
  s.characterSetText = Trim(value);
  int number = 0;
  if (!set.empty() && set.find_first_not_of("0123456789") == std::string::npos && ScanInt(set, number)) {
    const char* charset = CharsetOfCodePage(number);
    s.charset = charset ? charset : set;
  } else {
    s.charset = set;
  }
}

}  // namespace

std::string SchemaFilePath(std::string_view folder) { return FolderPath(folder) + "/schema.ini"; }
std::string SchemaBackupPath(std::string_view folder) { return FolderPath(folder) + "/_schema_.ini.tmp"; }

TextFormatSchema ReadTextFormat(std::string_view folder, std::string_view fileName) {
  SchemaFile file(folder, fileName);
  TextFormatSchema s;
  std::string format = file.Get("Format", "CSVDelimited");
  std::string upper = MakeUpper(format);
  if (upper == "TABDELIMITED") {
    s.format = textFormatTab;
  } else if (upper == "CSVDELIMITED") {
    s.format = textFormatComma;
  } else if (upper == "FIXEDLENGTH") {
    s.format = textFormatFixed;
  } else if (upper.rfind("DELIMITED(", 0) == 0) {
    s.format = textFormatOther;
    // the delimiter keeps its case: an upper-cased x would split on X; "Delimited()" names none
    s.otherDelimiter = format.size() > 10 && format.substr(10) != ")" ? format.substr(10, 1) : "";
  } else {
    s.format = textFormatTab;
  }
  s.header = IsTrue(file.Get("ColNameHeader", "FALSE"));
  ReadCharacterSet(file.Get("CharacterSet", "ANSI"), s);
  std::string qualifier = file.Get("TextDelimiter", "\"");
  if (qualifier == "\"") {
    s.qualifier = textQualifierDouble;
  } else if (qualifier == "'") {
    s.qualifier = textQualifierSingle;
  } else if (qualifier.empty()) {
    s.qualifier = textQualifierEmpty;
  } else {
    s.qualifier = textQualifierOther;
    s.otherQualifier = qualifier;
  }
  s.rowsTerminated = MakeUpper(file.Get("FixedFormat", "RaggedEdge")) == "RAGGEDEDGE";
  return s;
}

void WriteTextFormat(std::string_view folder, std::string_view fileName, const TextFormatSchema& s,
                     bool writeFixedFormat) {
  SchemaFile file(folder, fileName);
  std::string format;
  switch (s.format) {
    case textFormatComma:
      format = "CSVDelimited";
      break;
    case textFormatTab:
      format = "TabDelimited";
      break;
    case textFormatOther:
      format = "Delimited(" + s.otherDelimiter + ")";
      break;
    case textFormatFixed:
      format = "FixedLength";
      break;
    default:
      break;
  }
  file.Put("Format", format);
  if (writeFixedFormat) file.Put("FixedFormat", s.rowsTerminated ? "RaggedEdge" : "TrueFixedLength");
  file.Put("ColNameHeader", s.header ? "TRUE" : "FALSE");
  // No item chosen (a set the list does not hold) keeps the file's own line.
  if (s.characterSet >= 0 && s.characterSet <= textCharsetUtf8)
    file.Put("CharacterSet", kCharacterSets[s.characterSet]);
  else if (!s.characterSetText.empty())
    file.Put("CharacterSet", s.characterSetText);
  switch (s.qualifier) {
    case textQualifierDouble:
      file.Put("TextDelimiter", "\"");
      break;
    case textQualifierSingle:
      file.Put("TextDelimiter", "'");
      break;
    case textQualifierEmpty:
      file.Put("TextDelimiter", "");
      break;
    default:
      file.Put("TextDelimiter", s.otherQualifier);
      break;
  }
}

TextColumnSchema ParseTextColumn(std::string_view value) {
  CNumberText text(Trim(value));
  TextColumnSchema c;
  std::string rest;
  if (!text.Text().empty() && text.Text()[0] == '"') {
    c.name = text.LeftOf('"', 2).Text().substr(1);
    rest = text.RightOf('"', 2).Text();
  } else {
    c.name = text.LeftOf(' ', 1).Text();
    rest = text.RightOf(' ', 1).Text();
  }
  rest = Trim(rest);
  auto nextWord = [&rest] {
    if (rest.empty()) return std::string();
    CNumberText r(rest);
    std::string word = r.LeftOf(' ', 1).Text();
    rest = Trim(r.RightOf(' ', 1).Text());
    return word;
  };
  c.type = nextWord();
  std::string keyword = MakeUpper(nextWord());
  if (keyword == "WIDTH" && !rest.empty()) c.width = rest;
  return c;
}

std::string FormatTextColumn(const TextColumnSchema& c) {
  // A name that is empty, holds blanks or starts or ends with what reading trims is quoted, so that it reads
  // back whole.
  const bool quoted = c.name.empty() || c.name.find(' ') != std::string::npos || Trim(c.name) != c.name;
  std::string name = quoted ? "\"" + c.name + "\"" : c.name;
  // Without a type the word Width would read back as the type: a column of no type and no width is its name
  // alone, and a width needs a type (none reads as text).
  if (c.type.empty() && c.width.empty()) return name;
  return name + " " + (c.type.empty() ? std::string("Text") : c.type) + " Width " + c.width;
}

std::vector<TextColumnSchema> ReadTextColumns(std::string_view folder, std::string_view fileName) {
  SchemaFile file(folder, fileName);
  // One pass over the section: looking each ColN up in the file would read it once a column.
  std::unordered_map<std::string, std::string> values;
  for (auto& [key, value] : file.Values()) values.emplace(MakeUpper(key), std::move(value));
  const auto get = [&](size_t i, std::string_view defaultValue) {
    const auto found = values.find("COL" + std::to_string(i));
    return Trim(found != values.end() ? std::string_view(found->second) : defaultValue);
  };
  std::vector<TextColumnSchema> columns;
  std::string value = get(1, "Field1 Text Width 200");
  for (size_t i = 2; !value.empty(); ++i) {
    columns.push_back(ParseTextColumn(value));
    value = get(i, "");
  }
  return columns;
}

void WriteTextColumns(std::string_view folder, std::string_view fileName, const std::vector<TextColumnSchema>& columns,
                      size_t loadedCount) {
  SchemaFile file(folder, fileName);
  for (size_t i = 0; i < columns.size(); ++i) {
    TextColumnSchema c{OneLine(columns[i].name), OneLine(columns[i].type), OneLine(columns[i].width)};
    file.Put(Format("Col%zu", i + 1), FormatTextColumn(c));
  }
  // an empty Col1 says that there are no columns, where a missing one would read as the default column
  for (size_t i = columns.size(); i < std::max<size_t>(loadedCount, 1); ++i) file.Put(Format("Col%zu", i + 1), "");
}

TextNumberSchema ReadTextNumber(std::string_view folder, std::string_view fileName) {
  SchemaFile file(folder, fileName);
  TextNumberSchema s;
  s.digits = file.Get("NumberDigits", "2");
  s.decimalSymbol = file.Get("DecimalSymbol", ".");
  s.leadingZeros = IsTrue(file.Get("NumberLeadingZeros", "FALSE"));
  return s;
}

void WriteTextNumber(std::string_view folder, std::string_view fileName, const TextNumberSchema& s) {
  SchemaFile file(folder, fileName);
  file.Put("NumberDigits", s.digits);
  file.Put("DecimalSymbol", s.decimalSymbol);
  file.Put("NumberLeadingZeros", s.leadingZeros ? "TRUE" : "FALSE");
}

TextCurrencySchema ReadTextCurrency(std::string_view folder, std::string_view fileName) {
  SchemaFile file(folder, fileName);
  TextCurrencySchema s;
  s.digits = file.Get("CurrencyDigits", "2");
  s.symbol = file.Get("CurrencySymbol", "$");
  s.decimalSymbol = file.Get("CurrencyDecimalSymbol", ".");
  s.thousandSymbol = file.Get("CurrencyThousandSymbol", ",");
  int n = 0;
  s.positiveFormat = std::sscanf(file.Get("CurrencyPosFormat", "0").c_str(), "%d", &n) == 1 ? n : 0;
  n = 0;
  s.negativeFormat = std::sscanf(file.Get("CurrencyNegFormat", "0").c_str(), "%d", &n) == 1 ? n : 0;
  return s;
}

void WriteTextCurrency(std::string_view folder, std::string_view fileName, const TextCurrencySchema& s) {
  SchemaFile file(folder, fileName);
  file.Put("CurrencyDigits", s.digits);
  file.Put("CurrencySymbol", s.symbol);
  file.Put("CurrencyDecimalSymbol", s.decimalSymbol);
  file.Put("CurrencyThousandSymbol", s.thousandSymbol);
  file.Put("CurrencyPosFormat", Format("%d", s.positiveFormat));
  file.Put("CurrencyNegFormat", Format("%d", s.negativeFormat));
}

std::string ReadTextDateFormat(std::string_view folder, std::string_view fileName) {
  return SchemaFile(folder, fileName).Get("DateTimeFormat", "M/d/yy");
}

void WriteTextDateFormat(std::string_view folder, std::string_view fileName, std::string_view pattern) {
  SchemaFile(folder, fileName).Put("DateTimeFormat", pattern);
}

bool BackupSchemaFile(std::string_view folder) {
  std::error_code ec;
  std::string schema = SchemaFilePath(folder);
  if (!std::filesystem::is_regular_file(schema, ec)) return false;
  CopyFileDurably(schema, SchemaBackupPath(folder));
  return true;
}

void EndSchemaEditing(std::string_view folder, bool schemaExisted, bool confirmed) {
  if (confirmed) return;
  std::error_code ec;
  std::string schema = SchemaFilePath(folder), backup = SchemaBackupPath(folder);
  // Put back whole: a kill while it is put back leaves the edited schema or the old one; a copy that failed
  // keeps the backup.
  if (schemaExisted) {
    if (!CopyFileDurably(backup, schema)) return;
  } else {
    std::filesystem::remove(schema, ec);
  }
  std::filesystem::remove(backup, ec);
}

}  // namespace zt
