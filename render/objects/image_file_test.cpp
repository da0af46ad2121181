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

}  // namespace
}  // namespace zt
