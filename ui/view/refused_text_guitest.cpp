// A wrapped text its box cuts off, which the print refuses, shows on the design screen as a refused barcode does:
// its box crossed out in red with the reason. Given room, the same text shows itself again.
#include <gtest/gtest.h>
#include <wx/wx.h>

#include <memory>
#include <string>

#include "model/label_object.h"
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

}  // namespace
}  // namespace zt
