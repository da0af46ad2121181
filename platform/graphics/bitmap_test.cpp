#include "platform/graphics/bitmap.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "testsupport/graphics_capture.h"
#include "testsupport/jpeg_samples.h"
#include "testsupport/process_memory.h"

namespace zt {
namespace {

// Four colour blocks and a transparent corner: enough to see swaps, flips and lost alpha.
Bitmap Sample(int w = 24, int h = 16, bool alpha = true) {
  Bitmap b(w, h, 300, 150);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Color c = x < w / 2 ? (y < h / 2 ? Color(200, 30, 30) : Color(30, 200, 30))
                          : (y < h / 2 ? Color(30, 30, 200) : Color(240, 240, 20));
      if (alpha && x == 0 && y == 0) c = Color(0u);
      b.SetPixel(x, y, c);
    }
  return b;
}

int MaxDifference(const Bitmap& a, const Bitmap& b, bool skipTransparent) {
  int worst = 0;
  for (int y = 0; y < a.GetHeight(); ++y)
    for (int x = 0; x < a.GetWidth(); ++x) {
      Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
      if (skipTransparent && p.GetA() == 0) continue;
      worst = std::max({worst, std::abs(p.GetR() - q.GetR()), std::abs(p.GetG() - q.GetG()),
                        std::abs(p.GetB() - q.GetB()), std::abs(p.GetA() - q.GetA())});
    }
  return worst;
}

TEST(Bitmap, PixelsReadBackUnpremultiplied) {
  Bitmap b(4, 4);
  EXPECT_EQ(b.GetPixel(1, 1), Color(0u));  // a new bitmap is transparent
  b.SetPixel(1, 1, Color(128, 200, 100, 50));
  Color c = b.GetPixel(1, 1);
  EXPECT_EQ(c.GetA(), 128);
  EXPECT_NEAR(c.GetR(), 200, 1);
  EXPECT_NEAR(c.GetG(), 100, 1);
  EXPECT_NEAR(c.GetB(), 50, 1);
  b.SetPixel(-1, 9, Color::Black());  // outside: ignored
  EXPECT_EQ(b.GetPixel(9, 9), Color(0u));
}

TEST(Bitmap, EveryFormatRoundTripsThroughItsMimeType) {
  struct Case {
    const char* mime;
    const char* signature;
    int tolerance;
    bool keepsAlpha;
    bool keepsResolution;
  } cases[] = {
      {"image/png", "\x89PNG", 0, true, false},
      {"image/tiff", "II*", 0, true, true},
      {"image/bmp", "BM", 0, false, false},
      {"image/gif", "GIF8", 8, false, false},
      {"image/jpeg", "\xFF\xD8\xFF", 12, false, true},
  };
  Bitmap original = Sample();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mime);
    EXPECT_TRUE(Bitmap::IsEncoderMimeType(c.mime));
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(original.Encode(c.mime, bytes, &error)) << error;
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + long(strlen(c.signature))), c.signature);
    auto back = Bitmap::FromMemory(bytes, &error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->GetWidth(), 24);
    ASSERT_EQ(back->GetHeight(), 16);
    if (c.keepsAlpha) {
      EXPECT_EQ(back->GetPixel(0, 0).GetA(), 0);
    } else {
      EXPECT_EQ(back->GetPixel(0, 0).GetA(), 255);  // flattened onto white
      EXPECT_GT(back->GetPixel(0, 0).GetR(), 200);
    }
    // Away from the block edges (JPEG blurs them) the colours survive.
    for (auto [x, y] : {std::pair{3, 3}, {20, 3}, {3, 12}, {20, 12}}) {
      Color p = original.GetPixel(x, y), q = back->GetPixel(x, y);
      EXPECT_NEAR(p.GetR(), q.GetR(), c.tolerance + (c.tolerance ? 6 : 0));
      EXPECT_NEAR(p.GetG(), q.GetG(), c.tolerance + (c.tolerance ? 6 : 0));
      EXPECT_NEAR(p.GetB(), q.GetB(), c.tolerance + (c.tolerance ? 6 : 0));
    }
    if (c.tolerance == 0) {
      EXPECT_EQ(MaxDifference(original, *back, !c.keepsAlpha), 0);
    }
    if (c.keepsResolution) {
      EXPECT_NEAR(back->GetDpiX(), 300, 0.5);
      EXPECT_NEAR(back->GetDpiY(), 150, 0.5);
    }
  }
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_FALSE(original.Encode("image/x-unknown", bytes, &error));
  EXPECT_FALSE(error.empty());
}

