/*
 * Checks Copy with fake clipboards, one as the program's and one set on the dialog.
 */
#include "pages/text/number_words_dlg.h"

#include <gtest/gtest.h>

#include "platform/controls/text_clipboard.h"

namespace zt {
namespace {

struct FakeClipboard : TextClipboard {
  bool SetText(std::string_view text) override {
    if (!available) return false;
    copied = std::string(text);
    return true;
  }
  bool available = true;
  std::string copied = "untouched";
};

TEST(NumberWordsDlg, CopyPutsTheWholeTextOnTheClipboard) {
  FakeClipboard program;
  TextClipboard* previous = SetProgramClipboard(&program);
  CNumberWordsDlg dlg;
  dlg.m_text = "Twelve Dollars and Fifty Cents";
  EXPECT_TRUE(dlg.OnCopy());
  EXPECT_EQ(program.copied, dlg.m_text);

  FakeClipboard own;
  // When the dialog's own clipboard refuses, Copy fails; the program's is not tried in its place.
  own.available = false;
  dlg.m_clipboard = &own;
  EXPECT_FALSE(dlg.OnCopy());
  EXPECT_EQ(own.copied, "untouched");
  // The program's clipboard outlasts the test, so the former one is put back before the fake is
  // destroyed.
  SetProgramClipboard(previous);

  CNumberWordsDlg none;
  SetProgramClipboard(nullptr);
  none.m_text = "x";
  EXPECT_FALSE(none.OnCopy());
  SetProgramClipboard(previous);
}

}  // namespace
}  // namespace zt
