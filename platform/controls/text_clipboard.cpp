/*
 * Holds one program-wide clipboard pointer without owning it; the returned previous pointer lets a
 * caller restore it.
 */
#include "platform/controls/text_clipboard.h"

namespace zt {

namespace {
TextClipboard* g_clipboard = nullptr;
}  // namespace

TextClipboard* ProgramClipboard() { return g_clipboard; }

TextClipboard* SetProgramClipboard(TextClipboard* clipboard) {
  TextClipboard* previous = g_clipboard;
  g_clipboard = clipboard;
  return previous;
}

}  // namespace zt
