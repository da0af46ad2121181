// The two-dimensional symbologies hold to their table of data classes (matrix_verdict_cases.h): a refused case
// gives its one phrase and draws nothing; a carried case is drawn as a label draws it and read back by a decoder
// (zxing-cpp; libdmtx too for Data Matrix) as exactly the case's text. No reader knows MicroPDF417: its data
// codewords, which mean in it what they mean in PDF417, are laid out as a PDF417 symbol and read there (its rows
// are held to an independent encoder in micropdf417_encoder_test.cpp).
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "barcode/generator_testing.h"
#include "barcode/matrix/matrix_verdict_cases.h"
#include "barcode/matrix/micropdf417_encoder.h"
#include "barcode/matrix/micropdf417_tables.h"
#include "barcode/matrix/pdf417_engine.h"
#include "barcode/program_text_units.h"
#include "platform/core/text.h"
#include "testsupport/decode.h"

namespace zt::matrix::testing {
namespace {

constexpr int32_t kModule = 20;  // twips: 2 pixels a module
constexpr float kPixelsPerTwip = 0.1f;

CBarcodeGenerator GeneratorFor(const VerdictCase& c) {
  CBarcodeGenerator g;
  g.SetSymbology(c.symbology);
  g.SetModuleWidth(kModule);
  g.SetBarHeight(1000);
  g.SetRowHeight(3);
  ApplySymbolSettings(g, c.settings);
  g.SetData(BarcodeDataOfText(c.data));
  return g;
}

const char* ReaderFormat(int32_t symbology) {
  switch (symbology) {
    case kSymPDF417: return "PDF417";
    case kSymDataMatrix: return "DataMatrix";
    case kSymQRCode: return "QRCode";
    default: return "MicroQRCode";
  }
}

zt::testing::GreyImage Drawn(CBarcodeGenerator& g) {
  int32_t width = 0, height = 0;
  g.GetSymbolSize(width, height);
  return zt::testing::DrawGeneratorToGrey(g, std::max(width, kModule), std::max(height, kModule), 8 * kModule,
                                          kPixelsPerTwip);
}

// The MicroPDF417 symbol's data codewords as a PDF417 symbol, read by zxing-cpp.
zt::testing::Decoded ReadMicroPdf417Codewords(CBarcodeGenerator& g) {
  g.CreateEncoder(kSymMicroPDF417);
  auto* micro = dynamic_cast<CMicroPDF417Encoder*>(g.GetEncoder());
  std::vector<int> codewords;
  if (micro) codewords = micro->GetDataCodewords();
  g.ReleaseEncoder();
  CPDF417Engine engine;
  engine.Reset();
  const std::string modules = engine.PaintCodewords(codewords);
  const auto width = static_cast<size_t>(engine.GetRowWidth());
  std::vector<std::vector<bool>> rows;
  for (size_t start = 0; width > 0 && start + width <= modules.size(); start += width)
    for (int repeat = 0; repeat < 3; ++repeat) {
      rows.emplace_back();
      for (size_t k = start; k < start + width; ++k) rows.back().push_back(modules[k] == '1');
    }
  return zt::testing::Decode(zt::testing::RenderMatrix(rows, 2, 4), "PDF417", true);
}

// What libdmtx prints of the drawn image: the symbol's bytes.
std::string DmtxRead(const zt::testing::GreyImage& image) {
  char path[] = "/tmp/zt-dmtx-verdict-XXXXXX.pgm";
  const int fd = mkstemps(path, 4);
  if (fd < 0) return "mkstemps failed";
  close(fd);
  zt::testing::WritePgm(image, path);
  std::string out;
  if (FILE* p = popen((std::string("dmtxread -N1 ") + path + " 2>/dev/null").c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
    pclose(p);
  }
  std::remove(path);
  return out;
}

bool DmtxInstalled() { return std::system("dmtxread --version > /dev/null 2>&1") == 0; }

void CheckCases(const std::vector<VerdictCase>& cases) {
  for (const VerdictCase& c : cases) {
    SCOPED_TRACE(std::string(c.dataClass) + " \"" + c.data.substr(0, 60) + "\"");
    CBarcodeGenerator g = GeneratorFor(c);
    const DataVerdict verdict = g.CheckData();
    if (c.carried.empty()) {
      EXPECT_FALSE(verdict.ok);
      EXPECT_EQ(verdict.why, c.why);
      const zt::testing::GreyImage image = Drawn(g);
      EXPECT_TRUE(std::all_of(image.pixels.begin(), image.pixels.end(), [](uint8_t p) { return p > 128; }))
          << "a refused symbol is drawn";
      continue;
    }
    ASSERT_TRUE(verdict.ok) << verdict.why;
    EXPECT_EQ(verdict.carried, c.carried);
    const zt::testing::Decoded read =
        c.symbology == kSymMicroPDF417 ? ReadMicroPdf417Codewords(g) : zt::testing::Decode(Drawn(g), ReaderFormat(c.symbology));
    EXPECT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.text, c.read);
    // GS1 Data Matrix says so to the reader.
    if (c.settings.dataMatrixFunction == 1) {
      EXPECT_EQ(read.symbologyId, "]d2");
    }
  }
}

// A refusal for room names what the data needs and what the symbol holds: never a count below none, and the
// data's need always above the symbol's room. Every size and level a label can ask for, with short and long data.
TEST(MatrixVerdicts, EveryRefusalForRoomNamesCountsThatAddUp) {
  std::vector<VerdictCase> cases;
  const auto add = [&cases](int32_t symbology, const SymbolSettings& settings) {
    for (const std::string& data : {std::string(1, '7'), std::string(40, '7'), std::string(400, 'A'),
                                    std::string(1200, '7'), std::string(2710, '7'), std::string(3117, '7')})
      cases.push_back(Refused("room", symbology, data, {}, settings));
  };
  for (int32_t columns = -1; columns <= 31; ++columns)
    for (int32_t level = -1; level <= 8; ++level) add(kSymPDF417, {.columns = columns, .errorLevel = level});
  for (int32_t k = 0; k < micropdf417::kSizeCount; ++k)
    add(kSymMicroPDF417, {.columns = micropdf417::kSizes[k].columns, .rows = micropdf417::kSizes[k].rows});
  for (char level : std::string("LMQH")) {
    for (int32_t version = 0; version <= 44; ++version)
      add(version > 40 || version == 0 ? kSymMicroQR : kSymQRCode, {.qrVersion = version, .qrLevel = level});
    add(kSymQRCode, {.qrVersion = 0, .qrLevel = level});
  }
  for (int32_t shape : {0, 1}) add(kSymDataMatrix, {.dataMatrixShape = shape});
  const std::regex negative("-[0-9]"), moreThan("([0-9]+) data (codewords|bits) (is|are) more than the ([0-9]+) ");
  const std::regex noRoom("holds ([0-9]+) codewords?, and error correction level [0-8] takes ([0-9]+) of them");
  for (const VerdictCase& c : cases) {
    CBarcodeGenerator g = GeneratorFor(c);
    const DataVerdict verdict = g.CheckData();
    if (verdict.ok) continue;
    SCOPED_TRACE(verdict.why);
    EXPECT_FALSE(std::regex_search(verdict.why, negative));
    std::smatch m;
    if (std::regex_search(verdict.why, m, moreThan)) {
      EXPECT_GT(std::stol(m[1]), std::stol(m[4]));
    } else if (std::regex_search(verdict.why, m, noRoom)) {
      EXPECT_GT(std::stol(m[1]), 0);
      EXPECT_LE(std::stol(m[1]), std::stol(m[2]));
    }
  }
}

TEST(MatrixVerdicts, Pdf417) { CheckCases(Pdf417Cases()); }
TEST(MatrixVerdicts, MicroPdf417) { CheckCases(MicroPdf417Cases()); }
TEST(MatrixVerdicts, DataMatrix) { CheckCases(DataMatrixCases()); }
TEST(MatrixVerdicts, Gs1DataMatrix) { CheckCases(Gs1DataMatrixCases()); }
TEST(MatrixVerdicts, QrCode) { CheckCases(QrCodeCases()); }
TEST(MatrixVerdicts, MicroQr) { CheckCases(MicroQrCases()); }

// libdmtx reads the carried Data Matrix symbols as the same bytes: ISO 8859-1 letters as themselves, GS1 elements
// as their digits and letters (it prints no FNC1).
TEST(MatrixVerdicts, DataMatrixReadByLibdmtx) {
  if (!DmtxInstalled()) GTEST_SKIP() << "libdmtx's dmtxread is not installed";
  const struct {
    VerdictCase c;
    std::string bytes;
  } cases[] = {
      {DataMatrixCases()[0], kValid},
      {DataMatrixCases()[1], "M\xFCller Caf\xE9 Stra\xDF" "e"},
      {Gs1DataMatrixCases()[1], "0104012345678901" "10AB12" "3103000250"},
  };
  for (const auto& k : cases) {
    CBarcodeGenerator g = GeneratorFor(k.c);
    EXPECT_EQ(DmtxRead(Drawn(g)), k.bytes) << k.c.dataClass;
  }
}

}  // namespace
}  // namespace zt::matrix::testing
