// A fault in a handler that the toolkit calls (a key, a click, an event posted to a window, a call queued for
// later) is told to the user once, however often it comes back, and the program goes on: nothing thrown goes
// through the toolkit's C frames.
#include <gtest/gtest.h>
#include <wx/wx.h>

#include <memory>
#include <stdexcept>

#include "platform/core/user_messages.h"
#include "testsupport/temp_folder.h"
#include "ui/framework/settle_testing.h"
#include "ui/framework/window_runtime.h"

namespace zt {
namespace {

using testing::ScopedEnv;
using testing::TempFolder;
using testing::WaitFor;

TEST(ToolkitFaults, AHandlerThatThrowsIsToldOnceAndTheLoopGoesOn) {
  TempFolder temp;
  ScopedEnv config{"XDG_CONFIG_HOME", (temp / "config").c_str()};
  const char* argv[] = {"zentagra"};
  auto runtime = CWxRuntime::Open(1, argv);
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);

  auto* frame = new wxFrame(nullptr, wxID_ANY, "Faults");
  auto* button = new wxButton(frame, wxID_OK, "OK");
  int clicks = 0;
  button->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) {
    ++clicks;
    throw std::runtime_error("The label cannot be saved.");
  });
  frame->Show();
  ASSERT_TRUE(WaitFor("the window on the screen", [&] { return frame->IsShownOnScreen(); }));

  // Three clicks as the toolkit delivers them, from its queue.
  for (int i = 0; i < 3; ++i) {
    auto* click = new wxCommandEvent(wxEVT_BUTTON, wxID_OK);
    click->SetEventObject(button);
    wxQueueEvent(button, click);
  }
  bool after = false;
  wxTheApp->CallAfter([&] { after = true; });
  EXPECT_TRUE(WaitFor("the clicks and the call after them", [&] { return clicks == 3 && after; }));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "The label cannot be saved.");

  frame->Destroy();
  testing::Settle(50);
}

}  // namespace
}  // namespace zt
