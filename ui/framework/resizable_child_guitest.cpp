// Child dialogs laid over a placeholder, under a display.
#include <gtest/gtest.h>
#include <wx/wx.h>

#include <memory>
#include <string>

#include "ui/framework/resizable_child.h"
#include "ui/framework/settle_testing.h"
#include "ui/framework/window_runtime.h"
#include "ui/view/design_canvas_testing.h"

namespace zt {
namespace {

// Exercises CResizableDlgBase on a real page: a small placeholder is covered by a child panel, and
// the tests compare the resulting rectangles with hand-worked sums and check how notices reach the
// page. One derived panel has nothing but a fixed minimum size, the other has live controls. The
// fixture opens the toolkit and builds a frame that stays hidden unless a test shows it. Notices
// are queued, so a test has to process pending events before it can see them arrive.
class FixedChild : public CResizableDlgBase {
 protected:
  void BuildControls() override {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // This spacer alone sets the sizer's minimum size, which CreateChild copies to the client
    // size, so the 300 by 200 expected below depends on no font or theme.
    sizer->Add(300, 200);
    SetSizer(sizer);
  }
};

// A child whose controls' own handlers end their events, as the settings panels' do.
class EditingChild : public CResizableDlgBase {
 public:
  wxTextCtrl* edit = nullptr;
  wxChoice* list = nullptr;
  wxCheckBox* check = nullptr;
  std::string taken;  // what the edit's own handler took

 protected:
  void BuildControls() override {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The edit and the list are children of the static box, not of the panel, so they are reached
    // only because WatchEdits recurses; the check box is a direct child.
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Settings");
    edit = new wxTextCtrl(box->GetStaticBox(), wxID_ANY);
    list = new wxChoice(box->GetStaticBox(), wxID_ANY);
    list->Append("one");
    list->Append("two");
    check = new wxCheckBox(this, wxID_ANY, "Flag");
    box->Add(edit);
    box->Add(list);
    sizer->Add(box);
    sizer->Add(check);
    SetSizer(sizer);
    edit->SetValue("built");  // before the host listens: no notice
    // None of these three handlers calls Skip, so a handler bound earlier on the same control
    // would not be called after them.
    edit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { taken = edit->GetValue().utf8_string(); });
    list->Bind(wxEVT_CHOICE, [](wxCommandEvent&) {});
    check->Bind(wxEVT_CHECKBOX, [](wxCommandEvent&) {});
  }
};

class ResizableChildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* argv[] = {"zentagra"};
    m_runtime = CWxRuntime::Open(1, argv);
    ASSERT_NE(m_runtime, nullptr) << "no display: run under xvfb-run";
    m_frame = new wxFrame(nullptr, wxID_ANY, "Page", wxDefaultPosition, wxSize(700, 500));
    m_page = new wxPanel(m_frame);
    // The page has no sizer yet, so this position holds until a test sets one, and 50 by 20 is
    // small enough for the growth to show.
    m_placeholder = new wxStaticText(m_page, 1201, "", wxPoint(10, 40), wxSize(50, 20));
  }
  void TearDown() override {
    // Destroy only schedules the frame for deletion; processing the pending work deletes it and
    // its children while the runtime is still open.
    if (m_frame) m_frame->Destroy();
    wxTheApp->ProcessPendingEvents();
  }

  std::unique_ptr<CWxRuntime> m_runtime;
  wxFrame* m_frame = nullptr;
  wxPanel* m_page = nullptr;
  wxWindow* m_placeholder = nullptr;
};

TEST_F(ResizableChildTest, ChildLiesAtThePlaceholderWhichTakesItsSize) {
  auto* child = new FixedChild;
  ASSERT_TRUE(child->CreateAtPlaceholder(m_page, 1201));
  EXPECT_EQ(child->GetPosition(), wxPoint(10, 40));
  EXPECT_EQ(child->GetClientSize(), wxSize(300, 200));
  EXPECT_EQ(m_placeholder->GetSize(), wxSize(300, 200));
  EXPECT_EQ(m_placeholder->GetPosition(), wxPoint(10, 40));
  EXPECT_EQ(child->GetParent(), m_page);
}

TEST_F(ResizableChildTest, MarginsMoveTheChildAndGrowThePlaceholder) {
  auto* child = new FixedChild;
  ChildMargins margins{4, 6, 8, 10};
  ASSERT_TRUE(child->CreateAtPlaceholder(m_page, 1201, 1, &margins));
  // The first two margins shift the child: 10 + 4 = 14 and 40 + 6 = 46. All four widen the
  // placeholder: 4 + 300 + 8 = 312 and 6 + 200 + 10 = 216.
  EXPECT_EQ(child->GetPosition(), wxPoint(14, 46));
  EXPECT_EQ(m_placeholder->GetSize(), wxSize(312, 216));
}