TEST(Bitmap, SaveAndLoadFiles) {
  std::string path = testing::TempPath(".png");
  Bitmap original = Sample();
  std::string error;
  ASSERT_TRUE(original.Save(path, "image/png", &error)) << error;
  auto back = Bitmap::FromFile(path, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(MaxDifference(original, *back, false), 0);
  std::remove(path.c_str());
  EXPECT_FALSE(Bitmap::FromFile(path, &error));
  EXPECT_FALSE(original.Save("/nonexistent-dir/x.png", "image/png", &error));
}

TEST(Bitmap, DamagedOrUnknownDataIsRefusedWithAMessage) {
  Bitmap original = Sample();
  for (const char* mime : {"image/png", "image/jpeg", "image/tiff", "image/gif", "image/bmp"}) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(original.Encode(mime, bytes));
    for (size_t keep : {size_t(8), bytes.size() / 3, bytes.size() / 2}) {
      std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + long(keep));
      std::string error;
      auto b = Bitmap::FromMemory(cut, &error);
      // Some formats decode what is there (the rest stays blank); none may crash, and a refusal explains itself.
      if (!b) {
        EXPECT_FALSE(error.empty()) << mime << " " << keep;
      }
    }
    std::vector<uint8_t> noise = bytes;
    for (size_t i = 16; i < noise.size(); i += 7) noise[i] ^= 0x5A;
    std::string error;
    Bitmap::FromMemory(noise, &error);
  }
  std::string error;
  std::vector<uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
  EXPECT_FALSE(Bitmap::FromMemory(text, &error));
  EXPECT_EQ(error, "Unknown image format");
  EXPECT_FALSE(Bitmap::FromMemory({}, &error));
}

// A picture cut short, as a copy or a download that stopped, would otherwise print with part of it missing.
TEST(Bitmap, APictureCutShortIsRefusedAsDamaged) {
  Bitmap original(96, 64, 300, 300);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 96; ++x) original.SetPixel(x, y, Color(uint8_t(x * 37 + y * 11), uint8_t(y * 53), uint8_t(x * y)));
  for (const char* mime : {"image/png", "image/jpeg", "image/tiff", "image/gif", "image/bmp"}) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(original.Encode(mime, bytes));
    ASSERT_TRUE(Bitmap::FromMemory(bytes)) << mime;
    for (size_t keep : {bytes.size() / 2, bytes.size() * 9 / 10}) {
      std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + long(keep));
      std::string error;
      EXPECT_FALSE(Bitmap::FromMemory(cut, &error)) << mime << " cut to " << keep << " of " << bytes.size() << " bytes";
      EXPECT_NE(error.find("Damaged"), std::string::npos) << mime << ": " << error;
    }
  }
}

// ---- Oversized images are refused from their headers, before any pixel memory is taken.

uint32_t Crc32(const uint8_t* p, size_t n) {
  uint32_t c = 0xFFFFFFFF;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}

void PutBe32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v >> 24), p[1] = uint8_t(v >> 16), p[2] = uint8_t(v >> 8), p[3] = uint8_t(v);
}

void ExpectTooLarge(const std::vector<uint8_t>& bytes, const char* what) {
  std::string error;
  EXPECT_FALSE(Bitmap::FromMemory(bytes, &error)) << what;
  EXPECT_NE(error.find("too large"), std::string::npos) << what << ": " << error;
}

