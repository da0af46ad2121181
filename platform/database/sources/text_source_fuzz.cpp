// libFuzzer target: a text data source, its schema.ini and one text file. Input: schema.ini, the separator line
// of testsupport/fuzz_input.h, then the file "data.csv". The formats, columns, number, currency and date
// conventions that schema.ini gives the file, written into a new schema.ini, read back equal.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "platform/database/sources/file_readers.h"
#include "platform/database/sources/file_source_fuzzing.h"
#include "platform/database/text_schema.h"
#include "testsupport/fuzz_input.h"

namespace {

struct Schema {
  zt::TextFormatSchema format;
  std::vector<zt::TextColumnSchema> columns;
  zt::TextNumberSchema number;
  zt::TextCurrencySchema currency;
  std::string date;
};

Schema ReadSchema(const std::string& folder) {
  return {zt::ReadTextFormat(folder, "data.csv"), zt::ReadTextColumns(folder, "data.csv"),
          zt::ReadTextNumber(folder, "data.csv"), zt::ReadTextCurrency(folder, "data.csv"),
          zt::ReadTextDateFormat(folder, "data.csv")};
}

}  // namespace

// Found by the comparisons of std::vector, which look in the namespace of the compared type.
namespace zt {

static bool operator==(const zt::TextFormatSchema& a, const zt::TextFormatSchema& b) {
  return a.format == b.format && (a.format != zt::textFormatOther || a.otherDelimiter == b.otherDelimiter) &&
         a.rowsTerminated == b.rowsTerminated && a.header == b.header && a.characterSet == b.characterSet &&
         a.qualifier == b.qualifier && (a.qualifier != zt::textQualifierOther || a.otherQualifier == b.otherQualifier);
}
static bool operator==(const zt::TextColumnSchema& a, const zt::TextColumnSchema& b) {
  return a.name == b.name && a.type == b.type && a.width == b.width;
}
static bool operator==(const zt::TextNumberSchema& a, const zt::TextNumberSchema& b) {
  return a.digits == b.digits && a.decimalSymbol == b.decimalSymbol && a.leadingZeros == b.leadingZeros;
}
static bool operator==(const zt::TextCurrencySchema& a, const zt::TextCurrencySchema& b) {
  return a.digits == b.digits && a.symbol == b.symbol && a.decimalSymbol == b.decimalSymbol &&
         a.thousandSymbol == b.thousandSymbol && a.positiveFormat == b.positiveFormat &&
         a.negativeFormat == b.negativeFormat;
}

}  // namespace zt

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto& scratch = zt::testing::Scratch();
  scratch.Clear();
  const auto parts = zt::testing::SplitFuzzInput({data, size}, 2);
  const std::string folder = scratch / "source", copy = scratch / "copy";
  std::filesystem::create_directory(folder);
  std::filesystem::create_directory(copy);
  zt::testing::WriteFuzzFile(folder + "/schema.ini", parts[0]);
  zt::testing::WriteFuzzFile(folder + "/data.csv", parts[1]);

  const Schema read = ReadSchema(folder);
  zt::WriteTextFormat(copy, "data.csv", read.format, true);
  zt::WriteTextColumns(copy, "data.csv", read.columns, 0);
  zt::WriteTextNumber(copy, "data.csv", read.number);
  zt::WriteTextCurrency(copy, "data.csv", read.currency);
  zt::WriteTextDateFormat(copy, "data.csv", read.date);
  const Schema again = ReadSchema(copy);
  if (!(read.format == again.format) || !(read.columns == again.columns) || !(read.number == again.number) ||
      !(read.currency == again.currency) || read.date != again.date)
    abort();

  for (bool header : {false, true})
    zt::testing::ReadEveryTable([&] { return zt::OpenTextFolder(folder, header); });
  return 0;
}
