// The password dialogs of the window runtime, driven as a user would: fields are filled while a dialog is
// modal, then its buttons are pressed.
#include <gtest/gtest.h>
#include <wx/dataview.h>
#include <wx/wx.h>

#include "app/label_app.h"
#include "resources/command_ids.h"
#include "model/label_doc.h"
#include "view/label_view.h"
#include "model/password_protection.h"
#include "platform/core/user_messages.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/dialog_runner.h"
#include "platform/framework/document.h"
#include "platform/framework/frame.h"
#include "ui/app/designer_session_testing.h"
#include "ui/framework/modal_script_testing.h"
#include "ui/framework/window_runtime.h"
#include "ui/model/password_protection_dialogs.h"

namespace zt {
namespace {

using testing::After;
using testing::DesignerSession;
using testing::ModalScript;
using testing::ModalWatchdog;
using testing::ModalStep;
using testing::Press;

// Makes a step that fills and closes a login-like dialog. It returns false while another kind of
// dialog is shown, which leaves the step waiting for its turn. It works with each dialog class
// that has UserEdit and PasswordEdit.
template <class Dialog>
ModalStep Login(std::string user, std::string password, bool ok = true) {
  // Captures by value, because the step runs after this function has returned and its parameters
  // are gone.
  return [=](wxDialog& shown) {
    auto* dialog = dynamic_cast<Dialog*>(&shown);
    if (!dialog) return false;
    dialog->UserEdit()->SetValue(wxString::FromUTF8(user));
    dialog->PasswordEdit()->SetValue(wxString::FromUTF8(password));
    Press(*dialog, ok ? wxID_OK : wxID_CANCEL);
    return true;
  };
}

// The next step waits for the number of messages, so a refused OK has been answered before it types again.
ModalStep AfterMessages(const CRecordingMessages& messages, size_t count, ModalStep step) {
  // The recorder is captured by reference to see messages that arrive later, so it must outlive
  // the step. The count must match exactly: one message too many keeps the step waiting too.
  return [&messages, count, step](wxDialog& shown) { return messages.shown.size() == count && step(shown); };
}

// Reads the names from the control and not from the logic, so a list that was not refilled shows
// up as a difference.
std::vector<std::string> ListedUsers(CPasswordAdminDlg& dialog) {
  std::vector<std::string> users;
  for (int row = 0; row < dialog.UserList()->GetItemCount(); ++row)
    users.push_back(dialog.UserList()->GetTextValue(static_cast<unsigned>(row), 0).utf8_string());
  return users;
}

// Waits until the admin dialog lists the users, then selects one (-1 none) and presses a button.
ModalStep Admin(std::vector<std::string> listed, long select, int button) {
  return [=](wxDialog& shown) {
    auto* dialog = dynamic_cast<CPasswordAdminDlg*>(&shown);
    // The comparison covers order as well as names. It also holds the step back until the list has
    // been refilled after an earlier change.
    if (!dialog || ListedUsers(*dialog) != listed) return false;
    if (select >= 0) dialog->UserList()->SelectRow(static_cast<unsigned>(select));
    Press(*dialog, button);
    return true;
  };
}

// The three lists run in parallel: index 0 is anna with rights 7 and a hashed password, index 1 is
// Ben with rights 3 and a password in clear.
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
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the runtime
    // without a check.
    ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
    // After the runtime, which installs its own message boxes.
    scoped = std::make_unique<ScopedUserMessages>(messages);
  }
  // Undoes SetUp in reverse order. Resetting an empty pointer does nothing, so a test may already
  // have released both itself.
  void TearDown() override {
    scoped.reset();
    runtime.reset();
  }
  std::unique_ptr<CWxRuntime> runtime;
  // Declared before scoped, and so destroyed after it: the recorder must exist for as long as it
  // is installed.
  CRecordingMessages messages;
  std::unique_ptr<ScopedUserMessages> scoped;
};

TEST_F(PasswordDialogTest, TheRuntimeRegistersItsDialogsAndRemovesThemAtTheEnd) {
  const CDialogRegistry& registry = DialogRegistry();
  EXPECT_TRUE(registry.Has<CPasswordLogin>());
  EXPECT_TRUE(registry.Has<CPasswordUserEntry>());
  EXPECT_TRUE(registry.Has<CPasswordAdmin>());
  // Releases both by hand, in the order of TearDown, to look at the registry after the runtime has
  // gone. The registry itself is reached by reference and lives on.
  scoped.reset();
  runtime.reset();
  EXPECT_FALSE(registry.Has<CPasswordLogin>());
  EXPECT_FALSE(registry.Has<CPasswordUserEntry>());
  EXPECT_FALSE(registry.Has<CPasswordAdmin>());
  // Without the window runtime the login is cancelled unasked.
  EXPECT_EQ(AskLogin(TwoUsers()), 0);
}

