/*
 * Checks how the Data page lays out and updates GS1-128's single-row entry, using a real page
 * object. The fixture fills the symbology and AI tables before a test body runs; Open then gives
 * the label object one AI with its data, builds a page on it and runs the page's activation. The
 * tests read the panels, masks and texts that result, or call one of the page's handlers and read
 * them again. A fixture holds one object and one page, so opening a second page within a test ends
 * the first.
 */
#include "pages/data/gs1_single_row_layout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "model/symbology_default_flags.h"
#include "pages/data/barcode_data_page.h"
#include "pages/gs1/ai_table.h"
#include "pages/gs1/select_ai_dialog.h"
#include "platform/framework/dialog_runner.h"

namespace zt {
namespace {

using A = AIEntryControl;
using C = DataControl;

class SingleAIEntryLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests read AITable() and call FindAI themselves, so the tables have to be filled before
    // a test body runs and not just before a page needs them.
    FillSymbologyTable(ProgramSymbologyTable());
    InitAITable();
  }
  // The reference points into `page`, which the next call replaces, so a reference from an earlier
  // call dangles from then on.
  CBarcodeDataPS& Open(const std::string& ai, const std::string& data, const std::string& second = "") {
    CLabelObject fresh;
    // Copying a default object over the shared one drops what the previous case set, while the
    // address handed to the page stays the same.
    object.CopyFrom(fresh);
    object.kind = kindBarcode;
    object.symbology = kSymGS1_128;
    SetSymbologyCopy(object, kSymGS1_128);
    // Written after the symbology copy, so the values of the case are the ones the page finds.
    object.aiCode = ai;
    object.data = data;
    object.aiData2 = second;
    page = std::make_unique<CBarcodeDataPS>();
    page->SetContext(&object, 1, nullptr, nullptr, nullptr);
    page->OnInitDialog();
    page->OnSetActive();
    return *page;
  }
  const PanelControl& Entry(A id) const { return page->aiEntryPanel[id]; }

  // Declared before `page` and so destroyed after it, because the page was given a pointer to this
  // object.
  CLabelObject object;
  std::unique_ptr<CBarcodeDataPS> page;
};

