/*
 * Drives the dialog's logic without a window: a test puts a selection, text or numbers into the
 * controls, calls the handler a window would call, and reads back visibility, labels and members.
 * The handlers have to be called by hand, since writing to Function() alone updates nothing else.
 * Tests that expect a refusal install a message recorder first, so that the text can be compared.
 */
#include "model/apply_function_dlg.h"

#include <gtest/gtest.h>

#include "platform/core/user_messages.h"

namespace zt {
namespace {

struct Shown {
  bool count, pad, start;
  std::string countLabel;
};

// Gathers in one value what ShowParameters decides, apart from the two labels that do not change.
Shown ShownOf(const CApplyFunctionDlg& dlg) {
  return {dlg.CountParameter().visible, dlg.PadParameter().visible, dlg.StartParameter().visible,
          dlg.CountParameter().label};
}

TEST(ApplyFunctionDlg, ComboListsTheFunctionsInCodeOrder) {
  CApplyFunctionDlg dlg;
  const std::vector<std::string> expected = {
      "None", "Leftpad", "Rightpad", "Length",      "MakeLowerCase", "MakeUpperCase", "Trim",
      "Left", "Right",   "Mid",      "PrependFNC1", "AppendFNC1",    "Round",         "FilterMICR_E13B"};
  // The order is part of the contract, as the index is taken as the function code: Mid has to
  // stand at 9 and Round at 12.
  EXPECT_EQ(dlg.Function().items, expected);
  // These are the values a caller gets who does not preset the dialog.
  EXPECT_EQ(dlg.m_function, 0);
  EXPECT_EQ(dlg.m_count, 5);
  EXPECT_EQ(dlg.m_padText, "0");
  EXPECT_EQ(dlg.m_start, 0);
}

TEST(ApplyFunctionDlg, ParametersShownPerFunction) {
  const std::string chars = "Number of Characters", places = "Number of Decimal Places";
  struct Case {
    int32_t code;
    Shown shown;
  };
  // The columns are count, pad, start and the count's label. Code 9 shows count and start; code 12
  // shows the count alone, under the other label.
  const Case cases[] = {
      {0, {false, false, false, chars}},  {1, {true, true, false, chars}},    {2, {true, true, false, chars}},
      {3, {false, false, false, chars}},  {4, {false, false, false, chars}},  {5, {false, false, false, chars}},
      {6, {false, false, false, chars}},  {7, {true, false, false, chars}},   {8, {true, false, false, chars}},
      {9, {true, false, true, chars}},    {10, {false, false, false, chars}}, {11, {false, false, false, chars}},
      {12, {true, false, false, places}}, {13, {false, false, false, chars}},
  };
  for (const Case& c : cases) {
    CApplyFunctionDlg opened;
    opened.SetFunction(c.code, 5, "0", 0);
    opened.OnInitDialog();
    const Shown got = ShownOf(opened);
    EXPECT_EQ(got.count, c.shown.count) << c.code;
    EXPECT_EQ(got.pad, c.shown.pad) << c.code;
    EXPECT_EQ(got.start, c.shown.start) << c.code;
    EXPECT_EQ(got.countLabel, c.shown.countLabel) << c.code;
    EXPECT_EQ(opened.Function().selection, c.code);

    // The same layout when the user picks the function from Mid.
    CApplyFunctionDlg picked;
    // Mid shows the start and hides the pad, so a function that failed to set either would be
    // caught with the leftover state.
    picked.SetFunction(9, 5, "0", 0);
    picked.OnInitDialog();
    picked.Function().selection = c.code;
    picked.OnSelchangeFunction();
    EXPECT_EQ(ShownOf(picked).count, c.shown.count) << c.code;
    EXPECT_EQ(ShownOf(picked).pad, c.shown.pad) << c.code;
    EXPECT_EQ(ShownOf(picked).start, c.shown.start) << c.code;
    EXPECT_EQ(ShownOf(picked).countLabel, c.shown.countLabel) << c.code;
  }
}

TEST(ApplyFunctionDlg, RoundLabelGoesBackForLeft) {
  CApplyFunctionDlg dlg;
  dlg.SetFunction(12, 2, "0", 0);
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.CountParameter().label, "Number of Decimal Places");
  // Round and Left show the same parameters, so only the label tells whether the switch was
  // complete.
  dlg.Function().selection = 7;
  dlg.OnSelchangeFunction();
  EXPECT_EQ(dlg.CountParameter().label, "Number of Characters");
  EXPECT_EQ(dlg.Function().text, "Left");
}

TEST(ApplyFunctionDlg, UnknownCodeLeavesControlsAsTheyWere) {
  CApplyFunctionDlg dlg;
  dlg.SetFunction(1, 5, "0", 0);
  dlg.OnInitDialog();
  // No selection changes no visibility, so the count and pad fields of Leftpad stay.
  dlg.Function().selection = -1;
  dlg.OnSelchangeFunction();
  EXPECT_TRUE(dlg.CountParameter().visible);
  EXPECT_TRUE(dlg.PadParameter().visible);

  CApplyFunctionDlg fromFile;
  // The last code is 13. An unknown one selects nothing and leaves the parameters as constructed,
  // all visible.
  fromFile.SetFunction(20, 5, "0", 0);
  fromFile.OnInitDialog();
  EXPECT_EQ(fromFile.Function().selection, -1);
  EXPECT_TRUE(fromFile.CountParameter().visible);
  EXPECT_TRUE(fromFile.StartParameter().visible);
}

TEST(ApplyFunctionDlg, EditsStartWithTheValuesGiven) {
  CApplyFunctionDlg dlg;
  dlg.SetFunction(9, 4, "*", 7);
  dlg.OnInitDialog();
  // The numbers appear without decimals although the edit accepts three.
  EXPECT_EQ(dlg.CountEdit().GetText(), "4");
  EXPECT_EQ(dlg.StartEdit().GetText(), "7");
  EXPECT_EQ(dlg.PadText(), "*");
  EXPECT_EQ(dlg.Function().text, "Mid");
}

TEST(ApplyFunctionDlg, OkReadsTheControls) {
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  struct Case {
    int32_t selection;
    std::string count, pad, start;
    int32_t function, expectedCount;
    std::string expectedPad;
    int32_t expectedStart;
    bool ends;
  };
  // The limit is tried on both sides: 12 places pass and 13 are refused, while 999 is fine for
  // Left because the range applies to Round alone.
  const Case cases[] = {
      {1, "8", "x", "0", 1, 8, "x", 0, true},
      {2, "3", "", "0", 2, 3, " ", 0, true},       // an empty pad character is a blank
      {9, "2.9", "0", "4.5", 9, 2, "0", 4, true},  // whole numbers
      {12, "12", "0", "0", 12, 12, "0", 0, true},
      {12, "13", "0", "0", 12, 13, "0", 0, false},
      {12, "0", "0", "0", 12, 0, "0", 0, true},
      {7, "999", "0", "0", 7, 999, "0", 0, true},
      {-1, "5", "0", "0", -1, 5, "0", 0, true},
  };
  for (const Case& c : cases) {
    // The recorder is shared by all cases; without this the refusal of one case would be counted
    // in the next.
    messages.shown.clear();
    CApplyFunctionDlg dlg;
    dlg.OnInitDialog();
    dlg.Function().selection = c.selection;
    // For selection -1 the combo text stays "None" from the start, which passes the name check,
    // and OnOK then stores -1.
    dlg.OnSelchangeFunction();
    dlg.CountEdit().SetText(c.count);
    dlg.PadText() = c.pad;
    dlg.StartEdit().SetText(c.start);
    EXPECT_EQ(dlg.OnOK(), c.ends) << c.selection << " " << c.count;
    // Checked for the refused case too, because the members take the new values even when OnOK
    // returns false.
    EXPECT_EQ(dlg.m_function, c.function);
    EXPECT_EQ(dlg.m_count, c.expectedCount);
    EXPECT_EQ(dlg.m_padText, c.expectedPad);
    EXPECT_EQ(dlg.m_start, c.expectedStart);
    if (c.ends) {
      EXPECT_TRUE(messages.shown.empty());
    } else {
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_EQ(messages.shown[0].text, "The number of decimal places must be in the range 0-12");
      EXPECT_EQ(messages.shown[0].style & MB_TYPEMASK, MB_OK);
    }
  }
}

TEST(ApplyFunctionDlg, NumberEditsTakeNoSign) {
  CApplyFunctionDlg dlg;
  dlg.OnInitDialog();
  dlg.CountEdit().SetText("");
  // Char types one key at a time: the minus is dropped and the 4 is taken.
  dlg.CountEdit().Char('-');
  dlg.CountEdit().Char('4');
  EXPECT_EQ(dlg.CountEdit().GetText(), "4");
  dlg.StartEdit().SetText("");
  // Of five digits only the first three fit the whole part.
  for (char ch : std::string("12345")) dlg.StartEdit().Char(static_cast<unsigned char>(ch));
  EXPECT_EQ(dlg.StartEdit().GetText(), "123");
}

TEST(ApplyFunctionDlg, TypedTextChoosesOnlyAnItem) {
  CApplyFunctionDlg dlg;
  dlg.SetFunction(7, 5, "0", 0);
  dlg.OnInitDialog();
  // The beginning of "Left" is not enough to choose it.
  dlg.Function().text = "Lef";
  dlg.OnEditchangeFunction();
  EXPECT_EQ(dlg.Function().selection, -1);
  // Text that names no function is refused with a word, and the function given stays.
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  EXPECT_FALSE(dlg.OnOK());
  EXPECT_EQ(dlg.m_function, 7);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "\"Lef\" is no function: choose one from the list.");
  // An empty box is no function at all.
  dlg.Function().text = "";
  dlg.OnEditchangeFunction();
  // Blank text skips the name check, so the -1 set by the edit handler is stored.
  EXPECT_TRUE(dlg.OnOK());
  EXPECT_EQ(dlg.m_function, -1);

  // Case does not matter, and the match also brings up the start field of Mid.
  dlg.Function().text = "mid";
  dlg.OnEditchangeFunction();
  EXPECT_EQ(dlg.Function().selection, 9);
  EXPECT_TRUE(dlg.StartParameter().visible);
}

}  // namespace
}  // namespace zt
