/*
 * Drives the sheets without a window and compares what their pages were told, and in which order.
 * Recording pages and the fake view write into one shared log, so a repaint can be placed among
 * the page calls; the fake object and checks count or list their own calls instead. Most tests
 * open a sheet, press buttons by id and then look at the log, the active page and the modal
 * result. Switches on the fakes make a page, a check or the object refuse, and clearing the log
 * after Open leaves only the calls under test.
 */
#include "platform/framework/property_sheet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/dialog_runner.h"
#include "platform/framework/property_page_registry.h"

namespace zt {
namespace {

// A page that writes every call of its lifecycle into the shared log.
class RecordingPage : public CPropertyPage {
 public:
  // The log is borrowed and must outlive the page.
  RecordingPage(std::string caption, std::vector<std::string>* log) : CPropertyPage(caption), m_log(log) {}
  bool OnInitDialog() override { return Note("init"); }
  bool OnSetActive() override {
    // Marking at every showing gives ApplyEnabled something to report without any edit.
    SetModified();
    Note("active");
    // The call is logged before the refusal, so a page that cannot be shown still leaves "active"
    // in the log.
    return !refuseShow;
  }
  bool OnKillActive() override {
    Note("kill");
    return !refuseKill;
  }
  void OnOK() override { Note("ok"); }
  void OnCancel() override { Note("cancel"); }
  bool OnWizardFinish() override {
    Note("finish");
    return !refuseFinish;
  }
  bool refuseKill = false;
  bool refuseFinish = false;
  bool refuseShow = false;

