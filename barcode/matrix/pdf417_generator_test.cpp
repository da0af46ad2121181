// PDF417 and MicroPDF417 through the barcode generator: both factories, write-back of the settings, the
// too-long question, and PDF417 symbols drawn as a label draws them and read back by the decoder.
#include <gtest/gtest.h>

#include <algorithm>

#include "barcode/barcode_generator.h"
#include "barcode/generator_testing.h"
#include "barcode/matrix/micropdf417_encoder.h"
#include "barcode/matrix/pdf417_encoder.h"
#include "barcode/symbology_table.h"
#include "platform/core/text.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "testsupport/decode.h"
#include "testsupport/graphics_capture.h"

namespace {

using namespace zt;

constexpr int32_t kModule = 20;         // twips
constexpr float kPixelsPerTwip = 0.1f;  // 2 pixels a module
constexpr int32_t kQuietTwips = 4 * kModule;

// Draws the generator's symbol into a white image (twips, y up, origin at the lower-left corner).
zt::testing::GreyImage DrawToImage(CBarcodeGenerator& generator, int32_t& width, int32_t& height) {
  generator.GetSymbolSize(width, height);
  // A refused symbol reports a width of -1 or 0, so one module stands in for it: (20 + 160) * 0.1
  // gives a blank image 18 pixels wide.
  const int pxWidth = static_cast<int>((std::max(width, kModule) + 2 * kQuietTwips) * kPixelsPerTwip);
  const int pxHeight = static_cast<int>((std::max(height, kModule) + 2 * kQuietTwips) * kPixelsPerTwip);
  Bitmap bitmap(pxWidth, pxHeight);
  {
    Graphics graphics(bitmap);
    graphics.Clear(Color::White());
    graphics.SetPageUnit(Unit::Pixel);
    // Twips become pixels with y turned over: the point (0, 0) lands 8 pixels in from the left and
    // 8 above the bottom edge, and a larger y moves up the image.
    graphics.SetTransform(Matrix(kPixelsPerTwip, 0, 0, -kPixelsPerTwip, kQuietTwips * kPixelsPerTwip,
                                 pxHeight - kQuietTwips * kPixelsPerTwip));
    SolidBrush black(Color::Black());
    BarcodeDrawParams params;
    params.graphics = &graphics;
    params.barBrush = &black;
    // The bounds name the last twip inside the symbol, hence the - 1; std::max keeps the rectangle
    // from turning inside out when there is no symbol.
    params.bounds = RectL{0, 0, std::max(width, 1) - 1, std::max(height, 1) - 1};
    generator.SetDrawParams(&params);
    generator.Draw("");
    // params dies with this block, so the generator must let go of its address first.
    generator.SetDrawParams(nullptr);
  }
  return zt::testing::ToGrey(bitmap);
}

// Module width and row height are the same for every symbol made here, so the tests can work out
// sizes: 20 twips a module, 3 modules a row. A column count or level of -1 leaves the choice to
// the encoder.
CBarcodeGenerator MakePdf417(const BarcodeData& data, int32_t columns, int32_t level, int32_t truncated = 0) {
  CBarcodeGenerator g;
  g.SetSymbology(kSymPDF417);
  g.SetModuleWidth(kModule);
  g.SetBarHeight(1000);
  g.SetRowHeight(3);
  g.SetColumns(columns);
  g.SetErrorCorrectionLevel(level);
  g.SetTruncated(truncated);
  g.SetData(data);
  return g;
}
// Letters of ISO 8859-1.
CBarcodeGenerator MakePdf417(const std::string& latin1, int32_t columns, int32_t level, int32_t truncated = 0) {
  return MakePdf417(zt::testing::ByteData(latin1), columns, level, truncated);
}

// The same length and seed give the same text in every run. The upper bits of the seed are used
// because the low bits of such a generator repeat after short periods; 32 + 0..94 spans the
// printable ASCII characters, space to '~'.
std::string Printable(size_t length, unsigned seed) {
  std::string s;
  for (size_t i = 0; i < length; ++i) {
    seed = seed * 1103515245u + 12345u;
    s.push_back(static_cast<char>(32 + (seed >> 16) % 95));
  }
  return s;
}

}  // namespace

