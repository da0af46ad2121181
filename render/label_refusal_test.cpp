// The print check of a label's objects: what cannot print as its data says is named.
#include "render/label_refusal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/label_object.h"
#include "model/label_state.h"

namespace zt {
namespace {

// An RFID encoder takes Windows-1252: data with another letter is refused for a printer that encodes tags.
TEST(LabelRefusal, RfidDataBeyondWindows1252IsRefusedForAnEncoder) {
  LabelState label;
  auto rfid = std::make_unique<CLabelObject>();
  rfid->kind = kindRfid;
  rfid->text = "{\\rtf1 <TextObject>\\par}";
  rfid->plainText = "\u0141ukasz 42";
  rfid->nativeMode = 1;
  rfid->viewFlags = 1;
  label.objects.push_back(std::move(rfid));
  CLabelObject& o = *label.objects[0];
  const std::optional<std::string> why = LabelRefusal(label, 1, 1, 300);
  ASSERT_TRUE(why);
  EXPECT_NE(why->find("holds \"\u0141\", which an RFID encoder cannot take"), std::string::npos) << *why;
  o.plainText = "Lukasz 42 \u00e9";
  EXPECT_FALSE(LabelRefusal(label, 1, 1, 300));
  o.plainText = "\u0141ukasz 42";
  o.viewFlags = 0;  // a printer without an encoder prints nothing of it
  EXPECT_FALSE(LabelRefusal(label, 1, 1, 300));
}

TEST(LabelRefusal, CounterValuesBeyondSixtyFourBitsAreRefused) {
  LabelState label;
  auto counter = std::make_unique<CLabelObject>();
  counter->kind = kindText;
  counter->dataSource = sourceCounter;
  counter->counterStartText = "9223372036854775808";
  counter->rolloverMaximumText = "99999";
  label.objects.push_back(std::move(counter));
  const std::optional<std::string> why = LabelRefusal(label, 1, 1, 300);
  ASSERT_TRUE(why);
  EXPECT_NE(why->find("start value \"9223372036854775808\" is beyond"), std::string::npos) << *why;
  // The largest value a counter holds counts, within a range that holds it.
  label.objects[0]->counterStartText = "9223372036854775807";
  label.objects[0]->rolloverMaximumText = "9223372036854775807";
  EXPECT_FALSE(LabelRefusal(label, 1, 1, 300));
  // Outside its range it would wrap into it and print another number.
  label.objects[0]->rolloverMaximumText = "99999";
  const std::optional<std::string> outside = LabelRefusal(label, 1, 1, 300);
  ASSERT_TRUE(outside);
  EXPECT_NE(outside->find("lies outside the range it counts in, 1 to 99999"), std::string::npos) << *outside;
}

// A typed text in the printer's own font goes whole, escaped for the printer ("\u00e9" as "~233"): it must fit a
// command block as sent, or the printer would print it cut without a word. One cut to its frame is sent as far as
// the frame holds it.
TEST(LabelRefusal, AWholePrinterFontTextLongerThanACommandBlockAsSentIsRefused) {
  struct Case {
    const char* what;
    int letters;
    int32_t fitMode;
    const char* refusal;  // empty: it prints
  };
  const Case cases[] = {
      {"767 letters escaped to 3068 bytes", 767, 0, ""},
      {"800 letters escaped to 3200 bytes", 800, 0,
       "the text takes 3200 bytes of the printer's command, more than the 3071"},
      {"800 letters cut to the frame", 800, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LabelState label;
    label.stock.ShapeWidth = 4.0f, label.stock.ShapeHeight = 2.0f;
    auto text = std::make_unique<CLabelObject>();
    text->kind = kindText;
    text->left = 144, text->top = -144, text->width = 4000, text->height = -300;
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\pard\\f0\\fs24 ";
    for (int i = 0; i < c.letters; ++i) rtf += "\\'e9";
    text->text = rtf + "\\par}";
    text->usePrinterFont = 1;
    text->textFont.SetFaceName("Standard");
    text->textFont.height = 12;
    text->textFitMode = c.fitMode;
    text->viewValue2 = 0x1202;
    text->nativeMode = 1;
    label.objects.push_back(std::move(text));
    const std::optional<std::string> why = LabelRefusal(label, 1, 1, 203, true);
    if (!*c.refusal) {
      EXPECT_FALSE(why) << *why;
      continue;
    }
    ASSERT_TRUE(why);
    EXPECT_NE(why->find(c.refusal), std::string::npos) << *why;
  }
}

}  // namespace
}  // namespace zt
