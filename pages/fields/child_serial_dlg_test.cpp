/*
 * Exercises the counter settings dialog without a window: a test fills a label object, opens the
 * dialog on it, puts values into the controls and calls the handler that the window would call.
 * Results are read from the controls, from the object the dialog writes to, and from a recorder
 * that collects the message boxes. The tables of cases build a new object and dialog for each row,
 * so edits of one row cannot leak into the next. Several tests check that stored values the dialog
 * cannot show exactly survive until the user changes the setting.
 */
#include "pages/fields/child_serial_dlg.h"

#include <gtest/gtest.h>

#include "model/label_object.h"
#include "platform/core/user_messages.h"
#include "resources/strings.h"

namespace zt {
namespace {

class ChildSerialDlgTest : public ::testing::Test {
 protected:
  // The dialog takes its texts, digits and masks from the object at this point, so a test sets the
  // object's fields before it calls Open. SetObject has to come first, because OnInitDialog reads
  // the object it was given.
  void Open() {
    dlg.SetObject(&object);
    dlg.OnInitDialog();
  }
  // Sends the keys one at a time through Char, as a keyboard would, so the box's mask can convert
  // or refuse each one. The cast keeps a character above 127 from arriving as a negative number
  // where char is signed.
  static void Type(CounterBox& box, std::string_view keys) {
    box.SetText("");
    for (char c : keys) box.Edit().Char(static_cast<unsigned char>(c));
  }

