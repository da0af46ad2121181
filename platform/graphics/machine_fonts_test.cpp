#include "platform/graphics/machine_fonts.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

namespace fs = std::filesystem;

// A face the program draws with while it runs: installed into a font folder of fontconfig's after the start.
constexpr const char* kFace = "Purisa";
const fs::path kFaceFile = "/usr/share/fonts/truetype/tlwg/Purisa.ttf";

float WidthIn(const char* face) {
  Bitmap bitmap(10, 10, 96.0, 96.0);
  Graphics g(bitmap);
  const Font font(face, 24.0f);
  return g.MeasureString("Hamburgefonstiv 0123", font, PointF(0, 0)).Width;
}

// Fontconfig reading only a folder of the test's own (and Liberation for what falls back), for the test's length.
class PrivateFonts {
 public:
  explicit PrivateFonts(const testing::TempFolder& temp) {
    fs::create_directories(temp / "fonts");
    std::ofstream(temp / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig>\n"
                                          "<dir>/usr/share/fonts/truetype/liberation</dir>\n<dir>"
                                       << (temp / "fonts") << "</dir>\n<cachedir>" << (temp / "cache")
                                       << "</cachedir>\n</fontconfig>\n";
    if (const char* old = getenv("FONTCONFIG_FILE")) m_old = old;
    // The fonts as they were are what the next look compares with, as a running program's first repaint makes
    // them, so that font maps made before the switch catch up with it.
    LookForFontChanges();
    setenv("FONTCONFIG_FILE", (temp / "fonts.conf").c_str(), 1);
    FcInitReinitialize();
    LookForFontChanges();
  }
  ~PrivateFonts() {
    if (m_old)
      setenv("FONTCONFIG_FILE", m_old->c_str(), 1);
    else
      unsetenv("FONTCONFIG_FILE");
    FcInitReinitialize();
    LookForFontChanges();
  }

 private:
  std::optional<std::string> m_old;
};

TEST(MachineFonts, AFontInstalledWhileTheProgramRunsIsDrawnWithAfterTheNextLook) {
  if (!fs::exists(kFaceFile)) GTEST_SKIP() << kFaceFile << " is not installed (tools/install-deps: fonts-thai-tlwg)";
  testing::TempFolder temp;
  PrivateFonts fonts(temp);
  const uint64_t before = LookForFontChanges();
  EXPECT_EQ(LookForFontChanges(), before) << "nothing changed, nothing is loaded again";
  const float fallback = WidthIn(kFace);

  fs::copy_file(kFaceFile, fs::path(temp / "fonts") / kFaceFile.filename());
  EXPECT_EQ(WidthIn(kFace), fallback) << "until the program looks, it draws as it did";
  const uint64_t after = LookForFontChanges();
  EXPECT_GT(after, before);
  EXPECT_EQ(MachineFontsGeneration(), after);
  const float installed = WidthIn(kFace);
  EXPECT_NE(installed, fallback) << "the installed face is drawn with";

  fs::remove(fs::path(temp / "fonts") / kFaceFile.filename());
  EXPECT_GT(LookForFontChanges(), after);
  EXPECT_EQ(WidthIn(kFace), fallback) << "a face removed falls back again";
}

}  // namespace
}  // namespace zt
