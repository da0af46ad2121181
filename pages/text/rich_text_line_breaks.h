// Single-line text: the paragraph ends of a rich text become blanks in place, keeping every character's format.
#pragma once

namespace zt {

class RichTextBuffer;

// The selection is left at the start.
void ReplaceLineBreaks(RichTextBuffer& buffer);

}  // namespace zt