TEST(Bitmap, OversizedImagesAreRefused) {
  Bitmap small = Sample(8, 8, false);
  std::vector<uint8_t> png, jpeg, gif, bmp;
  ASSERT_TRUE(small.Encode("image/png", png));
  ASSERT_TRUE(small.Encode("image/jpeg", jpeg));
  ASSERT_TRUE(small.Encode("image/gif", gif));
  ASSERT_TRUE(small.Encode("image/bmp", bmp));

  // PNG: IHDR follows the signature; width and height at 16 and 20, its CRC after the 13 data bytes.
  for (auto [w, h] : {std::pair{20000u, 20000u}, {40000u, 10u}}) {
    std::vector<uint8_t> p = png;
    PutBe32(&p[16], w);
    PutBe32(&p[20], h);
    PutBe32(&p[29], Crc32(&p[12], 17));
    ExpectTooLarge(p, "png");
  }
  // JPEG: the frame header (FFC0) holds height and width, big-endian.
  std::vector<uint8_t> j = jpeg;
  for (size_t i = 2; i + 9 < j.size(); ++i)
    if (j[i] == 0xFF && j[i + 1] == 0xC0) {
      j[i + 5] = 0x9C, j[i + 6] = 0x40, j[i + 7] = 0x9C, j[i + 8] = 0x40;  // 40000 x 40000
      break;
    }
  ExpectTooLarge(j, "jpeg");
  // GIF: the image descriptor (",") holds width and height, little-endian.
  std::vector<uint8_t> g = gif;
  size_t desc = 13 + 3 * 256;
  ASSERT_EQ(g[desc], ',');
  g[desc + 5] = 0xFF, g[desc + 6] = 0xFF, g[desc + 7] = 0xFF, g[desc + 8] = 0xFF;
  ExpectTooLarge(g, "gif");
  // BMP: width and height in the info header.
  std::vector<uint8_t> b = bmp;
  b[18] = 0x00, b[19] = 0x00, b[20] = 0x01, b[21] = 0x00;  // 65536 wide
  ExpectTooLarge(b, "bmp");
  // BMP header fields by which the loader would size its buffers are checked too.
  for (auto [at, value] : {std::pair{14, 0xFF003700u}, {46, 0x40000000u}, {10, 0x7FFFFFFFu}}) {
    std::vector<uint8_t> d = bmp;
    for (int k = 0; k < 4; ++k) d[size_t(at + k)] = uint8_t(value >> (8 * k));
    std::string error;
    EXPECT_FALSE(Bitmap::FromMemory(d, &error)) << at;
    EXPECT_EQ(error, "Damaged BMP image") << at;
  }
  // TIFF: the directory's width and length entries (tags 256 and 257) claim 30000 x 30000.
  std::vector<uint8_t> t;
  ASSERT_TRUE(small.Encode("image/tiff", t));
  auto le32 = [&](size_t at) { return uint32_t(t[at]) | uint32_t(t[at + 1]) << 8 | uint32_t(t[at + 2]) << 16 | uint32_t(t[at + 3]) << 24; };
  size_t ifd = le32(4);
  int entries = t[ifd] | t[ifd + 1] << 8;
  int patched = 0;
  for (int e = 0; e < entries; ++e) {
    size_t at = ifd + 2 + 12 * size_t(e);
    int tag = t[at] | t[at + 1] << 8;
    if (tag != 256 && tag != 257) continue;
    t[at + 8] = 0x30, t[at + 9] = 0x75;  // 30000, as a short or the low half of a long
    ++patched;
  }
  ASSERT_EQ(patched, 2);
  ExpectTooLarge(t, "tiff");
}

// ---- Files whose headers promise pixel data that is not there.

void PutLe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int k = 0; k < bytes; ++k) out.push_back(uint8_t(v >> (8 * k)));
}

// A BMP with a 40-byte info header; palette entries are 0xRRGGBB.
std::vector<uint8_t> MakeBmp(int w, int h, int bitsPerPixel, uint32_t compression, const std::vector<uint32_t>& palette,
                             const std::vector<uint8_t>& pixels, uint32_t statedSize) {
  const uint32_t offset = 14 + 40 + 4 * uint32_t(palette.size());
  std::vector<uint8_t> b = {'B', 'M'};
  PutLe(b, offset + uint32_t(pixels.size()), 4);
  PutLe(b, 0, 4);
  PutLe(b, offset, 4);
  for (uint32_t v : {40u, uint32_t(w), uint32_t(h)}) PutLe(b, v, 4);
  PutLe(b, 1, 2);
  PutLe(b, uint32_t(bitsPerPixel), 2);
  for (uint32_t v : {compression, statedSize, 2835u, 2835u, uint32_t(palette.size()), 0u}) PutLe(b, v, 4);
  for (uint32_t c : palette) PutLe(b, c, 4);
  b.insert(b.end(), pixels.begin(), pixels.end());
  return b;
}

