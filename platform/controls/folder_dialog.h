// The folder chooser: a title, the folder entered so far and the browse flags in; the chosen folder's local
// path out. Its window is the toolkit's, registered with the dialog runner; it reports the browser's events
// through BrowseCallback and the user's choice through Finish.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zt {

class CFolderDialog {
 public:
  enum : uint32_t { kReturnOnlyFsDirs = 0x1 };
  // Events of the browser, as BrowseCallback numbers them.
  enum : int { kInitialized = 1, kSelChanged = 2, kValidateFailed = 3 };

  CFolderDialog(std::string title, std::string initialFolder, uint32_t flags);
  virtual ~CFolderDialog() = default;

  // 1 (IDOK) when a folder with a local path was chosen, 2 (IDCANCEL) when the choice has none, -1 when the
  // browser was closed without a choice (also without a window).
  int DoModal();
  const std::string& GetFolderPath() const { return m_selectedPath; }
  const std::string& Title() const { return m_title; }
  const std::string& InitialFolder() const { return m_initialFolder; }
  uint32_t Flags() const { return m_flags; }

  // Selects a folder in the browser; only while one of its events is handled (else nothing happens).
  void SetSelection(const std::string& path);

  virtual void OnInitialized();
  // Yes: 0 (the browser closes); No: 1 (it stays open).
  virtual int OnValidateFailed(const std::string& typed);
  virtual void OnSelChanged(const std::string& item);

  // The window's side. An event of the browser, dispatched to the handlers; any other event answers 0.
  // The selection asked for during it is handed back (empty optional when none).
  int BrowseCallback(int message, const std::string& parameter, std::optional<std::string>* selectionAsked = nullptr);
  // The user's choice: a local path, or nullopt for an item that has none. Not called when the user closed.
  void Finish(const std::optional<std::string>& localPath);

 private:
  std::string m_title;
  std::string m_initialFolder;
  uint32_t m_flags;
  std::string m_selectedPath;
  int m_result = -1;
  bool m_browsing = false;  // an event of the browser is being handled
  std::optional<std::string> m_selectionAsked;
};

}  // namespace zt
