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
  label.objects[0]->counterStartText = "9223372036854775807";
  EXPECT_FALSE(LabelRefusal(label, 1, 1, 300));
}

}  // namespace
}  // namespace zt