TEST(PDF417Generator, DrawnSymbolsReadBack) {
  // The literals are split after a hex escape because the escape takes in every hex digit that
  // follows: with END joined on, \x07 would swallow the E.
  std::string controls = "LOT\x01\x02\x03\x04\x05\x06\x07" "END";
  std::string shortControls = "A\tB\x02" "C\r\n";
  const struct {
    std::string data;
    int32_t columns;
    int32_t level;
  } cases[] = {
      {"Zentagra label 0042", -1, -1},                         // text, automatic
      {"0123456789012345678901234567890123456789", 2, 1},      // numeric
      {"Part No. 4711-0815, lot 20261213: OK?", 5, 4},         // all four text sub-modes
      {controls, 3, 2},                                        // byte compaction
      {shortControls, 4, 0},                                   // bytes shifted inside text
      {"ABC1234567890123456def", 6, 3},                        // text, numeric, text
      {Printable(400, 7), 12, 5},
      {Printable(900, 11), -1, -1},
      {"Gr\xFC\xDF" "e aus K\xF6ln", 3, 2},                  // letters of ISO 8859-1 as bytes
  };
  for (const auto& c : cases) {
    CBarcodeGenerator g = MakePdf417(c.data, c.columns, c.level);
    int32_t width = 0, height = 0;
    const auto image = DrawToImage(g, width, height);
    const auto decoded = zt::testing::Decode(image, "PDF417");
    EXPECT_TRUE(decoded.ok) << c.data << ": " << decoded.error;
    // Bytes are compared, not text, so control characters and ISO 8859-1 letters have to come back
    // unchanged.
    EXPECT_EQ(decoded.bytes, c.data);
  }
  // No data draws no symbol: none of other data either.
  CBarcodeGenerator empty = MakePdf417("", -1, -1);
  EXPECT_EQ(empty.CheckData().why, "there is no data for a PDF417 barcode");
  int32_t width = 0, height = 0;
  EXPECT_FALSE(zt::testing::Decode(DrawToImage(empty, width, height), "PDF417").ok);
}

TEST(PDF417Generator, LettersBeyondTheCodePageReadAsThemselves) {
  for (const char* utf8 : {"\u0141\u00F3d\u017A", "Rynek G\u0142\u00F3wny, Gda\u0144sk", "\u5DE5\u4F5C\u8868" "1"}) {
    CBarcodeGenerator g = MakePdf417(BarcodeData::FromUtf8(utf8), -1, -1);
    int32_t width = 0, height = 0;
    const auto decoded = zt::testing::Decode(DrawToImage(g, width, height), "PDF417");
    ASSERT_TRUE(decoded.ok) << decoded.error;
    EXPECT_EQ(decoded.text, utf8);
  }
}

TEST(PDF417Generator, ColumnsAndLevelAreWrittenBack) {
  CBarcodeGenerator automatic = MakePdf417("00000000", -1, -1);
  int32_t width = 0, height = 0;
  // Asking for the size settles the automatic values, which the getters then report. Eight digits
  // take a length codeword, the numeric latch and 3 base-900 codewords; level 2 adds 8, and these
  // 13 fill 13 rows of one column.
  automatic.GetSymbolSize(width, height);
  EXPECT_EQ(automatic.GetColumns(), 1);
  EXPECT_EQ(automatic.GetErrorCorrectionLevel(), 2);
  // 17 modules for the one data column and 69 for the start, the stop and both row indicators.
  EXPECT_EQ(width, 86 * kModule);
  EXPECT_EQ(height, 13 * 3 * kModule);

  CBarcodeGenerator clamped = MakePdf417("00000000", 45, 0);
  EXPECT_EQ(clamped.IsDataTooLong(), 0);
  EXPECT_EQ(clamped.GetColumns(), 30);
  EXPECT_GE(clamped.GetErrorCorrectionLevel(), 0);

  CBarcodeGenerator zero = MakePdf417("00000000", 0, 0);
  zero.GetSymbolWidth();
  EXPECT_EQ(zero.GetColumns(), 1);
  EXPECT_EQ(zero.GetErrorCorrectionLevel(), 0);  // 5 + 2 codewords: a grid of 7 holds no more

  // Ten columns at the minimum of 3 rows make 30 places for 5 data codewords, and the spare room
  // goes to error correction: level 3 takes 16 and fits, level 4 takes 32 and would not.
  CBarcodeGenerator raised = MakePdf417("00000000", 10, 0);
  raised.GetSymbolWidth();
  EXPECT_EQ(raised.GetErrorCorrectionLevel(), 3);
}

