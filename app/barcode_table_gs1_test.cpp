// GS1-128 and GS1 DataBar Expanded in the table of every symbology: their data classes and verdicts are the GS1
// carriers' own list (barcode/gs1/gs1_verdict_cases.h), element strings in GS1's bracketed notation typed as
// the data, checked by the one AI table on every road, carried exactly with FNC1 between elements, or the label
// refused naming the identifier and why. (The one-GTIN DataBar symbols are barcode_table_databar_test.cpp's.)
// And (01) at every length, read alike by every symbol that carries it, the one-GTIN DataBars and GS1 Data Matrix
// among them.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/barcode_table_testing.h"
#include "barcode/gs1/gs1_verdict_cases.h"

namespace zt {
namespace {

using gs1carriers::testing::VerdictCase;
using testing::BarcodeTable;

const testing::TablesOf kTables{kSymGS1_128, kSymDataBarExpanded};

// The label's object: its element strings typed as the data, the AI box empty.
void ElementStringsAsData(CLabelObject& o) {
  o.aiCode.clear();
  o.aiSuffix.clear();
  o.aiData1.clear();
  o.aiData2.clear();
}

// A reader gives GS1-128's elements as its bytes, FNC1 between them as GS; DataBar Expanded's in brackets.
BarcodeTable TableOf(int32_t symbology, const std::vector<VerdictCase>& cases) {
  BarcodeTable table{.symbology = symbology, .setup = ElementStringsAsData};
  if (symbology == kSymGS1_128) {
    table.readerFormat = "Code128";
    table.latin1Bytes = true;
  } else {
    table.readerFormat = "DataBarExpanded";
  }
  for (const VerdictCase& c : cases)
    table.rows.push_back(
        {c.dataClass, c.data, c.carried.empty() ? std::string() : gs1carriers::testing::ZxingText(c), c.why});
  return table;
}

TEST(Gs1Table, Gs1128) { testing::RunBarcodeTable(TableOf(kSymGS1_128, gs1carriers::testing::Gs1128Cases())); }

TEST(Gs1Table, DataBarExpanded) {
  testing::RunBarcodeTable(TableOf(kSymDataBarExpanded, gs1carriers::testing::DataBarExpandedCases()));
}

// A one-GTIN DataBar: the label frames "(01)" before the GTIN's digits, and a reader gives the GTIN's 14 digits.
BarcodeTable GtinTableOf(int32_t symbology, const std::vector<VerdictCase>& cases, const char* readerFormat) {
  BarcodeTable table{.symbology = symbology, .readerFormat = readerFormat};
  for (const VerdictCase& c : cases)
    table.rows.push_back(
        {c.dataClass, c.data.substr(4), c.carried.empty() ? std::string() : c.carried.substr(4), c.why});
  return table;
}

// GS1 Data Matrix (FNC1 first): a reader gives the element strings as their digits, no separator after (01).
BarcodeTable Gs1DataMatrixTableOf(const std::vector<VerdictCase>& cases) {
  BarcodeTable table{.symbology = kSymDataMatrix,
                     .readerFormat = "DataMatrix",
                     .setup = [](CLabelObject& o) { o.dataMatrixFunction = 1; }};
  for (const VerdictCase& c : cases) table.rows.push_back({c.dataClass, c.data, c.transmitted, c.why});
  return table;
}

// The modules of a DataBar Limited printed in a slot of the table (three dots a module), from the one-module space
// it begins with: '1' dark, '0' light.
std::string LimitedModules(const testing::GreyImage& slot) {
  constexpr int kModuleDots = 3, kModules = 74;
  const testing::InkBox ink = testing::InkOf(slot);
  if (ink.Empty()) return {};
  const int y = (ink.top + ink.bottom) / 2, x0 = ink.left - kModuleDots;
  std::string modules;
  for (int m = 0; m < kModules; ++m) {
    const int x = x0 + m * kModuleDots + kModuleDots / 2;
    modules += x >= 0 && x < slot.width && slot.pixels[size_t(y) * size_t(slot.width) + size_t(x)] < 128 ? '1' : '0';
  }
  return modules;
}

// zint's DataBar Limited of a GTIN, module by module.
std::string ZintLimited(const std::string& gtin) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(("zint --dump -b 30 -d " + gtin + " 2>&1").c_str(), "r"), pclose);
  std::string modules;
  char line[512];
  while (pipe && fgets(line, sizeof line, pipe.get()))
    for (const char* p = line; *p; ++p) {
      const int v = *p >= '0' && *p <= '9' ? *p - '0' : *p >= 'A' && *p <= 'F' ? *p - 'A' + 10 : -1;
      for (int b = 3; v >= 0 && b >= 0; --b) modules += ((v >> b) & 1) ? '1' : '0';
    }
  return modules.substr(0, 74);
}

// (01) of 8, 12, 13 and 14 digits, right and wrong last digits, in GS1-128, DataBar Expanded, GS1 Data Matrix,
// DataBar-14 and Limited, on every road: read back as GS1's reading of (01) gives it, or refused naming (01).
// No reader here knows DataBar Limited: its typed print is, module for module, zint's symbol of that reading.
TEST(Gs1Table, GtinAtEveryLength) {
  using gs1carriers::testing::GtinLengthCases;
  const BarcodeTable gs1128 = TableOf(kSymGS1_128, GtinLengthCases(kSymGS1_128));
  const BarcodeTable expanded = TableOf(kSymDataBarExpanded, GtinLengthCases(kSymDataBarExpanded));
  const BarcodeTable matrix = Gs1DataMatrixTableOf(GtinLengthCases(kSymDataMatrix));
  const BarcodeTable dataBar = GtinTableOf(kSymDataBar14, GtinLengthCases(kSymDataBar14), "DataBar");
  const BarcodeTable limited = GtinTableOf(kSymDataBarLimited, GtinLengthCases(kSymDataBarLimited), "");
  testing::RunBarcodeTables({&gs1128, &expanded, &matrix, &dataBar, &limited});

  std::vector<const testing::BarcodeTableRow*> carried;
  for (const testing::BarcodeTableRow& row : limited.rows)
    if (!row.decoded.empty()) carried.push_back(&row);
  const testing::TempFolder temp;
  testing::barcode_table::Job job(limited, testing::BarcodeRoad::typed, carried);
  const testing::ProgramEnding ending = job.Print(temp, "limited");
  ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
  const std::vector<testing::GreyImage> slots = job.Slots();
  ASSERT_EQ(slots.size(), carried.size());
  for (size_t k = 0; k < carried.size(); ++k)
    EXPECT_EQ(LimitedModules(slots[k]), ZintLimited(carried[k]->decoded))
        << carried[k]->dataClass << " \"" << carried[k]->value << "\"";
}

TEST(Gs1Table, KeysEndingInACheckDigit) {
  const BarcodeTable gs1128 = TableOf(kSymGS1_128, gs1carriers::testing::CheckDigitKeyCases(kSymGS1_128));
  const BarcodeTable expanded =
      TableOf(kSymDataBarExpanded, gs1carriers::testing::CheckDigitKeyCases(kSymDataBarExpanded));
  testing::RunBarcodeTables({&gs1128, &expanded});
}

}  // namespace
}  // namespace zt
