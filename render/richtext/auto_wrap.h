// Automatic wrapping of variable rich text: the line length (in characters) at which the text, once its
// font is scaled to fit, fills its box best. Members of the label object by meaning; here beside the
// rich-text engine that they drive.
//
// Object fields: the wrap-at-space and space-filling options; textOption11 is the re-wrap mark and
// textOption12 the wrapped rich text it guards.
#pragma once

#include <string>
#include <vector>

#include "platform/graphics/geometry.h"

namespace zt {

class CLabelObject;
class RichTextBuffer;

// The token that stands for a line break of the text.
extern const char* const kWrapNewlineToken;

// Wrapped RTF for the object's box (twips); the control holds richText when called and is used as a work
// area. While the re-wrap mark is clear a cached result is returned and the control is left alone.
std::string AutoWrapRichText(CLabelObject& object, const std::string& richText, RichTextBuffer& control,
                             const std::string& plainText, const RectL& box, int alignment);

// The tokens laid out in lines of at most m characters (words) or broken every m characters (when not
// wrapping at spaces: the one token is RTF). An alignment of -100 sets none.
std::string BuildWrappedRtf(const CLabelObject& object, RichTextBuffer& control, const std::vector<std::string>& tokens,
                            int m, int alignment);

// Words and line-break tokens of the plain text, or the control's RTF as the one token when the object
// does not wrap at spaces.
std::vector<std::string> SplitWrapTokens(const CLabelObject& object, const RichTextBuffer& control,
                                         const std::string& plainText);

// The first line length tried for a text of that many characters.
int InitialWrapLength(int length);

}  // namespace zt
