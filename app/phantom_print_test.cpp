// A phantom object is drawn on the design screen and absent from every print, of whatever kind it is: a stored
// label may mark any object so, and its print neither shows it nor refuses it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/label_pdf_testing.h"
#include "model/label_object.h"
#include "print/print_label_testing.h"
#include "testsupport/decode.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

// Across the label's right edge: a symbol or text there that printed would be refused.
constexpr int32_t kLeft = 4000, kTop = -600, kWide = 2600, kHigh = 900;

std::unique_ptr<CLabelObject> Shape(int32_t kind) { return testing::BorderedShape(kind, kLeft, kTop, kWide, kHigh); }

std::unique_ptr<CLabelObject> Symbol() {
  auto o = testing::Code128Object(kLeft, kTop, kWide, -kHigh, 15, sourceUserInput);
  o->data = "PHANTOM1";
  return o;
}

std::unique_ptr<CLabelObject> Text() {
  auto o = testing::LotText(1);
  o->left = kLeft, o->top = kTop, o->width = kWide, o->height = -kHigh;
  return o;
}

std::unique_ptr<CLabelObject> Picture() { return testing::StripedPicture(kLeft, kTop, kWide, kHigh); }

int InkedDots(const testing::GreyImage& page) {
  int inked = 0;
  for (uint8_t dot : page.pixels) inked += dot < 160 ? 1 : 0;
  return inked;
}

TEST(PhantomPrint, APhantomOfEveryKindIsAbsentFromThePrintAndRefusedForNothing) {
  const struct {
    const char* name;
    std::function<std::unique_ptr<CLabelObject>()> make;
  } kinds[] = {
      {"text", Text},
      {"Code 128", Symbol},
      {"picture", Picture},
      {"rectangle", [] { return Shape(kindRectangle); }},
      {"ellipse", [] { return Shape(kindEllipse); }},
      {"line", [] { return Shape(kindLine); }},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.name);
    testing::TempFolder temp;
    LabelState label = testing::PromptItemLabel();
    label.objects.clear();
    label.objects.push_back(kind.make());
    label.objects.back()->phantom = 1;
    const testing::LabelPdf printed = testing::PrintLabelToPdf(temp, label);
    ASSERT_EQ(printed.ending.exitCode, 0) << printed.ending.standardError;
    EXPECT_EQ(printed.ending.standardError, "");
    EXPECT_EQ(InkedDots(printed.Page(100)), 0);

    // The same object printed as itself inks the page, where the edge lets it.
    testing::TempFolder shown;
    label.objects.back()->phantom = 0;
    label.objects.back()->left = 300;
    const testing::LabelPdf real = testing::PrintLabelToPdf(shown, label);
    ASSERT_EQ(real.ending.exitCode, 0) << real.ending.standardError;
    EXPECT_GT(InkedDots(real.Page(100)), 20);
  }
}

}  // namespace
}  // namespace zt
