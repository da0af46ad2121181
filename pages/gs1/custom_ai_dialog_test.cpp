/*
 * Types into the custom AI dialog's edits and checks which characters stay, before and after
 * OnInitDialog changes the filters, and when the caller's texts change.
 */
#include "pages/gs1/custom_ai_dialog.h"

#include <gtest/gtest.h>

namespace {

void Type(zt::CFormatEdit& edit, const std::string& keys) {
  // The cast keeps a byte above 127 from arriving as a negative number where char is signed.
  for (char c : keys) edit.Char(static_cast<unsigned char>(c));
}

TEST(CustomAIDialog, FilterOfTheOpenDialog) {
  struct Case {
    std::string typed, kept;
  };
  const Case cases[] = {
      {"(90)", "90"}, {"A]B[C", "ABC"}, {"%*+<>:", "%*+<>:"}, {"a'b\"c?d\\e^f", "abcdef"}, {"LOT 7/9", "LOT 7/9"},
  };
  for (const Case& c : cases) {
    CCustomAIDlg dialog;
    dialog.OnInitDialog();
    Type(dialog.AIEdit(), c.typed);
    Type(dialog.DataEdit(), c.typed);
    EXPECT_EQ(dialog.AIEdit().GetText(), c.kept) << c.typed;
    EXPECT_EQ(dialog.DataEdit().GetText(), c.kept) << c.typed;
  }
}

TEST(CustomAIDialog, ConstructedFilterRefusesTheOldSet) {
  CCustomAIDlg dialog;
  // OnInitDialog has not run, so the constructed set still applies: it refuses % and * but lets
  // the bracket through, the reverse of the open dialog.
  Type(dialog.DataEdit(), "%*A(");
  EXPECT_EQ(dialog.DataEdit().GetText(), "A(");
}

TEST(CustomAIDialog, TitleFollowsTheSymbology) {
  CCustomAIDlg gs1;
  gs1.OnInitDialog();
  EXPECT_EQ(gs1.Title(), "Custom AI for UCC/EAN");
  CCustomAIDlg expanded;
  expanded.m_dataBarExpanded = 1;
  expanded.OnInitDialog();
  EXPECT_EQ(expanded.Title(), "Custom AI");
}

TEST(CustomAIDialog, OkReadsTheEditsAndCancelKeepsTheTexts) {
  CCustomAIDlg dialog;
  dialog.m_aiText = "7003";
  dialog.m_dataText = "2612311200";
  dialog.OnInitDialog();
  EXPECT_EQ(dialog.AIEdit().GetText(), "7003");
  EXPECT_EQ(dialog.DataEdit().GetText(), "2612311200");
  // Puts the caret behind the text, so that the 5 is appended as the last check expects.
  dialog.DataEdit().SetSel(-1, 0);
  Type(dialog.DataEdit(), "5");
  EXPECT_EQ(dialog.m_dataText, "2612311200");  // Cancel: nothing read
  dialog.OnOK();
  EXPECT_EQ(dialog.m_dataText, "26123112005");
  EXPECT_EQ(dialog.m_aiText, "7003");
}

}  // namespace
