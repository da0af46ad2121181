/*
 * Builds sample metafiles in memory, decodes them through Bitmap::FromMemory and checks size,
 * resolution, type and error text. Windows metafiles must come back with drawn pixels, enhanced
 * ones only with the size of their frame. Damaged samples are made by cutting or patching good
 * ones, so that each stops at a particular check in DecodeWmf or DecodeEmf.
 */
#include <gtest/gtest.h>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/metafile_samples_testing.h"

namespace zt {
namespace {

using testing::SampleEmf;
using testing::SampleWmf;

TEST(BitmapMetafile, WindowsMetafileIsRenderedAtItsOwnSize) {
  // Two inches by one, filled with red.
  auto bytes = SampleWmf(200, 100, 100, 0x0000FF);
  std::string error;
  auto bitmap = Bitmap::FromMemory(bytes, &error);
  ASSERT_TRUE(bitmap) << error;
  EXPECT_EQ(bitmap->GetType(), ImageType::Metafile);
  EXPECT_NEAR(double(bitmap->GetWidth()) / bitmap->GetHeight(), 2.0, 0.05);
  // DecodeWmf derives the resolution from the rendered pixels, so rounding to whole pixels cancels
  // out: 145 pixels would give 145 * 100 / 200 = 72.5 dpi, and 145 / 72.5 is still 2 inches.
  EXPECT_NEAR(bitmap->GetWidth() / bitmap->GetDpiX(), 2.0, 0.01);
  EXPECT_NEAR(bitmap->GetHeight() / bitmap->GetDpiY(), 1.0, 0.01);
  Color centre = bitmap->GetPixel(bitmap->GetWidth() / 2, bitmap->GetHeight() / 2);
  EXPECT_EQ(centre.GetA(), 255);
  EXPECT_GT(centre.GetR(), 200);
  EXPECT_LT(centre.GetG(), 60);
  EXPECT_LT(centre.GetB(), 60);
}

TEST(BitmapMetafile, EnhancedMetafileGivesItsFrameSizeWithoutPixels) {
  auto bitmap = Bitmap::FromMemory(SampleEmf(2540, 1270));
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->GetType(), ImageType::Metafile);
  // The frame is in hundredths of a millimetre: 2540 is one inch, so 96 pixels at 96 dpi, and 1270
  // is half of that.
  EXPECT_EQ(bitmap->GetWidth(), 96);
  EXPECT_EQ(bitmap->GetHeight(), 48);
  EXPECT_DOUBLE_EQ(bitmap->GetDpiX(), 96.0);
  EXPECT_EQ(bitmap->GetPixel(48, 24), Color(0u));
}

TEST(BitmapMetafile, TypeTravelsWithCopiesAndOtherImagesAreBitmaps) {
  auto emf = Bitmap::FromMemory(SampleEmf(2540, 2540));
  ASSERT_TRUE(emf);
  Bitmap copy(*emf);
  EXPECT_EQ(copy.GetType(), ImageType::Metafile);
  // The target already has its own size and type, so assignment has to replace the type along with
  // the pixels.
  Bitmap assigned(2, 2);
  assigned = *emf;
  EXPECT_EQ(assigned.GetType(), ImageType::Metafile);

  std::vector<uint8_t> png;
  ASSERT_TRUE(Bitmap(3, 3).Encode("image/png", png));
  auto decoded = Bitmap::FromMemory(png);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->GetType(), ImageType::Bitmap);
  EXPECT_FALSE(Bitmap::IsMetafile(png));
  EXPECT_TRUE(Bitmap::IsMetafile(SampleWmf(10, 10, 100, 0)));
  EXPECT_TRUE(Bitmap::IsMetafile(SampleEmf(100, 100)));
}

TEST(BitmapMetafile, DamagedOrOversizedMetafilesAreRefusedWithAReason) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  auto emf = SampleEmf(2540, 2540);
  // 60 bytes still reach the signature at offset 40, so IsEmf accepts them and the 88-byte check
  // in DecodeEmf has to refuse.
  std::vector<uint8_t> shortEmf(emf.begin(), emf.begin() + 60);
  auto hugeEmf = SampleEmf(2540 * 400, 2540);     // 38400 pixels wide
  // At 72 units to the inch a unit is one pixel, so DecodeWmf checks 32001 by 32001 before the
  // loader runs.
  auto hugeWmf = SampleWmf(32000, 32000, 72, 0);  // 32000 pixels square
  auto wmf = SampleWmf(100, 100, 100, 0);
  // Only the 22-byte placeable header is left, so the metafile after it is empty.
  std::vector<uint8_t> headerOnly(wmf.begin(), wmf.begin() + 22);
  auto badHeader = wmf;
  badHeader[22 + 2] = 7;  // header size of 7 words
  // 22 bytes whose header claims a record of 0x41414141 words: the loader would take 2 GB for it.
  const std::vector<uint8_t> hugeRecord = {1, 0, 9, 0, 0, 3, 11, 0, 0, 0, 0, 0,
                                           0x41, 0x41, 0x41, 0x41, 0, 0, 3, 0, 0, 0};
  auto placeableHugeRecord = wmf;
  // The low three bytes of the largest record size now claim at least 0x414141 words, over 8
  // million bytes.
  placeableHugeRecord[22 + 12] = placeableHugeRecord[22 + 13] = placeableHugeRecord[22 + 14] = 0x41;
  const Case cases[] = {{"EMF cut inside its header", shortEmf},
                        {"WMF of 22 bytes with a record of 2 GB", hugeRecord},
                        {"placeable WMF with a record larger than the file", placeableHugeRecord},
                        {"EMF wider than a bitmap", hugeEmf},
                        {"WMF above the pixel limit", hugeWmf},
                        {"placeable key with no header", headerOnly},
                        {"WMF header of a wrong size", badHeader}};
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Bitmap::FromMemory(c.bytes, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  // Cut anywhere, a metafile never crashes the decoder.
  for (size_t keep = 0; keep < wmf.size(); keep += 3) {
    std::vector<uint8_t> cut(wmf.begin(), wmf.begin() + keep);
    std::string error;
    // A cut file may still decode if enough of it is left; only a refusal has to give a reason.
    // The first round passes no bytes at all.
    if (!Bitmap::FromMemory(cut, &error)) {
      EXPECT_FALSE(error.empty()) << keep;
    }
  }
}

}  // namespace
}  // namespace zt
