#include "render/variables/database_input_formats.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>

#include "barcode/barcode_generator.h"
#include "barcode/symbology_table.h"

namespace zt {
namespace {

// The five input formats in one array: ISBN, ISSN, UPC-E, DataBar-14, DataBar Limited.
std::array<int32_t, 5> Formats(const CBarcodeGenerator& g) {
  return {g.GetISBNInputFormat(), g.GetISSNInputFormat(), g.GetUPCEInputFormat(), g.GetDataBar14InputFormat(),
          g.GetDataBarLimitedInputFormat()};
}

// Every format starts at 7 so that each one the call sets, and each one it leaves, shows.
TEST(DatabaseInputFormats, SetsTheFormatOfPlainDataBySymbology) {
  struct Case {
    int32_t symbology;
    std::array<int32_t, 5> expected;
  } cases[] = {
      {kSymISBN, {0, 7, 7, 7, 7}},
      {kSymISSN, {7, 0, 7, 7, 7}},
      {kSymUPCE, {7, 7, 1, 7, 7}},
      {kSymDataBar14, {7, 7, 7, 1, 7}},
      {kSymDataBarTruncated, {7, 7, 7, 1, 7}},
      {kSymDataBarStacked, {7, 7, 7, 1, 7}},
      {kSymDataBarStackedOmni, {7, 7, 7, 1, 7}},
      {kSymDataBarLimited, {7, 7, 7, 7, 1}},
      {kSymDataBarExpanded, {7, 7, 7, 7, 7}},
      {kSymUPCA, {7, 7, 7, 7, 7}},
      {kSymEAN13, {7, 7, 7, 7, 7}},
      {kSymCode128, {7, 7, 7, 7, 7}},
      {-1, {7, 7, 7, 7, 7}},
      {36, {7, 7, 7, 7, 7}},
  };
  for (const Case& c : cases) {
    CBarcodeGenerator g;
    g.SetISBNInputFormat(7);
    g.SetISSNInputFormat(7);
    g.SetUPCEInputFormat(7);
    g.SetDataBar14InputFormat(7);
    g.SetDataBarLimitedInputFormat(7);
    EXPECT_EQ(ApplyDatabaseInputFormats(&g, c.symbology), 0);
    EXPECT_EQ(Formats(g), c.expected) << c.symbology;
  }
  EXPECT_EQ(ApplyDatabaseInputFormats(nullptr, kSymISBN), 0);
}

// The generator holds data that no symbol of its symbology can hold; only the five symbologies that can run out
// of room pass its answer on.
TEST(DatabaseInputFormats, OnlyTheFiveTwoDimensionalSymbologiesReportTooLongData) {
  struct Case {
    int32_t symbology;
    char fill;
    size_t fitting;
    size_t tooLong;
  } cases[] = {{kSymPDF417, '1', 100, 2800},
               {kSymDataMatrix, '1', 3116, 3118},
               {kSymQRCode, '1', 100, 7090},
               {kSymMicroQR, '1', 20, 36},
               {kSymMicroPDF417, 'A', 5, 40}};
  for (const Case& c : cases) {
    CBarcodeGenerator g;
    g.SetSymbology(c.symbology);
    g.SetColumns(1);  // the smallest MicroPDF417 size
    g.SetRows(11);
    g.SetData(std::string(c.fitting, c.fill));
    EXPECT_EQ(IsVariableDataTooLong(&g, c.symbology), 0) << c.symbology;
    g.SetData(std::string(c.tooLong, c.fill));
    EXPECT_EQ(IsVariableDataTooLong(&g, c.symbology), 1) << c.symbology;
    // Asked for any other symbology, the same overfull generator is not too long.
    for (int32_t other :
         std::initializer_list<int32_t>{kSymCode128, kSymEAN13, kSymDataBarExpanded, kSymHIBC, -1, 36}) {
      EXPECT_EQ(IsVariableDataTooLong(&g, other), 0) << c.symbology << " as " << other;
    }
  }
  EXPECT_EQ(IsVariableDataTooLong(nullptr, kSymQRCode), 0);
}

}  // namespace
}  // namespace zt