  // Declared before the dialog, which keeps a plain pointer to it: members are destroyed in
  // reverse order, so the object outlives the dialog. The case loops declare their own pair in the
  // same order.
  CLabelObject object;
  CChildSerialDlg dlg;
  CRecordingMessages messages;
  // Has to follow the recorder it refers to, so that it is destroyed before the recorder is.
  ScopedUserMessages scope{messages};
};

TEST_F(ChildSerialDlgTest, EachBaseHasItsSymbolAndLargestDigits) {
  struct Case {
    int32_t base;
    char symbol;
    int32_t largest;
  };
  // The last row, 11, is one past the known bases and expects the fallback: decimal's symbol with
  // 12 digits, not decimal's own 18.
  const Case cases[] = {{0, '!', 18}, {1, '@', 15}, {2, '#', 15}, {3, '$', 20}, {4, '%', 62},  {5, '^', 13},
                        {6, '&', 13}, {7, '*', 12}, {8, '(', 12}, {9, ';', 12}, {10, ':', 12}, {11, '!', 12}};
  for (const Case& c : cases) {
    EXPECT_EQ(CounterBaseMaskOf(c.base).symbol, c.symbol) << c.base;
    EXPECT_EQ(CounterBaseMaskOf(c.base).largestDigits, c.largest) << c.base;
    // The fallback row tests only the lookup; a dialog is opened just for the bases 0 to 10.
    if (c.base > 10) continue;
    CLabelObject o;
    o.counterBase = c.base;
    o.counterWidth = 3;
    CChildSerialDlg d;
    d.SetObject(&o);
    d.OnInitDialog();
    EXPECT_EQ(int32_t(d.m_digits.items.size()), c.largest);
    EXPECT_EQ(d.m_digits.items.back(), std::to_string(c.largest));
    // The list starts at 1 digit, so a selection is the digit count less one: 3 digits are row 2.
    EXPECT_EQ(d.m_digits.selection, 2);
    EXPECT_EQ(d.m_start.Behavior().GetMask(), std::string(3, c.symbol));
    EXPECT_EQ(d.m_minimum.Behavior().GetMask(), std::string(3, c.symbol));
    // The stored maximum 99999 is wider than 3 digits: its box takes it whole.
    EXPECT_EQ(d.m_maximum.Behavior().GetMask(), std::string(5, c.symbol));
    EXPECT_EQ(d.m_base.selection, c.base);
  }
}

// Digits another writer stored beyond what the base offers show within it, and stay stored until the user
// chooses digits.
TEST_F(ChildSerialDlgTest, DigitsOutsideTheBaseShowClampedAndAreKept) {
  struct Case {
    int32_t base, stored, shown;
  };
  // Too many digits show as the base's largest (40 as 18 in base 0), zero and negative ones as 1,
  // and 15 in base 1 is exactly the largest and shows unchanged.
  for (const Case& c : {Case{0, 40, 18}, Case{7, 0, 1}, Case{4, -3, 1}, Case{1, 15, 15}}) {
    CLabelObject o;
    o.counterBase = c.base;
    o.counterWidth = c.stored;
    CChildSerialDlg d;
    d.SetObject(&o);
    d.OnInitDialog();
    EXPECT_EQ(d.m_digits.selection, c.shown - 1) << c.stored;
    EXPECT_EQ(d.m_start.Behavior().GetMask().size(), size_t(c.shown));
    d.SaveToObject();
    EXPECT_EQ(o.counterWidth, c.stored);
    // Row 2 differs from the row shown in all four cases, so this counts as a choice by the user
    // and 3 replaces the stored digits.
    d.m_digits.Select(2);
    d.SaveToObject();
    EXPECT_EQ(o.counterWidth, 3) << "chosen";
  }
}

TEST_F(ChildSerialDlgTest, BaseChangeStartsTheRangeOver) {
  object.counterStartText = "123";
  object.rolloverMaximumText = "900";
  object.rolloverMinimumText = "100";
  object.counterWidth = 9;
  Open();
  dlg.m_base.selection = 2;  // Hexadecimal (Lower Case)
  dlg.OnBaseChanged();
  // A new base drops the 9 digits along with the old texts and starts again at 5 digits, from the
  // base's first counting symbol up to five of its highest one.
  EXPECT_EQ(object.counterWidth, 5);
  EXPECT_EQ(dlg.m_digits.selection, 4);
  EXPECT_EQ(dlg.m_digits.items.size(), 15u);
  EXPECT_EQ(dlg.m_start.Text(), "1");
  EXPECT_EQ(dlg.m_minimum.Text(), "1");
  EXPECT_EQ(dlg.m_maximum.Text(), "fffff");
  // The object holds the range as numbers beside the texts, and both must follow the new base:
  // fffff is 1048575.
  EXPECT_EQ(object.rolloverMaximum, 0xFFFFF);
  EXPECT_EQ(object.rolloverMinimum, 1);
  EXPECT_EQ(object.counterBase, 2);
  EXPECT_EQ(dlg.m_start.Behavior().GetMask(), "#####");

  dlg.m_base.selection = 5;  // Alphabetic (Upper Case)
  dlg.OnBaseChanged();
  // An alphabetic base has no digit 1, so the range starts over at A.
  EXPECT_EQ(dlg.m_start.Text(), "A");
  EXPECT_EQ(dlg.m_maximum.Text(), "ZZZZZ");
}

TEST_F(ChildSerialDlgTest, DigitsChangeKeepsTheTexts) {
  object.counterStartText = "12";
  object.rolloverMinimumText = "3";
  object.rolloverMaximumText = "999";
  Open();
  dlg.m_digits.selection = 7;
  dlg.OnDigitsChanged();
  EXPECT_EQ(object.counterWidth, 8);
  EXPECT_EQ(dlg.m_start.Behavior().GetMask(), "!!!!!!!!");
  EXPECT_EQ(dlg.m_start.Text(), "12");
  EXPECT_EQ(dlg.m_minimum.Text(), "3");
  EXPECT_EQ(dlg.m_maximum.Text(), "999");
  // The sample is padded to the new width at once: 12 with 8 digits gets six zeros in front.
  EXPECT_EQ(dlg.m_sample.text, "00000012");
}

// Fewer digits than the start needs are refused with a word: the start, the sample and the width stay.
TEST_F(ChildSerialDlgTest, DigitsThatWouldCutTheStartAreRefused) {
  object.counterWidth = 5;
  object.counterStartText = "12345";
  object.rolloverMinimumText = "1";
  object.rolloverMaximumText = "99999";
  object.prefix = "OW-";
  Open();
  // Drops whatever opening the dialog may have reported, so that the count below covers the
  // refusal alone.
  messages.shown.clear();
  dlg.m_digits.selection = 1;
  dlg.OnDigitsChanged();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "The start 12345 needs 5 digits: choose 5 digits or more, or a smaller start first.");
  // The refused choice of 2 digits is also taken back in the list, which returns to the row for 5.
  EXPECT_EQ(dlg.m_digits.selection, 4);
  EXPECT_EQ(object.counterWidth, 5);
  EXPECT_EQ(dlg.m_start.Text(), "12345");
  EXPECT_EQ(dlg.m_sample.text, "OW-12345");
  // Leading zeros are no digits a start needs.
  dlg.m_start.SetText("00042");
  dlg.m_digits.selection = 1;
  dlg.OnDigitsChanged();
  // Still the one message from before: 00042 needs only two digits, so the choice of 2 goes
  // through without a word.
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(object.counterWidth, 2);
}

// Another writer's counter of 1 digit that counts up to 99999: its boxes show the maximum whole, an OK that
// touched nothing keeps it, and no choice of digits cuts it, so that labels 5 on from 7 still print 11.
TEST_F(ChildSerialDlgTest, AMaximumWiderThanItsDigitsIsShownWholeAndKept) {
  object.counterWidth = 1;
  object.counterStartText = "7";
  object.rolloverMinimumText = "1";
  object.rolloverMaximumText = "99999";
  Open();
  EXPECT_EQ(dlg.m_digits.selection, 0);
  EXPECT_EQ(dlg.m_maximum.Text(), "99999");
  EXPECT_EQ(dlg.SaveAndCheckRange(), CChildSerialDlg::kRangeValid);
  EXPECT_EQ(object.rolloverMaximumText, "99999");
  // The fifth value of 7, 8, 9, 10, 11: the argument counts the first label as 1. The result has
  // two digits although the width is 1, so the width pads but does not cut.
  EXPECT_EQ(object.GetCounterValueText(5), "11");
  for (const int32_t digits : {3, 1}) {
    dlg.m_digits.selection = digits - 1;
    dlg.OnDigitsChanged();
    EXPECT_EQ(object.counterWidth, digits);
    EXPECT_EQ(dlg.m_maximum.Text(), "99999") << digits << " digits";
  }
  EXPECT_EQ(dlg.SaveAndCheckRange(), CChildSerialDlg::kRangeValid);
  EXPECT_EQ(object.rolloverMaximumText, "99999");
  EXPECT_EQ(object.GetCounterValueText(5), "11");
}

// Settings the dialog writes as they change go back to what the object stored when the user puts them back.
TEST_F(ChildSerialDlgTest, PaddingAndDigitsPutBackKeepWhatWasStored) {
  object.padMode = 7;  // another writer's
  object.padText = "*";
  object.counterWidth = 40;
  Open();
  // A pad mode the dialog does not know shows as Custom Char.
  EXPECT_TRUE(dlg.m_padding[3].checked);
  dlg.m_padding[3].checked = false;
  dlg.m_padding[0].checked = true;
  dlg.OnPadZeros();
  EXPECT_EQ(object.padMode, 0);
  dlg.m_padding[0].checked = false;
  dlg.m_padding[3].checked = true;
  dlg.OnCustomChar();
  // Choosing Custom Char again restores the stored 7 rather than writing the button's own mode 3.
  EXPECT_EQ(object.padMode, 7);
  dlg.m_digits.selection = 4;
  dlg.OnDigitsChanged();
  EXPECT_EQ(object.counterWidth, 5);
  // Row 17 is 18 digits, the row that the stored 40 was shown as, so going back to it restores 40.
  dlg.m_digits.selection = 17;
  dlg.OnDigitsChanged();
  EXPECT_EQ(object.counterWidth, 40);
  dlg.SaveToObject();
  EXPECT_EQ(object.padMode, 7);
  EXPECT_EQ(object.counterWidth, 40);
}

TEST_F(ChildSerialDlgTest, SampleFollowsPrefixPaddingAndStart) {
  struct Case {
    int32_t padButton;
    std::string custom, start, prefix, expected;
  };
  // With a width of 5, custom padding turns 12 into ***12, while an empty custom character adds
  // nothing. No Padding ignores a character left in the custom box, and the prefix stands outside
  // the padded width.
  const Case cases[] = {
      {0, "", "1", "A-", "A-00001"}, {3, "*", "12", "", "***12"},  {3, "", "12", "", "12"},
      {2, "*", "7", "", "7"},        {1, "", "42", "N", "N   42"},
  };
  for (const Case& c : cases) {
    CLabelObject o;
    CChildSerialDlg d;
    d.SetObject(&o);
    d.OnInitDialog();
    d.m_prefix.text = c.prefix;
    d.m_customPad.text = c.custom;
    d.m_start.SetText(c.start);
    // The checks are separate flags and nothing here clears the others as a radio group would, so
    // the button set at opening must be cleared before one is chosen.
    for (PageCheck& button : d.m_padding) button.checked = false;
    d.m_padding[c.padButton].checked = true;
    if (c.padButton == 3) d.OnCustomChar();
    if (c.padButton == 2) d.OnNoPadding();
    if (c.padButton == 1) d.OnPadSpaces();
    if (c.padButton == 0) d.OnPadZeros();
    EXPECT_EQ(d.m_sample.text, c.expected) << c.padButton << " " << c.custom;
    EXPECT_EQ(o.padMode, c.padButton);
    EXPECT_EQ(d.m_customPad.enabled, c.padButton == 3);
  }
}

TEST_F(ChildSerialDlgTest, RangeCheckMessages) {
  struct Case {
    std::string minimum, maximum, start;
    int32_t expected;
    std::string message;
  };
  const std::string s245 = LoadProgramString(245), s246 = LoadProgramString(246), s247 = LoadProgramString(247);
  // A start equal to the maximum is valid, but a minimum equal to the maximum is not. In 5..3 with
  // start 1 two faults share one box, their texts joined. Empty minimum and start pass.
  const Case cases[] = {
      {"1", "10", "1", 6, ""},         {"1", "10", "10", 6, ""}, {"5", "5", "5", 7, s245},
      {"5", "3", "1", 7, s245 + s246}, {"1", "3", "7", 7, s247}, {"", "10", "", 6, ""},
  };
  for (const Case& c : cases) {
    messages.shown.clear();
    CLabelObject o;
    CChildSerialDlg d;
    d.SetObject(&o);
    d.OnInitDialog();
    d.m_minimum.SetText(c.minimum);
    d.m_maximum.SetText(c.maximum);
    d.m_start.SetText(c.start);
    EXPECT_EQ(d.SaveAndCheckRange(), c.expected) << c.minimum << ".." << c.maximum << " " << c.start;
    // Holds for the refused rows too: the texts reach the object even when the range check fails.
    EXPECT_EQ(o.rolloverMinimumText, c.minimum);
    EXPECT_EQ(o.counterStartText, c.start);
    if (c.message.empty()) {
      EXPECT_TRUE(messages.shown.empty());
    } else {
      // Stops the test here if no box was shown, since the lines below read the first entry.
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_EQ(messages.shown[0].text, c.message);
      EXPECT_EQ(messages.shown[0].title, "Invalid Data");
      EXPECT_EQ(messages.shown[0].style, MB_OK | MB_ICONEXCLAMATION);
    }
  }
}

// Checks the heading and splits the rest at line ends. Each sample must end with its own line
// break, as text after the last one is not returned.
std::vector<std::string> SampleLines(const std::string& text) {
  std::vector<std::string> lines;
  const std::string head = "The first 10 samples are\n\n";
  EXPECT_EQ(text.substr(0, head.size()), head);
  std::string rest = text.substr(head.size());
  for (size_t at; (at = rest.find('\n')) != std::string::npos; rest.erase(0, at + 1))
    lines.push_back(rest.substr(0, at));
  return lines;
}

TEST_F(ChildSerialDlgTest, TenSamples) {
  struct Case {
    std::string minimum, maximum, start;
    int32_t step, direction, padMode;
    std::vector<std::string> expected;
  };
  // Counting past the maximum carries on from the minimum with the remainder: in 1..10, 9 plus 3
  // is 12, which becomes 2. Step 0 repeats the start, and counting down from the minimum goes on
  // at the maximum.
  const Case cases[] = {
      {"1", "10", "9", 3, 0, 2, {"9", "2", "5", "8", "1", "4", "7", "10", "3", "6"}},
      {"1", "10", "4", 0, 0, 2, std::vector<std::string>(10, "4")},
      {"1",
       "99999",
       "1",
       1,
       1,
       0,
       {"00001", "99999", "99998", "99997", "99996", "99995", "99994", "99993", "99992", "99991"}},
  };
  for (const Case& c : cases) {
    messages.shown.clear();
    CLabelObject o;
    o.padMode = c.padMode;
    CChildSerialDlg d;
    d.SetObject(&o);
    d.OnInitDialog();
    d.m_minimum.SetText(c.minimum);
    d.m_maximum.SetText(c.maximum);
    d.m_start.SetText(c.start);
    d.m_step.SetInt(c.step);
    d.m_direction.selection = c.direction;
    d.OnShowSamples();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Samples");
    EXPECT_EQ(messages.shown[0].style, MB_OK);
    EXPECT_EQ(SampleLines(messages.shown[0].text), c.expected);
  }
  // An invalid range shows its box and no samples.
  messages.shown.clear();
  Open();
  dlg.m_start.SetText("0");
  dlg.OnShowSamples();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, "Invalid Data");
}