 private:
  bool Note(const char* what) {
    m_log->push_back(Caption() + ":" + what);
    return true;
  }
  std::vector<std::string>* m_log;
};

struct FakeObject : ISheetObject {
  bool HoldsApply() const override { return holds; }
  void MarkApplied() override { ++marked; }
  bool holds = false;
  int marked = 0;
};

struct FakeView : ISheetView {
  explicit FakeView(std::vector<std::string>* log) : log(log) {}
  void Invalidate() override { log->push_back("repaint"); }
  std::vector<std::string>* log;
};

struct FakeChecks : ISheetChecks {
  bool Passes(int32_t mode) override {
    modes.push_back(mode);
    return pass;
  }
  bool pass = true;
  std::vector<int32_t> modes;
};

struct SheetFixture {
  // The sheet's pages and the view hold this log's address; declared first, it is destroyed last.
  std::vector<std::string> log;
  CBarcodePropertySheet sheet{"Barcode Properties"};
  // The sheet owns the pages. These pointers only let a test flip a page's refusal switches while
  // the sheet lives.
  RecordingPage* a;
  RecordingPage* b;
  RecordingPage* c;
  FakeObject object;
  FakeView view{&log};
  FakeChecks checks;
  SheetFixture() {
    a = Add("A");
    b = Add("B");
    c = Add("C");
    sheet.SetObject(&object);
    sheet.m_view = &view;
    sheet.m_checks = &checks;
  }
  RecordingPage* Add(const char* caption) {
    auto page = std::make_unique<RecordingPage>(caption, &log);
    // Taken before the move, which leaves the unique_ptr null.
    RecordingPage* raw = page.get();
    sheet.AddPage(std::move(page));
    return raw;
  }
};

TEST(PropertySheetTest, PagesInitialiseOnceActivateEachTimeAndAreKilledFirst) {
  SheetFixture f;
  f.sheet.Open();
  EXPECT_TRUE(f.sheet.ApplyEnabled()) << "activation marks the page modified";
  f.sheet.Pages().Activate(1);
  f.sheet.Pages().Activate(0);
  // The mode is still plainSheet, so neither Apply nor OK asks the checks here.
  f.sheet.PressButton(kSheetApplyNow);
  EXPECT_FALSE(f.sheet.ApplyEnabled());
  f.sheet.PressButton(kSheetOk);
  // Going back to A logs no second init. Apply kills A, writes A and B, then repaints; OK kills
  // and writes again but queues no repaint.
  const std::vector<std::string> expected = {"A:init",  "A:active", "A:kill", "B:init", "B:active",
                                             "B:kill",  "A:active", "A:kill", "A:ok",   "B:ok",
                                             "repaint", "A:kill",   "A:ok",   "B:ok"};
  EXPECT_EQ(f.log, expected) << "C was never shown, so it never writes; the repaint follows the write-back";
  EXPECT_TRUE(f.sheet.IsEnded());
  EXPECT_EQ(f.sheet.ModalResult(), kSheetOk);
}

TEST(PropertySheetTest, RefusalsKeepThePageAndWriteNothing) {
  SheetFixture f;
  f.sheet.Open();
  f.a->refuseKill = true;
  EXPECT_FALSE(f.sheet.Pages().Activate(1));
  EXPECT_EQ(f.sheet.Pages().ActiveIndex(), 0);
  // Apply of the page set stops at the refused kill, before any OnOK, so the sheet stays open.
  f.sheet.PressButton(kSheetOk);
  EXPECT_FALSE(f.sheet.IsEnded());
  f.a->refuseKill = false;
  // From here the refusal comes from the checks: OnCommand answers 1 and the framework's part
  // never runs.
  f.sheet.m_mode = CBarcodePropertySheet::barcodeSheet;
  f.checks.pass = false;
  f.log.clear();
  f.sheet.PressButton(kSheetOk);
  EXPECT_FALSE(f.sheet.IsEnded());
  EXPECT_TRUE(f.log.empty()) << "a refused check neither kills nor writes a page";
  EXPECT_EQ(f.sheet.Pages().ActiveIndex(), 0);
  f.sheet.PressButton(kSheetCancel);
  // Cancel kills nothing and reaches only A, since B and C were never shown.
  EXPECT_EQ(f.log, std::vector<std::string>{"A:cancel"});
  EXPECT_EQ(f.sheet.ModalResult(), kSheetCancel);
}

// The checks are set to refuse in every row, so a check that ran shows twice: its mode is recorded
// and the sheet stays open. The sheet is never put in wizard mode, even for mode 2, so no button
// is filtered out and Finish takes the same path as OK.
TEST(PropertySheetTest, ChecksRunPerModeOnTheirButtonOnly) {
  struct Case {
    int32_t mode;
    int32_t button;
    bool checked;
    bool ends;
  };
  // Each row gives the mode, the button, whether the checks are asked and whether the sheet ends.
  // {1, Finish} ends unchecked because mode 1 checks OK only; -1 and 4 lie outside the modes and
  // check nothing.
  const Case cases[] = {
      {0, kSheetOk, false, true},           {1, kSheetOk, true, false}, {1, kSheetWizardFinish, false, true},
      {2, kSheetWizardFinish, true, false}, {2, kSheetOk, false, true}, {3, kSheetOk, true, false},
      {-1, kSheetOk, false, true},          {4, kSheetOk, false, true}, {1, kSheetApplyNow, false, false},
      {3, kSheetCancel, false, true},
  };
  for (const Case& c : cases) {
    // A fresh sheet for each row, since an ended one ignores further buttons.
    SheetFixture f;
    f.sheet.m_mode = c.mode;
    f.checks.pass = false;
    f.sheet.Open();
    f.sheet.PressButton(c.button);
    EXPECT_EQ(!f.checks.modes.empty(), c.checked) << c.mode << " " << c.button;
    if (c.checked) {
      EXPECT_EQ(f.checks.modes[0], c.mode);
    }
    EXPECT_EQ(f.sheet.IsEnded(), c.ends) << c.mode << " " << c.button;
    if (c.ends) {
      EXPECT_EQ(f.sheet.ModalResult(), c.button);
    }
  }
}

TEST(PropertySheetTest, WizardMovesThroughKillAndSetActiveAndFinishesOnTheLastPage) {
  SheetFixture f;
  f.sheet.SetWizardMode(true);
  f.sheet.m_mode = CBarcodePropertySheet::wizardSheet;
  f.sheet.Open();
  EXPECT_EQ(f.sheet.WizardButtons(), kWizardNext);
  // Dropped in PressButton, before OnCommand. The early Finish below goes the same way, which is
  // why it adds no entry to the modes compared at the end.
  f.sheet.PressButton(kSheetWizardBack);
  EXPECT_EQ(f.sheet.Pages().ActiveIndex(), 0) << "no Back on the first page";
  f.sheet.PressButton(kSheetWizardFinish);
  EXPECT_FALSE(f.sheet.IsEnded()) << "no Finish before the last page";
  f.sheet.PressButton(kSheetWizardNext);
  EXPECT_EQ(f.sheet.WizardButtons(), kWizardBack | kWizardNext);
  f.sheet.PressButton(kSheetWizardNext);
  EXPECT_EQ(f.sheet.Pages().ActiveIndex(), 2);
  EXPECT_EQ(f.sheet.WizardButtons(), kWizardBack | kWizardFinish);
  f.sheet.PressButton(kSheetWizardNext);
  EXPECT_EQ(f.sheet.Pages().ActiveIndex(), 2) << "Next is gone on the last page";
  // Back to B, so that its refusal can be tried on the way forward.
  f.sheet.PressButton(kSheetWizardBack);
  f.b->refuseKill = true;
  f.sheet.PressButton(kSheetWizardNext);
  EXPECT_EQ(f.sheet.Pages().ActiveIndex(), 1) << "a page that refuses to go keeps the wizard on it";
  f.b->refuseKill = false;
  f.sheet.PressButton(kSheetWizardNext);

  // Finish runs the sheet's checks, then the showing page's own Finish; only then does the wizard end.
  f.log.clear();
  f.checks.pass = false;
  f.sheet.PressButton(kSheetWizardFinish);
  EXPECT_FALSE(f.sheet.IsEnded());
  // The checks come before the page's OnWizardFinish, so a refused check leaves the page unasked.
  EXPECT_TRUE(f.log.empty());
  f.checks.pass = true;
  f.c->refuseFinish = true;
  f.sheet.PressButton(kSheetWizardFinish);
  EXPECT_FALSE(f.sheet.IsEnded());
  f.c->refuseFinish = false;
  f.sheet.PressButton(kSheetWizardFinish);
  EXPECT_TRUE(f.sheet.IsEnded());
  EXPECT_EQ(f.sheet.ModalResult(), kSheetWizardFinish);
  // Three presses give two entries: the checks stopped the first, the page refused the second and
  // accepted the third.
  EXPECT_EQ(f.log, (std::vector<std::string>{"C:finish", "C:finish"})) << "no page writes on Finish";
  // All three presses on the last page asked the checks, each with mode 2.
  EXPECT_EQ(f.checks.modes, (std::vector<int32_t>{2, 2, 2}));
}

TEST(PropertySheetTest, APageThatCannotShowSendsTheWizardBack) {
  SheetFixture f;
  f.sheet.SetWizardMode(true);
  f.sheet.Open();
  f.b->refuseShow = true;
  f.log.clear();
  f.sheet.PressButton(kSheetWizardNext);
  EXPECT_EQ(f.sheet.Pages().ActiveIndex(), 0);
  // B is initialised and activated before its refusal is known; then A is activated again, without
  // a second init.
  EXPECT_EQ(f.log, (std::vector<std::string>{"A:kill", "B:init", "B:active", "A:active"}));
  EXPECT_EQ(f.sheet.WizardButtons(), kWizardNext);
  f.b->refuseShow = false;
  // A was left active by the refusal, so Next leads to B once more.
  f.sheet.PressButton(kSheetWizardNext);
  EXPECT_EQ(f.sheet.Pages().ActiveIndex(), 1);
}

TEST(PropertySheetTest, WizardButtonsArePerPageAndResetAtEachShowing) {
  SheetFixture f;
  f.sheet.SetWizardMode(true);
  f.sheet.Open();
  // Asked for after Open, because activation resets the request to -1.
  f.a->SetWizardButtons(kWizardFinish);
  EXPECT_EQ(f.sheet.WizardButtons(), kWizardFinish);
  f.sheet.PressButton(kSheetWizardNext);
  EXPECT_EQ(f.sheet.Pages().ActiveIndex(), 0) << "the page took Next away";
  // The request 0x4 lets Finish through on page 0, where the default would be Next alone.
  f.sheet.PressButton(kSheetWizardFinish);
  EXPECT_TRUE(f.sheet.IsEnded()) << "Finish from the first page when the page offers it";

  SheetFixture g;
  g.sheet.SetWizardMode(true);
  g.sheet.Open();
  // 0x2 with 0x8 gives 0xA: Next passes, while the missing 0x4 bit drops Finish.
  g.a->SetWizardButtons(kWizardNext | kWizardDisabledFinish);
  g.sheet.PressButton(kSheetWizardFinish);
  EXPECT_FALSE(g.sheet.IsEnded()) << "a disabled Finish does nothing";
  g.sheet.PressButton(kSheetWizardNext);
  g.sheet.PressButton(kSheetWizardBack);
  // Showing A again cleared its 0xA, so the default for the first page, 0x2, is back.
  EXPECT_EQ(g.sheet.WizardButtons(), kWizardNext) << "what a page asked for lasts until it is left";
}

// Each row switches off or holds one partner of Apply. Without an object the view is still
// repainted; without a parent window neither mark nor repaint happens; without a view the object
// is still marked.
TEST(PropertySheetTest, ApplyMarksAndRepaintsUnlessTheObjectHoldsIt) {
  struct Case {
    bool object;
    bool holds;
    bool parent;
    bool view;
    int marked;
    bool repaint;
  };
  const Case cases[] = {
      {true, false, true, true, 1, true},   {true, true, true, true, 0, false},   {false, false, true, true, 0, true},
      {true, false, false, true, 0, false}, {true, false, true, false, 1, false},
  };
  for (const Case& c : cases) {
    SheetFixture f;
    f.object.holds = c.holds;
    if (!c.object) f.sheet.SetObject(nullptr);
    if (!c.view) f.sheet.m_view = nullptr;
    f.sheet.SetHasParentWindow(c.parent);
    f.sheet.Open();
    // Drops the calls of Open, so that the first entry left belongs to Apply.
    f.log.clear();
    f.sheet.PressButton(kSheetApplyNow);
    EXPECT_EQ(f.object.marked, c.marked);
    // The repaint runs after the write-back, so it can only be the last entry; the empty test
    // guards back().
    const bool repainted = !f.log.empty() && f.log.back() == "repaint";
    EXPECT_EQ(repainted, c.repaint);
    EXPECT_EQ(f.log.front(), "A:kill") << "the pages write back in every case";
    EXPECT_TRUE(f.checks.modes.empty()) << "Apply never checks";
    EXPECT_FALSE(f.sheet.IsEnded());
  }
}

TEST(PropertySheetTest, ApplyPropertySheetOnlyRepaints) {
  std::vector<std::string> log;
  CApplyPropertySheet sheet("Line Properties");
  sheet.AddPage(std::make_unique<RecordingPage>("L", &log));
  FakeView view(&log);
  sheet.Open();
  // The view is still null here, so the last entry is the page's own write.
  sheet.PressButton(kSheetApplyNow);
  EXPECT_EQ(log.back(), "L:ok") << "no view, no repaint";
  sheet.m_view = &view;
  sheet.PressButton(kSheetApplyNow);
  EXPECT_EQ(log.back(), "repaint");
  // This sheet keeps the base's answer, false for any key, although its one page is captioned "L".
  EXPECT_FALSE(sheet.PreTranslateSysKey('L')) << "no Alt+letter handling";
}

TEST(PropertySheetTest, AltLetterActivatesTheUnderlinedTab) {
  std::vector<std::string> log;
  CBarcodePropertySheet sheet("Barcode Properties");
  for (const char* caption : {"D&ata", "Code &Type", "&Dimension"})
    sheet.AddPage(std::make_unique<RecordingPage>(caption, &log));
  sheet.Open();
  // "&D" stands only in the third caption; the D of "D&ata" has no "&" before it.
  EXPECT_TRUE(sheet.PreTranslateSysKey('D'));
  EXPECT_EQ(sheet.Pages().ActiveIndex(), 2);
  // A lower-case key finds "&T", since both cases are tried.
  EXPECT_TRUE(sheet.PreTranslateSysKey('t'));
  EXPECT_EQ(sheet.Pages().ActiveIndex(), 1);
  EXPECT_FALSE(sheet.PreTranslateSysKey('Q')) << "goes on to the page's own controls";
  EXPECT_EQ(sheet.Pages().ActiveIndex(), 1);
}

TEST(PropertySheetTest, WithoutWindowTheSheetCancels) {
  std::vector<std::string> log;
  CBarcodePropertySheet sheet("Barcode Properties");
  sheet.AddPage(std::make_unique<RecordingPage>("A", &log));
  // Nothing opens the sheet in this run, so it adds nothing to the log compared below.
  EXPECT_EQ(sheet.DoModal(), kSheetCancel);
  // Plays the window's part: it opens the sheet, presses OK and reports that it ran.
  CScopedDialogRunner<CPropertySheet> runner([](CPropertySheet& s) {
    s.Open();
    s.PressButton(kSheetOk);
    return true;
  });
  EXPECT_EQ(sheet.DoModal(), kSheetOk);
  EXPECT_EQ(log, (std::vector<std::string>{"A:init", "A:active", "A:kill", "A:ok"}));
}

TEST(PropertySheetTest, RegistryLeavesOutKindsNobodyRegistered) {
  CPropertyPageRegistry registry;
  std::vector<std::string> log;
  registry.Register("CKnownPS", [&](const ObjectSheetPage& page) {
    // any_cast needs the exact type stored, hence the std::string put around the caption below.
    return std::make_unique<RecordingPage>(std::any_cast<std::string>(page.setUp), &log);
  });
  CObjectSheet description("CBarcodePropertySheet", "Caption");
  description.AddPage("CKnownPS", std::string("&Known"));
  description.AddPage("CUnknownPS");
  EXPECT_NE(registry.Make(description.Pages()[0]), nullptr);
  EXPECT_EQ(registry.Make(description.Pages()[1]), nullptr);
  // An unset builder gives null instead of a call through an empty function.
  EXPECT_EQ(registry.BuildSheet(description), nullptr) << "no sheet builder";
  registry.SetSheetBuilder([](CObjectSheet& d) { return std::make_unique<CBarcodePropertySheet>(d.Caption()); });
  EXPECT_EQ(registry.BuildSheet(description)->Caption(), "Caption");
  // An empty maker removes the entry itself, which Has shows, since it only looks for the key.
  registry.Register("CKnownPS", nullptr);
  EXPECT_FALSE(registry.Has("CKnownPS"));
}

}  // namespace
}  // namespace zt
