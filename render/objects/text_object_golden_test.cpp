// Text and RFID objects drawn as the user sees them, against reviewed pictures in testdata/text_objects.
// The fonts are pinned, so a picture changes only when the drawing does. ZENTAGRA_UPDATE_GOLDENS=1 writes the
// pictures anew instead of comparing (for review before they are kept).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "model/fake_label_view_services_testing.h"
#include "model/label_object.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "render/print_check_testing.h"
#include "render/richtext/rich_text_buffer.h"

namespace zt {
namespace {

const bool kFontsPinned = [] {
  setenv("FONTCONFIG_FILE", ZENTAGRA_TESTDATA_DIR "/fonts/fonts.conf", 1);
  return true;
}();

// A pixel counts as changed when its grey level moves by more than this; a picture may have this share of
// changed pixels (anti-aliased edges move with the font engine's version).
constexpr int kGreyTolerance = 96;
constexpr double kChangedShare = 0.001;

std::string Rtf(const std::string& text, int halfPoints = 32, const std::string& face = "Arial") {
  return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 " + face + ";}}\\pard\\f0\\fs" +
         std::to_string(halfPoints) + " " + text + "\\par}";
}

std::unique_ptr<CLabelObject> Text(const std::string& body, int width = 2880, int height = -720) {
  auto o = std::make_unique<CLabelObject>();
  o->kind = kindText;
  o->left = 360, o->top = -360, o->width = width, o->height = height;
  o->text = Rtf(body);
  o->plainText = body;
  o->textFitMode = 1;
  return o;
}

int Grey(Color c) { return (c.GetR() * 299 + c.GetG() * 587 + c.GetB() * 114) / 1000; }

// 144 dpi (ten twips a pixel), 3.5 by 2.5 inches.
void ExpectGolden(const std::string& name, CLabelObject& o, int printing, const LabelViewServices* view = nullptr) {
  ASSERT_TRUE(kFontsPinned);
  Bitmap page(504, 360, 144.0, 144.0);
  Graphics g(page);
  g.Clear(Color::White());
  g.SetTwipsWorld(0, true);
  // A print checks the label on its page before it draws it.
  if (printing) {
    ASSERT_EQ(testing::CheckForPrint(o, g, 1, 0, 0, view), std::nullopt);
  }
  o.Draw(view, 0, 0, 0, g, 0, 0, nullptr, printing ? 1 : -10000, printing, 0);
  const std::string path = std::string(ZENTAGRA_TESTDATA_DIR) + "/text_objects/" + name + ".png";
  if (const char* update = std::getenv("ZENTAGRA_UPDATE_GOLDENS"); update && std::string(update) == "1") {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(page.Save(path, "image/png"));
    return;
  }
  std::string error;
  auto golden = Bitmap::FromFile(path, &error);
  ASSERT_TRUE(golden) << path << ": " << error;
  ASSERT_EQ(golden->GetWidth(), page.GetWidth());
  ASSERT_EQ(golden->GetHeight(), page.GetHeight());
  int changed = 0, ink = 0;
  for (int y = 0; y < page.GetHeight(); ++y)
    for (int x = 0; x < page.GetWidth(); ++x) {
      const int a = Grey(page.GetPixel(x, y)), b = Grey(golden->GetPixel(x, y));
      if (std::abs(a - b) > kGreyTolerance) ++changed;
      if (b < 128) ++ink;
    }
  EXPECT_GT(ink, 50) << name << ": the picture shows nothing";
  EXPECT_LE(changed, int(kChangedShare * page.GetWidth() * page.GetHeight())) << name;
}

TEST(TextObjectGolden, StretchToFit) {
  auto o = Text("Stretched text");
  o->textFitMode = 0;
  o->text = Rtf("Stretched text", 40);
  ExpectGolden("stretch", *o, 0);
}

TEST(TextObjectGolden, WrapToBox) {
  auto o = Text("A longer text that wraps inside its box, line after line", 2880, -1800);
  o->wordWrap = 1;
  ExpectGolden("wrap_to_box", *o, 0);
}

