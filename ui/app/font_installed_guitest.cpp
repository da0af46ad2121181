// A font installed while a label is open (its file copied into a font folder, fc-cache run) is drawn with at the
// designer's next repaint, as a new start of the program draws it. The built program on the test's display, read
// from the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/label_object.h"
#include "testsupport/file_bytes.h"
#include "testsupport/temp_folder.h"
#include "ui/app/designer_program_testing.h"
#include "ui/app/program_driver_testing.h"

namespace zt {
namespace {

using namespace testing;
using namespace std::chrono_literals;

constexpr const char* kFace = "Purisa";
const fs::path kFaceFile = "/usr/share/fonts/truetype/tlwg/Purisa.ttf";

// The red reference, and the text in the face installed later beside it.
constexpr int kRedLeft = 144, kRedTop = -144, kRedWidth = 720, kRedHeight = 360;
constexpr int kTextLeft = 144, kTextTop = -720, kTextWidth = 4000, kTextHeight = -900;

std::unique_ptr<CLabelObject> TextIn(const std::string& face) {
  auto o = std::make_unique<CLabelObject>();
  o->kind = kindText;
  o->left = kTextLeft, o->top = kTextTop, o->width = kTextWidth, o->height = kTextHeight;
  o->textFitMode = 1;
  o->plainText = o->wideText = "Hamburgefonstiv";
  o->textFont.SetFaceName(face);
  o->text = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 " + face +
            ";}}\\pard\\f0\\fs64 Hamburgefonstiv\\par}";
  return o;
}

// The toolkit's own faces ("Sans" and the generic names) kept on the DejaVu faces: a face installed must not
// change the designer's own layout, only the text drawn in it.
std::string Aliases() {
  std::string aliases;
  for (const auto& [generic, face] : {std::pair{"sans-serif", "DejaVu Sans"}, std::pair{"Sans", "DejaVu Sans"},
                                      std::pair{"serif", "DejaVu Serif"}, std::pair{"Serif", "DejaVu Serif"},
                                      std::pair{"monospace", "DejaVu Sans Mono"}, std::pair{"Monospace", "DejaVu Sans Mono"}})
    aliases += std::string("<alias binding=\"strong\"><family>") + generic + "</family><prefer><family>" + face +
               "</family></prefer></alias>\n";
  return aliases;
}

// The pixels of the text's box, placed by the red reference.
std::vector<uint8_t> TextPixels(const ScreenPicture& picture, const PixelBox& red) {
  const double perTwip = (red.right - red.left + 1) / double(kRedWidth);
  const int x0 = red.left + int((kTextLeft - kRedLeft) * perTwip), y0 = red.top + int((kRedTop - kTextTop) * perTwip);
  const int x1 = x0 + int(kTextWidth * perTwip), y1 = y0 + int(-kTextHeight * perTwip);
  std::vector<uint8_t> pixels;
  for (int y = std::max(0, y0); y < std::min(picture.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(picture.width, x1); ++x)
      for (int c = 0; c < 3; ++c) pixels.push_back(picture.rgb[(size_t(y) * picture.width + x) * 3 + c]);
  return pixels;
}

// The program's start with its label, its red reference and text shown whole.
struct Shown {
  Window main = 0;
  PixelBox red;
};
Shown StartWithLabel(ProgramDriver& program, Designer& d, const std::string& label) {
  Shown shown;
  EXPECT_TRUE(program.Start({label}));
  EXPECT_TRUE(d.StartUp(true));
  shown.main = program.WindowTitled(kMainTitle);
  shown.red = AwaitWholeRed(program, shown.main, kRedWidth, kRedHeight);
  return shown;
}

TEST(FontInstalled, AFontInstalledWhileALabelIsOpenIsDrawnWithAtTheNextRepaintAsANewStartDrawsIt) {
  if (!fs::exists(kFaceFile)) GTEST_SKIP() << kFaceFile << " is not installed (tools/install-deps: fonts-thai-tlwg)";
  TempFolder fonts;
  fs::create_directories(fonts / "installed");
  // The machine's fonts for this test: the faces the designer shows itself in, whatever is installed, and a folder
  // fonts are installed in.
  std::ofstream(fonts / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig>\n"
                                         "<dir>/usr/share/fonts/truetype/liberation</dir>\n"
                                         "<dir>/usr/share/fonts/truetype/dejavu</dir>\n<dir>"
                                      << (fonts / "installed") << "</dir>\n<cachedir>" << (fonts / "cache")
                                      << "</cachedir>\n"
                                      << Aliases() << "</fontconfig>\n";
  ScopedEnv config("FONTCONFIG_FILE", (fonts / "fonts.conf").c_str());

  ProgramDriver program;
  ASSERT_TRUE(program.Connected()) << "no display";
  Designer d(program);
  std::vector<std::unique_ptr<CLabelObject>> objects;
  objects.push_back(RedRectangle(kRedLeft, kRedTop, kRedWidth, -kRedHeight));
  objects.push_back(TextIn(kFace));
  const std::string label = program.Folder() / "label.lbx";
  // At a zoom of its own: the designer's bars, which fall back to another face of the machine's, may take another
  // width once a face is installed, and a label fitted to the window would then show at another scale.
  WriteBytes(label, LabelOfSize(4, 3, std::move(objects)));
  LabelState state;
  ASSERT_TRUE(ReadLabel(label, state));
  state.zoomMode = 2, state.zoomPercent = 100;
  WriteBytes(label, LabelFileBytes(state));

  Shown open = StartWithLabel(program, d, label);
  ASSERT_FALSE(open.red.Empty()) << "the red reference never showed whole";
  const std::vector<uint8_t> fallback = TextPixels(program.Picture(open.main), open.red);
  ASSERT_FALSE(fallback.empty());

  // Installed as a user installs a font: its file in a font folder, the folder's cache made again.
  fs::copy_file(kFaceFile, fs::path(fonts / "installed") / kFaceFile.filename());
  std::system(("fc-cache '" + (fonts / "installed") + "' >/dev/null 2>&1").c_str());
  std::vector<uint8_t> repainted;
  EXPECT_TRUE(Eventually([&] {
    program.AskToRepaint(open.main);
    repainted = TextPixels(program.Picture(open.main), open.red);
    return repainted != fallback;
  })) << "the repaint still draws the text without the face installed";
  program.Keys("alt+f x");
  if (AwaitMessage(program, open.main, 5s)) program.Keys("alt+n");
  ASSERT_TRUE(program.AwaitEnd());

  // A new start, the face installed before it.
  Shown fresh = StartWithLabel(program, d, label);
  ASSERT_FALSE(fresh.red.Empty());
  std::vector<uint8_t> started;
  EXPECT_TRUE(Eventually([&] {
    started = TextPixels(program.Picture(fresh.main), fresh.red);
    return started == repainted;
  })) << "the repaint and a new start draw the text differently";
  program.Keys("alt+f x");
  if (AwaitMessage(program, fresh.main, 5s)) program.Keys("alt+n");
  EXPECT_TRUE(program.AwaitEnd());
}

}  // namespace
}  // namespace zt