TEST(PDF417Generator, TooLongDataDrawsNothingAndKeepsTheSettings) {
  // Capital letters pack two to a codeword, so these need 1355, beyond the 928 that a symbol can
  // hold.
  CBarcodeGenerator g = MakePdf417(std::string(2710, 'A'), -1, -1);
  EXPECT_EQ(g.IsDataTooLong(), 1);
  EXPECT_EQ(g.GetSymbolWidth(), -1);
  // A refusal must leave the automatic settings at -1; a value written back here would turn them
  // into fixed ones.
  EXPECT_EQ(g.GetColumns(), -1);
  EXPECT_EQ(g.GetErrorCorrectionLevel(), -1);
  int32_t width = 0, height = 0;
  const auto image = DrawToImage(g, width, height);
  EXPECT_TRUE(std::all_of(image.pixels.begin(), image.pixels.end(), [](uint8_t p) { return p > 128; }));

  // Digits pack 44 to 15 codewords: 61 full groups take 915 and the last 26 digits take 9. With
  // the latch and the length that is 926, and the 2 of level 0 bring it to exactly 928, or 29
  // columns by 32 rows.
  CBarcodeGenerator fits = MakePdf417(std::string(2710, '5'), -1, -1);
  EXPECT_EQ(fits.IsDataTooLong(), 0);
  EXPECT_EQ(fits.GetColumns(), 29);
  EXPECT_EQ(fits.GetErrorCorrectionLevel(), 0);
}

// Two columns of at most 90 rows hold 180 codewords, and level 8 alone takes 512: the refusal says so, never
// that the data needs more than a room below none.
TEST(PDF417Generator, ErrorCorrectionThatFillsTheSymbolIsNamed) {
  CBarcodeGenerator g = MakePdf417("Lot 7", 2, 8);
  const DataVerdict verdict = g.CheckData();
  ASSERT_FALSE(verdict.ok);
  EXPECT_EQ(verdict.why, "\"Lot 7\": a PDF417 barcode of 2 columns holds 180 codewords, and error correction level 8 "
                         "takes 512 of them: no room is left for data");
}

TEST(PDF417Generator, FactoriesBuildBothEncoders) {
  CBarcodeGenerator g = MakePdf417("ABC", -1, -1);
  // The symbology passed in picks the encoder, not the one set on the generator: g was set to
  // PDF417, yet the last two calls must build MicroPDF417 encoders.
  g.CreateEncoder(kSymPDF417);
  EXPECT_NE(dynamic_cast<CPDF417Encoder*>(g.GetEncoder()), nullptr);
  g.CreateDataEncoder(kSymPDF417);
  EXPECT_NE(dynamic_cast<CPDF417Encoder*>(g.GetEncoder()), nullptr);
  g.CreateEncoder(kSymMicroPDF417);
  EXPECT_NE(dynamic_cast<CMicroPDF417Encoder*>(g.GetEncoder()), nullptr);
  g.CreateDataEncoder(kSymMicroPDF417);
  EXPECT_NE(dynamic_cast<CMicroPDF417Encoder*>(g.GetEncoder()), nullptr);
}

