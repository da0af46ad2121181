// For gui tests: answers modal dialogs as a user would. Each step waits until the dialog it expects is the
// innermost modal one (and whatever else it checks holds), then acts on it. Button presses are queued, not
// run inside the timer, so a press that opens a further modal dialog leaves the script running.
#pragma once

#include <gtest/gtest.h>
#include <wx/wx.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace zt::testing {

// Returns false while the dialog is not yet the one the step waits for.
using ModalStep = std::function<bool(wxDialog&)>;

class ModalScript {
 public:
  explicit ModalScript(std::deque<ModalStep> steps) : m_steps(std::move(steps)) {
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
    m_timer.Start(20);
  }
  bool Finished() const { return m_steps.empty(); }

 private:
  void Tick() {
    // A press queued by the last step is handled first: on a busy machine the timer can come round before it.
    if (wxTheApp->HasPendingEvents()) return;
    wxDialog* dialog = InnermostModal();
    if (dialog && !m_steps.empty() && m_steps.front()(*dialog)) m_steps.pop_front();
  }
  static wxDialog* InnermostModal() {
    wxDialog* found = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
      if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal()) found = dialog;
    return found;
  }
  std::deque<ModalStep> m_steps;
  wxTimer m_timer;
};

// A step that lets the innermost dialog live `ticks` script ticks (its first painting) before `step` acts on it.
inline ModalStep After(int ticks, std::function<void(wxDialog&)> step) {
  auto left = std::make_shared<int>(ticks);
  return [left, step](wxDialog& shown) {
    if (--*left > 0) return false;
    step(shown);
    return true;
  };
}

// A step on the dialog titled `title`, `ticks` script ticks after it is shown (so it is mapped and painted). While
// `act` runs, a nested dialog's loop ticks the script too: the step does not start again meanwhile.
inline ModalStep OnDialog(std::string title, int ticks, std::function<void(wxDialog&)> act) {
  auto busy = std::make_shared<bool>(false);
  auto seen = std::make_shared<int>(0);
  return [=](wxDialog& d) {
    if (*busy || d.GetTitle().utf8_string() != title || ++*seen < ticks) return false;
    *busy = true;
    act(d);
    *busy = false;
    return true;
  };
}

inline void Press(wxDialog& dialog, int buttonId) {
  auto* press = new wxCommandEvent(wxEVT_BUTTON, buttonId);
  press->SetEventObject(&dialog);
  dialog.GetEventHandler()->QueueEvent(press);
}

// Ends a modal dialog that a script did not finish, so a failing test cannot hang.
struct ModalWatchdog {
  ModalWatchdog() {
    timer.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
      for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal()) {
          ADD_FAILURE() << "left open: " << dialog->GetTitle().utf8_string();
          dialog->EndModal(wxID_CANCEL);
        }
    });
    timer.Start(20000);
  }
  wxTimer timer;
};

}  // namespace zt::testing
