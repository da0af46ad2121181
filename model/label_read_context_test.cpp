#include "model/label_read_context.h"

#include <gtest/gtest.h>

#include "model/label_object.h"
#include "model/png_stream.h"
#include "model/record_testing.h"
#include "platform/core/archive.h"

namespace zt {
namespace {

using testing::StoreObject;

std::unique_ptr<CLabelImage> Image(int width, int height) {
  auto image = CLabelImage::Create(width, height);
  image->SetPixel(0, 0, Color(255, 10, 20, 30));
  return image;
}

std::vector<uint8_t> Encoded(int width, int height, const char* mime) {
  std::vector<uint8_t> out;
  EXPECT_TRUE(Image(width, height)->GetBitmap().Encode(mime, out));
  return out;
}

// Reads one record within the budget and decodes its images as a label does after its last record.
std::unique_ptr<CLabelObject> Read(const std::vector<uint8_t>& bytes, int64_t objects, int64_t pixels) {
  LabelReadContext context(objects, pixels);
  auto object = std::make_unique<CLabelObject>();
  CArchive ar(CArchive::load, std::span<const uint8_t>(bytes));
  object->ReadRecord(ar, context);
  context.DecodeImages();
  return object;
}

TEST(LabelReadContext, ObjectsCountThroughEveryGroup) {
  CLabelObject group;
  group.kind = kindGroup;
  group.children.push_back(std::make_unique<CLabelObject>());
  auto inner = std::make_unique<CLabelObject>();
  inner->kind = kindGroup;
  inner->children.push_back(std::make_unique<CLabelObject>());
  inner->children.push_back(std::make_unique<CLabelObject>());
  group.children.push_back(std::move(inner));
  const std::vector<uint8_t> bytes = StoreObject(group);
  // Four objects below the one whose record it is.
  EXPECT_EQ(Read(bytes, 4, 0)->children[1]->children.size(), 2u);
  EXPECT_THROW(Read(bytes, 3, 0), CArchiveException);
}

TEST(LabelReadContext, PixelsOfAllImagesTogetherFromThePngHeaders) {
  CLabelObject o;
  o.image = Image(10, 10);
  o.secondImage = Image(5, 10);
  const std::vector<uint8_t> bytes = StoreObject(o);
  auto back = Read(bytes, 0, 150);
  ASSERT_TRUE(back->image && back->secondImage);
  EXPECT_EQ(back->secondImage->Width(), 5);
  EXPECT_EQ(back->image->Pixel(0, 0), Color(255, 10, 20, 30));

  // One pixel short: refused while reading, before anything is decoded.
  LabelReadContext context(0, 149);
  CLabelObject refused;
  CArchive ar(CArchive::load, std::span<const uint8_t>(bytes));
  EXPECT_THROW(refused.ReadRecord(ar, context), CArchiveException);
  EXPECT_FALSE(refused.image);
}

TEST(LabelReadContext, RawBytesTakeThePlaceOfTheImageReadBefore) {
  // Raw PNG bytes replace the image of the PNG stream, which then costs nothing.
  CLabelObject o;
  o.image = Image(10, 10);
  o.image->SetStandsInForRawBytes(true);
  o.rawImage = Encoded(4, 4, "image/png");
  auto back = Read(StoreObject(o), 0, 100);
  ASSERT_TRUE(back->image);
  EXPECT_EQ(back->image->Width(), 4);
  EXPECT_FALSE(back->image->StandsInForRawBytes());
}

TEST(LabelReadContext, ImagesWithoutAPngHeaderAreCountedOnceDecoded) {
  CLabelObject o;
  o.image = Image(1, 1);
  o.image->SetStandsInForRawBytes(true);
  o.rawImage = Encoded(10, 10, "image/bmp");
  const std::vector<uint8_t> bytes = StoreObject(o);
  EXPECT_EQ(Read(bytes, 0, 100)->image->Width(), 10);
  EXPECT_THROW(Read(bytes, 0, 99), CArchiveException);
}

// Raw image bytes of any format count by the size their header declares, so a small file cannot make the
// decoder take memory for an image the label's budget has no room for.
TEST(LabelReadContext, RawImagesOfEveryFormatAreRefusedFromTheirHeaders) {
  for (const char* mime : {"image/png", "image/jpeg", "image/tiff", "image/gif", "image/bmp"}) {
    SCOPED_TRACE(mime);
    CLabelObject o;
    o.image = Image(1, 1);
    o.image->SetStandsInForRawBytes(true);
    o.rawImage = Encoded(10, 10, mime);
    const std::vector<uint8_t> bytes = StoreObject(o);
    EXPECT_EQ(Read(bytes, 0, 100)->image->Width(), 10);
    LabelReadContext context(0, 99);
    CLabelObject refused;
    CArchive ar(CArchive::load, std::span<const uint8_t>(bytes));
    EXPECT_THROW(refused.ReadRecord(ar, context), CArchiveException);
  }
}

TEST(LabelReadContext, PngHeaderSize) {
  int64_t width = 0, height = 0;
  ASSERT_TRUE(ReadPngHeaderSize(Encoded(300, 7, "image/png"), width, height));
  EXPECT_EQ(width, 300);
  EXPECT_EQ(height, 7);
  EXPECT_FALSE(ReadPngHeaderSize(Encoded(3, 3, "image/bmp"), width, height));
  EXPECT_FALSE(ReadPngHeaderSize(std::vector<uint8_t>(8, 0), width, height));
}

}  // namespace
}  // namespace zt