// A GIF whose one image claims w x h, with a two-colour palette and whatever image data is given.
std::vector<uint8_t> MakeGif(int w, int h, const std::vector<uint8_t>& imageData) {
  std::vector<uint8_t> g = {'G', 'I', 'F', '8', '9', 'a'};
  PutLe(g, uint32_t(w), 2);
  PutLe(g, uint32_t(h), 2);
  g.insert(g.end(), {0x80, 0, 0, 0, 0, 0, 255, 255, 255, ','});
  PutLe(g, 0, 4);
  PutLe(g, uint32_t(w), 2);
  PutLe(g, uint32_t(h), 2);
  g.push_back(0);
  g.insert(g.end(), imageData.begin(), imageData.end());
  return g;
}

// A grey TIFF of one uncompressed strip, whose byte count is stated apart from the bytes that follow.
std::vector<uint8_t> MakeTiff(int w, int h, uint32_t statedCount, const std::vector<uint8_t>& pixels) {
  std::vector<uint8_t> t = {'I', 'I', 42, 0};
  PutLe(t, 8, 4);
  const std::pair<uint16_t, uint32_t> entries[] = {{256, uint32_t(w)}, {257, uint32_t(h)}, {258, 8}, {259, 1},
                                                   {262, 1}, {273, 0}, {277, 1}, {278, uint32_t(h)}, {279, statedCount}};
  PutLe(t, 9, 2);
  for (auto [tag, value] : entries) {
    bool isLong = tag == 273 || tag == 279;
    PutLe(t, tag, 2);
    PutLe(t, isLong ? 4 : 3, 2);
    PutLe(t, 1, 4);
    PutLe(t, tag == 273 ? 8 + 2 + 9 * 12 + 4 : value, 4);
  }
  PutLe(t, 0, 4);
  t.insert(t.end(), pixels.begin(), pixels.end());
  return t;
}

long PeakMemoryKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

TEST(Bitmap, MissingPixelDataIsRefusedBeforeTheImageIsAllocated) {
  std::vector<uint8_t> bmp;
  ASSERT_TRUE(Sample(24, 16, false).Encode("image/bmp", bmp));
  std::vector<uint8_t> tiff;
  ASSERT_TRUE(Sample(24, 16, false).Encode("image/tiff", tiff));
  // The directory's second entry is the image length: 3000 rows, the strips of all but 16 missing.
  const size_t lengthAt = (tiff[4] | tiff[5] << 8 | tiff[6] << 16 | size_t(tiff[7]) << 24) + 2 + 12;
  ASSERT_EQ(tiff[lengthAt] | tiff[lengthAt + 1] << 8, 257);
  std::vector<uint8_t> tallTiff = tiff;
  tallTiff[lengthAt + 8] = 0xB8, tallTiff[lengthAt + 9] = 0x0B;
  std::vector<uint8_t> someCodes(14, 0x84);
  someCodes.insert(someCodes.begin(), {2, 14});  // code size, then one block of codes and no end
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"bmp header alone", MakeBmp(8192, 8192, 24, 0, {}, {}, 0)},
      {"bmp cut in its last row", std::vector<uint8_t>(bmp.begin(), bmp.end() - 10)},
      {"bmp of 8 bits a pixel, short of its row padding", MakeBmp(3, 2, 8, 0, {0xFF0000, 0x00FF00}, {0, 1, 0, 0, 1, 0, 1}, 0)},
      {"bmp run-length coded without its size", MakeBmp(2, 2, 8, 1, {0, 0xFFFFFF}, {2, 1, 0, 0, 2, 0, 0, 1}, 0)},
      {"bmp run-length coded, shorter than its size", MakeBmp(2, 2, 8, 1, {0, 0xFFFFFF}, {2, 1, 0, 0, 2, 0, 0, 1}, 9)},
      {"bmp run-length coded, cut before its end", MakeBmp(8192, 8192, 8, 1, {0, 0xFFFFFF}, {255, 1}, 2)},
      {"tiff with missing strips", tallTiff},
      {"tiff of plain samples, short of its rows", MakeTiff(4, 3, 8, std::vector<uint8_t>(8, 0x80))},
      {"tiff with a strip past the end of the file", MakeTiff(4, 3, 12, std::vector<uint8_t>(8, 0x80))},
      {"gif header alone", MakeGif(2882, 19712, {})},
      {"gif with a few codes", MakeGif(2882, 19712, someCodes)},
  };
  ASSERT_EQ(cases[0].bytes.size(), 54u);
  ASSERT_EQ(cases[10].bytes.size(), 45u);
  for (const auto& c : cases) {
    long before = PeakMemoryKb();
    std::string error;
    EXPECT_FALSE(Bitmap::FromMemory(c.bytes, &error)) << c.what;
    EXPECT_NE(error.find("Damaged"), std::string::npos) << c.what << ": " << error;
    EXPECT_LT(PeakMemoryKb() - before, 32 * 1024) << c.what << " took memory for its claimed size";
  }
}

