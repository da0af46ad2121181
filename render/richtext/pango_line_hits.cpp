#include "render/richtext/pango_line_hits.h"

#include <algorithm>

namespace zt {
namespace {

long Letters(PangoLayout* layout) {
  const char* text = pango_layout_get_text(layout);
  return long(g_utf8_strlen(text, -1));
}

int ByteOf(PangoLayout* layout, long letter) {
  const char* text = pango_layout_get_text(layout);
  return int(g_utf8_offset_to_pointer(text, std::clamp(letter, 0L, Letters(layout))) - text);
}

}  // namespace

long LetterAtX(PangoLayout* layout, int x, bool trailing) {
  int index = 0, after = 0;
  pango_layout_xy_to_index(layout, x, 0, &index, &after);
  const char* text = pango_layout_get_text(layout);
  const long letter = long(g_utf8_pointer_to_offset(text, text + index));
  return std::min(letter + (trailing ? after : 0), Letters(layout));
}

LetterRange WordAround(PangoLayout* layout, long letter) {
  int count = 0;
  const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(layout, &count);
  // count is one more than the letters: the attributes of the position after the last.
  const long letters = long(count) - 1;
  if (letter < 0 || letter >= letters) {
    const long at = std::clamp(letter, 0L, std::max(0L, letters));
    return {at, at};
  }
  // The boundaries on either side; Pango leaves some words with only an end (Katakana after Han), so a word is
  // the stretch between them when it begins with a word's start or ends with a word's end.
  auto boundary = [&](long at) { return attrs[at].is_word_start || attrs[at].is_word_end; };
  long from = letter, to = letter + 1;
  while (from > 0 && !boundary(from)) --from;
  while (to < letters && !boundary(to)) ++to;
  if (attrs[from].is_word_start || attrs[to].is_word_end) return {from, to};
  return {letter, letter};
}

std::vector<Span> SelectionSpans(PangoLayout* layout, LetterRange letters) {
  std::vector<Span> spans;
  PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
  if (!line || letters.to <= letters.from) return spans;
  int* ranges = nullptr;
  int count = 0;
  pango_layout_line_get_x_ranges(line, ByteOf(layout, letters.from), ByteOf(layout, letters.to), &ranges, &count);
  for (int i = 0; i < count; ++i)
    if (ranges[2 * i + 1] > ranges[2 * i])
      spans.push_back(Span{ranges[2 * i] / double(PANGO_SCALE), ranges[2 * i + 1] / double(PANGO_SCALE)});
  g_free(ranges);
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
  return spans;
}

}  // namespace zt