TEST_F(PasswordDialogTest, TheLoginStaysOpenAfterWrongPairsUntilTheRightOne) {
  // The first try has the wrong case in the password, the second in the name, and only the third
  // matches exactly. Each refusal adds one message, so the later steps wait for counts of 1 and 2.
  ModalScript script({Login<CPasswordDialog>("anna", "secret 1"),
                      AfterMessages(messages, 1, Login<CPasswordDialog>("Anna", "Secret 1")),
                      AfterMessages(messages, 2, Login<CPasswordDialog>("anna", "Secret 1"))});
  EXPECT_EQ(AskLogin(TwoUsers()), 7);
  EXPECT_TRUE(script.Finished());
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].text, "Invalid user name / password.");
  EXPECT_EQ(messages.shown[0].title, "Zentagra");
}

TEST_F(PasswordDialogTest, TheLoginGrantsTheUsersRightsAndAcceptsAClearPasswordOfAnOlderFile) {
  ModalScript script({Login<CPasswordDialog>("Ben", "clear")});
  // Ben is at index 1, so the login returns his rights, 3, and the clear password matches without
  // a message.
  EXPECT_EQ(AskLogin(TwoUsers()), 3);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PasswordDialogTest, CancelEndsTheLoginWithoutRights) {
  // The wrong password shows one message and leaves the dialog open; the second step then cancels
  // it. The result is 0, and cancelling adds no message.
  ModalScript script({Login<CPasswordDialog>("anna", "wrong"),
                      AfterMessages(messages, 1, Login<CPasswordDialog>("", "", false))});
  EXPECT_EQ(AskLogin(TwoUsers()), 0);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(messages.shown.size(), 1u);
}

// The dialogs are only constructed and not shown, so this test needs no script.
TEST_F(PasswordDialogTest, TheDialogsHaveTheirCaptionsAndControlIds) {
  LabelPasswords lists = TwoUsers();
  CPasswordLogin login(lists);
  CPasswordDialog dialog(nullptr, login);
  EXPECT_EQ(dialog.GetTitle(), "Password");
  EXPECT_EQ(dialog.UserEdit()->GetId(), 1376);
  EXPECT_EQ(dialog.PasswordEdit()->GetId(), 1100);
  EXPECT_TRUE(dialog.PasswordEdit()->HasFlag(wxTE_PASSWORD));
  EXPECT_EQ(dynamic_cast<wxStaticBox*>(dialog.UserEdit()->GetParent())->GetLabel(), "Password Required");

  // Index 1 is Ben's place in the list. The name is filled in for editing, but the password field
  // starts empty.
  CPasswordUserEntry entry(lists.users, 1, "Ben");
  CPasswordAddEditDlg edit(nullptr, entry);
  EXPECT_EQ(edit.GetTitle(), "Edit User");
  EXPECT_EQ(edit.UserEdit()->GetValue(), "Ben");
  EXPECT_EQ(edit.PasswordEdit()->GetValue(), "");
  EXPECT_TRUE(edit.PasswordEdit()->HasFlag(wxTE_PASSWORD));
  EXPECT_EQ(dynamic_cast<wxStaticBox*>(edit.UserEdit()->GetParent())->GetLabel(), "Enter User and Password");
  // The edit is a child of the frame, so this also proves that the font got past the dialog's
  // direct children.
  EXPECT_EQ(edit.UserEdit()->GetFont().GetFaceName(), "Verdana");

  CPasswordAdmin admin(lists);
  CPasswordAdminDlg admins(nullptr, admin);
  EXPECT_EQ(admins.GetTitle(), "Password Protection");
  EXPECT_EQ(admins.UserList()->GetId(), CPasswordAdminDlg::kUserListId);
  EXPECT_EQ(ListedUsers(admins), (std::vector<std::string>{"anna", "Ben"}));
  ASSERT_EQ(admins.UserList()->GetColumnCount(), 1u);
  EXPECT_EQ(admins.UserList()->GetColumn(0)->GetTitle(), "Users");
  // The casts give all elements the type int, which a braced list in a range-for needs.
  for (int id : {CPasswordAdminDlg::kAddUserId, CPasswordAdminDlg::kRemoveUserId, CPasswordAdminDlg::kEditUserId,
                 int(wxID_OK), int(wxID_CANCEL)})
    EXPECT_NE(dynamic_cast<wxButton*>(admins.FindWindow(id)), nullptr) << id;
  EXPECT_EQ(admins.FindWindow(wxID_OK)->GetLabel(), "Close");
}

