#include "render/objects/image_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testsupport/temp_folder.h"

namespace zt {
namespace {

void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// What a refused label says of its picture: each way a named file can fail to give one.
TEST(DataImageFile, APictureThatGivesNoImageSaysWhy) {
  testing::TempFolder dir;
  std::vector<uint8_t> png;
  ASSERT_TRUE(Bitmap(40, 30).Encode("image/png", png));
  Write(dir / "good.png", png);
  Write(dir / "cut.png", std::vector<uint8_t>(png.begin(), png.begin() + long(png.size() / 2)));
  Write(dir / "notes.jpg", {'S', 'K', 'U', '\n'});
  Write(dir / "empty.png", {});
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  // Sparse: one byte beyond what a picture may have, taking no disk.
  Write(dir / "huge.png", png);
  std::filesystem::resize_file(dir / "huge.png", kMaxDataImageFileBytes + 1);
  const struct {
    std::string path, why;
  } cases[] = {
      {dir / "missing.png", "the file does not exist"},
      {dir.path(), "it is not a file"},
      {dir / "pipe", "it is not a file"},
      {dir / "empty.png", "the file is empty"},
      {dir / "notes.jpg", "the file is not a picture"},
      {dir / "cut.png", "the picture cannot be decoded (damaged PNG image"},
      {dir / "huge.png", "the file is larger than the 64 MB a picture may have"},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(LoadDataImageFile(c.path, &why)) << c.path;
    EXPECT_EQ(why.substr(0, c.why.size()), c.why) << c.path;
  }
  std::string why = "untouched";
  auto good = LoadDataImageFile(dir / "good.png", &why);
  ASSERT_TRUE(good);
  EXPECT_EQ(good->GetWidth(), 40);
  EXPECT_EQ(why, "untouched");
  // No name, no picture and nothing to say: the image prints nothing as intended.
  EXPECT_FALSE(LoadDataImageFile("", &why));
  EXPECT_EQ(why, "untouched");
}

// A picture is held to the pixels it may take from the size its header declares, before it is decoded; what is
// left of a label's pictures is named when others took some.
TEST(DataImageFile, APictureBeyondThePixelsItMayTakeIsRefusedFromItsHeader) {
  testing::TempFolder dir;
  std::vector<uint8_t> png;
  ASSERT_TRUE(Bitmap(300, 200).Encode("image/png", png));
  Write(dir / "photo.png", png);
  std::string why;
  EXPECT_TRUE(LoadDataImageFile(dir / "photo.png", &why, 60000));
  EXPECT_FALSE(LoadDataImageFile(dir / "photo.png", &why, 59999));
  EXPECT_EQ(why,
            "the picture of 300 x 200 pixels holds 60,000 pixels, more than the 59,999 left of the 36,000,000 that the "
            "pictures of a label may hold together");
  // A header that claims more than the file holds is refused as well, without a decode.
  std::vector<uint8_t> claims = png;
  claims[16] = 0, claims[17] = 0, claims[18] = 0x40, claims[19] = 0;  // width 16384
  claims[20] = 0, claims[21] = 0, claims[22] = 0x40, claims[23] = 0;  // height 16384
  Write(dir / "claims.png", claims);
  EXPECT_FALSE(LoadDataImageFile(dir / "claims.png", &why));
  EXPECT_EQ(why,
            "the picture of 16384 x 16384 pixels holds 268,435,456 pixels, more than the 36,000,000 that the pictures "
            "of a label may hold together");
  // The picture with its bytes, for a stock's background.
  auto kept = LoadPictureFile(dir / "photo.png", &why);
  ASSERT_TRUE(kept);
  EXPECT_EQ(std::vector<uint8_t>(kept->SourceBytes().begin(), kept->SourceBytes().end()), png);
  int64_t width = 0, height = 0;
  EXPECT_TRUE(ReadPictureFileSize(dir / "photo.png", width, height, &why));
  EXPECT_EQ(width, 300);
  EXPECT_EQ(height, 200);
}

}  // namespace
}  // namespace zt
