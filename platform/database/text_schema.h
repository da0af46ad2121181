// schema.ini of a text data source: one section per text file with its format, character set, number, currency
// and date conventions and its columns. Folders and file names are program text ("\" or "/").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zt {

enum TextFormatItem { textFormatNone = -1, textFormatComma = 0, textFormatTab, textFormatOther, textFormatFixed };
enum TextQualifierItem {
  textQualifierNone = -1,
  textQualifierDouble = 0,
  textQualifierSingle,
  textQualifierEmpty,
  textQualifierOther
};
enum TextCharacterSetItem {
  textCharsetNone = -1,
  textCharsetOem = 0,
  textCharsetAnsi,
  textCharsetUnicode,
  textCharset932,
  textCharset936,
  textCharset950,
  textCharset949,
  textCharsetUtf8  // written as its code page, 65001
};

struct TextFormatSchema {
  int format = textFormatComma;
  std::string otherDelimiter = ",";
  bool rowsTerminated = true;  // FixedFormat RaggedEdge
  bool header = false;
  int characterSet = textCharsetAnsi;
  // The encoding that CharacterSet declares for the file, by its iconv name ("CP1250", "UTF-8", ...); empty
  // when it declares none (no CharacterSet, or ANSI: the file's own bytes decide); a name iconv does not know
  // is kept, and the file is then refused.
  std::string charset;
  // CharacterSet as written when it is none of the list's items (1250, 866, ...): such a schema has the item
  // textCharsetNone, and writing it (or a schema with no item chosen) keeps the file's line.
  std::string characterSetText;
  int qualifier = textQualifierDouble;
  std::string otherQualifier = "\"";
};

struct TextColumnSchema {
  std::string name;
  std::string type;
  std::string width;
};

struct TextNumberSchema {
  std::string digits = "2";
  std::string decimalSymbol = ".";
  bool leadingZeros = false;
};

struct TextCurrencySchema {
  std::string digits = "2";
  std::string symbol = "$";
  std::string decimalSymbol = ".";
  std::string thousandSymbol = ",";
  int positiveFormat = 0;
  int negativeFormat = 0;
};

// The schema.ini and backup paths of a folder, in UTF-8 for the file system.
std::string SchemaFilePath(std::string_view folder);
std::string SchemaBackupPath(std::string_view folder);

TextFormatSchema ReadTextFormat(std::string_view folder, std::string_view fileName);
// FixedFormat is written when asked (the settings page always, the format page only for Fixed Length).
void WriteTextFormat(std::string_view folder, std::string_view fileName, const TextFormatSchema& schema,
                     bool writeFixedFormat);

// One "Col%d" value: name (quoted when it holds blanks), type, and the width after the word Width.
TextColumnSchema ParseTextColumn(std::string_view value);
std::string FormatTextColumn(const TextColumnSchema& column);
// Col1, Col2, ... up to the first missing or empty one; a section without Col1 reads as Field1 Text Width 200.
std::vector<TextColumnSchema> ReadTextColumns(std::string_view folder, std::string_view fileName);
// Writes the columns as Col1..Coln; keys from n+1 up to loadedCount are left empty, and Col1 is where there
// are no columns.
void WriteTextColumns(std::string_view folder, std::string_view fileName, const std::vector<TextColumnSchema>& columns,
                      size_t loadedCount);

TextNumberSchema ReadTextNumber(std::string_view folder, std::string_view fileName);
void WriteTextNumber(std::string_view folder, std::string_view fileName, const TextNumberSchema& schema);
TextCurrencySchema ReadTextCurrency(std::string_view folder, std::string_view fileName);
void WriteTextCurrency(std::string_view folder, std::string_view fileName, const TextCurrencySchema& schema);
std::string ReadTextDateFormat(std::string_view folder, std::string_view fileName);
void WriteTextDateFormat(std::string_view folder, std::string_view fileName, std::string_view pattern);

// Around an editing session: copies schema.ini over the backup and says whether it existed.
bool BackupSchemaFile(std::string_view folder);
// When the session was not confirmed: puts the backup back, or removes schema.ini when there was none; then
// removes the backup. A confirmed session keeps its changes and the backup.
void EndSchemaEditing(std::string_view folder, bool schemaExisted, bool confirmed);

}  // namespace zt
