/*
 * Decides who may log in to a label and edits its user list, which is three parallel vectors
 * (names, rights, passwords) tied together by index. A login finds the name, compares the password
 * at that index and yields the rights at the same index. The dialog classes show refusals and
 * collect accepted text; the free functions then check the entry again, hash the password and
 * change the lists. Passwords go through libsodium, so the entry points that hash or compare
 * initialise it first.
 */
#include "model/password_protection.h"

#include <sodium.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"

namespace zt {

namespace {

constexpr char kProduct[] = "Zentagra";

// The static runs sodium_init once, on first use. It returns 1 when the library was already
// initialised, so just a negative result is a failure.
void EnsureSodium() {
  static const int ready = sodium_init();
  if (ready < 0) throw std::runtime_error("libsodium could not be initialised");
}

}  // namespace

bool IsPasswordHash(const std::string& stored) { return stored.rfind(crypto_pwhash_STRPREFIX, 0) == 0; }

// Each call draws a new salt, so hashing one password twice gives two different strings; compare
// through PasswordMatches, not with ==. The limits are written into the hash, so hashes made under
// other limits still verify.
std::string HashPassword(const std::string& password) {
  EnsureSodium();
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    throw std::runtime_error("out of memory while hashing a password");
  return out;
}

bool PasswordMatches(const std::string& stored, const std::string& entered) {
  EnsureSodium();
  if (IsPasswordHash(stored)) {
    if (crypto_pwhash_str_verify(stored.c_str(), entered.data(), entered.size()) == 0) return true;
    // A hash the previous build made of the password's Windows-1252 bytes.
    const std::optional<Bytes> narrow = IsAscii(entered) ? std::nullopt : Utf8ToCp1252(entered);
    // ASCII text has the same bytes in both encodings, so for it the second slow verification is
    // skipped. Without a narrow form the && stops before the pointer is read.
    return narrow && crypto_pwhash_str_verify(stored.c_str(), reinterpret_cast<const char*>(narrow->data()),
                                              narrow->size()) == 0;
  }
  // Digests of equal length make the comparison independent of where the texts differ.
  unsigned char a[crypto_generichash_BYTES], b[crypto_generichash_BYTES];
  crypto_generichash(a, sizeof a, reinterpret_cast<const unsigned char*>(stored.data()), stored.size(), nullptr, 0);
  crypto_generichash(b, sizeof b, reinterpret_cast<const unsigned char*>(entered.data()), entered.size(), nullptr,
                     0);
  return sodium_memcmp(a, b, sizeof a) == 0;
}

namespace {

// The index of the first user with this exact name when the password matches too, else -1.
int MatchingUser(const LabelPasswords& lists, const std::string& user, const std::string& password) {
  auto it = std::find(lists.users.begin(), lists.users.end(), user);
  if (it == lists.users.end()) return -1;
  const size_t i = static_cast<size_t>(it - lists.users.begin());
  // A name with no password or rights at its index counts as no match, which lets callers index
  // rights with any result that is not negative.
  if (i >= lists.passwords.size() || i >= lists.rights.size()) return -1;
  return PasswordMatches(lists.passwords[i], password) ? static_cast<int>(i) : -1;
}

}  // namespace

// Hashing a hash would lock the user out, so hashed entries are passed over and a second call
// returns 0.
int HashClearPasswords(LabelPasswords& lists) {
  int replaced = 0;
  for (std::string& entry : lists.passwords)
    if (!IsPasswordHash(entry)) {
      entry = HashPassword(entry);
      ++replaced;
    }
  return replaced;
}

std::string CheckUserEntry(const std::vector<std::string>& users, const std::string& user,
                           const std::string& password, int mode, const std::string& startUser) {
  // Trim serves the blank test alone: the name is compared and stored as typed, so " ann " and
  // "ann" are two users.
  if (Trim(user).empty()) return "User cannot be empty";
  if (Trim(password).empty()) return "Password cannot be empty";
  bool taken = std::find(users.begin(), users.end(), user) != users.end();
  // An edit finds its own name in the list, which is allowed: with startUser "Bob", "Bob" passes
  // while another user's "Ann" is refused.
  if (taken && !(mode == 1 && user == startUser)) return "This user name has been used. Please choose another one.";
  return {};
}

bool AddUser(LabelPasswords& lists, const std::string& user, const std::string& password) {
  if (!CheckUserEntry(lists.users, user, password, 0, {}).empty()) return false;
  lists.users.push_back(user);
  lists.rights.push_back(kNewUserRights);
  lists.passwords.push_back(HashPassword(password));
  return true;
}

bool EditUser(LabelPasswords& lists, size_t index, const std::string& user, const std::string& password) {
  if (index >= lists.users.size()) return false;
  if (!CheckUserEntry(lists.users, user, password, 1, lists.users[index]).empty()) return false;
  // The rights at this index stay as they were; an edit replaces just the name and the password.
  lists.users[index] = user;
  lists.passwords[index] = HashPassword(password);
  return true;
}

bool RemoveUser(LabelPasswords& lists, size_t index) {
  if (index >= lists.users.size()) return false;
  // The same index leaves all three lists, so the users behind it keep their own rights and
  // passwords.
  lists.users.erase(lists.users.begin() + static_cast<ptrdiff_t>(index));
  lists.rights.erase(lists.rights.begin() + static_cast<ptrdiff_t>(index));
  lists.passwords.erase(lists.passwords.begin() + static_cast<ptrdiff_t>(index));
  return true;
}

int32_t CheckLogin(const LabelPasswords& lists, const std::string& user, const std::string& password) {
  const int i = MatchingUser(lists, user, password);
  // A result of 0 can mean no match or a matching user whose rights are 0.
  return i < 0 ? 0 : lists.rights[static_cast<size_t>(i)];
}

bool CPasswordLogin::OnOK(const std::string& user, const std::string& password) {
  const int i = MatchingUser(m_lists, user, password);
  if (i < 0) {
    ShowUserMessage("Invalid user name / password.", kProduct, MB_OK | MB_ICONEXCLAMATION);
    m_rights = 0;
    return false;
  }
  // True means the pair matched, even when the rights lack kRightOpen; that bit is for the caller
  // to test.
  m_rights = m_lists.rights[static_cast<size_t>(i)];
  return true;
}

CPasswordUserEntry::CPasswordUserEntry(const std::vector<std::string>& users, int mode, std::string startUser)
    : m_users(users), m_mode(mode), m_startUser(std::move(startUser)) {}

std::string CPasswordUserEntry::Title() const { return m_mode == 1 ? "Edit User" : "Add User"; }

bool CPasswordUserEntry::OnOK(const std::string& user, const std::string& password) {
  std::string refusal = CheckUserEntry(m_users, user, password, m_mode, m_startUser);
  if (!refusal.empty()) {
    ShowUserMessage(refusal, kProduct, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  m_user = user;
  m_password = password;
  return true;
}

bool CPasswordAdmin::OnAddUser() {
  CPasswordUserEntry entry(m_lists.users, 0);
  if (!RunDialog(entry)) return false;
  // The dialog has checked the entry against the same list, but AddUser checks it again and does
  // the hashing.
  return AddUser(m_lists, entry.User(), entry.Password());
}

bool CPasswordAdmin::OnRemoveUser(int selected) {
  return selected >= 0 && RemoveUser(m_lists, static_cast<size_t>(selected));
}

bool CPasswordAdmin::OnEditUser(int selected) {
  // The range is checked before the name is read below, so a bad selection opens no dialog.
  if (selected < 0 || static_cast<size_t>(selected) >= m_lists.users.size()) return false;
  const size_t i = static_cast<size_t>(selected);
  CPasswordUserEntry entry(m_lists.users, 1, m_lists.users[i]);
  if (!RunDialog(entry)) return false;
  return EditUser(m_lists, i, entry.User(), entry.Password());
}

int32_t AskLogin(const LabelPasswords& lists) {
  CPasswordLogin login(lists);
  // A dialog that did not end in an accepted OK leaves no rights, whatever was tried in it.
  if (!RunDialog(login)) login.OnCancel();
  return login.Rights();
}

}  // namespace zt