TEST(PDF417Generator, TruncatedRowsAreTheFullRowsWithoutTheRightSide) {
  const std::string data = "Truncated PDF417 from Zentagra";
  CBarcodeGenerator full = MakePdf417(data, 4, 2, 0);
  CBarcodeGenerator cut = MakePdf417(data, 4, 2, 1);
  full.CreateEncoder(kSymPDF417);
  const std::string fullModules = static_cast<CPDF417Encoder*>(full.GetEncoder())->GetModuleString();
  cut.CreateEncoder(kSymPDF417);
  auto* cutEncoder = static_cast<CPDF417Encoder*>(cut.GetEncoder());
  const std::string cutModules = cutEncoder->GetModuleString();
  EXPECT_EQ(cutEncoder->GetSymbolWidth(), (17 * 4 + 35) * kModule);
  // A full row of 4 columns has 137 modules and a truncated one 103: it keeps the start, the left
  // indicator and the data, then ends in one dark module.
  const size_t fullWidth = 17 * 4 + 69, cutWidth = 17 * 4 + 35;
  // The module strings hold their rows end to end, so row r starts at r times the row width. The
  // row counts must agree before the loop, or substr could start past the end of fullModules.
  ASSERT_EQ(fullModules.size() / fullWidth, cutModules.size() / cutWidth);
  for (size_t r = 0; r < cutModules.size() / cutWidth; ++r) {
    EXPECT_EQ(cutModules.substr(r * cutWidth, cutWidth - 1), fullModules.substr(r * fullWidth, cutWidth - 1));
    EXPECT_EQ(cutModules[r * cutWidth + cutWidth - 1], '1');
  }
}

namespace {

// The module rows seen in a drawn image: one sample at the centre of every module, '1' dark.
std::vector<std::string> SampleRows(const zt::testing::GreyImage& image, int columns, int rows, int rowHeightModules) {
  const float module = kModule * kPixelsPerTwip;
  const float quiet = kQuietTwips * kPixelsPerTwip;
  std::vector<std::string> out;
  for (int r = 0; r < rows; ++r) {
    std::string row;
    // Pixel rows count from the top, so r = 0 is the top row. With rows of 3 modules at 2 pixels
    // each, row 0 is sampled at y = 8 + 3 = 11 and row 1 at 17; columns fall on x = 9, 11, 13.
    const int y = static_cast<int>(quiet + (r + 0.5f) * rowHeightModules * module);
    for (int c = 0; c < columns; ++c) {
      const int x = static_cast<int>(quiet + (c + 0.5f) * module);
      row.push_back(image.pixels[static_cast<size_t>(y) * image.width + x] < 128 ? '1' : '0');
    }
    out.push_back(row);
  }
  return out;
}

}  // namespace

TEST(PDF417Generator, RowsAreDrawnTopRowFirst) {
  CBarcodeGenerator g = MakePdf417("Top row first", 2, 2);
  g.CreateEncoder(kSymPDF417);
  auto* e = static_cast<CPDF417Encoder*>(g.GetEncoder());
  // The expected modules and the grid size are copied out before DrawToImage, so nothing below
  // relies on e outliving the draw.
  const std::string modules = e->GetModuleString();
  const int width = e->GetEngine().GetRowWidth(), rows = e->GetEngine().GetRows();
  int32_t w = 0, h = 0;
  const auto image = DrawToImage(g, w, h);
  const auto seen = SampleRows(image, width, rows, 3);
  for (int r = 0; r < rows; ++r)
    EXPECT_EQ(seen[static_cast<size_t>(r)], modules.substr(static_cast<size_t>(r * width), static_cast<size_t>(width)))
        << r;
}

