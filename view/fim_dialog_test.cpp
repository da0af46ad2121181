/*
 * Drives the dialog as its window would: set a member, call the handler, then read the members
 * back.
 */
#include "view/fim_dialog.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(FimDialog, OpensOnTheLettersEntryAndOkStoresTheChoice) {
  // The letters 'Z' and 0 open on the first entry, and OK then replaces them with 'A'.
  struct Case {
    int32_t letter;
    const char* shown;
    int32_t stored;
  } cases[] = {{'A', "FIM A ", 'A'}, {'B', "FIM B", 'B'}, {'D', "FIM D  ", 'D'}, {'Z', "FIM A ", 'A'}, {0, "FIM A ", 'A'}};
  for (const Case& c : cases) {
    FIMDialog dialog;
    dialog.m_letter = c.letter;
    dialog.OnInitDialog();
    EXPECT_EQ(FIMDialog::Items()[dialog.m_selection], c.shown);
    // Five characters cover "FIM A", leaving out the list's trailing blanks and the rest of the
    // description.
    EXPECT_EQ(dialog.m_description.substr(0, 5), std::string(c.shown).substr(0, 5));
    dialog.OnOK();
    EXPECT_EQ(dialog.m_letter, c.stored);
  }
}

TEST(FimDialog, TheDescriptionFollowsTheSelection) {
  FIMDialog dialog;
  dialog.OnInitDialog();
  dialog.m_selection = 2;
  dialog.OnSelChange();
  EXPECT_EQ(dialog.m_description, "FIM C : For Business Reply Mail with ZIP+4 barcode.");
  dialog.m_selection = -1;
  dialog.OnSelChange();
  EXPECT_EQ(dialog.m_description, "");
  dialog.OnOK();
  EXPECT_EQ(dialog.m_letter, 'A') << "no selection keeps the letter";
}

}  // namespace
}  // namespace zt