TEST(Bitmap, ImagesWithAllTheirPixelDataLoad) {
  // Rows of three 8-bit pixels are padded to four bytes; the run-length image says two of colour 1, end of line,
  // two of colour 0, end of image.
  auto plain = Bitmap::FromMemory(MakeBmp(3, 2, 8, 0, {0xFF0000, 0x00FF00}, {0, 1, 0, 0, 1, 0, 1, 0}, 0));
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->GetPixel(0, 1), Color(255, 0, 0));  // bottom row first
  EXPECT_EQ(plain->GetPixel(1, 1), Color(0, 255, 0));
  EXPECT_EQ(plain->GetPixel(0, 0), Color(0, 255, 0));
  std::string error;
  auto coded = Bitmap::FromMemory(MakeBmp(2, 2, 8, 1, {0, 0xFFFFFF}, {2, 1, 0, 0, 2, 0, 0, 1}, 8), &error);
  ASSERT_TRUE(coded) << error;
  EXPECT_EQ(coded->GetPixel(1, 1), Color(255, 255, 255));
  EXPECT_EQ(coded->GetPixel(1, 0), Color(0, 0, 0));
  auto grey = Bitmap::FromMemory(MakeTiff(4, 3, 12, std::vector<uint8_t>(12, 0x80)), &error);
  ASSERT_TRUE(grey) << error;
  EXPECT_EQ(grey->GetPixel(3, 2), Color(0x80, 0x80, 0x80));
}

TEST(Bitmap, HeaderSizeOfEveryFormatWithoutDecoding) {
  const Bitmap sample = Sample(24, 16);
  for (const char* mime : {"image/png", "image/jpeg", "image/tiff", "image/gif", "image/bmp"}) {
    SCOPED_TRACE(mime);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(sample.Encode(mime, bytes));
    int64_t width = 0, height = 0;
    ASSERT_TRUE(Bitmap::ReadHeaderSize(bytes, width, height));
    EXPECT_EQ(width, 24);
    EXPECT_EQ(height, 16);
  }
  // A GIF's size is its first image's, as the decoder's; a header alone claims its size without pixels.
  int64_t width = 0, height = 0;
  ASSERT_TRUE(Bitmap::ReadHeaderSize(MakeGif(2882, 19712, {2, 0}), width, height));
  EXPECT_EQ(width, 2882);
  EXPECT_EQ(height, 19712);
  ASSERT_TRUE(Bitmap::ReadHeaderSize(MakeBmp(8192, 8192, 24, 0, {}, {}, 0), width, height));
  EXPECT_EQ(width, 8192);
  EXPECT_FALSE(Bitmap::ReadHeaderSize(std::vector<uint8_t>{'B', 'M', 0, 0}, width, height));
  EXPECT_FALSE(Bitmap::ReadHeaderSize(std::vector<uint8_t>(64, 0), width, height));
}

