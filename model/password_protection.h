// Password protection of a label: editing its users, the login on open, and how passwords are kept.
// The dialogs of the shell only collect text; every decision is made here. Each dialog is run by its logic
// class (CPasswordLogin, CPasswordUserEntry, CPasswordAdmin) through RunDialog.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/label_state.h"

namespace zt {

// Rights bit that allows opening a label; a new user gets all of 7.
inline constexpr int32_t kRightOpen = 4;
inline constexpr int32_t kNewUserRights = 7;

// A stored password slot holds a salted slow hash; anything else is the clear password of an older file.
bool IsPasswordHash(const std::string& stored);
std::string HashPassword(const std::string& password);
// Constant-time for clear entries too.
bool PasswordMatches(const std::string& stored, const std::string& entered);
// Replaces every clear entry by its hash (before a save). Returns how many were replaced.
int HashClearPasswords(LabelPasswords& lists);

// The Add/Edit User check: empty when the entry may be stored, else the message to show.
// mode 0 adds, 1 edits the user named startUser.
std::string CheckUserEntry(const std::vector<std::string>& users, const std::string& user,
                           const std::string& password, int mode, const std::string& startUser);

// The Password Protection dialog's list operations. They return false and change nothing when the entry
// is refused or the index is outside the lists.
bool AddUser(LabelPasswords& lists, const std::string& user, const std::string& password);
bool EditUser(LabelPasswords& lists, size_t index, const std::string& user, const std::string& password);
bool RemoveUser(LabelPasswords& lists, size_t index);

// The rights a user and password grant: the user's rights when both match, else 0.
int32_t CheckLogin(const LabelPasswords& lists, const std::string& user, const std::string& password);

// The login dialog ("Password"): every OK is decided here. A wrong pair is answered with
// "Invalid user name / password." and the dialog stays open with what was typed.
class CPasswordLogin {
 public:
  explicit CPasswordLogin(const LabelPasswords& lists) : m_lists(lists) {}
  // True when the dialog closes: the pair matched and the user's rights are granted.
  bool OnOK(const std::string& user, const std::string& password);
  void OnCancel() { m_rights = 0; }
  int32_t Rights() const { return m_rights; }

 private:
  const LabelPasswords& m_lists;
  int32_t m_rights = 0;
};

// The Add/Edit User dialog: one user name and password, checked against the label's users.
class CPasswordUserEntry {
 public:
  // mode 0 adds a user, 1 edits the user named startUser.
  CPasswordUserEntry(const std::vector<std::string>& users, int mode, std::string startUser = {});

  int Mode() const { return m_mode; }
  // "Add User" or "Edit User".
  std::string Title() const;
  const std::string& StartUser() const { return m_startUser; }
  // Always empty: a stored password is a hash, so editing a user asks for its password again.
  const std::string& StartPassword() const { return m_startPassword; }

  // True when the entry is taken (the dialog closes); else the refusal was shown and it stays open.
  bool OnOK(const std::string& user, const std::string& password);
  // The entry as typed, set by an accepted OK.
  const std::string& User() const { return m_user; }
  const std::string& Password() const { return m_password; }

 private:
  const std::vector<std::string>& m_users;
  int m_mode;
  std::string m_startUser, m_startPassword, m_user, m_password;
};

// The Password Protection dialog: its buttons edit the label's lists in place, so Close and Cancel both
// keep what was done. Add and Edit run the Add/Edit User dialog over a CPasswordUserEntry.
class CPasswordAdmin {
 public:
  explicit CPasswordAdmin(LabelPasswords& lists) : m_lists(lists) {}

  // The list control's items: the user names in list order.
  const std::vector<std::string>& Items() const { return m_lists.users; }
  // selected is the list's selected item, -1 when none. Each returns true when the lists changed.
  bool OnAddUser();
  bool OnRemoveUser(int selected);
  bool OnEditUser(int selected);

 private:
  LabelPasswords& m_lists;
};

// The login on open through the Password dialog: the granted rights, 0 after Cancel or when there is no one
// to ask.
int32_t AskLogin(const LabelPasswords& lists);

}  // namespace zt