TEST(TextObjectGolden, AutoFitOfAPrintedCounter) {
  auto o = Text("", 3600, -1080);
  o->textFitMode = 0;
  o->fitVariableData = 1;
  o->dataSource = sourceCounter;
  o->SetEvaluatedText(Rtf("00042", 24));
  ExpectGolden("auto_fit", *o, 1);
}

TEST(TextObjectGolden, AutoFitWithAutoWrap) {
  FakeLabelViewServices view;
  RichTextBuffer hidden;
  view.hiddenRichText = &hidden;
  auto o = Text("", 3600, -1800);
  o->textFitMode = 0;
  o->fitVariableData = 1, o->autoFit = 1;
  o->dataSource = sourceDatabase;
  o->SetEvaluatedText(Rtf("Fresh apples from the orchard on the hill, picked this morning", 24));
  ExpectGolden("auto_fit_wrap", *o, 1, &view);
}

TEST(TextObjectGolden, WhiteOnBlack) {
  auto o = Text("White on black", 2880, -720);
  o->whiteOnBlack = 1;
  ExpectGolden("white_on_black", *o, 0);
}

TEST(TextObjectGolden, RoundedAndPlainBorders) {
  for (double corner : {25.0, 0.0}) {
    auto o = Text("Bordered", 2880, -1080);
    o->circularText = 1;           // the border flag
    o->borderColor2 = 0x00800000;  // dark blue as a colour reference
    o->textBorderOption1 = 3;      // 1 pt
    o->textBorderValue = corner;
    ExpectGolden(corner > 0 ? "border_rounded" : "border_plain", *o, 0);
  }
}

TEST(TextObjectGolden, CircularTextBothWays) {
  for (int direction : {0, 1}) {
    auto o = Text("ROUND AND ROUND", 2880, -2880);
    o->textFitMode = 2;
    o->textLayoutOption2 = 140;
    o->textLayoutOption4 = direction;
    o->textLayoutOption5 = 1.0;
    o->circularText = 1;
    o->textBorderOption2 = 1;  // an ellipse around it
    ExpectGolden(direction == 0 ? "circular_outside" : "circular_inside", *o, 0);
  }
}

TEST(TextObjectGolden, RotatedPlainLines) {
  auto o = Text("First line\rSecond line", 720, 2880);
  o->left = 1440, o->top = -2880;
  o->rotation = 90;
  o->unrotatedWidth = 2880, o->unrotatedHeight = 720;
  o->referenceHeight = 2880, o->rotationLayoutValue = 720;
  ExpectGolden("rotated_lines", *o, 0);
}

TEST(TextObjectGolden, ShiftJisPromptText) {
  auto o = Text("", 3600, -720);
  o->dataSource = sourcePrompt;
  o->promptName = "Origin";
  o->textKindOption = 1, o->encoding = 2, o->nonLocalEncoding = 1;  // code page 932
  o->textFont.SetFaceName("MS Gothic");
  o->SetEvaluatedText("\u65E5\u672C\u8A9E 2026");  // Japanese (three kanji) and a year
  ExpectGolden("shift_jis", *o, 1);
}

TEST(TextObjectGolden, HebrewRightToLeftDatabaseText) {
  auto o = Text("", 3600, -720);
  o->dataSource = sourceDatabase;
  o->textKindOption = 1, o->encoding = 12, o->nonLocalEncoding = 1, o->rightToLeft = 1;  // code page 1255
  o->SetEvaluatedText("\u05E9\u05DC\u05D5\u05DD 12.");  // shalom, a number and a full stop
  ExpectGolden("hebrew_rtl", *o, 1);
}

TEST(TextObjectGolden, RfidFrame) {
  auto o = Text("EPC 3000 1234", 2880, -1080);
  o->kind = kindRfid;
  ExpectGolden("rfid_frame", *o, 0);
}

}  // namespace
}  // namespace zt