// A decoded image is held once, in the bitmap: the decoders write into it rather than into a buffer of
// their own that is copied afterwards. BMP comes through its loader's own buffer of three bytes a pixel.
TEST(Bitmap, DecodingTakesLittleMoreThanTheBitmapItself) {
  // Each buffer above the allocator's largest mmap threshold (32 MiB), so that a freed one leaves no resident
  // memory behind for the next decode to reuse unseen.
  constexpr int kSide = 3000;
  Bitmap big(kSide, kSide);
  for (int y = 0; y < kSide; y += 7)
    for (int x = 0; x < kSide; x += 5) big.SetPixel(x, y, Color(200, 30, 90));
  const double bitmapKb = 4.0 * kSide * kSide / 1024;
  struct Case {
    const char* mime;
    double bitmaps;  // the peak while decoding, in bitmaps of this size
  } cases[] = {{"image/png", 1.3}, {"image/jpeg", 1.3}, {"image/tiff", 1.3}, {"image/gif", 1.3}, {"image/bmp", 2.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mime);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(big.Encode(c.mime, bytes));
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = zt::testing::ProcessStatusKb("VmRSS:");
    auto back = Bitmap::FromMemory(bytes);
    const long peak = zt::testing::ProcessStatusKb("VmHWM:");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetWidth(), kSide);
    if (before < 0 || peak < 0) GTEST_SKIP() << "no memory figures from the kernel";
    EXPECT_LT(double(peak - before), c.bitmaps * bitmapKb);
  }
}

// Inputs kept from fuzzing the decoders: each one loads or is refused with a message, and what loads can be
// written again.
TEST(Bitmap, FuzzFindingsLoadOrAreRefused) {
  const std::filesystem::path folder = std::filesystem::path(ZENTAGRA_TESTDATA_DIR) / "bitmap_corpus";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const std::string name = entry.path().filename().string();
    std::ifstream in(entry.path(), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto bitmap = Bitmap::FromMemory(bytes, &error);
    if (bitmap) {
      std::vector<uint8_t> png;
      EXPECT_TRUE(bitmap->Encode("image/png", png, &error)) << name << ": " << error;
    } else {
      EXPECT_FALSE(error.empty()) << name;
    }
  }
  EXPECT_GT(files, 0);
}

TEST(Bitmap, CropClampsToTheBitmap) {
  Bitmap b = Sample();
  auto c = b.Crop(10, 6, 100, 4);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->GetWidth(), 14);
  EXPECT_EQ(c->GetHeight(), 4);
  EXPECT_EQ(c->GetPixel(0, 0), b.GetPixel(10, 6));
  EXPECT_EQ(c->GetPixel(13, 3), b.GetPixel(23, 9));
  EXPECT_EQ(c->GetDpiX(), 300);
  EXPECT_FALSE(b.Crop(30, 0, 5, 5));
  EXPECT_FALSE(b.Crop(0, 0, 0, 5));
}

TEST(Bitmap, RotateFlipByQuarterTurns) {
  // 3 x 2 with distinct pixels: value = 10 * y + x in the red channel.
  auto make = [] {
    Bitmap b(3, 2, 200, 100);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) b.SetPixel(x, y, Color(uint8_t(10 * y + x), 0, 0));
    return b;
  };
  struct Case {
    RotateFlipType type;
    int w, h;
    int topLeft, topRight;  // source values now at the two top corners
  } cases[] = {
      {RotateFlipType::RotateNoneFlipNone, 3, 2, 0, 2},   {RotateFlipType::Rotate90FlipNone, 2, 3, 10, 0},
      {RotateFlipType::Rotate180FlipNone, 3, 2, 12, 10},  {RotateFlipType::Rotate270FlipNone, 2, 3, 2, 12},
      {RotateFlipType::RotateNoneFlipX, 3, 2, 2, 0},      {RotateFlipType::Rotate90FlipX, 2, 3, 0, 10},
      {RotateFlipType::Rotate180FlipX, 3, 2, 10, 12},     {RotateFlipType::Rotate270FlipX, 2, 3, 12, 2},
  };
  for (const auto& c : cases) {
    Bitmap b = make();
    b.RotateFlip(c.type);
    ASSERT_EQ(b.GetWidth(), c.w) << int(c.type);
    ASSERT_EQ(b.GetHeight(), c.h);
    EXPECT_EQ(b.GetPixel(0, 0).GetR(), c.topLeft) << int(c.type);
    EXPECT_EQ(b.GetPixel(c.w - 1, 0).GetR(), c.topRight) << int(c.type);
    EXPECT_EQ(b.GetDpiX(), c.w == 3 ? 200 : 100);  // a quarter turn swaps the resolutions
  }
  EXPECT_EQ(RotateFlipType::RotateNoneFlipY, RotateFlipType::Rotate180FlipX);
}