TEST_F(PasswordDialogTest, TheAdminDialogAddsEditsAndRemovesUsersInTheLabelsLists) {
  LabelPasswords lists;
  CPasswordAdmin admin(lists);
  using AddEdit = CPasswordAddEditDlg;
  // Ann is added, a second Ann is refused and retyped as " Bob ", whose spaces are kept. Row 1 is
  // then renamed to Bert. Remove without a selection changes nothing, Remove on row 0 takes Ann
  // away, and Cancel closes with Bert left.
  ModalScript script({
      Admin({}, -1, CPasswordAdminDlg::kAddUserId),
      [](wxDialog& shown) { return shown.GetTitle() == "Add User" && Login<AddEdit>("Ann", "pw")(shown); },
      Admin({"Ann"}, -1, CPasswordAdminDlg::kAddUserId),
      Login<AddEdit>("Ann", "other"),  // a name in use: refused, the dialog stays
      AfterMessages(messages, 1, Login<AddEdit>(" Bob ", "pw2")),
      Admin({"Ann", " Bob "}, 1, CPasswordAdminDlg::kEditUserId),
      [](wxDialog& shown) {
        // The type is checked before the expectations, so that they are not evaluated against the
        // administration dialog while this step waits.
        auto* edit = dynamic_cast<AddEdit*>(&shown);
        if (!edit) return false;
        EXPECT_EQ(edit->GetTitle(), "Edit User");
        EXPECT_EQ(edit->UserEdit()->GetValue(), " Bob ");
        EXPECT_EQ(edit->PasswordEdit()->GetValue(), "");
        return Login<AddEdit>("Bert", "pw3")(shown);
      },
      Admin({"Ann", "Bert"}, -1, CPasswordAdminDlg::kRemoveUserId),  // nothing selected: nothing removed
      Admin({"Ann", "Bert"}, 0, CPasswordAdminDlg::kRemoveUserId),
      Admin({"Bert"}, -1, wxID_CANCEL),
  });
  // Returns only when the dialog has closed, which the last step brings about; the checks below
  // see the final lists.
  RunDialog(admin);
  EXPECT_TRUE(script.Finished());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "This user name has been used. Please choose another one.");
  // Cancel keeps what the buttons did.
  EXPECT_EQ(lists.users, std::vector<std::string>{"Bert"});
  // A single entry is left, so removing Ann also took her rights out. Bert has the 7 that a new
  // user gets, and the login below shows that the edited password belongs to the new name.
  EXPECT_EQ(lists.rights, std::vector<int32_t>{7});
  EXPECT_EQ(CheckLogin(lists, "Bert", "pw3"), 7);
}

// Remove User and Edit User are greyed until a user is chosen: with no users at all, and with users but none
// chosen; choosing one offers both.
TEST_F(PasswordDialogTest, RemoveAndEditAreOfferedOnlyForAChosenUser) {
  auto offered = [](wxDialog& shown, int id) { return shown.FindWindow(id)->IsEnabled(); };
  // One run starts without users and one with two. The elements of the braced list are const, so
  // each run works on its own copy.
  for (const LabelPasswords& start : {LabelPasswords{}, TwoUsers()}) {
    LabelPasswords lists = start;
    CPasswordAdmin admin(lists);
    const bool anyUser = !lists.users.empty();
    // The steps capture by reference, which holds because the script is used up within this pass
    // of the loop.
    ModalScript script({
        // Waits past the dialog's first updates: the greyed buttons must stay greyed.
        After(10, [](wxDialog&) {}),
        [&](wxDialog& shown) {
          auto* dialog = dynamic_cast<CPasswordAdminDlg*>(&shown);
          if (!dialog) return false;
          EXPECT_TRUE(offered(shown, CPasswordAdminDlg::kAddUserId));
          EXPECT_FALSE(offered(shown, CPasswordAdminDlg::kRemoveUserId));
          EXPECT_FALSE(offered(shown, CPasswordAdminDlg::kEditUserId));
          // Row 1 exists only in the run with two users. The effect is checked in the next step,
          // because the buttons change state with a later update event and not with the selection
          // itself.
          if (anyUser) dialog->UserList()->SelectRow(1);
          return true;
        },
        [&](wxDialog& shown) {
          // Without users there is nothing to wait for, and the dialog is cancelled at once.
          if (anyUser && !(offered(shown, CPasswordAdminDlg::kRemoveUserId) &&
                           offered(shown, CPasswordAdminDlg::kEditUserId)))
            return false;  // until the toolkit's next update
          Press(shown, wxID_CANCEL);
          return true;
        },
    });
    ModalWatchdog watchdog;
    RunDialog(admin);
    // The number of users tells which of the two runs failed.
    EXPECT_TRUE(script.Finished()) << "users: " << lists.users.size();
  }
  EXPECT_TRUE(messages.shown.empty());
}