TEST_F(ChildSerialDlgTest, TypedCharactersFollowTheBase) {
  struct Case {
    int32_t base;
    std::string typed, shown;
  };
  const Case cases[] = {
      {2, "A1", "a1"},    {1, "fa", "FA"}, {9, "IOAB", "AB"}, {10, "iozz", "zz"}, {0, "1x2", "12"},
      {4, "1021", "101"}, {3, "789", "7"}, {5, "a1b", "AB"},  {8, "Z9", "z9"},
  };
  for (const Case& c : cases) {
    CLabelObject o;
    o.counterBase = c.base;
    CChildSerialDlg d;
    d.SetObject(&o);
    d.OnInitDialog();
    for (CounterBox* box : {&d.m_start, &d.m_minimum, &d.m_maximum}) {
      Type(*box, c.typed);
      EXPECT_EQ(box->Text(), c.shown) << c.base << " " << c.typed;
    }
    d.SaveToObject();
    EXPECT_EQ(o.counterStartText, c.shown);
    EXPECT_EQ(o.rolloverMaximumText, c.shown);
  }
}

TEST_F(ChildSerialDlgTest, SaveWritesEverySetting) {
  Open();
  dlg.m_prefix.text = "P";
  dlg.m_suffix.text = "S";
  dlg.m_step.SetText("12345");  // four digits at most
  dlg.m_direction.selection = 1;
  dlg.m_updateAfterPrint.checked = true;
  dlg.m_promptVariable.checked = true;
  dlg.OnPromptVariableCheck();
  EXPECT_TRUE(dlg.m_variableName.enabled);
  // Blanks and tabs around the name are trimmed on saving; the space inside it stays.
  dlg.m_variableName.text = "  Lot No \t";
  dlg.SaveToObject();
  EXPECT_EQ(object.prefix, "P");
  EXPECT_EQ(object.suffix, "S");
  EXPECT_EQ(object.counterStep, 1234);
  EXPECT_EQ(object.countDown, 1);
  EXPECT_EQ(object.continueNumbering, 1);
  EXPECT_EQ(object.startFromPrompt, 1);
  EXPECT_EQ(object.startPromptName, "Lot No");
  dlg.m_promptVariable.checked = false;
  dlg.OnPromptVariableCheck();
  EXPECT_FALSE(dlg.m_variableName.enabled);
}

TEST_F(ChildSerialDlgTest, StepRefusesASign) {
  Open();
  dlg.m_step.SetText("-5");
  // Accepts either way of refusing the sign, reading 5 or 0, as long as the step is not negative.
  EXPECT_GE(dlg.m_step.GetInt(), 0);
}

}  // namespace
}  // namespace zt
