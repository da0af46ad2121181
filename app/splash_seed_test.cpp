/*
 * Checks the installed bitmap by decoding the barcode in its pixels, then checks the copying into
 * a program folder by comparing bytes on disk. Each copying test works in a temporary folder of
 * its own and covers one outcome: copied, already there, or failed.
 */
#include "app/splash_seed.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/graphics/bitmap.h"
#include "testsupport/decode.h"
#include "testsupport/graphics_capture.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

using testing::TempFolder;

// A file that cannot be opened reads as an empty string, so two equal reads alone do not prove
// that either file exists.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SplashSeed, TheProgramsBitmapShowsItsNameAsABarcode) {
  std::unique_ptr<Bitmap> bitmap = Bitmap::FromFile(InstalledSplashBitmap());
  ASSERT_NE(bitmap, nullptr) << InstalledSplashBitmap();
  EXPECT_EQ(bitmap->GetWidth(), 440);
  EXPECT_EQ(bitmap->GetHeight(), 260);
  EXPECT_EQ(ReadAll(InstalledSplashBitmap()).substr(0, 2), "BM");
  testing::Decoded d = testing::Decode(testing::ToGrey(*bitmap), "Code128");
  ASSERT_TRUE(d.ok) << d.error;
  EXPECT_EQ(d.text, "ZENTAGRA");
}

TEST(SplashSeed, CopiedIntoAFolderThatLacksItOnly) {
  TempFolder temp;
  const std::filesystem::path folder = temp / "home";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(PrepareSplashBitmap(folder.string(), InstalledSplashBitmap()));
  EXPECT_EQ(ReadAll(folder / "Splash.Bmp"), ReadAll(InstalledSplashBitmap()));

  // A bitmap of the user's own stays.
  std::ofstream(folder / "Splash.Bmp", std::ios::binary) << "mine";
  // True means that the folder has a bitmap, not that one was copied just now.
  EXPECT_TRUE(PrepareSplashBitmap(folder.string(), InstalledSplashBitmap()));
  EXPECT_EQ(ReadAll(folder / "Splash.Bmp"), "mine");
}

TEST(SplashSeed, NothingHalfMadeWhenTheCopyFails) {
  TempFolder temp;
  const std::filesystem::path folder = temp / "home";
  std::filesystem::create_directories(folder);
  EXPECT_FALSE(PrepareSplashBitmap(folder.string(), temp / "missing.bmp"));
  // An empty folder also rules out a partial or temporary file left under another name.
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

}  // namespace
}  // namespace zt
