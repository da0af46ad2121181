#include "view/label_view.h"

#include <gtest/gtest.h>

#include "model/label_doc.h"
#include "model/password_dialogs_testing.h"
#include "resources/command_ids.h"

namespace zt {
namespace {

using testing::ScriptedDialogs;

struct DocWithView {
  DocWithView() { doc.AddView(&view); }
  ~DocWithView() { doc.RemoveView(&view); }
  CLabelDoc doc;
  CLabelView view;
};

TEST(PasswordAdmin, TheViewCommandEditsTheLabelsUsersAndMarksTheDocumentOnlyWhenTheyChanged) {
  ScriptedDialogs dialogs;
  DocWithView d;
  d.doc.SetModifiedFlag(false);
  int adminShown = 0;
  dialogs.admin = [&](CPasswordAdmin& admin) {
    ++adminShown;
    EXPECT_TRUE(admin.Items().empty());
  };
  EXPECT_TRUE(d.view.OnCmdMsg(ID_FILE_PASSWORD_PROTECTION, nullptr));
  EXPECT_EQ(adminShown, 1);
  EXPECT_FALSE(d.doc.IsModified());

  dialogs.admin = [](CPasswordAdmin& admin) { admin.OnAddUser(); };
  dialogs.entries.push_back({{"Ann", "pw"}});
  d.view.OnCmdMsg(ID_FILE_PASSWORD_PROTECTION, nullptr);
  EXPECT_EQ(d.view.State().passwords.users, std::vector<std::string>{"Ann"});
  EXPECT_TRUE(d.doc.IsModified());
}

TEST(PasswordAdmin, WithNoDialogToShowTheViewCommandLeavesTheLabelAlone) {
  DocWithView d;
  d.doc.SetModifiedFlag(false);
  EXPECT_TRUE(d.view.OnCmdMsg(ID_FILE_PASSWORD_PROTECTION, nullptr));
  EXPECT_TRUE(d.view.State().passwords.users.empty());
  EXPECT_FALSE(d.doc.IsModified());
}

}  // namespace
}  // namespace zt
