// The rules after a text's edit run where the edit changed what they derive from: a box, a phantom mark or a
// printer-font setting another writer stored stays when the user changed something else, and follows the rule when
// the user changed what the rule reads.
#include "view/text_edit_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "render/richtext/rich_text_measure.h"
#include "view/design_view_testing.h"
#include "view/label_view.h"

namespace zt {
namespace {

std::string Rtf(const std::string& body, const std::string& colours = "") {
  return R"({\rtf1\ansi{\fonttbl{\f0\fswiss DejaVu Sans;}})" + colours + R"(\pard\f0\fs24 )" + body + R"(\par})";
}

// A stretched text as another writer stored it: its box is not the size its words measure.
std::unique_ptr<CLabelObject> StretchedText() {
  auto o = std::make_unique<CLabelObject>();
  o->kind = kindText;
  o->textFitMode = 0;
  o->dataSource = sourceUserInput;
  o->left = 1000, o->top = -1000, o->width = 1500, o->height = 250;
  o->text = o->rtfSizing = Rtf("Net 500 g");
  o->unrotatedWidth = 1400, o->unrotatedHeight = 240;
  return o;
}

TEST(TextEditRules, AStretchedTextTakesTheSizeOfItsWordsWhereTheEditChangesIt) {
  const struct {
    const char* name;
    std::function<void(CLabelObject&)> edit;
    bool measured;
  } cases[] = {
      {"a colour", [](CLabelObject& o) { o.text = Rtf(R"(\cf1 Net 500 g)", R"({\colortbl ;\red192\green0\blue0;})"); },
       false},
      {"the words", [](CLabelObject& o) { o.text = Rtf("Net 1000 g"); }, true},
      {"the width", [](CLabelObject& o) { o.width = 3000; }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<CLabelObject> stored = StretchedText();
    const std::unique_ptr<CLabelObject> o = stored->Clone();
    c.edit(*o);
    const std::unique_ptr<CLabelObject> expected = o->Clone();
    if (c.measured) UpdateHeightFromRichText(*expected, 0);
    SizeTextFromRichText(*o, stored.get(), 0);
    EXPECT_EQ(o->width, expected->width);
    EXPECT_EQ(o->height, expected->height);
    EXPECT_EQ(o->unrotatedWidth, c.measured ? o->width : 1400);
    EXPECT_EQ(o->unrotatedHeight, c.measured ? o->height : 240);
    // Resizing scales from the text as it now is, its colour too.
    EXPECT_EQ(o->rtfSizing, o->text);
  }
  // A new text has no stored form: it takes its size.
  const std::unique_ptr<CLabelObject> fresh = StretchedText();
  SizeTextFromRichText(*fresh, nullptr, 0);
  EXPECT_NE(fresh->height, 250);
  EXPECT_EQ(fresh->unrotatedHeight, fresh->height);
}

TEST(TextEditRules, ACircularTextIsAsHighAsWideOnceItsBoxOrStyleChanges) {
  auto stored = StretchedText();
  stored->textFitMode = 2, stored->width = 2000, stored->height = 1500;
  auto coloured = stored->Clone();
  coloured->textColor = Color(192, 0, 0);
  SizeTextFromRichText(*coloured, stored.get(), 0);
  EXPECT_EQ(coloured->height, 1500);
  auto widened = stored->Clone();
  widened->width = 2400;
  SizeTextFromRichText(*widened, stored.get(), 0);
  EXPECT_EQ(widened->height, 2400);
}

// A font chosen on the format bar: the rules it does not govern leave what is stored.
TEST(TextEditRules, TheFormatBarsFontLeavesWhatItDoesNotGovern) {
  const struct {
    const char* name;
    std::function<void(CLabelObject&)> stored;
    std::function<void(CLabelObject&)> edit;
    std::function<void(const CLabelObject&)> check;
  } cases[] = {
      {"bold on a turned phantom keeps it a phantom, turned",
       [](CLabelObject& o) { o.rotation = o.rotationChoice = 90, o.phantom = 1; },
       [](CLabelObject& o) { o.textFont.weight = 800; },
       [](const CLabelObject& o) {
         EXPECT_EQ(o.phantom, 1);
         EXPECT_EQ(o.rotation, 90);
       }},
      {"linked fields chosen are never phantoms", [](CLabelObject& o) { o.phantom = 1; },
       [](CLabelObject& o) { o.dataSource = sourceLinkedField; }, [](const CLabelObject& o) { EXPECT_EQ(o.phantom, 0); }},
      {"a face on a stored circular printer-font text keeps its circle and border",
       [](CLabelObject& o) { o.usePrinterFont = 1, o.textFitMode = 2, o.circularText = 1, o.height = o.width = 2000; },
       [](CLabelObject& o) { o.textFont.SetFaceName("DejaVu Serif"); },
       [](const CLabelObject& o) {
         EXPECT_EQ(o.textFitMode, 2);
         EXPECT_EQ(o.circularText, 1);
       }},
      {"printer fonts chosen take the circle and border away",
       [](CLabelObject& o) { o.textFitMode = 2, o.circularText = 1, o.height = o.width = 2000; },
       [](CLabelObject& o) { o.usePrinterFont = 1; },
       [](const CLabelObject& o) {
         EXPECT_EQ(o.textFitMode, 1);
         EXPECT_EQ(o.circularText, 0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::DesignViewFixture f;
    CLabelObject stored;
    stored.kind = kindText;
    stored.text = Rtf("Lot 4711");
    c.stored(stored);
    const std::unique_ptr<CLabelObject> o = stored.Clone();
    c.edit(*o);
    EXPECT_EQ(f.view.NormalizeTextObject(*o, &stored), 0);
    c.check(*o);
  }
}

}  // namespace
}  // namespace zt