// What a JPEG costs to decode is known from its header: a progressive one keeps the coefficients of all its
// blocks, a sequential one nothing of the kind. A file whose scans repeat (each decoded again over the whole
// picture) or that has a scan for every coefficient is refused at once; the same pictures written as encoders
// write them decode.
TEST(BitmapJpeg, DecodeCostAndScansThatRepeatOrAbound) {
  using testing::GradientJpeg;
  using testing::JpegScans;
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int64_t decodeBytes;  // 64 x 64: 64 blocks a full component, 16 a quarter one; 128 bytes a block
    const char* refusal;  // empty: decodes
  };
  const std::vector<uint8_t> progressive = GradientJpeg(64, 64, JpegScans::progressive);
  const Case cases[] = {
      {"sequential", GradientJpeg(64, 64, JpegScans::sequential), 0, ""},
      {"progressive 4:4:4", progressive, 3 * 64 * 128, ""},
      {"progressive 4:2:0", GradientJpeg(64, 64, JpegScans::progressive, false), (64 + 2 * 16) * 128, ""},
      {"a scan repeated", testing::RepeatScan(progressive, 1, 50), 3 * 64 * 128,
       "its progressive scans repeat what earlier scans gave"},
      {"a scan a coefficient", GradientJpeg(64, 64, JpegScans::coefficients), 3 * 64 * 128,
       "it has more than 100 scans"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int64_t width = 0, height = 0, decodeBytes = -1;
    ASSERT_TRUE(Bitmap::ReadHeaderSize(c.bytes, width, height, &decodeBytes));
    EXPECT_EQ(width, 64);
    EXPECT_EQ(decodeBytes, c.decodeBytes);
    std::string error;
    const std::unique_ptr<Bitmap> decoded = Bitmap::FromMemory(c.bytes, &error);
    if (std::string(c.refusal).empty()) {
      ASSERT_TRUE(decoded) << error;
      // The gradient's red grows to the right.
      EXPECT_GT(decoded->GetPixel(60, 32).GetR(), decoded->GetPixel(3, 32).GetR() + 150);
    } else {
      EXPECT_FALSE(decoded);
      EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
    }
  }
}

// A progressive picture whose coefficients take more than a picture may take beside its pixels is refused from
// its header, before the decoder takes them.
TEST(BitmapJpeg, AProgressivePictureBeyondTheDecodeBudgetIsRefusedFromItsHeader) {
  std::vector<uint8_t> j = testing::GradientJpeg(64, 64, testing::JpegScans::progressive);
  // 6000 x 6001 at 4:4:4: 3 x 750 x 751 blocks of 128 bytes, 216 MB.
  for (size_t i = 2; i + 9 < j.size(); ++i)
    if (j[i] == 0xFF && j[i + 1] == 0xC2) {
      j[i + 5] = uint8_t(6001 >> 8), j[i + 6] = uint8_t(6001 & 0xFF), j[i + 7] = uint8_t(6000 >> 8),
      j[i + 8] = uint8_t(6000 & 0xFF);
      break;
    }
  int64_t width = 0, height = 0, decodeBytes = 0;
  ASSERT_TRUE(Bitmap::ReadHeaderSize(j, width, height, &decodeBytes));
  EXPECT_EQ(height, 6001);
  EXPECT_EQ(decodeBytes, int64_t(3) * 750 * 751 * 128);
  std::string error;
  EXPECT_FALSE(Bitmap::FromMemory(j, &error));
  EXPECT_NE(error.find("takes 216288000 bytes to decode"), std::string::npos) << error;
}

}  // namespace
}  // namespace zt
