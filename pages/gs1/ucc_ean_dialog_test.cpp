/*
 * Exercises the GS1-128 builder without a window: a test opens the dialog over a label object,
 * then types, picks rows or confirms, and compares the boxes and captions with what was written
 * into the object. SetDataText is what runs the change handler and saves, so the digit and second
 * boxes are set first and the data last. Where OnOK may refuse, a recorder catches its message.
 */
#include "pages/gs1/ucc_ean_dialog.h"

#include <gtest/gtest.h>

#include "barcode/gs1/gs1_check_digits.h"
#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "model/symbology_default_flags.h"
#include "platform/core/user_messages.h"

using namespace zt;

namespace {

// Fills the shared table itself, so it does not depend on a dialog having opened; the lookup has
// its own cache, apart from the dialog's.
int RowOf(const std::string& code) {
  InitAITable();
  AILookupCache cache;
  return AIListRowOfRecord(FindAI(code, cache));
}

// Starts from a database field, a source the builder does not keep, so the tests can see opening
// switch it to user input and saving clear the field name.
struct Builder {
  CLabelObject object;
  CUCCEANDlg dialog;

  explicit Builder(const std::string& ai, const std::string& data = "", const std::string& check = "") {
    object.aiCode = ai;
    object.data = data;
    object.aiData1 = check;
    object.dataSource = sourceDatabase;
    object.fieldName = "Field";
    dialog.SetObject(&object);
    dialog.OnInitDialog();
  }
  void Select(const std::string& code) { dialog.OnItemChangedAIList(RowOf(code)); }
};

// The stored 7 is not the digit these numbers give: 3 x 41 + 32 = 155, so 5. It has to survive
// opening, because nothing is recalculated until the data changes.
TEST(UccEanDialog, OpeningShowsTheStoredCheckDigitUntilTheDataChanges) {
  Builder b("00", "12345678901234567", "7");
  EXPECT_EQ(b.dialog.State().checkCaption, "7");
  EXPECT_EQ(b.dialog.State().selectedRow, 0);
  EXPECT_EQ(b.object.aiData1, "7");
  EXPECT_EQ(b.object.dataSource, sourceUserInput);
  b.dialog.SetDataText("12345678901234567");
  EXPECT_EQ(b.dialog.State().checkCaption, "5");
  EXPECT_EQ(b.object.aiData1, "5");
  EXPECT_EQ(b.object.fieldName, "");
}

TEST(UccEanDialog, MakesTheObjectGs1128KeepingItsData) {
  CLabelObject object;
  object.symbology = kSymCode39;
  zt::SetAllSymbologyDefaultFlags(object, 0);
  CUCCEANDlg dialog;
  dialog.SetObject(&object);
  dialog.OnInitDialog();
  EXPECT_EQ(object.symbology, static_cast<uint32_t>(kSymGS1_128));
  EXPECT_EQ(zt::GetSymbologyDefaultFlag(object, zt::defaultHumanReadable), 1);
  EXPECT_EQ(zt::GetSymbologyDefaultFlag(object, zt::defaultSecond), 1);
  EXPECT_EQ(zt::GetSymbologyDefaultFlag(object, zt::defaultRatio), 1);
  EXPECT_EQ(zt::GetSymbologyDefaultFlag(object, zt::defaultData), 0);
}

// Of 15 digits the first 13 remain; 3 x 29 + 22 = 109 gives the check digit 1, and the selection
// alone saves it.
TEST(UccEanDialog, SelectingGtinCutsTheDataAndComputesTheCheckDigit) {
  Builder b("10", "123456789012345");
  b.Select("01");
  EXPECT_EQ(b.dialog.DataBox().GetText(), "1234567890123");
  EXPECT_EQ(b.dialog.State().checkCaption, "1");
  EXPECT_EQ(b.object.aiCode, "01");
  EXPECT_EQ(b.object.data, "1234567890123");
  EXPECT_EQ(b.object.aiData1, "1");
  EXPECT_TRUE(b.dialog.State().checkShown);
}

TEST(UccEanDialog, ElementWrittenForEachKindOfAI) {
  struct Case {
    std::string ai, digit, data, second;
    std::string wantData, wantDigit, wantSecond, wantCheck;
  };
  // Fixed lengths are filled with zeros, so 1234 for AI 11 becomes 001234, while AI 30 keeps 12 as
  // typed. For 23x the data is made odd: eight digits become nine, with the middle index 4, and no
  // data becomes 0 with index 0. Under 00 the 6 comes from 3 x 3 + 2 + 3 x 1 = 14.
  const Case cases[] = {
      {"00", "", "123", "", "00000000000000123", "", "", "6"},
      {"11", "", "1234", "", "001234", "", "", ""},
      {"30", "", "12", "", "12", "", "", ""},
      {"23x", "", "12345678", "", "012345678", "4", "", ""},
      {"23x", "", "", "", "0", "0", "", ""},
      {"310n", "3", "1234", "", "001234", "3", "", ""},
      {"421", "", "528", "1234AB", "528", "", "1234AB", ""},
      {"8008", "", "24121306", "12", "24121306", "", "12", ""},
  };
  for (const Case& c : cases) {
    // The withdrawn 23x is no longer listed: a label that holds it opens with it.
    Builder b(c.ai == "23x" ? c.ai : "02");
    if (c.ai != "23x") b.Select(c.ai);
    b.dialog.DigitBox().SetText(c.digit);
    b.dialog.SecondBox().SetText(c.second);
    b.dialog.SetDataText(c.data);
    EXPECT_TRUE(b.dialog.OnOK());
    EXPECT_EQ(b.object.aiCode, c.ai);
    EXPECT_EQ(b.object.data, c.wantData) << c.ai;
    EXPECT_EQ(b.object.aiSuffix, c.wantDigit) << c.ai;
    EXPECT_EQ(b.object.aiData2, c.wantSecond) << c.ai;
    EXPECT_EQ(b.object.aiData1, c.wantCheck) << c.ai;
    // The zeros go into the object alone; the box still shows what was typed.
    EXPECT_EQ(b.dialog.DataBox().GetText(), c.data) << c.ai;
    EXPECT_EQ(b.object.symbology, static_cast<uint32_t>(kSymGS1_128));
  }
}

// GS1 gives 425 up to five 3-digit country codes in one box, and 423 its second to fifth in the second box: a
// length that is no whole number of codes is refused on OK, naming why, and the dialog stays open.
TEST(UccEanDialog, CountryCodesComeInThrees) {
  struct Case {
    std::string ai, data, second;
    std::string message;  // empty: accepted
  };
  const Case cases[] = {
      {"425", "276", "", ""},
      {"425", "276528", "", ""},
      {"425", "276528040208056", "", ""},
      {"425", "2765", "", "(425) takes 3, 6, 9, 12 or 15 digits, 3 for each country: \"2765\" has 4"},
      {"425", "27", "", "(425) takes 3, 6, 9, 12 or 15 digits, 3 for each country: \"27\" has 2"},
      // An empty box is a row left out.
      {"425", "", "", ""},
      {"423", "276", "", ""},
      {"423", "276", "528040", ""},
      {"423", "276", "52804",
       "The second part of (423) takes 3, 6, 9 or 12 digits, 3 for each country, or none: \"52804\" has 5"},
      // Other boxes keep their own rules: a fixed one is filled with zeros, a free one takes any length.
      {"422", "27", "", ""},
      {"30", "1234", "", ""},
  };
  for (const Case& c : cases) {
    Builder b("02");
    b.Select(c.ai);
    b.dialog.SecondBox().SetText(c.second);
    b.dialog.SetDataText(c.data);
    // Installed after the data is set, so the messages counted are those of OnOK.
    CRecordingMessages messages;
    ScopedUserMessages scoped(messages);
    EXPECT_EQ(b.dialog.OnOK(), c.message.empty()) << c.ai << " " << c.data << " " << c.second;
    if (c.message.empty()) {
      EXPECT_TRUE(messages.shown.empty()) << c.ai << " " << c.data;
      continue;
    }
    ASSERT_EQ(messages.shown.size(), 1u) << c.ai << " " << c.data;
    EXPECT_EQ(messages.shown[0].text, c.message);
    EXPECT_EQ(messages.shown[0].title, "Note");
    EXPECT_EQ(messages.shown[0].style, MB_OK | MB_ICONEXCLAMATION);
    // Nothing typed is lost.
    EXPECT_EQ(b.dialog.DataBox().GetText(), c.data);
    EXPECT_EQ(b.dialog.SecondBox().GetText(), c.second);
  }
}

// The digit is typed by the user for 310n but calculated for 23x, whose box is shown disabled.
// Five digits have the middle index 2. An AI without a digit hides the box and empties the suffix
// in the object.
TEST(UccEanDialog, DigitBoxFollowsTheDigitKind) {
  Builder b("310n", "1234");
  EXPECT_TRUE(b.dialog.State().digitShown);
  EXPECT_TRUE(b.dialog.State().digitEnabled);
  EXPECT_EQ(b.dialog.State().digitCaption, "n");
  Builder held("23x", "1234");
  EXPECT_TRUE(held.dialog.State().digitShown);
  EXPECT_FALSE(held.dialog.State().digitEnabled);
  EXPECT_EQ(held.dialog.State().digitCaption, "L");
  held.dialog.SetDataText("12345");
  EXPECT_EQ(held.dialog.DigitBox().GetText(), "2");
  EXPECT_EQ(held.object.aiSuffix, "2");
  b.Select("11");
  EXPECT_FALSE(b.dialog.State().digitShown);
  EXPECT_EQ(b.object.aiSuffix, "");
}

// Switching to an AI with one part empties aiData2 but not the second box, so switching back saves
// the same text again.
TEST(UccEanDialog, SecondPartHiddenAndKeptAcrossAISwitches) {
  Builder b("421", "528");
  b.dialog.SecondBox().SetText("1234AB");
  b.dialog.SetDataText("528");
  EXPECT_TRUE(b.dialog.State().secondShown);
  EXPECT_EQ(b.object.aiData2, "1234AB");
  b.Select("10");
  EXPECT_FALSE(b.dialog.State().secondShown);
  EXPECT_EQ(b.object.aiData2, "");
  b.Select("421");
  EXPECT_TRUE(b.dialog.State().secondShown);
  EXPECT_EQ(b.object.aiData2, "1234AB");
}

TEST(UccEanDialog, MasksByAI) {
  struct Case {
    std::string ai, dataMask, secondMask;
  };
  // A check digit has no place in the mask, hence 17 and 13 for the lengths 18 and 14. The second
  // mask is set even where the second box is hidden, which is why AIs with one part show ######
  // here.
  const Case cases[] = {
      {"8003", std::string(14, '+'), std::string(16, '?')},
      {"00", std::string(17, '#'), "######"},
      {"01", std::string(13, '#'), "######"},
      {"11", "######", "######"},
      {"421", "+++", std::string(9, '?')},
      {"423", "###", std::string(12, '#')},
      {"8002", std::string(20, '+'), "######"},
      // GS1's dictionary's lengths: 90 for the company's own AIs.
      {"99", std::string(90, '+'), "######"},
  };
  for (const Case& c : cases) {
    Builder b(c.ai);
    EXPECT_EQ(b.dialog.DataMask().GetMask(), c.dataMask) << c.ai;
    EXPECT_EQ(b.dialog.SecondMask().GetMask(), c.secondMask) << c.ai;
  }
}

// Characters go through the edit, as key presses do. AI 11 takes digits alone; AI 10 also takes
// letters and some punctuation, so only ( and % are dropped.
TEST(UccEanDialog, MasksKeepWrongCharactersOut) {
  Builder b("11");
  for (char c : std::string("1a2-3")) b.dialog.DataBox().Char(static_cast<unsigned char>(c));
  EXPECT_EQ(b.dialog.DataBox().GetText(), "123");
  Builder p("10");
  for (char c : std::string("A1-/.;,:(%")) p.dialog.DataBox().Char(static_cast<unsigned char>(c));
  EXPECT_EQ(p.dialog.DataBox().GetText(), "A1-/.;,:");
}

// The layout falls back on record 0, whose 17 places show in the mask, but saving does not: 12
// stays unfilled and the suffix set after opening is left as it is.
TEST(UccEanDialog, UnknownCodeSelectsNoRowAndFollowsRecordZero) {
  Builder b("7777", "12");
  EXPECT_EQ(b.dialog.State().selectedRow, -1);
  EXPECT_EQ(b.dialog.DataMask().GetMask(), std::string(17, '#'));
  b.object.aiSuffix = "kept";
  b.dialog.SetDataText("12");
  EXPECT_EQ(b.object.aiCode, "7777");
  EXPECT_EQ(b.object.data, "12");
  EXPECT_EQ(b.object.aiSuffix, "kept");
}

// OnOK is not called; the data change by itself has written the object, so a caller that wants
// Cancel to undo the edit must hand over a copy.
TEST(UccEanDialog, WrittenWhileEditingSoCancelLeavesTheCopyChanged) {
  Builder b("10", "A");
  b.dialog.SetDataText("LOT7");
  EXPECT_EQ(b.object.data, "LOT7");
}

TEST(UccEanDialog, ListRowsFollowTheListingRule) {
  Builder b("00");
  // Withdrawn AIs (23x, 8100 to 8102) are not offered.
  EXPECT_EQ(b.dialog.ListRowCount(), 109);
  EXPECT_EQ(b.dialog.ListRecord(12).code, "240");
  EXPECT_EQ(b.dialog.ListRecord(36).code, "331n");
  EXPECT_EQ(b.dialog.ListRecord(108).name, "Company Internal Information");
}

// The second vector works out as 3 x 13 + 18 = 57, and 3 more makes 60.
TEST(Gs1CheckDigits, StandardVectors) {
  EXPECT_EQ(gs1::CalcMod10CheckDigit("12345678901234567"), 5);
  EXPECT_EQ(gs1::CalcMod10CheckDigit("629104150021"), 3);
}

}  // namespace
