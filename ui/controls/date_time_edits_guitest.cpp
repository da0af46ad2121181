// The date, time, date-time and picture edits in a dialog under a display, typed into through the toolkit's
// input simulator. Leaves "date_time_edits.png" in the working folder.
#include <gtest/gtest.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <memory>

#include "platform/core/local_clock.h"
#include "platform/core/user_messages.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/controls/date_time_edits.h"
#include "ui/framework/input_testing.h"
#include "ui/framework/settle_testing.h"
#include "ui/framework/window_runtime.h"

namespace zt {
namespace {

using testing::Settle;

std::string Shown(wxTextCtrl* control) { return control->GetValue().utf8_string(); }

// Each test gets its own toolkit runtime, recorded messages and a fixed local clock.
class DateTimeEditsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* argv[] = {"zentagra"};
    runtime = CWxRuntime::Open(1, argv);
    ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
    scoped = std::make_unique<ScopedUserMessages>(messages);
    using namespace std::chrono;
    // 14 December 2026, 15:45. The last date check in the test depends on this day.
    SetLocalClock(local_days{year{2026} / December / 14} + hours{15} + minutes{45});
  }
  void TearDown() override {
    // The clock is set outside the fixture, so the fixed time is cleared here rather than left for
    // later tests.
    SetLocalClock(std::nullopt);
    scoped.reset();
    runtime.reset();
  }
  // Empties the control and types the text as keys, each key handled before it returns.
  void TypeInto(wxTextCtrl* control, const char* text) {
    ASSERT_TRUE(testing::FocusOn(control));
    // Unlike SetValue, ChangeValue sends no text event.
    control->ChangeValue("");
    EXPECT_TRUE(testing::TypeKeys(control, text));
  }
  std::unique_ptr<CWxRuntime> runtime;
  CRecordingMessages messages;
  // Refers to messages, so it is declared after it and reset before the fixture goes.
  std::unique_ptr<ScopedUserMessages> scoped;
};

TEST_F(DateTimeEditsTest, TypedKeysGiveValidDatesAndTimes) {
  auto* dialog = new wxDialog(nullptr, wxID_ANY, "Date and time edits");
  auto* grid = new wxFlexGridSizer(2, 6, 12);
  auto row = [&](const char* label, wxWindow* control) {
    grid->Add(new wxStaticText(dialog, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(control, 1, wxEXPAND);
  };
  auto* date = new CDateEdit(dialog, wxID_ANY);
  auto* time = new CTimeEdit(dialog, wxID_ANY);
  auto* dateTime = new CDateTimeEdit(dialog, wxID_ANY);
  // Each # takes one digit; the brackets, space and dash are filled in by the edit.
  auto* picture = new CPictureEditWindow(dialog, wxID_ANY, "(###) ###-####");
  // Whatever the test's locale says: month first with "/", a 12-hour clock with ":".
  date->Behavior().SetSeparator('/');
  date->Behavior().ShowDayBeforeMonth(false);
  time->Behavior().SetSeparator(':');
  time->Behavior().SetAMPMSymbols("AM", "PM");
  time->Behavior().Show24HourFormat(false);
  // The second argument picks the separator: true for the date's, false for the time's.
  dateTime->Behavior().SetSeparator('/', true);
  dateTime->Behavior().SetSeparator(':', false);
  dateTime->Behavior().SetAMPMSymbols("AM", "PM");
  dateTime->Behavior().ShowDayBeforeMonth(false);
  dateTime->Behavior().Show24HourFormat(false);
  row("Date", date);
  row("Time", time);
  row("Date and time", dateTime);
  row("Phone", picture);
  grid->AddGrowableCol(1);
  auto* outer = new wxBoxSizer(wxVERTICAL);
  outer->Add(grid, 1, wxEXPAND | wxALL, 12);
  dialog->SetSizerAndFit(outer);
  // Only the width changes; the height stays as the sizer fitted it.
  dialog->SetSize(wxSize(380, dialog->GetSize().y));
  dialog->Move(40, 40);
  dialog->Show();
  dialog->Raise();
  ASSERT_TRUE(testing::ShownAndActive(dialog));

  // The slashes are not typed; the edit puts them in after month and day.
  TypeInto(date, "12312011");
  EXPECT_EQ(Shown(date), "12/31/2011");
  // There is no month 13, so the 3 is refused and the 1 stays.
  TypeInto(date, "13");
  EXPECT_EQ(Shown(date), "1");
  date->SetValue("11/30/2011");
  // The caret at 0 is in the month, so Up steps 11 to 12 and leaves day and year alone.
  date->SetInsertionPoint(0);
  EXPECT_TRUE(testing::PressKey(date, WXK_UP));
  EXPECT_EQ(Shown(date), "12/30/2011");

  // No hour starts with 9 as its first of two digits, so it becomes 09; 30 fills the minutes and p
  // gives PM.
  TypeInto(time, "930p");
  EXPECT_EQ(Shown(time), "09:30 PM");
  time->SetInsertionPoint(0);
  EXPECT_TRUE(testing::PressKey(time, WXK_UP));
  EXPECT_EQ(Shown(time), "10:30 PM");

  // Eight digits fill the date and 930 the time. No letter is typed, and the edit shows AM.
  TypeInto(dateTime, "12312011930");
  EXPECT_EQ(Shown(dateTime), "12/31/2011 09:30 AM");
  TypeInto(picture, "5551234567");
  EXPECT_EQ(Shown(picture), "(555) 123-4567");
  // A blank written by the program turns into the clock's current date.
  date->SetValue(" ");
  EXPECT_EQ(Shown(date), "12/14/2026");

  // The shot has the dialog's pending painting done first.
  EXPECT_TRUE(testing::WindowImage(*dialog, "date_time_edits.png").IsOk());
  // Destroy only queues a top-level window for deletion; settling lets that happen before TearDown
  // closes the runtime.
  dialog->Destroy();
  Settle(100);
}

}  // namespace
}  // namespace zt
