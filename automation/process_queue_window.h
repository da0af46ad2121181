// The Process Queue window lives from start-up to exit and is only shown and hidden. The shell makes it over
// the dialog's logic; without a shell (no display) none is made and showing the queue only refreshes the rows.
#pragma once

#include <functional>
#include <memory>

namespace zt {

class CProcessViewDlg;

class IProcessQueueWindow {
 public:
  virtual ~IProcessQueueWindow() = default;
  // Lists the queue as the logic's rows have it and shows the window.
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual bool IsShown() const = 0;
};

using ProcessQueueWindowFactory = std::function<std::unique_ptr<IProcessQueueWindow>(CProcessViewDlg&)>;

// Set by the shell; an empty factory takes it away.
void SetProcessQueueWindowFactory(ProcessQueueWindowFactory factory);
// The window, made hidden; null without a shell.
std::unique_ptr<IProcessQueueWindow> CreateProcessQueueWindow(CProcessViewDlg& logic);

}  // namespace zt
