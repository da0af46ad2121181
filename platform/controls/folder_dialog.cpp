/*
 * Runs the folder chooser modally and turns the browser's events into calls of virtual handlers.
 * During RunDialog the window's side calls BrowseCallback for events and Finish for a choice, and
 * DoModal returns the result that Finish left. A selection that a handler asks for is only noted
 * in m_selectionAsked, then handed out at the end of the event.
 */
#include "platform/controls/folder_dialog.h"

#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"

namespace zt {

CFolderDialog::CFolderDialog(std::string title, std::string initialFolder, uint32_t flags)
    : m_title(std::move(title)), m_initialFolder(std::move(initialFolder)), m_flags(flags) {}

int CFolderDialog::DoModal() {
  // Finish is not called when the user just closes the browser, so without this reset a second run
  // would return the first one's result.
  m_result = -1;
  RunDialog(*this);
  return m_result;
}

void CFolderDialog::SetSelection(const std::string& path) {
  if (m_browsing) m_selectionAsked = path;
}

void CFolderDialog::OnInitialized() {
  if (!m_initialFolder.empty()) SetSelection(m_initialFolder);
}

int CFolderDialog::OnValidateFailed(const std::string&) {
  const int answer = ShowUserMessage("The path entered is not valid! Continue ?", "Zentagra",
                                     MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
  return answer == IDYES ? 0 : 1;
}

void CFolderDialog::OnSelChanged(const std::string&) {}

int CFolderDialog::BrowseCallback(int message, const std::string& parameter,
                                  std::optional<std::string>* selectionAsked) {
  m_browsing = true;
  m_selectionAsked.reset();
  int answer = 0;
  if (message == kInitialized)
    OnInitialized();
  else if (message == kSelChanged)
    OnSelChanged(parameter);
  else if (message == kValidateFailed)
    answer = OnValidateFailed(parameter);
  m_browsing = false;
  // Must come before the reset below, or the caller would get an empty optional.
  if (selectionAsked) *selectionAsked = m_selectionAsked;
  m_selectionAsked.reset();
  return answer;
}

void CFolderDialog::Finish(const std::optional<std::string>& localPath) {
  if (localPath && !localPath->empty()) {
    m_selectedPath = *localPath;
    m_result = 1;
  } else {
    m_result = 2;
  }
}

}  // namespace zt
