// The "Number to Words" dialog's logic: an amount in words, shown read-only and copied to the clipboard on
// request.
#pragma once

#include <cstdint>
#include <string>

namespace zt {

class TextClipboard;

class CNumberWordsDlg {
 public:
  static constexpr int32_t kTemplate = 367;
  static constexpr int32_t kEditId = 1099;
  static constexpr int32_t kCopyId = 1058;

  // Copy: the whole text goes to the clipboard; the dialog stays open. False when nothing could be copied.
  bool OnCopy();
  // Runs the window; the answer is not used by callers.
  bool DoModal();

  // The text shown; set by the caller before DoModal.
  std::string m_text;
  // Where Copy puts the text; the program's clipboard unless a caller sets another.
  TextClipboard* m_clipboard = nullptr;
};

}  // namespace zt
