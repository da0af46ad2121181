/*
 * Exercises the user and password lists of a label, first by calling the list functions directly,
 * then through a document that is opened or saved. The direct tests add, edit, remove and log in
 * users, and turn clear passwords into hashes. The open test writes a label with a clear password
 * to a temporary file and answers the login from a script, so no dialog is needed. The save test
 * serializes a document and reads the bytes back to look at the stored entry.
 */
#include "app/password_protection.h"

#include <gtest/gtest.h>

#include <deque>
#include <utility>

#include "app/label_app.h"
#include "app/label_doc_testing.h"
#include "platform/core/user_messages.h"

namespace zt {
namespace {

using testing::DocWithView;
using testing::StoreLabel;
using testing::WriteTempFile;

class ScriptedPrompt : public IPasswordPrompt {
 public:
  // A pair per try; an exhausted script cancels.
  std::deque<std::pair<std::string, std::string>> tries;
  // Counts the cancelling call too: with an empty script one call leaves this at 1.
  int asked = 0;
  bool Ask(std::string& user, std::string& password) override {
    ++asked;
    if (tries.empty()) return false;
    user = tries.front().first;
    password = tries.front().second;
    tries.pop_front();
    return true;
  }
};

// Installs a prompt for one scope and puts back the one SetPasswordPrompt returned. The prompt
// isn't owned, so it must be declared before this object and thereby outlive it.
class ScopedPrompt {
 public:
  explicit ScopedPrompt(IPasswordPrompt* p) : m_previous(SetPasswordPrompt(p)) {}
  ~ScopedPrompt() { SetPasswordPrompt(m_previous); }

