// Tagged text: a small markup of bold, italic, underline, strike-out, bigger and smaller text, subscript and
// superscript, font colour, background, face and size, a fixed-pitch code font, rules, line breaks, named
// character entities and links. LayOutTaggedText parses it and wraps words to a width with the measures of the
// window that draws it; the result says what to draw where and where the links are.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

struct TaggedFont {
  std::string face;  // at most 31 characters
  int height = -13;  // pixels; negative: the character height, as a logical font has it
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  friend bool operator==(const TaggedFont&, const TaggedFont&) = default;
};

class ITaggedTextMeasure {
 public:
  virtual ~ITaggedTextMeasure() = default;
  virtual int TextWidth(const TaggedFont& font, std::string_view text) = 0;
  virtual int TextHeight(const TaggedFont& font, std::string_view text) = 0;
  virtual int Ascent(const TaggedFont& font) = 0;
  virtual int Descent(const TaggedFont& font) = 0;
};

struct TaggedTextRun {
  int x = 0, y = 0;
  std::string text;
  TaggedFont font;
  uint32_t color = 0;       // 0x00BBGGRR
  uint32_t background = 0;  // drawn opaque
  friend bool operator==(const TaggedTextRun&, const TaggedTextRun&) = default;
};

struct TaggedRule {
  int left = 0, right = 0, top = 0, thickness = 1;
  uint32_t color = 0;
  friend bool operator==(const TaggedRule&, const TaggedRule&) = default;
};

struct TaggedLinkArea {
  int left = 0, top = 0, right = 0, bottom = 0;
  // As written between "<A HREF=" and ">", quotes included.
  std::string address;
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  friend bool operator==(const TaggedLinkArea&, const TaggedLinkArea&) = default;
};

struct TaggedTextFrame {
  int width = 0, height = 0;  // client size
  int leftMargin = 0, rightMargin = 0;
  TaggedFont font;
  uint32_t textColor = 0;
  uint32_t background = 0xFFFFFF;
};

struct TaggedTextLayout {
  std::vector<TaggedTextRun> runs;
  std::vector<TaggedRule> rules;
  std::vector<TaggedLinkArea> links;
  friend bool operator==(const TaggedTextLayout&, const TaggedTextLayout&) = default;
};

TaggedTextLayout LayOutTaggedText(std::string_view text, const TaggedTextFrame& frame, ITaggedTextMeasure& measure);

// What a click on a link opens: the address without its enclosing quotes, for http, https and mailto only.
// Nothing for an application command ("APP:") or any other kind; no command line is ever built from it.
std::optional<std::string> TaggedLinkTarget(std::string_view address);

// The first link area that holds the point, or nullptr.
const TaggedLinkArea* FindTaggedLink(const TaggedTextLayout& layout, int x, int y);

}  // namespace zt