// In the designer: File/Password Protection protects the label, and the saved label asks for the login when
// it is opened again.
TEST(PasswordProtectionDesignerTest, AProtectedLabelIsSavedAndOpensOnlyAfterTheLogin) {
  DesignerSession session;
  ASSERT_TRUE(session.Opened()) << "no display: run under xvfb-run";
  const std::string path = session.temp / "protected.lbx";
  const CRecordingMessages& messages = session.messages;

  CLabelApp app;
  // The results are collected inside the session and checked after it. Their starting values make
  // the checks fail if the lambda stops early.
  bool enabled = false, modified = false, reopened = false;
  std::vector<std::string> users;
  int32_t granted = 0;
  session.Run(app, [&](CMDIFrameWnd& main) {
    // Asks the application for the state of the menu command, as a menu would, before the command
    // itself is sent.
    CCmdUI ui(ID_FILE_PASSWORD_PROTECTION);
    app.UpdateCommandUI(ui);
    enabled = ui.m_bEnabled;
    {
      // The block ends this script before the next one is created. The commands are modal, so the
      // script has to exist before RouteCommand is called.
      ModalScript script({Admin({}, -1, CPasswordAdminDlg::kAddUserId), Login<CPasswordAddEditDlg>("Ann", "pw"),
                          Admin({"Ann"}, -1, wxID_OK)});
      EXPECT_TRUE(app.RouteCommand(ID_FILE_PASSWORD_PROTECTION));
      EXPECT_TRUE(script.Finished());
    }
    auto* view = dynamic_cast<CLabelView*>(main.GetActiveView());
    // A fatal assertion leaves only the lambda; the expectations after Run are still evaluated.
    ASSERT_NE(view, nullptr);
    users = view->State().passwords.users;
    modified = main.GetActiveDocument()->IsModified();
    // The same answer serves Save As here and Open further down, so no file dialog appears in the
    // scripts.
    session.runtime->answer = path;
    EXPECT_TRUE(app.RouteCommand(ID_FILE_SAVE_AS));
    EXPECT_TRUE(app.RouteCommand(ID_FILE_CLOSE));
    {
      // "PW" differs from the password only in case and is refused with one message; the second
      // step waits for that message and then types the right one.
      ModalScript script({Login<CPasswordDialog>("Ann", "PW"),
                          AfterMessages(messages, 1, Login<CPasswordDialog>("Ann", "pw"))});
      EXPECT_TRUE(app.RouteCommand(ID_FILE_OPEN));
      EXPECT_TRUE(script.Finished());
    }
    // If the label did not open, there may be no view, and reopened and granted keep their failing
    // values.
    if (auto* opened = dynamic_cast<CLabelView*>(main.GetActiveView())) {
      reopened = main.GetActiveDocument()->GetPathName() == path;
      granted = opened->GetLabelDoc()->m_grantedRights;
    }
  });

  EXPECT_TRUE(enabled);
  EXPECT_EQ(users, std::vector<std::string>{"Ann"});
  EXPECT_TRUE(modified);
  EXPECT_TRUE(reopened);
  // The rights of the user who logged in have reached the opened document: 7, as given to a new
  // user.
  EXPECT_EQ(granted, 7);
  // Only the wrong password caused a message; protecting, saving, closing and reopening the label
  // caused none.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Invalid user name / password.");
}

}  // namespace
}  // namespace zt
