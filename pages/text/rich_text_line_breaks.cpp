#include "pages/text/rich_text_line_breaks.h"

#include <string>

#include "render/richtext/rich_text_buffer.h"

namespace zt {

void ReplaceLineBreaks(RichTextBuffer& buffer) {
  buffer.SetSel(0, -1);
  // One Windows-1252 byte per character, so positions in the text are positions in the buffer.
  const std::string text = buffer.GetSelText();
  for (int i = 0; i < int(text.size()); ++i) {
    if (text[i] != '\r' && text[i] != '\n' && text[i] != '\v') continue;
    buffer.SetSel(i, i + 1);
    buffer.ReplaceSel(" ");
  }
  buffer.SetSel(0, 0);
}

}  // namespace zt