TEST(MicroPDF417Generator, DrawnRowsMatchTheEncodedRows) {
  CBarcodeGenerator g;
  g.SetSymbology(kSymMicroPDF417);
  g.SetModuleWidth(kModule);
  g.SetBarHeight(1000);
  g.SetRowHeight(2);
  g.SetColumns(3);
  g.SetRows(8);
  g.SetData("Zentagra");
  EXPECT_EQ(g.IsDataTooLong(), 0);
  g.CreateEncoder(kSymMicroPDF417);
  const std::vector<std::string> rows = static_cast<CMicroPDF417Encoder*>(g.GetEncoder())->GetModuleRows();
  ASSERT_EQ(rows.size(), 8u);
  int32_t w = 0, h = 0;
  const auto image = DrawToImage(g, w, h);
  // Three codewords of 17 modules, three row address patterns of 10 and a stop bar of 1 make 82.
  EXPECT_EQ(w, 82 * kModule);
  EXPECT_EQ(h, 8 * 2 * kModule);
  const auto seen = SampleRows(image, 82, 8, 2);
  for (size_t r = 0; r < rows.size(); ++r) {
    std::string bits;
    for (char c : rows[r]) bits.push_back(c == 'A' ? '1' : '0');
    EXPECT_EQ(seen[r], bits) << r;
  }

  // Four digits do not fit 1 x 11: the label draws nothing.
  g.SetColumns(1);
  g.SetRows(11);
  g.SetData("0000");
  // The generator has already drawn a symbol and must judge the new settings afresh. A refused
  // MicroPDF417 symbol reports width 0, where PDF417 reports -1.
  EXPECT_EQ(g.IsDataTooLong(), 1);
  EXPECT_EQ(g.GetSymbolWidth(), 0);
}

TEST(PDF417Generator, TruncatedSymbolsReadBack) {
  for (const std::string data : {"Truncated 0042", "0123456789012345678901234567890"}) {
    CBarcodeGenerator g = MakePdf417(data, 3, 2, 1);
    int32_t width = 0, height = 0;
    const auto image = DrawToImage(g, width, height);
    EXPECT_EQ(width, (17 * 3 + 35) * kModule);
    const auto decoded = zt::testing::Decode(image, "PDF417");
    EXPECT_TRUE(decoded.ok) << data << ": " << decoded.error;
    EXPECT_EQ(decoded.bytes, data);
  }
}

// The seed is fixed and runs on from round to round, so the round number in a message is enough to
// find a failing input. The piece with a NUL inside is built with its length of 8; without it the
// string would end at the NUL.
TEST(PDF417Generator, RandomMixedDataReadsBack) {
  // Runs of letters of both cases, digits long and short, punctuation, control bytes alone and in groups:
  // every compaction mode and sub-mode switch in random order.
  const std::string pieces[] = {"ABC", "xyz", "Q", "q", "0123456789012345", "42", " ", ",", "!?", ";;;;",
                                "\x01", std::string("\x1B\x1C\x1D\x1E\x1F\x7F\x00\x02", 8), "\t", "\r\n", "~", "Aa", "#$%"};
  unsigned seed = 417;
  for (int round = 0; round < 40; ++round) {
    std::string data;
    // Reads as 1 + (round % 12) * 3, so a round joins 1, 4, 7 and so on up to 34 pieces.
    const int count = 1 + round % 12 * 3;
    for (int k = 0; k < count; ++k) {
      seed = seed * 1103515245u + 12345u;
      data += pieces[(seed >> 16) % std::size(pieces)];
    }
    // Every fourth round leaves the columns automatic; the others ask for 1 to 9, round 7 for 8.
    const int32_t columns = round % 4 == 0 ? -1 : 1 + round % 9;
    // Multiples of 3 go to the automatic level, so the fixed levels met here are 1, 2, 4 and 5.
    const int32_t level = round % 3 == 0 ? -1 : round % 6;
    CBarcodeGenerator g = MakePdf417(data, columns, level, round % 5 == 4);
    ASSERT_EQ(g.IsDataTooLong(), 0) << round;
    int32_t width = 0, height = 0;
    const auto image = DrawToImage(g, width, height);
    const auto decoded = zt::testing::Decode(image, "PDF417");
    EXPECT_TRUE(decoded.ok) << "round " << round << ": " << decoded.error;
    EXPECT_EQ(decoded.bytes, data) << "round " << round;
  }
}
