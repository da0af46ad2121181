#include "model/label_image.h"

#include <gtest/gtest.h>

#include "platform/graphics/metafile_samples_testing.h"

namespace zt {
namespace {

TEST(LabelImage, MetafileInAnImageStreamIsNotRendered) {
  // The bitmaps read metafiles for pictures a user chooses; a label file's image streams hold pixels only.
  for (const auto& bytes : {testing::SampleWmf(100, 100, 100, 0), testing::SampleEmf(2540, 2540)}) {
    ASSERT_TRUE(Bitmap::FromMemory(bytes));
    EXPECT_TRUE(IsMetafileBytes(bytes));
    EXPECT_EQ(CLabelImage::Decode(bytes), nullptr);
  }
  auto png = CLabelImage::Create(2, 2)->EncodePng();
  ASSERT_TRUE(png);
  EXPECT_FALSE(IsMetafileBytes(*png));
  EXPECT_NE(CLabelImage::Decode(*png), nullptr);
}

}  // namespace
}  // namespace zt