// GS1-128's grid takes the entry's place in the same layout: its boxes end hidden, their masks and texts stay.
TEST_F(SingleAIEntryLayoutTest, EntryOfEachAIEndsHiddenBehindTheGridWithItsMasksAndTexts) {
  struct Case {
    std::string ai, data, second;
    // An empty secondMask also tells the loop that the AI has no second box whose place could be
    // checked.
    std::string dataMask, secondMask;
    std::string digitCaption;  // empty: no AI digit box
    bool digitEnabled, check;
    std::string digitText;  // the AI digit box afterwards (empty: as the object had it)
  } cases[] = {
      {"00", "12345678901234567", "", std::string(17, '#'), "", "", false, true, ""},
      {"01", "0950110153000", "", std::string(13, '#'), "", "", false, true, ""},
      {"10", "ABC123", "", std::string(20, '?'), "", "", false, false, ""},
      {"310n", "001250", "", std::string(6, '#'), "", "n", true, false, ""},
      // Withdrawn: the box keeps whatever the label holds.
      {"23x", "12345", "", "", "", "L", false, false, "2"},
      {"421", "840", "12345", "###", std::string(9, '?'), "", false, false, ""},
      {"ZZ", "1", "", std::string(17, '#'), "", "", false, true, ""},  // not in the table: the first record's entry
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ai);
    CBarcodeDataPS& p = Open(c.ai, c.data, c.second);
    EXPECT_TRUE(p.panel[C::dataGrid].visible);
    EXPECT_FALSE(p.panel[C::aiEntry].visible);
    EXPECT_FALSE(p.panel[C::dataEdit].visible);
    // Being hidden does not reset the controls: the places and texts compared below are still
    // those that the entry's layout left in them.
    for (const PanelControl& control : p.aiEntryPanel.controls) EXPECT_FALSE(control.visible);
    EXPECT_EQ(p.dataEdit.mask, c.dataMask);
    EXPECT_EQ(p.secondPartEdit.mask, c.secondMask);
    if (!c.digitText.empty()) {
      EXPECT_EQ(p.aiDigitEdit.text, c.digitText);
    }

    // Where the boxes stood: AI box, "..." against it, then 15 pixels to each further box.
    const PanelRect& ai = Entry(A::aiEdit).rect;
    EXPECT_EQ(Entry(A::browse).rect.left, ai.left + ai.width);
    EXPECT_EQ(Entry(A::aiCaption).text, "AI");
    EXPECT_EQ(Entry(A::aiTag).text, "AI");
    // The name comes from the AI's own record. A negative result of FindAI is raised to 0, so "ZZ"
    // expects the first record's name.
    EXPECT_EQ(Entry(A::aiLegend).text,
              "Application Identifier : " + AITable()[size_t(std::max(0,
                                                                      [&] {
                                                                        AILookupCache cache{"00", 0};
                                                                        return FindAI(c.ai, cache);
                                                                      }()))]
                                                .name);
    // x is the left edge expected for the next box and y the top expected for the next legend
    // line. A box that the AI lacks moves neither, so for "00" the data box follows the picker
    // button directly and its legend line follows the AI's.
    int x = Entry(A::browse).rect.left + Entry(A::browse).rect.width + 15;
    int y = Entry(A::aiLegend).rect.top + Entry(A::aiLegend).rect.height + 10;
    if (!c.digitCaption.empty()) {
      EXPECT_EQ(Entry(A::digitEdit).rect.left, x);
      EXPECT_EQ(Entry(A::digitCaption).text, c.digitCaption);
      EXPECT_EQ(Entry(A::digitEdit).enabled, c.digitEnabled);
      // The caption decides the legend: "L" of "23x" goes with the length indicator, "n" of "310n"
      // with the decimal point position.
      EXPECT_EQ(p.panel[C::startTag].text, c.digitCaption);
      EXPECT_EQ(p.panel[C::startLegend].rect.top, y);
      EXPECT_EQ(p.panel[C::startLegend].text, c.digitCaption == "L" ? "Automatically Calculated Length Indicator"
                                                                    : "Decimal Point Position(n) (1 Digit)");
      x += Entry(A::digitEdit).rect.width + 15;
      y += p.panel[C::startLegend].rect.height + 10;
    }
    // The data box takes half the template's width in the strip; the later size step gives it the whole width
    // back where it stands.
    const PanelRect& data = p.panel[C::dataEdit].rect;
    const int templateWidth = DefaultDataPanelDesign()[size_t(C::dataEdit)].width;
    EXPECT_EQ(data.left, x);
    EXPECT_EQ(data.width, templateWidth);
    EXPECT_EQ(p.panel[C::codeCaption].text, "Part l");
    EXPECT_EQ(p.panel[C::codeTag].text, "Part l");
    EXPECT_EQ(p.panel[C::codeLegend].rect.top, y);
    // Steps by half the template width and not by data.width, which is the full width again by
    // now. Integer division drops the odd pixel, so the layout has to round the same way.
    x += templateWidth / 2 + 15;
    y += p.panel[C::codeLegend].rect.height + 10;
    // Only "421" gets here, with nine '?' as its second mask; its legend line pushes y down by one
    // more line.
    if (!c.secondMask.empty()) {
      EXPECT_EQ(Entry(A::secondEdit).rect.left, x);
      EXPECT_EQ(Entry(A::secondCaption).text, "Part ll");
      EXPECT_EQ(Entry(A::secondTag).text, "Part ll");
      EXPECT_EQ(Entry(A::secondLegend).rect.top, y);
      x += Entry(A::secondEdit).rect.width + 15;
      y += Entry(A::secondLegend).rect.height + 10;
    }
    if (c.check) {
      EXPECT_EQ(Entry(A::checkStatic).rect.left, x);
      EXPECT_EQ(Entry(A::checkCaption).text, "DChk");
      EXPECT_EQ(p.panel[C::stopTag].text, "DChk");
      EXPECT_EQ(p.panel[C::stopLegend].text, "Data Check");
      EXPECT_EQ(p.panel[C::stopLegend].rect.top, y);
    } else {
      // The caption need only differ from "DChk"; what else it holds is left open.
      EXPECT_NE(Entry(A::checkCaption).text, "DChk");
    }
  }
}

