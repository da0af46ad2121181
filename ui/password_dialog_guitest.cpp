// The login of a protected label through the window runtime's password dialog, driven as a user would:
// the fields are filled while the dialog is modal, then OK or Cancel is pressed.
#include <gtest/gtest.h>
#include <wx/wx.h>

#include <deque>
#include <functional>

#include "app/password_protection.h"
#include "platform/core/user_messages.h"
#include "ui/password_dialog.h"
#include "ui/wx_runtime.h"

namespace zt {
namespace {

struct Answer {
  std::string user, password;
  bool ok = true;
};

// Finds the dialog through the toolkit's list of top-level windows, because the login creates it
// out of the test's reach. The IsModal check passes over a dialog that is not yet, or no longer,
// running its modal loop.
CPasswordDialog* ShownPasswordDialog() {
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* dialog = dynamic_cast<CPasswordDialog*>(window); dialog && dialog->IsModal()) return dialog;
  return nullptr;
}

// Answers the next password dialogs from the queue, one each time a dialog is modal.
class DialogScript {
 public:
  // The modal loop blocks the test's own code but still delivers timer events, so the script must
  // exist before the login starts. It looks for a dialog every 20 ms.
  explicit DialogScript(std::deque<Answer> answers) : m_answers(std::move(answers)) {
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Step(); });
    m_timer.Start(20);
  }
  int shown = 0;
  std::vector<std::string> titles;

 private:
  void Step() {
    CPasswordDialog* dialog = ShownPasswordDialog();
    // With the queue empty an open dialog is left waiting, so a test needs one answer for each
    // time the login asks.
    if (!dialog || m_answers.empty()) return;
    ++shown;
    titles.push_back(FromWxTitle(dialog));
    Answer answer = m_answers.front();
    // Removed before the press, so that a timer tick arriving while the press is handled cannot
    // use the same answer twice.
    m_answers.pop_front();
    dialog->UserEdit()->SetValue(wxString::FromUTF8(answer.user));
    dialog->PasswordEdit()->SetValue(wxString::FromUTF8(answer.password));
    wxCommandEvent press(wxEVT_BUTTON, answer.ok ? wxID_OK : wxID_CANCEL);
    press.SetEventObject(dialog);
    // Handled at once, so the dialog's OK or Cancel handler has run when this returns.
    dialog->ProcessWindowEvent(press);
  }
  static std::string FromWxTitle(wxDialog* dialog) { return dialog->GetTitle().utf8_string(); }
  std::deque<Answer> m_answers;
  wxTimer m_timer;
};

// The three lists run in parallel: index 0 is anna with rights 7 and a hashed password, index 1 is
// Ben with rights 3 and a plain one.
LabelPasswords TwoUsers() {
  LabelPasswords lists;
  lists.users = {"anna", "Ben"};
  lists.rights = {7, 3};
  lists.passwords = {HashPassword("Secret 1"), "clear"};
  return lists;
}

class PasswordDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* argv[] = {"zentagra"};
    runtime = CWxRuntime::Open(1, argv);
    ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
    // After the runtime, which installs its own message boxes.
    scoped = std::make_unique<ScopedUserMessages>(messages);
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp.
    scoped.reset();
    runtime.reset();
  }
  std::unique_ptr<CWxRuntime> runtime;
  CRecordingMessages messages;
  std::unique_ptr<ScopedUserMessages> scoped;
};

TEST_F(PasswordDialogTest, TheRuntimeInstallsTheDialogAsThePromptAndRemovesItAtTheEnd) {
  EXPECT_NE(dynamic_cast<CWxPasswordPrompt*>(CurrentPasswordPrompt()), nullptr);
  scoped.reset();
  runtime.reset();
  EXPECT_EQ(CurrentPasswordPrompt(), nullptr);
}

TEST_F(PasswordDialogTest, WrongPairsAreAnsweredAndAskedAgainUntilTheRightPair) {
  // The first answer differs from the stored pair only in the case of the password, the second
  // only in the case of the name. Both are refused, giving two messages, and the third returns
  // anna's rights, 7.
  DialogScript script({{"anna", "secret 1"}, {"Anna", "Secret 1"}, {"anna", "Secret 1"}});
  EXPECT_EQ(RunLogin(TwoUsers(), CurrentPasswordPrompt()), 7);
  EXPECT_EQ(script.shown, 3);
  EXPECT_EQ(script.titles[0], "Password");
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].text, "Invalid user name / password.");
  EXPECT_EQ(messages.shown[0].title, "Zentagra");
}

TEST_F(PasswordDialogTest, TheRightsOfTheUserAreGrantedAndAClearPasswordOfAnOlderFileIsAccepted) {
  DialogScript script({Answer{"Ben", "clear"}});
  EXPECT_EQ(RunLogin(TwoUsers(), CurrentPasswordPrompt()), 3);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PasswordDialogTest, CancelEndsTheLoginWithoutRights) {
  // The wrong pair accounts for the single message; the cancelled second round adds none and
  // yields 0.
  DialogScript script({{"anna", "wrong"}, {"", "", false}});
  EXPECT_EQ(RunLogin(TwoUsers(), CurrentPasswordPrompt()), 0);
  EXPECT_EQ(script.shown, 2);
  EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(PasswordDialogTest, TheDialogHasItsCaptionsAndControlIds) {
  CPasswordDialog dialog(nullptr);
  EXPECT_EQ(dialog.GetTitle(), "Password");
  EXPECT_EQ(dialog.UserEdit()->GetId(), 1376);
  EXPECT_EQ(dialog.PasswordEdit()->GetId(), 1100);
  EXPECT_TRUE(dialog.PasswordEdit()->HasFlag(wxTE_PASSWORD));
  bool framed = false;
  for (wxWindow* child : dialog.GetChildren())
    if (auto* box = dynamic_cast<wxStaticBox*>(child)) framed = box->GetLabel() == "Password Required";
  EXPECT_TRUE(framed);
}

}  // namespace
}  // namespace zt
