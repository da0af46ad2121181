// Symbols drawn through the generator as a printer gets them (whole dots, smoothing off): pinned pixel for pixel
// against reference images, and read back by the decoder in every rotation.
//
// The references in testdata/barcode_pixels are rewritten by running this test with ZENTAGRA_REGENERATE=1.
#include <gtest/gtest.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "barcode/barcode_generator.h"
#include "barcode/symbology_table.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "testsupport/decode.h"
#include "testsupport/graphics_capture.h"

namespace {

using namespace zt;

struct SymbolCase {
  const char* name;
  int32_t symbology;
  const char* data;
  int32_t moduleTwips;
  double ratio;
  int32_t heightTwips;  // of the bounds
  bool text;
  void (*options)(CBarcodeGenerator&);
};

CBarcodeGenerator MakeGenerator(const SymbolCase& c) {
  CBarcodeGenerator g;
  g.SetSymbology(c.symbology);
  g.SetModuleWidth(c.moduleTwips);
  g.SetRatio(c.ratio);
  g.SetBarHeight(c.heightTwips);
  if (c.options) c.options(g);
  g.SetData(c.data);
  return g;
}

// The symbol drawn at dpi with smoothing off, rotated about the lower-left corner of its bounds, into an image
// that just holds the rotated bounds (and a few dots around them), white underneath.
// offsetX, offsetY (twips, below a dot) move the symbol against the dot grid.
Bitmap DrawSymbol(const SymbolCase& c, int dpi, int rotation, int32_t offsetX = 0, int32_t offsetY = 0) {
  CBarcodeGenerator g = MakeGenerator(c);
  const Font font("Arial", 160.0f, FontStyleRegular, Unit::World);
  BarcodeDrawParams params;
  params.font = &font;
  params.showText = c.text ? 1 : 0;
  params.showCheckDigit = 1;
  params.verticalTextOffset = 0.02;
  params.deviceResolution = dpi;
  params.rotation = rotation;
  g.SetDrawParams(&params);
  int32_t w = 0, h = 0;
  g.GetSymbolSize(w, h);
  w = std::max(w, 1);
  h = std::max(h, c.heightTwips);
  params.bounds = RectL{offsetX, offsetY, offsetX + w - 1, offsetY + h - 1};

  // Where the rotated bounds land around their lower-left corner, in twips.
  const double k = dpi / 1440.0;
  Matrix turn;
  turn.RotateAt(float(rotation), PointF{0, 0});
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  for (PointF p : {PointF{0, 0}, PointF{float(w), 0}, PointF{0, float(h)}, PointF{float(w), float(h)}}) {
    const PointF q = turn.Transform(p);
    minX = std::min(minX, double(q.X)), maxX = std::max(maxX, double(q.X));
    minY = std::min(minY, double(q.Y)), maxY = std::max(maxY, double(q.Y));
  }
  const int margin = 6;
  const int pxW = int(std::ceil((maxX - minX) * k)) + 2 * margin;
  const int pxH = int(std::ceil((maxY - minY) * k)) + 2 * margin;
  Bitmap bitmap(pxW, pxH, dpi, dpi);
  {
    // As a label page is drawn: twips with y up over the whole image, the symbol moved into it.
    Graphics graphics(bitmap);
    graphics.Clear(Color::White());
    graphics.SetTwipsWorld(pxH / k, true);
    graphics.TranslateTransform(float(margin / k - minX), float(margin / k - minY));
    SolidBrush black(Color::Black());
    params.graphics = &graphics;
    params.barBrush = &black;
    g.SetDrawParams(&params);
    g.Draw("");
    g.SetDrawParams(nullptr);
  }
  return bitmap;
}

const SymbolCase kPinned[] = {
    {"code128", kSymCode128, "ZENTAGRA-0123456789", 14, 2.0, 900, false, nullptr},
    {"ean13", kSymEAN13, "565284150432", 14, 2.5, 1000, true, nullptr},
    {"upca", kSymUPCA, "03600029145", 14, 2.0, 1000, false, nullptr},
    {"code39", kSymCode39, "CODE39 TEST", 14, 2.5, 900, false, nullptr},
    {"i2of5", kSymI2OF5, "1234567890", 14, 2.5, 900, false, nullptr},
    {"codabar", kSymCodabar, "A40156B", 14, 2.5, 900, false, nullptr},
    {"qr", kSymQRCode, "https://example.com/zentagra/0001", 20, 2.0, 0, false, nullptr},
    {"datamatrix", kSymDataMatrix, "Zentagra 12345", 20, 2.0, 0, false, nullptr},
    {"pdf417", kSymPDF417, "Zentagra PDF417 0123456789", 10, 2.0, 0, false,
     [](CBarcodeGenerator& g) { g.SetRowHeight(3); g.SetColumns(3); g.SetErrorCorrectionLevel(2); }},
    {"micropdf417", kSymMicroPDF417, "Zentagra", 10, 2.0, 0, false,
     [](CBarcodeGenerator& g) { g.SetRowHeight(2); g.SetColumns(3); g.SetRows(8); }},
    {"databar14", kSymDataBar14, "(01)00000000000000", 14, 2.0, 700, false, nullptr},
    {"databar_stacked", kSymDataBarStacked, "(01)00000000000000", 14, 2.0, 700, false, nullptr},
    {"usps_imb", kSymUSPSOneCode, "0000000000000000000000000000000", 30, 2.0, 250, false, nullptr},
};

std::string FixturePath(const std::string& name) {
  return std::string(ZENTAGRA_TESTDATA_DIR) + "/barcode_pixels/" + name + ".png";
}

bool Regenerating() {
  const char* v = std::getenv("ZENTAGRA_REGENERATE");
  return v && std::string(v) == "1";
}

// Number of pixels that differ from the reference image (-1: it cannot be read or its size differs).
long CountDifferences(const Bitmap& drawn, const std::string& path) {
  cairo_surface_t* ref = cairo_image_surface_create_from_png(path.c_str());
  long diff = -1;
  if (cairo_surface_status(ref) == CAIRO_STATUS_SUCCESS &&
      cairo_image_surface_get_width(ref) == drawn.GetWidth() &&
      cairo_image_surface_get_height(ref) == drawn.GetHeight()) {
    diff = 0;
    for (int y = 0; y < drawn.GetHeight(); ++y)
      for (int x = 0; x < drawn.GetWidth(); ++x) {
        const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(ref) +
                                                            size_t(y) * cairo_image_surface_get_stride(ref));
        const Color c = drawn.GetPixel(x, y);
        const uint32_t argb = uint32_t(c.GetA()) << 24 | uint32_t(c.GetR()) << 16 | uint32_t(c.GetG()) << 8 | c.GetB();
        if (row[x] != argb) ++diff;
      }
  }
  cairo_surface_destroy(ref);
  return diff;
}

