#include "model/password_protection.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <deque>
#include <functional>
#include <utility>

#include "model/label_doc_testing.h"
#include "model/password_dialogs_testing.h"
#include "platform/core/user_messages.h"

namespace zt {
namespace {

using testing::DocWithContext;
using testing::ScriptedDialogs;
using testing::StoreLabel;
using testing::WriteTempFile;

// Must equal the refusal in CheckUserEntry word for word, as the tests compare whole messages.
constexpr char kNameUsed[] = "This user name has been used. Please choose another one.";

TEST(PasswordProtection, UserEntryChecks) {
  LabelPasswords lists;
  ASSERT_TRUE(AddUser(lists, "Ann", "secret"));
  EXPECT_EQ(lists.rights, std::vector<int32_t>{7});
  EXPECT_TRUE(IsPasswordHash(lists.passwords[0]));
  EXPECT_EQ(CheckUserEntry(lists.users, "   ", "x", 0, {}), "User cannot be empty");
  EXPECT_EQ(CheckUserEntry(lists.users, "bob", " \t", 0, {}), "Password cannot be empty");
  EXPECT_EQ(CheckUserEntry(lists.users, "Ann", "x", 0, {}), kNameUsed);
  EXPECT_EQ(CheckUserEntry(lists.users, "ann", "x", 0, {}), "");  // case differs: another user
  EXPECT_EQ(CheckUserEntry(lists.users, "Ann", "x", 1, "Ann"), "");  // editing keeps its name
  ASSERT_TRUE(AddUser(lists, " bob ", " pw "));
  EXPECT_EQ(lists.users[1], " bob ");
  EXPECT_EQ(CheckLogin(lists, " bob ", " pw "), 7);
  EXPECT_FALSE(EditUser(lists, 1, "Ann", "pw"));  // renaming onto another user
  EXPECT_FALSE(EditUser(lists, 5, "x", "y"));
  EXPECT_TRUE(RemoveUser(lists, 0));
  // The first removal moved " bob " down to index 0, so the same call now removes the second user.
  EXPECT_TRUE(RemoveUser(lists, 0));
  EXPECT_TRUE(lists.users.empty() && lists.rights.empty() && lists.passwords.empty());
}

TEST(PasswordProtection, ClearEntriesOfOlderFilesMatchAndGetHashed) {
  // The braces fill the names, the rights and the passwords, in that order.
  LabelPasswords lists{{"ann"}, {7}, {"Secret"}};
  EXPECT_EQ(CheckLogin(lists, "ann", "Secret"), 7);
  EXPECT_EQ(CheckLogin(lists, "ann", "secret"), 0);
  EXPECT_EQ(HashClearPasswords(lists), 1);
  EXPECT_TRUE(IsPasswordHash(lists.passwords[0]));
  EXPECT_EQ(CheckLogin(lists, "ann", "Secret"), 7);
  EXPECT_EQ(CheckLogin(lists, "ann", "secret"), 0);
  // The entry is a hash by now, so a second pass finds nothing to replace.
  EXPECT_EQ(HashClearPasswords(lists), 0);
}

TEST(PasswordProtection, PasswordsOfLettersBeyondAsciiMatchAsTheyWereHashed) {
  // A clear password an older file holds in Windows-1252 reads as its letters.
  LabelPasswords lists{{"\u00E9ric"}, {7}, {"P\u00E4ss\u20AC"}};
  EXPECT_EQ(CheckLogin(lists, "\u00E9ric", "P\u00E4ss\u20AC"), 7);
  HashClearPasswords(lists);
  EXPECT_EQ(CheckLogin(lists, "\u00E9ric", "P\u00E4ss\u20AC"), 7);
  // The entered text has the capital form of the second letter, so letters beyond ASCII are
  // compared with case too.
  EXPECT_EQ(CheckLogin(lists, "\u00E9ric", "P\u00C4ss\u20AC"), 0);
  // A hash that the previous build made of the Windows-1252 bytes of the password still matches it.
  char stored[crypto_pwhash_STRBYTES];
  // E4 and 80 are single Windows-1252 bytes; in UTF-8 the same two characters take two and three
  // bytes. The check on the UTF-8 bytes therefore fails, and the match comes from the second
  // attempt on the narrow bytes.
  const std::string narrow = "P\xE4ss\x80";
  ASSERT_EQ(crypto_pwhash_str(stored, narrow.data(), narrow.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE),
            0);
  EXPECT_TRUE(PasswordMatches(stored, "P\u00E4ss\u20AC"));
  EXPECT_FALSE(PasswordMatches(stored, "P\u00E4ss"));
  // New passwords are hashed in UTF-8, letters beyond Windows-1252 included.
  EXPECT_TRUE(PasswordMatches(HashPassword("\u0141\u00F3d\u017A"), "\u0141\u00F3d\u017A"));
}

// One row of the login table: the label's stored rights, the pairs typed into a single dialog, and
// the expected outcome. When the tries run out without a match, the dialog is cancelled.
struct LoginCase {
  // Serves as both the test's name suffix and part of the temporary file name, so it must be
  // unique and made of letters, digits or underscores.
  const char* name;
  int32_t rights;
  std::vector<std::pair<std::string, std::string>> tries;
  bool integration;
  bool opens;
  int invalidMessages;
};

class LoginOnOpen : public ::testing::TestWithParam<LoginCase> {};

// In wrongUserThenRight, "Ann" differs in case from "ann", so the first OK gives one message and
// leaves the dialog open; the second matches, grants 7 and the label opens.
TEST_P(LoginOnOpen, Cases) {
  const LoginCase& c = GetParam();
  LabelState s;
  s.passwords = {{"ann"}, {c.rights}, {"Secret"}};  // clear, as an older file holds it
  std::string path = WriteTempFile(StoreLabel(s), std::string("login_") + c.name + ".lbx");
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  ScriptedDialogs dialogs;
  for (const auto& [user, password] : c.tries) dialogs.logins.push_back({user, password});
  DocWithContext d;
  d.context.integration = c.integration;
  EXPECT_EQ(d.doc.OnOpenDocument(path), c.opens);
  EXPECT_EQ(static_cast<int>(messages.shown.size()), c.invalidMessages);
  for (const auto& m : messages.shown) EXPECT_EQ(m.text, "Invalid user name / password.");
  // One dialog, open until the right pair or Cancel.
  EXPECT_EQ(dialogs.loginsShown, c.integration ? 0 : 1);
  // A refused open must leave the document without the label's users, not with a half-loaded
  // state.
  EXPECT_EQ(d.doc.m_state.passwords.users.empty(), !c.opens);
  if (c.opens) {
    // Under integration no login is run and the document gets 7, even though the row's user has 3.
    EXPECT_EQ(d.doc.m_grantedRights, c.integration ? 7 : c.rights);
  }
  std::filesystem::remove(path);
}

// In noOpenBit the pair matches, so no message appears, but 3 has no bit in common with kRightOpen
// (4) and the label stays closed.
INSTANTIATE_TEST_SUITE_P(
    Table, LoginOnOpen,
    ::testing::Values(LoginCase{"right", 7, {{"ann", "Secret"}}, false, true, 0},
                      LoginCase{"wrongCaseThenCancel", 7, {{"ann", "secret"}}, false, false, 1},
                      LoginCase{"wrongUserThenRight", 7, {{"Ann", "Secret"}, {"ann", "Secret"}}, false, true, 1},
                      LoginCase{"cancel", 7, {}, false, false, 0},
                      LoginCase{"noOpenBit", 3, {{"ann", "Secret"}}, false, false, 0},
                      LoginCase{"integration", 3, {}, true, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// No ScriptedDialogs is constructed here, so RunDialog has nobody to ask. That counts as Cancel:
// rights of 0, and no message because no OK was ever judged.
TEST(PasswordProtection, WithNoDialogToAskAProtectedLabelDoesNotOpen) {
  LabelState s;
  s.passwords = {{"ann"}, {7}, {"Secret"}};
  std::string path = WriteTempFile(StoreLabel(s), "login_nodialog.lbx");
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  EXPECT_EQ(AskLogin(s.passwords), 0);
  DocWithContext d;
  EXPECT_FALSE(d.doc.OnOpenDocument(path));
  EXPECT_TRUE(d.doc.m_state.passwords.users.empty());
  EXPECT_TRUE(messages.shown.empty());
  std::filesystem::remove(path);
}

// StoreLabel leaves clear entries clear, which is how the other tests make older files; the
// document's own Serialize is what replaces them by hashes.
TEST(PasswordProtection, SaveHashesClearPasswordsInTheSameList) {
  DocWithContext d;
  d.doc.m_state.passwords = {{"ann"}, {7}, {"Secret"}};
  std::vector<uint8_t> bytes;
  CArchive out(CArchive::store, bytes);
  d.doc.Serialize(out);
  LabelState back;
  CArchive in(CArchive::load, std::span<const uint8_t>(bytes));
  ReadLabelFile(in, back);
  ASSERT_EQ(back.passwords.passwords.size(), 1u);
  EXPECT_TRUE(IsPasswordHash(back.passwords.passwords[0]));
  // Storing the state that was read back takes equally many bytes, so the hash sits in the
  // existing password list with nothing added around it.
  EXPECT_EQ(bytes.size(), StoreLabel(back).size());
  EXPECT_EQ(CheckLogin(back.passwords, "ann", "Secret"), 7);
}

TEST(PasswordAdmin, AddRefusesBadEntriesWhileTheDialogStaysOpenThenAppends) {
  LabelPasswords lists;
  ASSERT_TRUE(AddUser(lists, "Ann", "one"));
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  ScriptedDialogs dialogs;
  // One inner queue is one dialog with four OKs: a blank name, a blank password and a taken name
  // are refused in turn, and the fourth is accepted. Hence three messages but a single title.
  dialogs.entries.push_back({{"  ", "pw"}, {"Bob", " "}, {"Ann", "pw"}, {" ann ", " two "}});
  CPasswordAdmin admin(lists);
  EXPECT_TRUE(admin.OnAddUser());
  EXPECT_EQ(dialogs.entryTitles, std::vector<std::string>{"Add User"});
  ASSERT_EQ(messages.shown.size(), 3u);
  EXPECT_EQ(messages.shown[0].text, "User cannot be empty");
  EXPECT_EQ(messages.shown[1].text, "Password cannot be empty");
  EXPECT_EQ(messages.shown[2].text, kNameUsed);
  EXPECT_EQ(messages.shown[2].title, "Zentagra");
  EXPECT_EQ(messages.shown[2].style, MB_OK | MB_ICONEXCLAMATION);
  // Stored as typed, blanks and all; the list shows the names.
  EXPECT_EQ(admin.Items(), (std::vector<std::string>{"Ann", " ann "}));
  EXPECT_EQ(lists.rights, (std::vector<int32_t>{7, 7}));
  EXPECT_EQ(CheckLogin(lists, " ann ", " two "), 7);
  EXPECT_EQ(CheckLogin(lists, " ann ", "two"), 0);

  // Cancel adds nothing.
  EXPECT_FALSE(admin.OnAddUser());
  EXPECT_EQ(lists.users.size(), 2u);
}

TEST(PasswordAdmin, EditKeepsTheRightsAndAsksForThePasswordAgain) {
  // Bob's rights of 5 differ from the 7 of a new user, so an edit that reset them would show.
  LabelPasswords lists{{"Ann", "Bob"}, {7, 5}, {HashPassword("one"), "two"}};
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  ScriptedDialogs dialogs;
  CPasswordAdmin admin(lists);
  dialogs.entries.push_back({{"Ann", "new"}, {"Bob", "new"}});  // renaming onto Ann is refused, keeping Bob is not
  EXPECT_TRUE(admin.OnEditUser(1));
  EXPECT_EQ(dialogs.entryTitles.back(), "Edit User");
  EXPECT_EQ(dialogs.entryStartUsers.back(), "Bob");
  EXPECT_EQ(dialogs.entryStartPasswords.back(), "");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, kNameUsed);
  EXPECT_EQ(lists.users, (std::vector<std::string>{"Ann", "Bob"}));
  EXPECT_EQ(lists.rights, (std::vector<int32_t>{7, 5}));
  EXPECT_EQ(CheckLogin(lists, "Bob", "new"), 5);
  EXPECT_EQ(CheckLogin(lists, "Bob", "two"), 0);

  // "Anna" is not in the list, so this edit is a plain rename at index 0.
  dialogs.entries.push_back({{"Anna", "one"}});
  EXPECT_TRUE(admin.OnEditUser(0));
  EXPECT_EQ(lists.users[0], "Anna");
  // Without a selection, or after Cancel, nothing changes.
  const LabelPasswords before = lists;
  // The number of dialogs so far; the two selections outside the list must return before one is
  // opened.
  const size_t shown = dialogs.entryTitles.size();
  EXPECT_FALSE(admin.OnEditUser(-1));
  EXPECT_FALSE(admin.OnEditUser(2));
  EXPECT_EQ(dialogs.entryTitles.size(), shown);
  // The selection is valid, so a dialog does run, but no scripted answers are left and it is
  // cancelled.
  EXPECT_FALSE(admin.OnEditUser(0));
  EXPECT_EQ(lists, before);
}

TEST(PasswordAdmin, RemovingTheLastUserUnprotectsTheLabel) {
  LabelPasswords lists{{"Ann", "Bob"}, {7, 5}, {"a", "b"}};
  ScriptedDialogs dialogs;
  CPasswordAdmin admin(lists);
  EXPECT_FALSE(admin.OnRemoveUser(-1));
  EXPECT_TRUE(admin.OnRemoveUser(0));
  // Ann's name, her 7 and her "a" go together, which moves Bob with his own 5 and "b" to index 0.
  EXPECT_EQ(lists, (LabelPasswords{{"Bob"}, {5}, {"b"}}));
  EXPECT_TRUE(admin.OnRemoveUser(0));
  EXPECT_TRUE(lists.users.empty() && lists.rights.empty() && lists.passwords.empty());

  // Saved without users, the label opens without a login.
  DocWithContext d;
  d.doc.m_state.passwords = lists;
  std::string path = WriteTempFile(StoreLabel(d.doc.m_state), "unprotected.lbx");
  DocWithContext reopened;
  EXPECT_TRUE(reopened.doc.OnOpenDocument(path));
  // The scripted dialogs are still registered at this point, so a login would have been counted.
  EXPECT_EQ(dialogs.loginsShown, 0);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace zt
