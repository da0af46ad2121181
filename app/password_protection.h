// Password protection of a label: editing its users, the login on open, and how passwords are kept.
// The dialogs of the shell only collect text; every decision is made here.
#pragma once

#include <cstdint>
#include <string>

#include "app/label_view.h"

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
std::string CheckUserEntry(const LabelPasswords& lists, const std::string& user, const std::string& password,
                           int mode, const std::string& startUser);

// The Password Protection dialog's list operations. They return false and change nothing when the entry
// is refused or the index is outside the lists.
bool AddUser(LabelPasswords& lists, const std::string& user, const std::string& password);
bool EditUser(LabelPasswords& lists, size_t index, const std::string& user, const std::string& password);
bool RemoveUser(LabelPasswords& lists, size_t index);

// What the login asks of its dialog: false for Cancel.
class IPasswordPrompt {
 public:
  virtual ~IPasswordPrompt() = default;
  virtual bool Ask(std::string& user, std::string& password) = 0;
};

// The rights a user and password grant: the user's rights when both match, else 0.
int32_t CheckLogin(const LabelPasswords& lists, const std::string& user, const std::string& password);
// Asks until a pair matches ("Invalid user name / password." after each wrong one) or the prompt is
// cancelled; returns the granted rights, 0 after Cancel or without a prompt.
int32_t RunLogin(const LabelPasswords& lists, IPasswordPrompt* prompt);

// The prompt the documents use; the shell installs its dialog. Null (the default) cancels every login.
IPasswordPrompt* SetPasswordPrompt(IPasswordPrompt* prompt);
IPasswordPrompt* CurrentPasswordPrompt();

}  // namespace zt