TEST(BarcodeDrawPixels, DrawnSymbolsMatchTheirReferenceImages) {
  const int rotations[][2] = {{0, 90}, {0, 270}, {0, 180}};
  int caseIndex = 0;
  for (const SymbolCase& c : kPinned) {
    for (int dpi : {203, 300}) {
      for (int rotation : rotations[caseIndex % 3]) {
        const std::string name = std::string(c.name) + "_" + std::to_string(dpi) + "_r" + std::to_string(rotation);
        SCOPED_TRACE(name);
        Bitmap drawn = DrawSymbol(c, dpi, rotation);
        const std::string path = FixturePath(name);
        if (Regenerating()) {
          std::filesystem::create_directories(std::filesystem::path(path).parent_path());
          ASSERT_EQ(cairo_surface_write_to_png(drawn.GetSurface(), path.c_str()), CAIRO_STATUS_SUCCESS);
          continue;
        }
        ASSERT_TRUE(std::filesystem::exists(path)) << "missing " << path << " (ZENTAGRA_REGENERATE=1 writes it)";
        const long diff = CountDifferences(drawn, path);
        if (diff != 0) {
          const std::string seen = zt::testing::TempPath("_" + name + ".png");
          cairo_surface_write_to_png(drawn.GetSurface(), seen.c_str());
          ADD_FAILURE() << diff << " pixels differ from " << path << "; drawn image: " << seen;
        }
      }
    }
    ++caseIndex;
  }
}

