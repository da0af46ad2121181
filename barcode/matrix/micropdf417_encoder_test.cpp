// The MicroPDF417 encoder: sizes, the worked example row by row and drawing geometry; symbols
// compared module for module with an independent encoder (the zint program).
#include <gtest/gtest.h>

#include "barcode/generator_testing.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "barcode/matrix/micropdf417_encoder.h"
#include "barcode/matrix/micropdf417_tables.h"
#include "barcode/matrix/pdf417_tables.h"

namespace {

std::unique_ptr<CMicroPDF417Encoder> Encoder(int columns, int rows, int rowHeight = 2) {
  auto e = std::make_unique<CMicroPDF417Encoder>();
  e->SetRowHeight(rowHeight);
  e->SetRows(rows);
  e->SetColumns(columns);
  return e;
}

std::string ToBits(const std::string& moduleRow) {
  std::string bits;
  for (char c : moduleRow) bits.push_back(c == 'A' ? '1' : '0');
  return bits;
}

}  // namespace

TEST(MicroPDF417Encoder, NewEncoder) {
  CMicroPDF417Encoder e;
  EXPECT_EQ(e.GetRowHeight(), 2);
  EXPECT_EQ(e.GetRows(), 0);
  EXPECT_EQ(e.GetColumns(), 0);
  EXPECT_EQ(e.IsDataTooLong(), 0);
}

TEST(MicroPDF417Encoder, SizeSetters) {
  CMicroPDF417Encoder e;
  e.SetRows(5);
  EXPECT_EQ(e.GetRows(), 0);
  e.SetRows(44);
  EXPECT_EQ(e.GetRows(), 44);
  e.SetColumns(5);
  EXPECT_EQ(e.GetColumns(), 0);
  e.SetColumns(3);
  e.SetColumns(0);
  EXPECT_EQ(e.GetColumns(), 3);
}

TEST(MicroPDF417Encoder, TheWorkedExampleABCDE) {
  auto e = Encoder(1, 11);
  e->EncodeMicroPDF417("ABCDE");
  EXPECT_EQ(e->IsDataTooLong(), 0);
  EXPECT_EQ(e->GetDataCodewords(), (std::vector<int>{900, 1, 63, 149}));
  EXPECT_EQ(e->GetErrorCorrectionCodewords(), (std::vector<int>{575, 448, 536, 690, 804, 116, 56}));
  ASSERT_EQ(e->GetRowPatterns().size(), 11u);
  EXPECT_EQ(e->GetRowPatterns()[0], "221311" "14232212" "322111" "1");
  ASSERT_EQ(e->GetModuleRows()[0].size(), 38u);
  EXPECT_EQ(e->GetModuleRows()[0].substr(0, 9), "AAaaAaaaA");
  // Row r: left and right patterns 1 + r and 9 + r, clusters 0, 3, 6 in turn, codeword r of the sequence.
  const std::vector<int> sequence = {900, 1, 63, 149, 575, 448, 536, 690, 804, 116, 56};
  for (int r = 0; r < 11; ++r) {
    const std::string expected = std::to_string(zt::micropdf417::kRowAddressPatterns[1 + r].side) +
                                 zt::pdf417::CodewordWidthText(sequence[static_cast<size_t>(r)], 3 * (r % 3)) +
                                 std::to_string(zt::micropdf417::kRowAddressPatterns[9 + r].side) + "1";
    EXPECT_EQ(e->GetRowPatterns()[static_cast<size_t>(r)], expected) << r;
  }
}

TEST(MicroPDF417Encoder, CapacityOfFourDigits) {
  auto small = Encoder(1, 11);
  small->EncodeMicroPDF417("0000");
  EXPECT_EQ(small->IsDataTooLong(), 1);
  EXPECT_TRUE(small->GetModuleRows().empty());

  auto fits = Encoder(1, 14);
  fits->EncodeMicroPDF417("0000");
  EXPECT_EQ(fits->IsDataTooLong(), 0);
  EXPECT_EQ(fits->GetDataCodewords(), (std::vector<int>{901, 48, 48, 48, 48, 900, 900}));

  auto empty = Encoder(2, 8);
  empty->EncodeMicroPDF417("");
  EXPECT_EQ(empty->IsDataTooLong(), 0);
  for (int cw : empty->GetDataCodewords()) EXPECT_EQ(cw, 900);

  auto largest = Encoder(4, 44);
  largest->EncodeMicroPDF417(std::string(366, '3'));
  EXPECT_EQ(largest->IsDataTooLong(), 0);
  EXPECT_EQ(largest->GetDataCodewords().size(), 126u);
  EXPECT_NE(largest->GetDataCodewords().back(), 900);
  // A 367th character is not cut off: the data does not fit.
  largest->EncodeMicroPDF417(std::string(366, '3') + "A");
  EXPECT_EQ(largest->IsDataTooLong(), 1);
  // Letters of ISO 8859-1 are carried as their bytes, not dropped.
  auto high = Encoder(2, 8);
  high->EncodeMicroPDF417(zt::testing::ByteData("AB\xE9" "CDE\xFF"));
  EXPECT_EQ(high->IsDataTooLong(), 0);
  auto plain = Encoder(2, 8);
  plain->EncodeMicroPDF417("ABCDE");
  EXPECT_NE(high->GetDataCodewords(), plain->GetDataCodewords());

  auto noSize = Encoder(2, 6);
  noSize->EncodeMicroPDF417("A");
  EXPECT_EQ(noSize->IsDataTooLong(), 1);
  noSize->EncodeMicroPDF417("");
  EXPECT_EQ(noSize->IsDataTooLong(), 0);
  EXPECT_TRUE(noSize->GetModuleRows().empty());
}

