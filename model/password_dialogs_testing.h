// The password dialogs as a user would answer them, for tests.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/password_protection.h"

namespace zt::testing {

// The shell's dialogs as a user would answer them: each OK goes through the dialog's logic, and a refused
// one leaves the dialog open for the next answer. A dialog whose answers run out is cancelled.
struct Typed {
  std::string user, password;
};

class ScriptedDialogs : public IPasswordDialogs {
 public:
  std::deque<Typed> logins;
  std::deque<std::deque<Typed>> entries;  // one queue of OKs per Add/Edit User dialog
  std::function<void(CPasswordAdmin&)> admin;
  int loginsShown = 0;
  std::vector<std::string> entryTitles, entryStartUsers, entryStartPasswords;

  bool RunLogin(CPasswordLogin& login) override {
    ++loginsShown;
    for (; !logins.empty(); logins.pop_front())
      if (login.OnOK(logins.front().user, logins.front().password)) {
        logins.pop_front();
        return true;
      }
    login.OnCancel();
    return false;
  }
  bool RunUserEntry(CPasswordUserEntry& entry) override {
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
  void RunAdmin(CPasswordAdmin& a) override {
    if (admin) admin(a);
  }
};

class ScopedDialogs {
 public:
  explicit ScopedDialogs(IPasswordDialogs* d) : m_previous(SetPasswordDialogs(d)) {}
  ~ScopedDialogs() { SetPasswordDialogs(m_previous); }

 private:
  IPasswordDialogs* m_previous;
};

}  // namespace zt::testing