TEST_F(SingleAIEntryLayoutTest, EntryLegendsStartWhereTheSpecialCharacterButtonStands) {
  CBarcodeDataPS& p = Open("00", "12345678901234567");
  const PanelControl& special = p.panel[C::insertSpecialChar];
  // While the button is hidden, its place in the page's template is the expected one.
  const PanelRect where = special.visible ? special.rect : DefaultDataPanelDesign()[size_t(C::insertSpecialChar)];
  EXPECT_EQ(Entry(A::aiLegend).rect.top, where.top);
  EXPECT_EQ(Entry(A::aiTag).rect.top, where.top);
}

TEST_F(SingleAIEntryLayoutTest, DataChangesRefreshTheLengthIndicatorAndTheDataCheck) {
  CBarcodeDataPS& p = Open("23x", "12345");
  p.dataEdit.text = "1234567";
  // Seven digits give indicator 3, where the five digits of "12345" gave 2 in the test above. The
  // direct call that follows runs on unchanged data and must give 3 again.
  p.OnChangeData();
  EXPECT_EQ(p.aiDigitEdit.text, "3");
  p.UpdateLengthIndicator();
  EXPECT_EQ(p.aiDigitEdit.text, "3");

  // This replaces the page, so p must not be used from here on.
  CBarcodeDataPS& q = Open("01", "0950110153000");
  q.dataEdit.text = "0950110153001";
  q.UpdateAICheckDigit();
  // The expected text comes from the check digit function itself, so this tests the path from the
  // data box to the check box and not the arithmetic.
  EXPECT_EQ(q.aiCheck.text, AICheckDigitText("0950110153001"));
}

TEST_F(SingleAIEntryLayoutTest, BrowseAIPickingZeroZeroCutsTheDataAndLaysTheEntryOutAgain) {
  int picked = -1;
  // Answers in place of the picker dialog and reads `picked` by reference at the time of the call:
  // -1 cancels, and setting it to 0 later makes the same runner choose record 0.
  CScopedDialogRunner<CSelectAIDlg> picker([&](CSelectAIDlg& d) {
    if (picked < 0) return false;
    d.m_chosenRecord = picked;
    return true;
  });
  CBarcodeDataPS& p = Open("10", "ABC", "");
  EXPECT_EQ(p.dataEdit.mask, std::string(20, '?'));
  p.dataEdit.text = "0950110153000123456789";
  p.secondPartEdit.text = "XY";

  p.OnBrowseAI();  // cancelled
  EXPECT_EQ(p.aiEdit.text, "10");
  EXPECT_EQ(p.dataEdit.text, "0950110153000123456789");
  EXPECT_EQ(p.secondPartEdit.text, "XY");

  picked = 0;  // "00"
  p.OnBrowseAI();
  EXPECT_EQ(p.aiEdit.text, "00");
  // The first 17 of the 22 digits stay, as many as the mask of "00" has places, and the second
  // part is emptied.
  EXPECT_EQ(p.dataEdit.text, "09501101530001234");
  EXPECT_EQ(p.secondPartEdit.text, "");
  EXPECT_EQ(p.aiDigitEdit.text, "1");
  EXPECT_EQ(p.aiCheck.text, AICheckDigitText("09501101530001234"));
  // The page was activated again: the entry of "00".
  EXPECT_EQ(p.dataEdit.mask, std::string(17, '#'));
  EXPECT_EQ(Entry(A::checkCaption).text, "DChk");
}

}  // namespace
}  // namespace zt