TEST(MicroPDF417Encoder, RowWidthsByColumns) {
  const int widths[] = {38, 55, 82, 99};
  for (int c = 1; c <= 4; ++c) {
    auto e = Encoder(c, c == 1 ? 11 : 8);
    e->EncodeMicroPDF417("A");
    for (const auto& row : e->GetModuleRows()) EXPECT_EQ(row.size(), static_cast<size_t>(widths[c - 1])) << c;
  }
}

TEST(MicroPDF417Encoder, SetupMeasuresAndDrawsUpward) {
  auto e = Encoder(1, 14);
  BarcodeDrawParams params;  // no graphics: nothing painted, positions still move
  params.bounds = zt::RectL{50, 100, 500, 400};
  e->Setup({.data = "0000", .moduleWidth = 10, .ratio = 3.0, .params = &params});
  EXPECT_EQ(e->GetSymbolWidth(), 380);
  EXPECT_EQ(e->GetBarHeight(), 280);
  EXPECT_EQ(e->GetWideWidth(), 10);  // the ratio is always 1
  const int32_t y0 = e->GetOriginY();
  e->DrawBars();
  EXPECT_EQ(e->GetOriginY(), y0 + 14 * 20);

  auto tooLong = Encoder(1, 11);
  tooLong->Setup({.data = "0000", .moduleWidth = 10, .ratio = 1.0, .params = &params});
  EXPECT_EQ(tooLong->IsDataTooLong(), 1);
  EXPECT_EQ(tooLong->GetSymbolWidth(), 0);
  const int32_t y1 = tooLong->GetOriginY();
  tooLong->DrawBars();
  EXPECT_EQ(tooLong->GetOriginY(), y1 + 11 * 20);

  auto flat = Encoder(1, 14, 0);
  flat->Setup({.data = "0000", .moduleWidth = 10, .ratio = 1.0, .params = &params});
  EXPECT_EQ(flat->GetBarHeight(), 0);
}

// ---- Against zint: its symbol's codewords, placed by this encoder, give its symbol module for module.

namespace {

struct ZintSymbol {
  std::vector<std::string> rows;  // module bits
  int columns = 0;                // as zint chose them (it widens a symbol that the asked columns cannot hold)
};

constexpr int kRowWidths[] = {38, 55, 82, 99};

// Runs `zint --dump` for MicroPDF417; empty when the program is missing or refuses the data.
ZintSymbol RunZint(const std::string& data, int columns) {
  ZintSymbol out;
  const std::string command = "zint -b 84 --cols=" + std::to_string(columns) + " --dump -d '" + data + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char line[1024];
  while (fgets(line, sizeof line, pipe)) {
    std::string bits;
    for (const char* p = line; *p; ++p) {
      int v = -1;
      if (*p >= '0' && *p <= '9') v = *p - '0';
      if (*p >= 'A' && *p <= 'F') v = *p - 'A' + 10;
      if (v < 0) continue;
      for (int b = 3; b >= 0; --b) bits.push_back((v >> b) & 1 ? '1' : '0');
    }
    // Rows are dumped in whole hex digits: 40, 56, 84 or 100 bits for 1 to 4 columns.
    for (int c = 4; c >= 1; --c)
      if (bits.size() == static_cast<size_t>((kRowWidths[c - 1] + 3) / 4 * 4)) {
        out.columns = c;
        out.rows.push_back(bits.substr(0, static_cast<size_t>(kRowWidths[c - 1])));
        break;
      }
  }
  pclose(pipe);
  return out;
}

// The codewords of a drawn symbol, row by row, read through the pattern table.
std::vector<int> ReadCodewords(const ZintSymbol& s, int columns) {
  std::map<std::string, int> byBits;
  for (int cw = 0; cw < zt::pdf417::kCodewordCount; ++cw)
    for (int cluster : {0, 3, 6}) {
      std::string bits;
      for (int b = 16; b >= 0; --b) bits.push_back((zt::pdf417::CodewordBits(cw, cluster) >> b) & 1 ? '1' : '0');
      byBits[bits] = cw;
    }
  std::vector<int> out;
  for (const auto& row : s.rows) {
    size_t pos = 10;  // after the left row address pattern
    for (int c = 0; c < columns; ++c) {
      if ((columns == 3 && c == 1) || (columns == 4 && c == 2)) pos += 10;  // the centre pattern
      const auto it = byBits.find(row.substr(pos, 17));
      out.push_back(it == byBits.end() ? -1 : it->second);
      pos += 17;
    }
  }
  return out;
}

}  // namespace