TEST_F(ResizableChildTest, FollowsThePlaceholderWhenThePageLayoutPlacesIt) {
  // The page lays the placeholder out with a sizer only when it is shown, after the child was created.
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->AddSpacer(60);
  sizer->Add(m_placeholder, 0, wxLEFT, 25);
  m_page->SetSizer(sizer);
  auto* child = new FixedChild;
  ASSERT_TRUE(child->CreateAtPlaceholder(m_page, 1201));
  m_frame->Show();
  // Under a window manager the page is laid out once the manager has mapped and sized the frame, and the child
  // follows after that.
  EXPECT_TRUE(testing::WaitFor("the child over the laid-out placeholder", [&] {
    // The child's move is queued behind the layout, so both positions are awaited: 25 from the
    // left border, 60 from the spacer.
    return m_frame->IsShownOnScreen() && m_placeholder->GetPosition() == wxPoint(25, 60) &&
           child->GetPosition() == wxPoint(25, 60);
  }));
  EXPECT_EQ(m_placeholder->GetPosition(), wxPoint(25, 60));
  // The layout keeps this size because the child's creation also set it as the placeholder's
  // minimum.
  EXPECT_EQ(m_placeholder->GetSize(), wxSize(300, 200));
  EXPECT_EQ(child->GetPosition(), wxPoint(25, 60));
}

TEST_F(ResizableChildTest, AMissingPlaceholderCreatesNothing) {
  auto* child = new FixedChild;
  EXPECT_FALSE(child->CreateAtPlaceholder(m_page, 4321));
  // The lookup fails before the panel is created, so no parent owns the object and the test must
  // delete it.
  delete child;
}

TEST_F(ResizableChildTest, AtAPointAndNotifyingTheParent) {
  auto* child = new FixedChild;
  ChildMargins margins{2, 3, 0, 0};
  ASSERT_TRUE(child->CreateAtPoint(m_page, wxPoint(20, 25), 7, &margins));
  // With no placeholder the margins offset the point itself: 20 + 2 = 22 and 25 + 3 = 28.
  EXPECT_EQ(child->GetPosition(), wxPoint(22, 28));
  EXPECT_EQ(child->GetClientSize(), wxSize(300, 200));
  int message = 0, notify = 0;
  long value = 0;
  m_page->Bind(EVT_CHILD_DIALOG_NOTIFY, [&](wxCommandEvent& event) {
    message = event.GetId();
    notify = event.GetInt();
    value = event.GetExtraLong();
  });
  child->PostToParent(0x465, 99);
  EXPECT_EQ(message, 0);  // queued, not sent
  wxTheApp->ProcessPendingEvents();
  EXPECT_EQ(message, 0x465);
  EXPECT_EQ(notify, 7);
  EXPECT_EQ(value, 99);
}

TEST_F(ResizableChildTest, EditsInTheChildNotifyTheHostAfterTheChildsOwnHandler) {
  auto* child = new EditingChild;
  ASSERT_TRUE(child->CreateAtPlaceholder(m_page, 1201, 3));
  int notices = 0;
  std::string takenWhenHeard;
  m_page->Bind(EVT_CHILD_DIALOG_NOTIFY, [&](wxCommandEvent& event) {
    if (event.GetId() != CResizableDlgBase::kEditedMessage) return;
    EXPECT_EQ(event.GetInt(), 3);
    ++notices;
    takenWhenHeard = child->taken;
  });
  // A notice queued while the child was being built would be delivered here, as the page is
  // already listening.
  wxTheApp->ProcessPendingEvents();
  EXPECT_EQ(notices, 0);

  child->edit->AppendText("L");  // as a typed character sends it
  EXPECT_EQ(notices, 0);         // queued
  wxTheApp->ProcessPendingEvents();
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(takenWhenHeard, "builtL");

  child->edit->ChangeValue("quiet");  // the program's own change is no edit
  wxTheApp->ProcessPendingEvents();
  EXPECT_EQ(notices, 1);

  // Selecting or checking from code sends no event, so the user's action is imitated by handing
  // each control an event directly. Each adds one notice to the one from the edit, which makes
  // three.
  wxCommandEvent chosen(wxEVT_CHOICE, child->list->GetId());
  chosen.SetEventObject(child->list);
  child->list->GetEventHandler()->ProcessEvent(chosen);
  wxCommandEvent checked(wxEVT_CHECKBOX, child->check->GetId());
  checked.SetEventObject(child->check);
  child->check->GetEventHandler()->ProcessEvent(checked);
  wxTheApp->ProcessPendingEvents();
  EXPECT_EQ(notices, 3);
}

}  // namespace
}  // namespace zt
