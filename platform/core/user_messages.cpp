/*
 * Puts a message to the user and returns the id of the button that answers it. ShowUserMessage
 * passes each call to the installed IUserMessages or, when none is installed, to one that writes
 * to standard error and picks the default button. A recording variant keeps what was shown and
 * plays back queued answers. Nothing here deletes an installed object, so it must outlive its use.
 */
#include "platform/core/user_messages.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "platform/core/text.h"

namespace zt {

std::vector<int> MessageButtons(unsigned style) {
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
  }
}

int DefaultMessageButton(unsigned style) {
  std::vector<int> buttons = MessageButtons(style);
  // The default button's number sits above bit 8: 0x100 with MB_YESNO gives index 1, IDNO. An
  // index past the last button falls back to the first.
  size_t index = (style & MB_DEFMASK) >> 8;
  return index < buttons.size() ? buttons[index] : buttons.front();
}

int CHeadlessMessages::Show(std::string_view text, std::string_view title, unsigned style) {
  std::string line = title.empty() ? std::string(text) : std::string(title) + ": " + std::string(text);
  // One message, one line: scripts that read standard error see each message whole.
  std::replace(line.begin(), line.end(), '\n', ' ');
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
  return DefaultMessageButton(style);
}

int CRecordingMessages::Show(std::string_view text, std::string_view title, unsigned style) {
  int answer = DefaultMessageButton(style);
  // Queued answers go first in, first out, and are not checked against the style's buttons.
  if (!answers.empty()) {
    answer = answers.front();
    answers.pop_front();
  }
  shown.push_back({std::string(text), std::string(title), style, answer});
  return answer;
}

namespace {
CHeadlessMessages g_headless;
std::atomic<IUserMessages*> g_current{nullptr};
}  // namespace

IUserMessages& CurrentUserMessages() {
  IUserMessages* current = g_current.load();
  return current ? *current : g_headless;
}

// Returns the previous pointer so that a caller can put it back; null brings back the standard
// error output.
IUserMessages* SetUserMessages(IUserMessages* messages) { return g_current.exchange(messages); }

int ShowUserMessage(std::string_view text, std::string_view title, unsigned style) {
  return CurrentUserMessages().Show(text, title, style);
}

}  // namespace zt
