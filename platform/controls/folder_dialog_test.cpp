/*
 * Drives the folder dialog without a window. A scoped runner plays the user's part in DoModal, and
 * the event tests call BrowseCallback directly, so the checks cover the result codes, the
 * selection handed back from an event and the answer to an invalid path.
 */
#include "platform/controls/folder_dialog.h"

#include <gtest/gtest.h>

#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"

namespace zt {
namespace {

TEST(FolderDialogTest, ResultsByTheUsersChoice) {
  struct Case {
    const char* what;
    int choice;  // 0 closed, 1 a local folder, 2 an item without a local path
    int result;
    std::string path;
  };
  const Case cases[] = {{"closed", 0, -1, ""}, {"folder", 1, 1, "/srv/drop"}, {"virtual item", 2, 2, ""}};
  for (const Case& c : cases) {
    CFolderDialog dialog("Choose the folder to watch", "", CFolderDialog::kReturnOnlyFsDirs);
    // The lambda stands in for the browser window. For a closed browser it returns without calling
    // Finish, so the -1 that DoModal set beforehand must come through.
    CScopedDialogRunner<CFolderDialog> runner([&](CFolderDialog& d) {
      if (c.choice == 1) d.Finish(std::string("/srv/drop"));
      if (c.choice == 2) d.Finish(std::nullopt);
      return c.choice != 0;
    });
    EXPECT_EQ(dialog.DoModal(), c.result) << c.what;
    EXPECT_EQ(dialog.GetFolderPath(), c.path) << c.what;
  }
  CFolderDialog noWindow("t", "/tmp", 1);
  CScopedDialogRunner<CFolderDialog> none({});
  EXPECT_EQ(noWindow.DoModal(), -1);
}

TEST(FolderDialogTest, TheInitialFolderIsSelectedWhenTheBrowserStands) {
  struct Case {
    std::string initial;
    std::optional<std::string> selected;
  };
  const Case cases[] = {{"", std::nullopt}, {"/home/user/mail", std::string("/home/user/mail")}};
  for (const Case& c : cases) {
    CFolderDialog dialog("t", c.initial, 1);
    // The preset text proves that BrowseCallback writes the optional even when nothing was
    // selected: for an empty initial folder it must end up empty, not "unchanged".
    std::optional<std::string> asked = std::string("unchanged");
    EXPECT_EQ(dialog.BrowseCallback(CFolderDialog::kInitialized, "", &asked), 0);
    EXPECT_EQ(asked, c.selected) << c.initial;
    EXPECT_EQ(dialog.BrowseCallback(CFolderDialog::kSelChanged, "/x", &asked), 0);
    EXPECT_EQ(asked, std::nullopt);
    // An event number that no branch handles still answers 0.
    EXPECT_EQ(dialog.BrowseCallback(99, "", &asked), 0);
  }
}

TEST(FolderDialogTest, SetSelectionOutsideABrowserEventDoesNothing) {
  struct Selecting : CFolderDialog {
    using CFolderDialog::CFolderDialog;
    void OnSelChanged(const std::string& item) override { SetSelection(item + "/inner"); }
  };
  Selecting dialog("t", "", 1);
  // m_browsing is false here, so the path must be dropped and not kept for the next event.
  dialog.SetSelection("/outside");
  std::optional<std::string> asked;
  dialog.BrowseCallback(CFolderDialog::kSelChanged, "/a", &asked);
  EXPECT_EQ(asked, std::string("/a/inner")) << "a derived class may select during an event";
  // With an empty initial folder OnInitialized selects nothing, so a path in the result could only
  // stem from an earlier call.
  dialog.BrowseCallback(CFolderDialog::kInitialized, "", &asked);
  EXPECT_EQ(asked, std::nullopt) << "nothing left over from outside the event";
}

TEST(FolderDialogTest, ATypedInvalidPathAsksWhetherToClose) {
  for (int answer : {IDYES, IDNO}) {
    CRecordingMessages messages;
    messages.answers.push_back(answer);
    ScopedUserMessages scope(messages);
    CFolderDialog dialog("t", "", 1);
    // The third argument is left out, which also covers the null check before the selection is
    // written.
    EXPECT_EQ(dialog.BrowseCallback(CFolderDialog::kValidateFailed, "no such"), answer == IDYES ? 0 : 1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "The path entered is not valid! Continue ?");
    EXPECT_EQ(messages.shown[0].style, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
  }
}

}  // namespace
}  // namespace zt
