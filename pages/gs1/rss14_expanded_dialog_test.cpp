/*
 * Drives the DataBar Expanded builder without a window: a label object is opened in the dialog,
 * boxes are filled, and the dialog's state, the object and the recorded messages are read back.
 * Editing and saving are inherited from the GS1-128 builder, so the tests dwell on what the
 * derived class replaces: its list, digit letter and default digit, captions and the value limits
 * on OK.
 */
#include "pages/gs1/rss14_expanded_dialog.h"

#include <gtest/gtest.h>

#include <iterator>

#include "barcode/gs1/gs1_check_digits.h"
#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "pages/gs1/ai_table.h"
#include "platform/core/user_messages.h"

using namespace zt;

namespace {

// Opens the dialog over an object it owns. The object is declared first so that it outlives the
// dialog, which keeps a pointer to it; code, digit and data must be stored before OnInitDialog,
// which loads the boxes from them.
struct Builder {
  CLabelObject object;
  CRSS14ExpandedDlg dialog;

  explicit Builder(const std::string& ai, const std::string& digit = "") {
    object.symbology = kSymDataBarExpanded;
    object.aiCode = ai;
    object.aiSuffix = digit;
    object.data = "";
    dialog.SetObject(&object);
    dialog.OnInitDialog();
  }
  // Turns a code into a list row, since OnItemChangedAIList takes rows; -1 for a code not listed,
  // which the dialog reads as no selection.
  int RowOf(const std::string& code) {
    for (int row = 0; row < dialog.ListRowCount(); ++row)
      if (dialog.ListRecord(row).code == code) return row;
    return -1;
  }
};

TEST(Rss14ExpandedDialog, ValueLimitsOnOK) {
  struct Case {
    std::string ai, digit, data;
    bool accepted;
    std::string message;
  };
  // The limits are taken at their edges: 032767 reads as 32767 and passes, 032768 is one too many.
  // An empty data box counts as 0, an empty digit box is refused, and 310x has no limit of its
  // own, so its digit 9 passes.
  const Case cases[] = {
      {"3103", "", "032767", true, ""},
      {"3103", "", "032768", false, "Please enter a value between 0 to 32767"},
      {"3103", "", "", true, ""},
      {"3202", "", "010000", false, "Please enter a value between 0 to 9999"},
      {"3202", "", "009999", true, ""},
      {"3203", "", "022767", true, ""},
      {"3203", "", "022768", false, "Please enter a value between 0 to 22767"},
      {"392x", "3", "1234", true, ""},
      {"392x", "4", "1234", false, "Please enter a value between 0 to 3 for x"},
      {"392x", "", "1234", false, "Please enter a value between 0 to 3 for x"},
      {"393x", "0", "978123", true, ""},
      {"393x", "9", "978123", false, "Please enter a value between 0 to 3 for x"},
      {"310x", "9", "001234", true, ""},
  };
  for (const Case& c : cases) {
    Builder b(c.ai, "0");
    // Set after opening, because opening with an empty stored digit would fill the box with "2"
    // and the case without a digit could not be tested.
    b.dialog.DigitBox().SetText(c.digit);
    b.dialog.SetDataText(c.data);
    CRecordingMessages messages;
    ScopedUserMessages scoped(messages);
    EXPECT_EQ(b.dialog.OnOK(), c.accepted) << c.ai << " " << c.digit << " " << c.data;
    if (c.accepted) {
      EXPECT_TRUE(messages.shown.empty()) << c.ai << " " << c.data;
    } else {
      ASSERT_EQ(messages.shown.size(), 1u) << c.ai << " " << c.data;
      EXPECT_EQ(messages.shown[0].text, c.message);
      EXPECT_EQ(messages.shown[0].title, "Note");
      EXPECT_EQ(messages.shown[0].style, MB_OK | MB_ICONEXCLAMATION);
    }
    // Written before the check, refused or not.
    EXPECT_EQ(b.object.aiCode, c.ai);
  }
}

// Opening fills the digit box but saves nothing, so the default "2" reaches aiSuffix only with the
// first data change.
TEST(Rss14ExpandedDialog, DigitTwoByDefaultAndTheLetterX) {
  Builder b("392x");
  EXPECT_EQ(b.dialog.DigitBox().GetText(), "2");
  EXPECT_EQ(b.dialog.State().digitCaption, "x");
  EXPECT_EQ(b.dialog.State().digitLegend, "Decimal Point Position(x) (1 Digit)");
  b.dialog.SetDataText("1250");
  EXPECT_EQ(b.object.aiSuffix, "2");
  Builder kept("310x", "5");
  EXPECT_EQ(kept.dialog.DigitBox().GetText(), "5");
}

// Rows and records coincide in this list, so its last two entries, 392x and 393x, are rows 12 and
// 13. Choosing a row saves at once, without OnOK.
TEST(Rss14ExpandedDialog, OwnListRowsSelectTheirOwnRecord) {
  Builder b("393x", "1");
  EXPECT_EQ(b.dialog.ListRowCount(), 14);
  EXPECT_EQ(b.dialog.State().selectedRow, 13);
  Builder other("392x", "1");
  EXPECT_EQ(other.dialog.State().selectedRow, 12);
  other.dialog.OnItemChangedAIList(other.RowOf("393x"));
  EXPECT_EQ(other.dialog.State().aiBox, "393x");
  EXPECT_EQ(other.object.aiCode, "393x");
  EXPECT_EQ(other.object.symbology, static_cast<uint32_t>(kSymGS1_128));
  EXPECT_EQ(other.dialog.ListRecord(2).name, "Batch or Lot Number ");
}

// The list offers its AIs in its own order and names; the lengths and character sets are GS1's, and so is what
// the data box takes.
TEST(Rss14ExpandedDialog, OffersItsAIsWithGs1sLengthsAndCharacterSets) {
  // A positive length is fixed and is filled up with zeros on saving; a negative one is a maximum,
  // so -20 allows up to 20 characters.
  struct Row {
    std::string code, name;
    int length, alphanumeric, hasCheckDigit, digitKind;
  };
  const Row rows[] = {
      {"00", "SSCC (Serial Shipping Container Code)", 18, 0, 1, 0},
      {"01", "Global Trade Item Number", 14, 0, 1, 0},
      {"10", "Batch or Lot Number ", -20, 1, 0, 0},
      {"11", "Production Date (YYMMDD)", 6, 0, 0, 0},
      {"13", "Packaging Date (YYMMDD)", 6, 0, 0, 0},
      {"15", "Best Before Date / Sell by Date (YYMMDD)", 6, 0, 0, 0},
      {"17", "Expiration Date (YYMMDD)", 6, 0, 0, 0},
      {"3103", "Product Net weight (Kilograms)", 6, 0, 0, 0},
      {"3202", "Product Net weight (Pounds)", 6, 0, 0, 0},
      {"3203", "Product Net weight (Pounds)", 6, 0, 0, 0},
      {"310x", "Product Net weight (Kilograms)", 6, 0, 0, 1},
      {"320x", "Product Net Weight (Pounds)", 6, 0, 0, 1},
      {"392x", "Price", -15, 0, 0, 1},
      {"393x", "Price (ISO Currency)", -18, 0, 0, 1},
  };
  Builder b("01");
  // Checked first because the loop indexes rows by the dialog's own row count.
  ASSERT_EQ(b.dialog.ListRowCount(), static_cast<int>(std::size(rows)));
  for (int row = 0; row < b.dialog.ListRowCount(); ++row) {
    const AIInfo& info = b.dialog.ListRecord(row);
    const Row& want = rows[row];
    EXPECT_EQ(info.code, want.code);
    EXPECT_EQ(info.name, want.name);
    EXPECT_EQ(info.length, want.length) << want.code;
    EXPECT_EQ(info.alphanumeric, want.alphanumeric) << want.code;
    EXPECT_EQ(info.hasCheckDigit, want.hasCheckDigit) << want.code;
    EXPECT_EQ(info.digitKind, want.digitKind) << want.code;
    EXPECT_EQ(info.hasSecondPart, 0) << want.code;
    EXPECT_TRUE(DictionaryHoldsAI(info)) << want.code;
  }
  // The lot number takes letters and its 20 characters (no blank); the price its 15 digits and no letter.
  struct Typed {
    std::string code, typed, kept;
  };
  const Typed typed[] = {
      {"10", "Lot-7/b 123456789012345678", "Lot-7/b1234567890123"},
      {"392x", "12345678901234567", "123456789012345"},
      {"392x", "12a3", "123"},
      {"393x", "978123456789012345678", "978123456789012345"},
  };
  for (const Typed& t : typed) {
    Builder entry(t.code, "2");
    // Typed key by key, so each character has to pass the mask; a refused one is dropped and the
    // next is tried, as 12a3 becoming 123 shows.
    for (char c : t.typed) entry.dialog.DataMask().OnChar(c);
    EXPECT_EQ(entry.dialog.DataBox().GetText(), t.kept) << t.code << " " << t.typed;
  }
}

TEST(Rss14ExpandedDialog, Captions) {
  Builder b("01");
  EXPECT_EQ(b.dialog.State().title, "GS1 DataBar 14 Expanded ");
  EXPECT_EQ(b.dialog.State().groupCaption, "GS1 DataBar 14 Expanded commonly used Application Identifers");
  EXPECT_EQ(b.dialog.State().note, "");
  b.dialog.SetDataText("1234567890123");
  // Weights 3 and 1 from the last digit give 3 x 29 + 22 = 109, and 1 more makes 110.
  EXPECT_EQ(b.dialog.State().checkCaption, "1");
  EXPECT_EQ(b.object.aiData1, "1");
}

TEST(Rss14ExpandedDialog, Mod10CheckDigitMatchesTheGs1Vectors) {
  for (const char* digits : {"12345678901234567", "629104150021", "1234567890123", "0", "", "9501101530003"}) {
    EXPECT_EQ(Mod10CheckDigit(digits), gs1::CalcMod10CheckDigit(digits)) << digits;
  }
  EXPECT_EQ(Mod10CheckDigit("12345678901234567"), 5);
  EXPECT_EQ(Mod10CheckDigit("629104150021"), 3);
}

}  // namespace