// Every bar of a rotated symbol stays whole at printer resolutions: each symbol reads back in all four rotations.
TEST(BarcodeDrawPixels, RotatedLinearSymbolsDecodeAtPrinterResolutions) {
  const SymbolCase cases[] = {
      {"ean13", kSymEAN13, "565284150432", 14, 2.5, 1000, true, nullptr},
      {"code128", kSymCode128, "ZENTAGRA-0123456789", 14, 2.5, 900, true, nullptr},
      {"i2of5", kSymI2OF5, "1234567890", 14, 2.5, 900, true, nullptr},
  };
  const char* expected[] = {"5652841504329", "ZENTAGRA-0123456789", "1234567890"};
  const char* formats[] = {"EAN13", "Code128", "ITF"};
  for (size_t i = 0; i < std::size(cases); ++i)
    for (int dpi : {203, 300})
      for (int rotation : {0, 90, 180, 270})
        for (int32_t offset : {0, 4, 6, 12}) {
        SCOPED_TRACE(std::string(cases[i].name) + " " + std::to_string(dpi) + " dpi, rotation " +
                     std::to_string(rotation) + ", offset " + std::to_string(offset));
        const Bitmap drawn = DrawSymbol(cases[i], dpi, rotation, offset, offset);
        zt::testing::GreyImage grey = zt::testing::ToGrey(drawn);
        // The decoder reads rows; a symbol standing on its side is turned back first.
        if (rotation == 90 || rotation == 270) {
          zt::testing::GreyImage turned;
          turned.width = grey.height;
          turned.height = grey.width;
          turned.pixels.resize(grey.pixels.size());
          for (int y = 0; y < grey.height; ++y)
            for (int x = 0; x < grey.width; ++x) turned.at(y, grey.width - 1 - x) = grey.at(x, y);
          grey = std::move(turned);
        }
        // A quiet zone the decoder can find.
        zt::testing::GreyImage framed;
        framed.width = grey.width + 80;
        framed.height = grey.height + 80;
        framed.pixels.assign(size_t(framed.width) * framed.height, 255);
        for (int y = 0; y < grey.height; ++y)
          for (int x = 0; x < grey.width; ++x) framed.at(x + 40, y + 40) = grey.at(x, y);
        const auto d = zt::testing::Decode(framed, formats[i]);
        EXPECT_TRUE(d.ok) << d.error;
        EXPECT_EQ(d.text, expected[i]);
      }
}

// In a PDF a two-dimensional symbol is one 1-bit image drawn without smoothing, a linear one a path; both read
// back from the page as a viewer shows it.
TEST(BarcodeDrawPixels, SymbolsInPdfAreCrispAndReadBack) {
  struct Case {
    SymbolCase symbol;
    const char* format;
    const char* text;
    int images;  // 1-bit images in the file
    bool background = false;  // light grey under the symbol
  };
  const Case cases[] = {
      {{"qr", kSymQRCode, "https://example.com/zentagra/0001", 20, 2.0, 0, false, nullptr}, "QRCode",
       "https://example.com/zentagra/0001", 1},
      {{"qr on a background", kSymQRCode, "https://example.com/zentagra/0002", 20, 2.0, 0, false, nullptr}, "QRCode",
       "https://example.com/zentagra/0002", 1, true},
      {{"micro qr", kSymMicroQR, "0123456789", 30, 2.0, 0, false, nullptr}, "MicroQRCode", "0123456789", 1},
      {{"code128", kSymCode128, "ZENTAGRA-0123456789", 14, 2.0, 900, false, nullptr}, "Code128",
       "ZENTAGRA-0123456789", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol.name);
    const std::string path = zt::testing::TempPath(".pdf");
    {
      auto doc = PageDocument::CreateFile(PageDocument::Kind::Pdf, path, 3.0, 2.0);
      ASSERT_TRUE(doc);
      Graphics& graphics = doc->BeginPage(3.0, 2.0);
      graphics.SetTwipsWorld(2 * 1440, true);
      graphics.TranslateTransform(288, 288);
      CBarcodeGenerator g = MakeGenerator(c.symbol);
      SolidBrush black(Color::Black()), grey(Color(220, 220, 220));
      BarcodeDrawParams params;
      params.graphics = &graphics;
      params.barBrush = &black;
      if (c.background) params.backgroundBrush = &grey;
      params.deviceResolution = 300;
      g.SetDrawParams(&params);
      int32_t w = 0, h = 0;
      g.GetSymbolSize(w, h);
      params.bounds = RectL{0, 0, w - 1, std::max(h, c.symbol.heightTwips) - 1};
      g.SetDrawParams(&params);
      g.Draw("");
      g.SetDrawParams(nullptr);
      ASSERT_TRUE(doc->Finish());
    }
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    int masks = 0;
    for (size_t at = bytes.find("/ImageMask true"); at != std::string::npos; at = bytes.find("/ImageMask true", at + 1))
      ++masks;
    EXPECT_EQ(masks, c.images);
    if (c.images > 0) {
      EXPECT_NE(bytes.find("/Interpolate false"), std::string::npos);
    }
    const zt::testing::GreyImage page = zt::testing::RasterisePdf(path, 300);
    ASSERT_GT(page.width, 0) << "pdftoppm could not read " << path;
    const auto d = zt::testing::Decode(page, c.format);
    EXPECT_TRUE(d.ok) << d.error;
    EXPECT_EQ(d.text, c.text);
    std::filesystem::remove(path);
  }
}

}  // namespace
