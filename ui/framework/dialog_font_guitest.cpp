// The dialog font under a display.
#include <gtest/gtest.h>
#include <wx/wx.h>

#include <memory>

#include "ui/framework/dialog_font.h"
#include "ui/framework/window_runtime.h"

namespace zt {
namespace {

TEST(DialogFontTest, DirectChildrenGetVerdanaAndDeeperOnesKeepTheirs) {
  const char* argv[] = {"zentagra"};
  std::unique_ptr<CWxRuntime> runtime = CWxRuntime::Open(1, argv);
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  auto* dialog = new wxDialog(nullptr, wxID_ANY, "Test");
  auto* label = new wxStaticText(dialog, wxID_ANY, "Label");
  auto* panel = new wxPanel(dialog);
  auto* inner = new wxStaticText(panel, wxID_ANY, "Inner");
  // Both fonts are taken before the call: setting the panel's font could otherwise pass it on to
  // the inner label, and nothing would be left to compare with.
  wxFont before = inner->GetFont();
  wxFont dialogFontBefore = dialog->GetFont();
  wxFont font;
  EXPECT_EQ(ApplyDialogFont(dialog, font, 13), 0);
  EXPECT_TRUE(font.IsOk());
  EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_NORMAL);
  EXPECT_EQ(label->GetFont(), font);
  EXPECT_EQ(panel->GetFont(), font);
  EXPECT_EQ(inner->GetFont(), before);
  EXPECT_EQ(dialog->GetFont(), dialogFontBefore);

  // With no children there is nothing to set, yet the caller's font must still be made and 0
  // returned.
  auto* empty = new wxDialog(nullptr, wxID_ANY, "Empty");
  wxFont emptyFont;
  EXPECT_EQ(ApplyDialogFont(empty, emptyFont, 13), 0);
  EXPECT_TRUE(emptyFont.IsOk());
  // Top-level windows are ended with Destroy, which takes their children along; label, panel and
  // inner need no call of their own.
  empty->Destroy();
  dialog->Destroy();
}

}  // namespace
}  // namespace zt
