// The password dialogs as a user would answer them, for tests.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/password_protection.h"
#include "platform/framework/dialog_runner.h"

namespace zt::testing {

struct Typed {
  std::string user, password;
};

// Registered in the dialog registry while it lives, in place of the shell's dialogs: each OK goes through the
// dialog's logic, and a refused one leaves the dialog open for the next answer. A dialog whose answers run
// out is cancelled.
class ScriptedDialogs {
 public:
  std::deque<Typed> logins;
  std::deque<std::deque<Typed>> entries;  // one queue of OKs per Add/Edit User dialog
  std::function<void(CPasswordAdmin&)> admin;
  int loginsShown = 0;
  std::vector<std::string> entryTitles, entryStartUsers, entryStartPasswords;

 private:
  bool RunLogin(CPasswordLogin& login) {
    ++loginsShown;
    for (; !logins.empty(); logins.pop_front())
      if (login.OnOK(logins.front().user, logins.front().password)) {
        logins.pop_front();
        return true;
      }
    login.OnCancel();
    return false;
  }
  bool RunUserEntry(CPasswordUserEntry& entry) {
    entryTitles.push_back(entry.Title());
    entryStartUsers.push_back(entry.StartUser());
    entryStartPasswords.push_back(entry.StartPassword());
    if (entries.empty()) return false;
    std::deque<Typed> oks = std::move(entries.front());
    entries.pop_front();
    for (const Typed& t : oks)
      if (entry.OnOK(t.user, t.password)) return true;
    return false;
  }
  bool RunAdmin(CPasswordAdmin& a) {
    if (!admin) return false;
    admin(a);
    return true;
  }

  CScopedDialogRunner<CPasswordLogin> m_login{[this](CPasswordLogin& l) { return RunLogin(l); }};
  CScopedDialogRunner<CPasswordUserEntry> m_entry{[this](CPasswordUserEntry& e) { return RunUserEntry(e); }};
  CScopedDialogRunner<CPasswordAdmin> m_admin{[this](CPasswordAdmin& a) { return RunAdmin(a); }};
};

}  // namespace zt::testing
