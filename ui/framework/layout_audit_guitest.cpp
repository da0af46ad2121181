// The layout audit's own checks: a dialog built with faults of each kind gives exactly those findings, and the
// same controls laid out by a sizer give none.
#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/spinctrl.h>
#include <wx/wx.h>

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/graphics/screen_font_names.h"
#include "ui/framework/layout_audit_testing.h"
#include "ui/framework/settle_testing.h"
#include "ui/framework/window_test_toolkit_testing.h"

namespace zt {
namespace {

using testing::LayoutFault;

struct Built {
  wxDialog* dialog;
  wxButton *first, *second, *captionless;
  wxStaticText* cut;
  wxCheckBox* check;
  wxStaticBox* box;
  wxStaticText* inBox;
};

Built Build() {
  Built b;
  b.dialog = new wxDialog(nullptr, wxID_ANY, "Audit", wxDefaultPosition, wxSize(400, 300));
  b.first = new wxButton(b.dialog, wxID_ANY, "First", wxPoint(10, 10));
  b.second = new wxButton(b.dialog, wxID_ANY, "Second", wxPoint(30, 20));
  b.cut = new wxStaticText(b.dialog, wxID_ANY, "A label far longer than its place", wxPoint(10, 100), wxSize(40, -1),
                           wxST_NO_AUTORESIZE);
  b.captionless = new wxButton(b.dialog, wxID_ANY, "", wxPoint(10, 150), wxSize(30, 30));
  b.check = new wxCheckBox(b.dialog, wxID_ANY, "Fits", wxPoint(200, 100));
  // A group box around a member is no overlap.
  b.box = new wxStaticBox(b.dialog, wxID_ANY, "Group", wxPoint(200, 140), wxSize(180, 100));
  b.inBox = new wxStaticText(b.dialog, wxID_ANY, "Member", wxPoint(215, 180));
  // Nor is an empty placeholder under the panel that stands on it.
  new wxStaticText(b.dialog, wxID_ANY, "", wxPoint(100, 200), wxSize(50, 30));
  new wxPanel(b.dialog, wxID_ANY, wxPoint(100, 200), wxSize(60, 40));
  return b;
}

class LayoutCheckerTest : public ::testing::Test {
 protected:
  testing::WindowTestToolkit toolkit;
};

TEST_F(LayoutCheckerTest, FindsOverlapCutTextAndAButtonWithoutCaptionAndNothingElse) {
  ASSERT_NE(toolkit.runtime, nullptr) << "no display: run under xvfb-run";
  Built b = Build();
  b.dialog->Show();
  ASSERT_TRUE(testing::WaitFor([&] { return b.dialog->IsShownOnScreen(); }));
  const std::vector<testing::LayoutFinding> found = testing::AuditLayout(*b.dialog);
  std::set<std::tuple<LayoutFault, wxWindow*, wxWindow*>> got;
  for (const testing::LayoutFinding& f : found) got.insert({f.fault, f.control, f.other});
  const std::set<std::tuple<LayoutFault, wxWindow*, wxWindow*>> expected = {
      {LayoutFault::kOverlap, b.first, b.second},
      {LayoutFault::kCutText, b.cut, nullptr},
      {LayoutFault::kNoCaption, b.captionless, nullptr},
  };
  EXPECT_EQ(got, expected) << testing::Listed(found);
  EXPECT_EQ(found.size(), 3u) << testing::Listed(found);
  b.dialog->Destroy();
}

TEST_F(LayoutCheckerTest, FindsAControlOutsideItsWindowAndOutsideItsParent) {
  ASSERT_NE(toolkit.runtime, nullptr) << "no display: run under xvfb-run";
  auto* dialog = new wxDialog(nullptr, wxID_ANY, "Audit", wxDefaultPosition, wxSize(300, 200));
  auto* beyond = new wxButton(dialog, wxID_ANY, "Beyond", wxPoint(250, 20));
  auto* panel = new wxPanel(dialog, wxID_ANY, wxPoint(10, 100), wxSize(100, 60));
  auto* spilling = new wxStaticText(panel, wxID_ANY, "Spills", wxPoint(80, 10));
  dialog->Show();
  ASSERT_TRUE(testing::WaitFor([&] { return dialog->IsShownOnScreen(); }));
  const std::vector<testing::LayoutFinding> found = testing::AuditLayout(*dialog);
  std::set<std::pair<LayoutFault, wxWindow*>> got;
  for (const testing::LayoutFinding& f : found) got.insert({f.fault, f.control});
  const std::set<std::pair<LayoutFault, wxWindow*>> expected = {{LayoutFault::kOutsideWindow, beyond},
                                                                 {LayoutFault::kOutsideParent, spilling}};
  EXPECT_EQ(got, expected) << testing::Listed(found);
  dialog->Destroy();
}

// Fields that show one text of several: a list whose longest item, a spin box whose largest value and a column
// whose heading does not fit is cut; the same fields at the sizes the toolkit asks for are not.
TEST_F(LayoutCheckerTest, FindsAListItemASpinValueAndAHeadingCut) {
  ASSERT_NE(toolkit.runtime, nullptr) << "no display: run under xvfb-run";
  auto* dialog = new wxDialog(nullptr, wxID_ANY, "Audit", wxDefaultPosition, wxSize(600, 400));
  const wxString items[] = {"No Border", "Dash Dot Dot"};
  auto* narrowList = new wxChoice(dialog, wxID_ANY, wxPoint(10, 10), wxSize(60, -1), 2, items);
  auto* narrowSpin = new wxSpinCtrl(dialog, wxID_ANY, "1", wxPoint(10, 60), wxSize(60, -1), wxSP_ARROW_KEYS, 1, 999);
  auto* narrowColumn = new wxListCtrl(dialog, wxID_ANY, wxPoint(10, 110), wxSize(120, 100), wxLC_REPORT);
  narrowColumn->InsertColumn(0, "Additional Shapes", wxLIST_FORMAT_LEFT, 40);
  auto* wideList = new wxChoice(dialog, wxID_ANY, wxPoint(300, 10), wxDefaultSize, 2, items);
  auto* wideSpin = new wxSpinCtrl(dialog, wxID_ANY, "1", wxPoint(300, 60), wxDefaultSize, wxSP_ARROW_KEYS, 1, 999);
  auto* wideColumn = new wxListCtrl(dialog, wxID_ANY, wxPoint(300, 110), wxSize(250, 100), wxLC_REPORT);
  wideColumn->InsertColumn(0, "Additional Shapes", wxLIST_FORMAT_LEFT, 200);
  dialog->Show();
  // On a busy machine the dialog is shown a while before the toolkit gives it the size it asked for.
  ASSERT_TRUE(testing::WaitFor(
      [&] {
        const wxSize client = dialog->GetClientSize();
        return dialog->IsShownOnScreen() && client.x >= 560 && client.y >= 230;
      },
      30000))
      << "the dialog never got its size: " << dialog->GetClientSize().x << "x" << dialog->GetClientSize().y;
  // Sized now that the toolkit measures them in full.
  wideList->SetSize(wideList->GetBestSize());
  wideSpin->SetSize(wideSpin->GetSizeFromTextSize(wideSpin->GetTextExtent("999").x));
  const std::vector<testing::LayoutFinding> found = testing::AuditLayout(*dialog);
  std::set<std::pair<LayoutFault, wxWindow*>> got;
  for (const testing::LayoutFinding& f : found) got.insert({f.fault, f.control});
  const std::set<std::pair<LayoutFault, wxWindow*>> expected = {{LayoutFault::kCutText, narrowList},
                                                                 {LayoutFault::kCutText, narrowSpin},
                                                                 {LayoutFault::kCutText, narrowColumn}};
  EXPECT_EQ(got, expected) << testing::Listed(found);
  dialog->Destroy();
}

// A list of the machine's font names may hold names longer than its field: it is audited for what a user sees,
// the chosen name whole and a typical name whole; an item of the program's own must still fit.
TEST_F(LayoutCheckerTest, AFontListShowsTheChosenNameAndATypicalNameWhole) {
  ASSERT_NE(toolkit.runtime, nullptr) << "no display: run under xvfb-run";
  const std::vector<std::string>& fonts = ScreenFontNames();
  ASSERT_FALSE(fonts.empty());
  auto* dialog = new wxDialog(nullptr, wxID_ANY, "Audit", wxDefaultPosition, wxSize(700, 400));
  wxArrayString names;
  for (const std::string& name : fonts) names.Add(wxString::FromUTF8(name));
  auto list = [&](int y) { return new wxChoice(dialog, wxID_ANY, wxPoint(10, y), wxDefaultSize, names); };
  wxChoice* typical = list(10);       // as wide as a typical name, a short one chosen
  wxChoice* longChosen = list(60);    // the same, the longest name chosen
  wxChoice* narrow = list(110);       // narrower than a typical name
  wxChoice* programItem = list(160);  // with an item of the program's own longer than the field
  programItem->Append("No printer fonts are installed on this printer");
  dialog->Show();
  ASSERT_TRUE(testing::WaitFor([&] { return dialog->IsShownOnScreen(); }));
  // The widths the names need, from the toolkit's own measure of the field.
  wxClientDC dc(typical);
  dc.SetFont(typical->GetFont());
  std::vector<std::pair<int, wxString>> needs;
  for (const wxString& name : names) needs.push_back({typical->GetSizeFromTextSize(dc.GetTextExtent(name).x).x, name});
  std::sort(needs.begin(), needs.end());
  const int median = needs[needs.size() / 2].first;
  typical->SetSize(median, -1);
  typical->SetStringSelection(needs.front().second);
  longChosen->SetSize(median, -1);
  longChosen->SetStringSelection(needs.back().second);
  narrow->SetSize(needs.front().first - 1, -1);
  programItem->SetSize(needs.back().first, -1);
  programItem->SetStringSelection(needs.front().second);
  ASSERT_TRUE(testing::WaitFor("the fields at their widths", [&] {
    return typical->GetSize().x == median && narrow->GetSize().x < median;
  })) << typical->GetSize().x << " and " << narrow->GetSize().x << " for " << median;
  const std::vector<testing::LayoutFinding> found = testing::AuditLayout(*dialog);
  std::set<std::pair<LayoutFault, wxWindow*>> got;
  for (const testing::LayoutFinding& f : found) got.insert({f.fault, f.control});
  std::set<std::pair<LayoutFault, wxWindow*>> expected = {{LayoutFault::kCutText, narrow},
                                                           {LayoutFault::kCutText, programItem}};
  // A machine whose names all need one width has no name longer than a typical one.
  if (needs.back().first > median) expected.insert({LayoutFault::kCutText, longChosen});
  EXPECT_EQ(got, expected) << testing::Listed(found);
  dialog->Destroy();
}

TEST_F(LayoutCheckerTest, TheSameControlsLaidOutBySizersGiveNoFindings) {
  ASSERT_NE(toolkit.runtime, nullptr) << "no display: run under xvfb-run";
  auto* dialog = new wxDialog(nullptr, wxID_ANY, "Audit");
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(new wxButton(dialog, wxID_ANY, "First"), 0, wxALL, 5);
  column->Add(new wxButton(dialog, wxID_ANY, "Second"), 0, wxALL, 5);
  column->Add(new wxStaticText(dialog, wxID_ANY, "A label far longer than its place\nand a second line"), 0,
              wxALL, 5);
  auto* image = new wxButton(dialog, wxID_ANY, "", wxDefaultPosition, wxSize(30, 30));
  image->SetToolTip("Pick");
  column->Add(image, 0, wxALL, 5);
  column->Add(new wxCheckBox(dialog, wxID_ANY, "A check box with a long caption"), 0, wxALL, 5);
  column->Add(new wxRadioButton(dialog, wxID_ANY, "A radio button with a long caption"), 0, wxALL, 5);
  auto* group = new wxStaticBoxSizer(wxVERTICAL, dialog, "Group");
  group->Add(new wxStaticText(group->GetStaticBox(), wxID_ANY, "Member of the group"), 0, wxALL, 5);
  column->Add(group, 0, wxALL | wxEXPAND, 5);
  dialog->SetSizerAndFit(column);
  dialog->Show();
  // Laid out once the toolkit has given the dialog the size its sizer asked for.
  ASSERT_TRUE(testing::WaitFor("the dialog shown at its sizer's size", [&] {
    return dialog->IsShownOnScreen() && dialog->GetClientSize() == column->GetMinSize();
  })) << dialog->GetClientSize().x << "x" << dialog->GetClientSize().y << " for "
      << column->GetMinSize().x << "x" << column->GetMinSize().y;
  const std::vector<testing::LayoutFinding> found = testing::AuditLayout(*dialog);
  EXPECT_TRUE(found.empty()) << testing::Listed(found);
  dialog->Destroy();
}

}  // namespace
}  // namespace zt
