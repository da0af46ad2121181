// The system clipboard as the core's dialogs reach it: the shell installs the real one, tests their own.
#pragma once

#include <string_view>

namespace zt {

class TextClipboard {
 public:
  virtual ~TextClipboard() = default;
  // Puts the text on the clipboard; false when the clipboard could not be taken.
  virtual bool SetText(std::string_view text) = 0;
};

// The program's clipboard; null without a shell (nothing is copied then).
TextClipboard* ProgramClipboard();
// Installs `clipboard` (not owned) and returns the one it replaces.
TextClipboard* SetProgramClipboard(TextClipboard* clipboard);

}  // namespace zt
