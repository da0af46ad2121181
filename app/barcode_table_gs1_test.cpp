// GS1-128 and GS1 DataBar Expanded in the table of every symbology: element strings in GS1's bracketed
// notation, checked by the one AI table (barcode/gs1) on every road, carried exactly with FNC1 between
// elements, or the label refused naming the identifier and why.
#include <string>

#include "app/barcode_table_testing.h"

namespace zt {
namespace {

const testing::TablesOf kTables{kSymGS1_128, kSymDataBarExpanded};

using testing::BarcodeTable;
using testing::BarcodeTableRow;

const std::string kGs = "\x1D";  // FNC1 between elements, as a reader transmits it

// The typed road's object: its element strings typed as the data, the AI box empty.
void ElementStringsAsData(CLabelObject& o) {
  o.aiCode.clear();
  o.aiSuffix.clear();
  o.aiData1.clear();
  o.aiData2.clear();
}

// The rows both carriers share: what GS1's rules accept or refuse whatever carries the element strings. A
// reader gives GS1-128's elements as its bytes, FNC1 between them as GS; DataBar Expanded's in brackets.
std::vector<BarcodeTableRow> Gs1Rows(bool readInBrackets, const std::string& carrier) {
  std::vector<BarcodeTableRow> rows = {
      {"valid", "(01)04012345678901(17)260131(10)A1", "0104012345678901" + kGs + "17260131" + kGs + "10A1"},
      {"valid GTIN-13 in its 14-digit field", "(01)04012345678901(16)260131", "0104012345678901" + kGs + "16260131"},
      {"wrong check digit", "(01)04012345678902", "",
       "(01) \"04012345678902\" ends in the check digit 2 where 1 belongs"},
      {"GTIN-13 read two ways", "(01)4012345678902", "",
       "(01) \"4012345678902\" is a GTIN-13 whose check digit 2 should be 1, or a GTIN-14 without its check digit: "
       "give all 14 digits"},
      {"wrong check digit inside an element", "(8003)04012345678902ABC", "",
       "(8003) \"04012345678902ABC\": its part \"4012345678902\" ends in the check digit 2 where 1 belongs"},
      {"impossible date", "(01)04012345678901(17)261301", "", "(17) \"261301\" is not a date (YYMMDD)"},
      {"unknown identifier", "(01)04012345678901(05)123", "", "(05) is not a GS1 application identifier"},
      {"letter among digits", "(01)0401234567890A", "",
       "(01) \"0401234567890A\" holds \"A\", which (01) cannot carry"},
      {"Windows-1252 letter above 127", "(01)04012345678901(10)CAF\u00C9", "",
       "\"(01)04012345678901(10)CAF\u00C9\": the letter \"\u00C9\" cannot be carried by " + carrier},
      {"letter beyond Windows-1252", "(01)04012345678901(10)\u0141ODZ", "",
       "\"(01)04012345678901(10)\u0141ODZ\": the letter \"\u0141\" cannot be carried by " + carrier},
      {"too long an element", "(10)" + std::string(21, '7'), "",
       "(10) \"" + std::string(21, '7') + "\" has 21 characters; (10) holds at most 20"},
  };
  if (readInBrackets)
    for (BarcodeTableRow& row : rows)
      if (!row.decoded.empty()) row.decoded = row.value;
  return rows;
}

BarcodeTable Gs1128Table() {
  BarcodeTable table{.symbology = kSymGS1_128, .readerFormat = "Code128", .latin1Bytes = true};
  table.rows = Gs1Rows(false, "a GS1-128 barcode");
  table.rows.push_back({"more than GS1-128 holds",
                        "(01)04012345678901(10)" + std::string(20, '7') + "(21)" + std::string(20, '8') + "(91)" +
                            std::string(8, '9'),
                        "", "the data has 72 characters; GS1-128 holds at most 48"});
  table.setup = ElementStringsAsData;
  return table;
}

BarcodeTable DataBarExpandedTable() {
  BarcodeTable table{.symbology = kSymDataBarExpanded, .readerFormat = "DataBarExpanded"};
  table.rows = Gs1Rows(true, "a GS1 DataBar Expanded barcode");
  table.setup = ElementStringsAsData;
  return table;
}

TEST(Gs1Table, Gs1128) { testing::RunBarcodeTable(Gs1128Table()); }
TEST(Gs1Table, DataBarExpanded) { testing::RunBarcodeTable(DataBarExpandedTable()); }

}  // namespace
}  // namespace zt
