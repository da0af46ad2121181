/*
 * Tests the sheet's logic without a real window: its page descriptions, the check-then-write order
 * of the buttons, and how DoModal ends. Pages are played by handlers bound to local ints, and the
 * window by a scoped runner that presses buttons or just answers. Comparing the ints afterwards
 * shows whether a write took place.
 */
#include "platform/framework/object_sheet.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/framework/dialog_runner.h"

namespace zt {
namespace {

// The set-up record handed to pages; PageSetUp finds it only when asked for exactly this type.
struct PageData {
  int* target = nullptr;
  int value = 0;
};

TEST(ObjectSheet, DescribesItsPagesInTheOrderTheyWereAdded) {
  CObjectSheet sheet("CBarcodePropertySheet", "Rectangle Properties");
  int object = 0;
  sheet.AddPage("CRectRoundnessPS", PageData{&object, 1});
  sheet.AddPage("CDimensionPS", PageData{&object, 2}, 186);
  sheet.AddPage("CRotationPS");
  ASSERT_EQ(sheet.PageCount(), 3);
  EXPECT_EQ(sheet.Pages()[1].pageClass, "CDimensionPS");
  EXPECT_EQ(sheet.Pages()[1].dialogTemplate, 186);
  EXPECT_EQ(sheet.Pages()[0].dialogTemplate, 0);
  EXPECT_EQ(sheet.FindPage("CRotationPS"), 2);
  EXPECT_EQ(sheet.FindPage("CFillPS"), -1);
  ASSERT_NE(sheet.PageSetUp<PageData>("CDimensionPS"), nullptr);
  EXPECT_EQ(sheet.PageSetUp<PageData>("CDimensionPS")->value, 2);
  // A page handed nothing, or something else, gives no set-up of that type.
  EXPECT_EQ(sheet.PageSetUp<PageData>("CRotationPS"), nullptr);
  // The page exists and holds a PageData, so asking for an int gives null rather than an
  // exception.
  EXPECT_EQ(sheet.PageSetUp<int>("CDimensionPS"), nullptr);
  EXPECT_EQ(sheet.PageSetUp<PageData>("CFillPS"), nullptr);
}

// A page whose data the user typed: it refuses a negative value and writes the rest into its object.
void AddTypedPage(CObjectSheet& sheet, int& object, const int& typed) {
  // Both ints are captured by reference, so they must outlive the sheet, and a value changed after
  // this call is the one checked and written.
  sheet.AddPageHandler([&typed] { return typed >= 0; }, [&object, &typed] { object = typed; });
}

// In the second case the first page would accept 5, yet its object stays 0 because the second page
// refuses -1 before any write.
TEST(ObjectSheet, ButtonsCheckEveryPageBeforeAnyWrites) {
  struct Case {
    const char* name;
    int first, second;
    bool pressOk;  // else Apply
    bool expectClosed;
    int expectFirst, expectSecond, expectApplied;
  };
  const Case cases[] = {
      {"OK writes every page", 5, 6, true, true, 5, 6, 0},
      {"OK with a refused page writes none", 5, -1, true, false, 0, 0, 0},
      {"Apply writes and applies", 7, 8, false, false, 7, 8, 1},
      {"Apply with a refused page does nothing", -3, 8, false, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CObjectSheet sheet("CBarcodePropertySheet", "Barcode Properties");
    int first = 0, second = 0, applied = 0;
    AddTypedPage(sheet, first, c.first);
    AddTypedPage(sheet, second, c.second);
    sheet.SetApplyHandler([&applied] { ++applied; });
    bool answer = c.pressOk ? sheet.Ok() : sheet.Apply();
    // Apply answers true when both values are accepted, although the sheet stays open: 7 and 8
    // give true with expectClosed false.
    EXPECT_EQ(answer, c.expectClosed || (!c.pressOk && c.first >= 0 && c.second >= 0));
    // Apply never sets the outcome, so in its cases the result is not ok even after a successful
    // write.
    EXPECT_EQ(sheet.Result() == CObjectSheet::Outcome::ok, c.expectClosed);
    EXPECT_EQ(first, c.expectFirst);
    EXPECT_EQ(second, c.expectSecond);
    EXPECT_EQ(applied, c.expectApplied);
  }
}

TEST(ObjectSheet, RunsThroughTheRegisteredWindowAndIsCancelledWithoutOne) {
  int object = 0, typed = 4;
  {
    CObjectSheet sheet("CApplyPropertySheet", "Line Properties");
    AddTypedPage(sheet, object, typed);
    // No runner is registered yet, so the dialog answers false and the page is never written.
    EXPECT_FALSE(sheet.DoModal());
    EXPECT_EQ(sheet.Result(), CObjectSheet::Outcome::cancelled);
    EXPECT_EQ(object, 0);
  }
  std::string seenCaption;
  // The runner stands for the window as long as this object lives, so it must exist before DoModal
  // is called.
  CScopedDialogRunner<CObjectSheet> window([&](CObjectSheet& sheet) {
    seenCaption = sheet.Caption();
    // The user applies, types again and closes with OK; the window answers without pressing Ok itself.
    sheet.Apply();
    // Apply has written 4 by now. The outcome is still open when the runner returns true, so
    // DoModal calls Ok, which writes 9.
    typed = 9;
    return true;
  });
  CObjectSheet sheet("CApplyPropertySheet", "Line Properties");
  AddTypedPage(sheet, object, typed);
  EXPECT_TRUE(sheet.DoModal());
  EXPECT_EQ(seenCaption, "Line Properties");
  EXPECT_EQ(sheet.Result(), CObjectSheet::Outcome::ok);
  EXPECT_EQ(object, 9);
}

// The runner's true makes DoModal call Ok, whose check refuses -2; the answer turns false and the
// object keeps its 1.
TEST(ObjectSheet, AWindowAnsweringOkWithARefusedPageEndsCancelled) {
  CScopedDialogRunner<CObjectSheet> window([](CObjectSheet&) { return true; });
  int object = 1, typed = -2;
  CObjectSheet sheet("CResizePropertySheet", "Text Properties");
  AddTypedPage(sheet, object, typed);
  EXPECT_FALSE(sheet.DoModal());
  EXPECT_EQ(sheet.Result(), CObjectSheet::Outcome::cancelled);
  EXPECT_EQ(object, 1);
}

}  // namespace
}  // namespace zt