namespace {

// zint's data codewords placed by this encoder in zint's size; its rows are then compared module for module.
std::unique_ptr<CMicroPDF417Encoder> PlaceAndCompare(const ZintSymbol& zint, const std::string& data) {
  const int columns = zint.columns;
  const int rows = static_cast<int>(zint.rows.size());
  auto e = Encoder(columns, rows);
  const int size = zt::micropdf417::FindSize(columns, rows);
  EXPECT_GE(size, 0) << data;
  if (size < 0) return e;
  const std::vector<int> all = ReadCodewords(zint, columns);
  const auto capacity = static_cast<size_t>(zt::micropdf417::kSizes[size].dataCodewords);
  e->EncodeCodewords(std::vector<int>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(capacity)));
  EXPECT_EQ(e->GetModuleRows().size(), zint.rows.size()) << data;
  for (size_t r = 0; r < zint.rows.size() && r < e->GetModuleRows().size(); ++r)
    EXPECT_EQ(ToBits(e->GetModuleRows()[r]), zint.rows[r]) << data << " row " << r;
  return e;
}

}  // namespace

TEST(MicroPDF417Encoder, SymbolsMatchAnIndependentEncoder) {
  const struct {
    std::string data;
    int columns;
    bool sameCompaction;  // both encoders choose the same codewords for the text
  } cases[] = {
      {"ABCDE", 1, true},
      {"0000", 1, false},  // text compaction there, a byte run here
      {"Hello, World!", 2, true},
      {"MicroPDF417 from Zentagra", 2, true},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 3, true},
      {"12345678901234567890123456789012345678901234567890", 4, true},
      {std::string(150, 'Q'), 3, true},
      {std::string(200, 'z'), 4, true},
  };
  if (RunZint("A", 1).rows.empty()) GTEST_SKIP() << "the zint program is not installed";
  for (const auto& c : cases) {
    const ZintSymbol zint = RunZint(c.data, c.columns);
    ASSERT_FALSE(zint.rows.empty()) << c.data;
    ASSERT_EQ(zint.columns, c.columns) << c.data;
    const auto placed = PlaceAndCompare(zint, c.data);
    // Where both compact alike the whole symbol agrees from the text.
    auto fromText = Encoder(c.columns, static_cast<int>(zint.rows.size()));
    fromText->EncodeMicroPDF417(c.data);
    EXPECT_EQ(fromText->GetDataCodewords() == placed->GetDataCodewords(), c.sameCompaction) << c.data;
    if (c.sameCompaction) {
      EXPECT_EQ(fromText->GetModuleRows(), placed->GetModuleRows()) << c.data;
    }
  }
}

TEST(MicroPDF417Encoder, RandomSymbolsPlaceLikeAnIndependentEncoder) {
  // Every size family and many row counts: the row address patterns, clusters and error correction.
  if (RunZint("A", 1).rows.empty()) GTEST_SKIP() << "the zint program is not installed";
  unsigned seed = 24728;
  for (int round = 0; round < 12; ++round) {
    const int columns = 1 + round % 4;
    std::string data;
    const int length = 3 + round * 37 % 110;
    for (int i = 0; i < length; ++i) {
      seed = seed * 1103515245u + 12345u;
      char ch = static_cast<char>(32 + (seed >> 16) % 95);
      if (ch == '\'' || ch == '\\') ch = '.';
      data.push_back(ch);
    }
    const ZintSymbol zint = RunZint(data, columns);
    ASSERT_FALSE(zint.rows.empty()) << data;
    PlaceAndCompare(zint, data);
  }
}
