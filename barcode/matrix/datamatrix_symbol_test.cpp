/*
 * Builds symbols and has two independent readers read them back, so a slip in encodation, error
 * correction or placement shows up as different data. ReadData decodes the drawn modules with
 * zxing-cpp, or for the largest square with libdmtx's dmtxread program, which runs on a temporary
 * picture file. ReadCodewordsWithDmtx compares below the text level, codeword by codeword. The
 * random cases use fixed seeds, so a failing case number comes back on the next run.
 */
#include "barcode/matrix/datamatrix_symbol.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <sstream>
#include <unistd.h>

#include "barcode/matrix/datamatrix_tables.h"
#include "testsupport/decode.h"

namespace zt::datamatrix {
namespace {

testing::Decoded ReadSymbol(const DataMatrixSymbol& s) {
  return testing::Decode(testing::RenderMatrix(s.Modules(), 3, 2), "DataMatrix", true);
}

// What libdmtx's reader prints for the drawn symbol.
std::string RunDmtxRead(const DataMatrixSymbol& s, const char* options) {
  char path[] = "/tmp/zt-dmtx-XXXXXX.pgm";
  // mkstemps replaces the six X in place, so path has to be a writable array; 4 is the length of
  // the ".pgm" suffix it must keep.
  const int fd = mkstemps(path, 4);
  if (fd < 0) return "mkstemps failed";
  close(fd);
  testing::WritePgm(testing::RenderMatrix(s.Modules(), 4, 4), path);
  // Standard output alone is captured. If dmtxread cannot be run, out stays empty and a comparison
  // with non-empty data fails.
  const std::string cmd = std::string("dmtxread -N1 ") + options + " " + path + " 2>/dev/null";
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    pclose(p);
  }
  std::remove(path);
  return out;
}

// The codewords (data, pads, error correction) that libdmtx reads with its error correction switched off.
std::string ReadCodewordsWithDmtx(const DataMatrixSymbol& s) {
  std::istringstream lines(RunDmtxRead(s, "-c -C0"));
  std::string out, line;
  // Keeps lines made of a kind letter, a colon and a decimal value, in printed order: "d:142"
  // appends the byte 142. The length test comes first so that line[1] and the number exist.
  while (std::getline(lines, line))
    if (line.size() > 2 && line[1] == ':' && (line[0] == 'd' || line[0] == 'p' || line[0] == 'e'))
      out += static_cast<char>(std::atoi(line.c_str() + 2));
  return out;
}

// zxing-cpp reads 144x144 symbols by a reader convention that differs from ISO/IEC 16022's block
// lengths, so that size is read with libdmtx, which follows the standard.
std::string ReadData(const DataMatrixSymbol& s, std::string* error = nullptr) {
  // error is left untouched on this path, so a mismatch at 144x144 prints no reason.
  if (s.sizeIndex == kLargestSquare) return RunDmtxRead(s, "");
  const auto d = ReadSymbol(s);
  if (error) *error = d.error;
  return d.ok ? d.bytes : "<unread>";
}

// A step of 7 shares no factor with 10, so the digits run 3074185296 before they repeat, and
// swapped or shifted codewords change the text.
std::string Digits(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += static_cast<char>('0' + (i * 7 + 3) % 10);
  return s;
}

TEST(DataMatrixSymbol, EverySizeOfBothShapesDecodes) {
  for (int size = 0; size < kSizeCount; ++size) {
    const int shape = kSizes[size].rectangular;
    // Digit pairs fill the size exactly; one pair less leaves room for a pad.
    for (int less : {0, 1}) {
      // Two digits share a codeword: the smallest size, with 3 data codewords, gets 6 digits and
      // then 4. One pair less still overflows the next smaller size, because neighbouring
      // capacities within a shape differ by at least 2.
      const std::string data = Digits(static_cast<size_t>(2 * (kSizes[size].dataCodewords - less)));
      const DataMatrixSymbol s = BuildDataMatrixSymbol(data, shape, 0);
      ASSERT_FALSE(s.tooLong);
      EXPECT_EQ(s.sizeIndex, size);
      EXPECT_EQ(s.finalCodewords.size(),
                static_cast<size_t>(kSizes[size].dataCodewords + kSizes[size].eccCodewords));
      auto m = s.Modules();
      ASSERT_EQ(m.size(), static_cast<size_t>(kSizes[size].symbolRows));
      ASSERT_EQ(m[0].size(), static_cast<size_t>(kSizes[size].symbolColumns));
      std::string error;
      EXPECT_EQ(ReadData(s, &error), data) << "size " << size << ": " << error;
    }
  }
}

TEST(DataMatrixSymbol, LibdmtxReadsTheCodewordsOfEverySize) {
  for (int size = 0; size < kSizeCount; ++size) {
    // An odd count that ends in a lone digit and leaves one pad: for 3 data codewords, 3 digits
    // take 2. Data, pad and error correction lines are thus all compared.
    const std::string data = Digits(static_cast<size_t>(2 * kSizes[size].dataCodewords - 3));
    const DataMatrixSymbol s = BuildDataMatrixSymbol(data, kSizes[size].rectangular, 0);
    ASSERT_EQ(s.sizeIndex, size);
    EXPECT_EQ(ReadCodewordsWithDmtx(s), s.finalCodewords) << "size " << size;
  }
}

struct ModeCase {
  const char* name;
  std::string data;
  int latch;  // the latch codeword the data must use; 0 for ASCII only
};

// The strings are ISO 8859-1, one byte a character. In the last row 235 is the upper shift, which
// goes before a single byte above 127, and not a latch.
std::vector<ModeCase> ModeCases() {
  return {
      {"ascii", "Hello, World! 2024", 0},
      {"digits", "0123456789012345678901234567890123456789", 0},
      {"c40", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ABCDEF", 230},
      {"c40 shifted", "ABCDEFGHIJ-KLMNOP/QRSTUV.WXYZ ABCDEFGHIJKL", 230},
      {"text", "the quick brown fox jumps over the lazy dog", 239},
      {"text shifted", "abcdefghij Klmnop-qrstuv {wxyz} abcdefghijk", 239},
      {"x12", "ABC*DEF>GHI\rJKL*MNO*PQR*STU*VWX*YZ0*123*456", 238},
      {"edifact", "A.B.C.D.E.F.G.H.I.J.K.L.M.N.O.P.Q.R.S.T.U", 240},
      {"edifact punctuation", "A:B;C<D=E>F?G@H[I\\J]K^L:M;N<O=P>Q?R@S", 240},
      {"controls", std::string("AB\x01" "CD\x1D" "EF\x04GH\tIJ\nKL", 20), 0},
      {"x12 interrupted", "ABC*DEF*GHI*JKL*MNO*abc*PQR*STU*VWX*YZ0*123", 238},
      {"edifact interrupted", "A.B.C.D.E.F.G.Hx.I.J.K.L.M.N.O.P\x01Q.R.S.T.U", 240},
      {"mixed", "ABCDEFGH12345678abcdefghA.B.C.D.E.F.ABC*DEF*GHI*JKL xyz 1234", 0},
      {"upper shift", "Gr\xFC\xDF" "e aus K\xF6ln \xA9 2024 \x80\xFF", 235},
  };
}

TEST(DataMatrixSymbol, EachEncodationModeRoundTripsInBothShapes) {
  for (const auto& c : ModeCases())
    for (int shape : {0, 1}) {
      const DataMatrixSymbol s = BuildDataMatrixSymbol(c.data, shape, 0);
      // Rectangular symbols end at 49 data codewords, so a case may outgrow them; a square symbol
      // that is too long fails the test.
      if (s.tooLong) {
        EXPECT_EQ(shape, 1) << c.name;
        continue;
      }
      EXPECT_EQ(kSizes[s.sizeIndex].rectangular, shape) << c.name;
      if (c.latch) {
        // Searched for anywhere, since a latch may follow some ASCII codewords. The cast matches
        // the string's char, in which values above 127 can be negative.
        EXPECT_NE(s.dataCodewords.find(static_cast<char>(c.latch)), std::string::npos) << c.name;
      }
      const auto d = ReadSymbol(s);
      EXPECT_TRUE(d.ok) << c.name << " shape " << shape << ": " << d.error;
      EXPECT_EQ(d.bytes, c.data) << c.name << " shape " << shape;
    }
}

TEST(DataMatrixSymbol, LeadingFunctionCodewordsAreRead) {
  const std::string data = "0101234567890128";
  const DataMatrixSymbol fnc1 = BuildDataMatrixSymbol(data, 0, 1);
  auto d = ReadSymbol(fnc1);
  EXPECT_TRUE(d.ok) << d.error;
  // A leading FNC1 shows in the symbology identifier and not in the text: ]d2 with it, ]d1 for
  // plain ECC 200.
  EXPECT_EQ(d.symbologyId, "]d2");
  EXPECT_EQ(d.text, data);

  const DataMatrixSymbol plain = BuildDataMatrixSymbol(data, 0, 0);
  EXPECT_EQ(ReadSymbol(plain).symbologyId, "]d1");

  // The macros stand for the header and trailer of ISO/IEC 15434 messages.
  const std::string message = "1P12345";
  d = ReadSymbol(BuildDataMatrixSymbol(message, 0, 2));
  EXPECT_TRUE(d.ok) << d.error;
  // The reader expands one macro codeword into seven header bytes and two trailer bytes, so only
  // the message itself is encoded. The literals are split because \x1E would otherwise take the
  // digits 05 into its escape.
  EXPECT_EQ(d.bytes, "[)>\x1E" "05\x1D" + message + "\x1E\x04");
  d = ReadSymbol(BuildDataMatrixSymbol(message, 1, 3));
  EXPECT_TRUE(d.ok) << d.error;
  EXPECT_EQ(d.bytes, "[)>\x1E" "06\x1D" + message + "\x1E\x04");

  const DataMatrixSymbol programming = BuildDataMatrixSymbol("ABC123", 0, 4);
  // Checked as codewords instead of text. Without the unsigned cast, 234 would read as -22 where
  // char is signed.
  EXPECT_EQ(static_cast<unsigned char>(programming.dataCodewords[0]), 234);
  EXPECT_EQ(ReadCodewordsWithDmtx(programming), programming.finalCodewords);
}

// Draws 1 to maxLength characters, so never empty data. The index walks through the main alphabets
// in turn, and about one character in eight comes from a second one, which may be the same. Adding
// or dropping an rng() call changes all later cases of a seed.
std::string RandomData(std::mt19937& rng, int index, size_t maxLength) {
  static const std::string alphabets[] = {
      "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ",
      "abcdefghijklmnopqrstuvwxyz0123456789 ",
      "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 *>\r",
      "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .:;<=>?@[]^_-/",
      "0123456789",
      "AB*>\r.:abc \x01\x1D\x7F{}|~`0123456789\xC4\xE9",
  };
  const std::string& alphabet = alphabets[static_cast<size_t>(index) % std::size(alphabets)];
  const std::string& other = alphabets[rng() % std::size(alphabets)];
  std::string data(1 + rng() % maxLength, ' ');
  for (char& c : data) {
    const std::string& from = rng() % 8 == 0 ? other : alphabet;
    c = from[rng() % from.size()];
  }
  return data;
}

// Runs of every mode broken by characters from the others, so that every mode change and every way a
// mode ends at the end of the data comes up.
TEST(DataMatrixSymbol, RandomDataRoundTrips) {
  std::mt19937 rng(2024);
  for (int n = 0; n < 1500; ++n) {
    // The first 1200 cases have up to 80 characters, the last 300 up to 600, which reach the
    // larger sizes.
    const std::string data = RandomData(rng, n, n < 1200 ? 80 : 600);
    const int shape = static_cast<int>(rng() % 2);
    const DataMatrixSymbol s = BuildDataMatrixSymbol(data, shape, 0);
    if (s.tooLong) continue;
    std::string error;
    ASSERT_EQ(ReadData(s, &error), data) << "case " << n << " shape " << shape << ": " << error;
  }
}

TEST(DataMatrixSymbol, LibdmtxReadsRandomData) {
  std::mt19937 rng(16022);
  // Both the alphabet (n % 6) and the shape (n % 2) follow n, so each alphabet comes twice and
  // both times in the same shape.
  for (int n = 0; n < 12; ++n) {
    const std::string data = RandomData(rng, n, 120);
    const DataMatrixSymbol s = BuildDataMatrixSymbol(data, n % 2, 0);
    if (s.tooLong) continue;
    EXPECT_EQ(RunDmtxRead(s, ""), data) << "case " << n;
  }
}

TEST(DataMatrixSymbol, TooLongForEachShape) {
  // The limits are two digits a codeword: 2 x 1558 = 3116 for squares and 2 x 49 = 98 for
  // rectangles. One more digit needs one more codeword.
  EXPECT_TRUE(BuildDataMatrixSymbol(Digits(3117), 0, 0).tooLong);
  EXPECT_FALSE(BuildDataMatrixSymbol(Digits(3116), 0, 0).tooLong);
  EXPECT_TRUE(BuildDataMatrixSymbol(Digits(99), 1, 0).tooLong);
  EXPECT_FALSE(BuildDataMatrixSymbol(Digits(98), 1, 0).tooLong);
  // A control character takes a whole ASCII codeword, so here the limit is 49 characters, not 98.
  EXPECT_TRUE(BuildDataMatrixSymbol(std::string(50, '\x01'), 1, 0).tooLong);
  EXPECT_FALSE(BuildDataMatrixSymbol(std::string(49, '\x01'), 1, 0).tooLong);
  // Even packed densely, three letters in two codewords and four punctuation marks in three, this
  // needs about 1333 + 1500 codewords against 1558.
  const DataMatrixSymbol s = BuildDataMatrixSymbol(std::string(2000, 'x') + std::string(2000, '!'), 0, 0);
  EXPECT_TRUE(s.tooLong);
  EXPECT_TRUE(s.Modules().empty());
}

TEST(DataMatrixSymbol, FixedCornerOnlyInTheSizesThatLeaveIt) {
  for (int size = 0; size < kSizeCount; ++size) {
    const DataMatrixSymbol s =
        BuildDataMatrixSymbol(Digits(static_cast<size_t>(2 * kSizes[size].dataCodewords)), kSizes[size].rectangular, 0);
    const int rows = kSizes[size].mappingRows, cols = kSizes[size].mappingColumns;
    auto at = [&](int r, int c) { return s.mapping[static_cast<size_t>(r * cols + c)]; };
    // A 1 in the last cell is taken as the mark of the fixed corner, so cells that belong to
    // codewords must hold other values whatever their bit.
    const bool fixed = at(rows - 1, cols - 1) == 1;
    const int symbol = kSizes[size].symbolRows;
    // In a 12x12 symbol the mapping matrix has 10 x 10 = 100 modules and 12 codewords fill 96; the
    // four left over form the corner.
    EXPECT_EQ(fixed, !kSizes[size].rectangular && (symbol == 12 || symbol == 16 || symbol == 20 || symbol == 24))
        << size;
    if (fixed) {
      EXPECT_EQ(at(rows - 2, cols - 2), 1);
      EXPECT_EQ(at(rows - 1, cols - 2), 0);
      EXPECT_EQ(at(rows - 2, cols - 1), 0);
    }
  }
}

}  // namespace
}  // namespace zt::datamatrix