 private:
  IPasswordPrompt* m_previous;
};

TEST(PasswordProtection, UserEntryChecks) {
  LabelPasswords lists;
  ASSERT_TRUE(AddUser(lists, "Ann", "secret"));
  EXPECT_EQ(lists.rights, std::vector<int32_t>{7});
  EXPECT_TRUE(IsPasswordHash(lists.passwords[0]));
  EXPECT_EQ(CheckUserEntry(lists, "   ", "x", 0, {}), "User cannot be empty");
  EXPECT_EQ(CheckUserEntry(lists, "bob", " \t", 0, {}), "Password cannot be empty");
  EXPECT_EQ(CheckUserEntry(lists, "Ann", "x", 0, {}), "This user name has been used. Please choose another one.");
  EXPECT_EQ(CheckUserEntry(lists, "ann", "x", 0, {}), "");  // case differs: another user
  EXPECT_EQ(CheckUserEntry(lists, "Ann", "x", 1, "Ann"), "");  // editing keeps its name
  // Blanks alone are refused above, but blanks around a name or password are kept and have to be
  // given again at login.
  ASSERT_TRUE(AddUser(lists, " bob ", " pw "));
  EXPECT_EQ(lists.users[1], " bob ");
  EXPECT_EQ(CheckLogin(lists, " bob ", " pw "), 7);
  EXPECT_FALSE(EditUser(lists, 1, "Ann", "pw"));  // renaming onto another user
  // Index 5 is past the end of a list of two users.
  EXPECT_FALSE(EditUser(lists, 5, "x", "y"));
  // Removing index 0 moves the second user down to 0, so the same call twice empties all three
  // parallel lists.
  EXPECT_TRUE(RemoveUser(lists, 0));
  EXPECT_TRUE(RemoveUser(lists, 0));
  EXPECT_TRUE(lists.users.empty() && lists.rights.empty() && lists.passwords.empty());
}

TEST(PasswordProtection, ClearEntriesOfOlderFilesMatchAndGetHashed) {
  LabelPasswords lists{{"ann"}, {7}, {"Secret"}};
  EXPECT_EQ(CheckLogin(lists, "ann", "Secret"), 7);
  EXPECT_EQ(CheckLogin(lists, "ann", "secret"), 0);
  // The result is the number of entries converted; the second call below gives 0, so a hash isn't
  // hashed again.
  EXPECT_EQ(HashClearPasswords(lists), 1);
  EXPECT_TRUE(IsPasswordHash(lists.passwords[0]));
  EXPECT_EQ(CheckLogin(lists, "ann", "Secret"), 7);
  EXPECT_EQ(CheckLogin(lists, "ann", "secret"), 0);
  EXPECT_EQ(HashClearPasswords(lists), 0);
}

struct LoginCase {
  const char* name;
  int32_t rights;
  std::vector<std::pair<std::string, std::string>> tries;
  bool integration;
  bool opens;
  int invalidMessages;
};

class LoginOnOpen : public ::testing::TestWithParam<LoginCase> {};

TEST_P(LoginOnOpen, Cases) {
  const LoginCase& c = GetParam();
  LabelViewState s;
  s.passwords = {{"ann"}, {c.rights}, {"Secret"}};  // clear, as an older file holds it
  std::string path = WriteTempFile(StoreLabel(s), std::string("login_") + c.name + ".lbx");
  CLabelApp app;
  app.m_bIntegrationMode = c.integration ? 1 : 0;
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  ScriptedPrompt prompt;
  // Copied because Ask consumes its script while the test parameter is const.
  prompt.tries.assign(c.tries.begin(), c.tries.end());
  ScopedPrompt installed(&prompt);
  DocWithView d;
  EXPECT_EQ(d.doc.OnOpenDocument(path), c.opens);
  EXPECT_EQ(static_cast<int>(messages.shown.size()), c.invalidMessages);
  for (const auto& m : messages.shown) EXPECT_EQ(m.text, "Invalid user name / password.");
  if (c.integration) {
    EXPECT_EQ(prompt.asked, 0);
  }
  // A refused open must leave no users of the file in the view.
  EXPECT_EQ(d.view.m_state.passwords.users.empty(), !c.opens);
  if (c.opens) {
    // Integration mode grants 7 without asking, even where the file gives its user 3.
    EXPECT_EQ(d.view.m_grantedRights, c.integration ? 7 : c.rights);
  }
  std::filesystem::remove(path);
}

// A message is expected per failed try, not for a cancel: one wrong try followed by an exhausted
// script gives 1, an empty script gives 0. Rights 3 are 7 without the bit of value 4; that login
// matches, so no message is shown, yet the document stays closed.
INSTANTIATE_TEST_SUITE_P(
    Table, LoginOnOpen,
    ::testing::Values(LoginCase{"right", 7, {{"ann", "Secret"}}, false, true, 0},
                      LoginCase{"wrongCaseThenCancel", 7, {{"ann", "secret"}}, false, false, 1},
                      LoginCase{"wrongUserThenRight", 7, {{"Ann", "Secret"}, {"ann", "Secret"}}, false, true, 1},
                      LoginCase{"cancel", 7, {}, false, false, 0},
                      LoginCase{"noOpenBit", 3, {{"ann", "Secret"}}, false, false, 0},
                      LoginCase{"integration", 3, {}, true, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PasswordProtection, SaveHashesClearPasswordsInTheSameList) {
  DocWithView d;
  d.view.m_state.passwords = {{"ann"}, {7}, {"Secret"}};
  std::vector<uint8_t> bytes;
  CArchive out(CArchive::store, bytes);
  d.doc.Serialize(out);
  LabelViewState back;
  CArchive in(CArchive::load, std::span<const uint8_t>(bytes));
  ReadLabelFile(in, back);
  ASSERT_EQ(back.passwords.passwords.size(), 1u);
  EXPECT_TRUE(IsPasswordHash(back.passwords.passwords[0]));
  // Storing the loaded state again must give the same length, so the save wrote nothing beyond
  // what the state itself holds.
  EXPECT_EQ(bytes.size(), StoreLabel(back).size());
  EXPECT_EQ(CheckLogin(back.passwords, "ann", "Secret"), 7);
}

}  // namespace
}  // namespace zt
