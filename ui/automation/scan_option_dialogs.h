// The windows of the integration menu's dialogs over their logic: Directory Scanning, Email Scan Options,
// Schedule Auto-Restart of Scanning, and the Process Queue window that lives hidden from start-up to exit.
#pragma once

#include <wx/dialog.h>
#include <wx/font.h>
#include <wx/weakref.h>

#include "automation/process_queue_window.h"
#include "automation/scan_option_dialogs.h"

class wxListCtrl;

namespace zt {

class CDirectoryScanWindow : public wxDialog {
 public:
  CDirectoryScanWindow(wxWindow* parent, CDirectoryScanDlg& logic);

 private:
  void Put();
  void Take();

  CDirectoryScanDlg& m_logic;
  wxFont m_font;
};

class CEmailScanWindow : public wxDialog {
 public:
  CEmailScanWindow(wxWindow* parent, CEmailScanDialog& logic);

 private:
  void Put();
  void Take();

  CEmailScanDialog& m_logic;
  wxFont m_font;
};

class CScheduleWindow : public wxDialog {
 public:
  CScheduleWindow(wxWindow* parent, CScheduleDialog& logic);

 private:
  CScheduleDialog& m_logic;
  wxFont m_font;
};

// Modeless; "Close" hides it, and so does the title bar's close box.
class CProcessViewWindow : public wxDialog {
 public:
  CProcessViewWindow(wxWindow* parent, CProcessViewDlg& logic);
  // Refreshes the rows from the queue, lists them and shows the window.
  void ShowQueue();
  wxListCtrl* List() const { return m_list; }

 private:
  CProcessViewDlg& m_logic;
  wxListCtrl* m_list = nullptr;
  wxFont m_font;
};

// What the program holds of the window; the window may go first, with the main window that is its parent.
class CProcessQueueWindow : public IProcessQueueWindow {
 public:
  explicit CProcessQueueWindow(CProcessViewWindow* window) : m_window(window) {}
  ~CProcessQueueWindow() override;
  void Show() override;
  void Hide() override;
  bool IsShown() const override;
  CProcessViewWindow* Window() const { return m_window; }

 private:
  wxWeakRef<CProcessViewWindow> m_window;
};

bool RunDirectoryScanDialog(CDirectoryScanDlg& logic);
bool RunEmailScanDialog(CEmailScanDialog& logic);
bool RunScheduleDialog(CScheduleDialog& logic);
// Makes the program's Process Queue window a CProcessViewWindow.
void InstallProcessQueueWindow();

}  // namespace zt
