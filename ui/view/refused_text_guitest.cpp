// A text the print refuses shows on the design screen as a refused barcode does: its box crossed out in red with
// the reason, a wrapped text its box cuts off as a circular one the label's edge cuts. Given room, the same text
// shows itself again.
#include <gtest/gtest.h>
#include <wx/wx.h>

#include <memory>
#include <optional>
#include <string>

#include "model/label_object.h"
#include "render/label_refusal.h"
#include "ui/framework/window_test_toolkit_testing.h"
#include "ui/view/design_canvas_testing.h"
#include "view/label_view.h"

namespace zt {
namespace {

TEST(RefusedTextOnTheScreen, ATextItsBoxCutsOffIsCrossedOut) {
  testing::WindowTestToolkit toolkit;
  ASSERT_NE(toolkit.runtime, nullptr) << "no display: run under xvfb-run";
  testing::DesignCanvas f({.title = "refused text", .zoom = 100});
  auto text = std::make_unique<CLabelObject>();
  text->kind = kindText;
  text->left = 300, text->top = -300, text->width = 2400, text->height = -60;
  text->textFitMode = 1;
  text->wordWrap = 1;
  text->text =
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Noto Sans Arabic;}}\\pard\\qr\\f0\\fs24 "
      "\\u1605?\\u1585?\\u1581?\\u1576?\\u1575?\\par}";
  text->plainText = "\u0645\u0631\u062D\u0628\u0627";
  CLabelObject& shown = f.Add(std::move(text));
  const uint32_t red = 0x0000C8;  // the refusal's red, 0x00BBGGRR
  EXPECT_TRUE(f.WaitForPixels(red, "the box crossed out", [](int n) { return n > 100; }));
  shown.height = -1000;
  EXPECT_TRUE(f.WaitForPixels(red, "the text shown again", [](int n) { return n == 0; }));
}

// A circular text whose letters run past the label's edge shows crossed out in red, and the print refuses it with
// one line naming the text and the edge; moved whole onto the label, it shows its letters again and prints.
TEST(RefusedTextOnTheScreen, ACircularTextPastTheLabelIsCrossedOutAndRefused) {
  testing::WindowTestToolkit toolkit;
  ASSERT_NE(toolkit.runtime, nullptr) << "no display: run under xvfb-run";
  testing::DesignCanvas f({.title = "refused circular text", .zoom = 100});
  auto text = std::make_unique<CLabelObject>();
  text->kind = kindText;
  // On the 3 by 2 in label, a circle 1 in across whose lower part hangs below the bottom edge.
  text->left = 1440, text->top = -3600, text->width = 1440, text->height = 1440;
  text->textFitMode = 2;
  text->textLayoutOption2 = 140;
  text->text = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\f0\\fs32 Lot 4711 best before 2027\\par}";
  text->plainText = "Lot 4711 best before 2027";
  CLabelObject& shown = f.Add(std::move(text));
  const uint32_t red = 0x0000C8;  // the refusal's red, 0x00BBGGRR
  EXPECT_TRUE(f.WaitForPixels(red, "the circle crossed out", [](int n) { return n > 100; }));
  EXPECT_NE(shown.printRefusal.find("the text would be cut off at the label's bottom edge"), std::string::npos)
      << shown.printRefusal;
  const std::optional<std::string> refused = LabelRefusal(f.view.State(), 1, 1, 0);
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->find('\n'), std::string::npos);
  EXPECT_EQ(refused->rfind("Label 1, text \"Lot 4711 best before 2027\": the text would be cut off at the label's "
                           "bottom edge: ",
                           0),
            0u)
      << *refused;
  shown.top = -2100;
  EXPECT_TRUE(f.WaitForPixels(red, "the circle shown again", [](int n) { return n == 0; }));
  EXPECT_EQ(shown.printRefusal, "");
  EXPECT_FALSE(LabelRefusal(f.view.State(), 1, 1, 0).has_value());
}

}  // namespace
}  // namespace zt
