/*
 * Turns text with a small set of HTML-like tags into positioned runs, link areas and rules, taking
 * text sizes from the caller's measure object. Run first swaps entities for two-byte codes, then
 * works from the front: a tag changes counters, font or colours, and the text up to the next '<'
 * goes to Draw and on to DrawWrapped. The pen, m_x and m_top, carries over between pieces, so text
 * in another style goes on along the same line.
 */
#include "platform/controls/tagged_text.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>

#include "platform/controls/named_color.h"
#include "platform/core/text.h"

namespace zt {
namespace {

struct Entity {
  std::string_view name;
  std::string_view character;
};

// An entity is written in the text as 0x01 and 2 + its index here, so that "&lt;" starts no tag. The texts are
// the program's own (its tips and notes).
constexpr Entity kEntities[] = {
    {"&amp;", "&"},         {"&bull;", "\u2022"}, {"&copy;", "\u00A9"},  {"&euro;", "\u20AC"}, {"&gt;", ">"},
    {"&iquest;", "\u00BF"}, {"&lt;", "<"},        {"&nbsp;", " "},       {"&para;", "\u00B6"}, {"&pound;", "\u00A3"},
    {"&quot;", "\""},       {"&reg;", "\u00AE"},  {"&trade;", "\u2122"},
};
// The byte after the mark runs from 2 to 14 and so takes the values of line feed (10, for &para;)
// and carriage return (13, for &reg;) too. NextWord therefore has to read mark and index together,
// or the index would pass for a line end.
constexpr char kEntityMark = '\x01';

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Only the text is raised, so the prefix must be given in upper case.
bool StartsNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && Upper(text.substr(0, prefix.size())) == prefix;
}

// Changes the size whatever the sign of the height: 12 grows to 13 and -12 to -13.
int Grow(int height, int by) { return height > 0 ? height + by : height - by; }

// Serves one Run: the result is moved out and the tag state is not reset. The frame and the
// measure are held by reference and must outlive it.
class Layout {
 public:
  Layout(const TaggedTextFrame& frame, ITaggedTextMeasure& measure) : m_frame(frame), m_measure(measure) {
    m_initial = frame.font;
    m_base = m_initial;
    m_color = frame.textColor;
    m_background = frame.background;
    m_left = frame.leftMargin;
    m_right = frame.width - frame.rightMargin;
    m_top = 0;
    m_bottom = frame.height;
  }

  // Each turn takes at least one character off the front, which ends the loop. A '<' that starts
  // no known tag is drawn as text on its own, so "a<b" comes out as the pieces a, < and b.
  TaggedTextLayout Run(std::string text) {
    ReplaceEntities(text);
    std::string_view rest = text;
    while (!rest.empty()) {
      std::string piece;
      bool lineBreak = false;
      if (!Tag(rest, piece, lineBreak)) {
        if (rest[0] == '<') {
          piece = "<";
          rest.remove_prefix(1);
        } else {
          size_t end = rest.find('<');
          piece = rest.substr(0, end);
          rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
        }
      }
      if (lineBreak) piece = "\r\n";
      if (!piece.empty()) Draw(piece, lineBreak);
      // The rule waits until the break has closed the line above it.
      if (m_pendingRules > 0) DrawRules();
    }
    return std::move(m_out);
  }

 private:
  // The search goes on behind the inserted code, and the & is gone from the text, so &amp;lt;
  // shows as &lt; and is not decoded twice.
  static void ReplaceEntities(std::string& text) {
    for (size_t i = 0; i < std::size(kEntities); ++i) {
      const std::string code{kEntityMark, static_cast<char>(2 + i)};
      for (size_t at = text.find(kEntities[i].name); at != std::string::npos;
           at = text.find(kEntities[i].name, at + code.size()))
        text.replace(at, kEntities[i].name.size(), code);
    }
  }

  // Consumes a tag at the start of rest; a piece to draw only for <BR> and <HR>.
  bool Tag(std::string_view& rest, std::string& piece, bool& lineBreak) {
    // The styles are counted, not switched: two opening B tags need two closing ones. A surplus
    // closing tag stops at 0, so it can't cancel a later opening one.
    struct Simple {
      std::string_view tag;
      int* counter;
      int step;
    };
    const Simple simple[] = {
        {"<B>", &m_bold, 1},      {"</B>", &m_bold, -1},      {"<I>", &m_italic, 1},      {"</I>", &m_italic, -1},
        {"<U>", &m_underline, 1}, {"</U>", &m_underline, -1}, {"<STRIKE>", &m_strike, 1}, {"</STRIKE>", &m_strike, -1},
    };
    for (const Simple& s : simple) {
      if (!StartsNoCase(rest, s.tag)) continue;
      *s.counter = std::max(0, *s.counter + s.step);
      rest.remove_prefix(s.tag.size());
      return true;
    }
    auto consume = [&](std::string_view tag) {
      if (!StartsNoCase(rest, tag)) return false;
      rest.remove_prefix(tag.size());
      return true;
    };
    if (consume("<BIG>")) return m_base.height = Grow(m_base.height, 1), true;
    if (consume("</BIG>")) return m_base.height = Grow(m_base.height, -1), true;
    if (consume("<SMALL>")) return m_base.height = Grow(m_base.height, -1), true;
    if (consume("</SMALL>")) return m_base.height = Grow(m_base.height, 1), true;
    if (consume("<SUB>")) return ++m_sub, true;
    if (consume("</SUB>")) return m_sub = std::max(0, m_sub - 1), true;
    if (consume("<SUP>")) return ++m_sup, true;
    if (consume("</SUP>")) return m_sup = std::max(0, m_sup - 1), true;
    // Tags with attributes need their ">"; without one the "<" is text.
    const size_t close = rest.find('>');
    if (StartsNoCase(rest, "<FONT") && close != std::string_view::npos) {
      FontAttributes(rest.substr(5, close - 5));
      rest.remove_prefix(close + 1);
      return true;
    }
    // Goes back to the frame's colours and initial font, not to those of an enclosing FONT tag.
    // After a SIZE the text below moves down by the descent of the last font drawn.
    if (consume("</FONT>")) {
      m_color = m_frame.textColor;
      m_background = m_frame.background;
      m_base = m_initial;
      if (m_sizeSet) m_top += m_measure.Descent(m_lastFont);
      m_sizeSet = false;
      return true;
    }
    if (consume("<CODE>")) return m_base.face = "Courier New", true;
    if (consume("</CODE>")) return m_base = m_initial, true;
    if (StartsNoCase(rest, "<A HREF=") && close != std::string_view::npos) {
      m_address = rest.substr(8, close - 8);
      m_inLink = true;
      rest.remove_prefix(close + 1);
      return true;
    }
    if (consume("</A>")) return m_inLink = false, true;
    if (StartsNoCase(rest, "<HR") && close != std::string_view::npos) {
      RuleAttributes(rest.substr(3, close - 3));
      ++m_pendingRules;
      rest.remove_prefix(close + 1);
      lineBreak = true;
      return true;
    }
    if (consume("<BR>")) return lineBreak = true, true;
    (void)piece;
    return false;
  }

  // A missing quote ends the reading, and what was read before still counts. The lambda quoted
  // moves i past the closing quote, so a space inside a face name does not split it; the jump to
  // the next space also passes over unknown words.
  void FontAttributes(std::string_view body) {
    size_t i = 0;
    auto skipSpaces = [&] {
      while (i < body.size() && body[i] == ' ') ++i;
    };
    auto quoted = [&](std::string& value) {
      size_t open = body.find('"', i);
      if (open == std::string_view::npos) return false;
      size_t close = body.find('"', open + 1);
      if (close == std::string_view::npos) return false;
      value = body.substr(open + 1, close - open - 1);
      i = close + 1;
      return true;
    };
    while (true) {
      skipSpaces();
      if (i >= body.size()) return;
      std::string_view word = body.substr(i);
      std::string value;
      if (StartsNoCase(word, "BGCOLOR")) {
        if (!quoted(value)) return;
        m_background = CNamedColor(value).GetColor();
      } else if (StartsNoCase(word, "COLOR")) {
        if (!quoted(value)) return;
        m_color = CNamedColor(value).GetColor();
      } else if (StartsNoCase(word, "FACE")) {
        if (!quoted(value)) return;
        m_base.face = Left(value, 31);
      } else if (StartsNoCase(word, "SIZE")) {
        size_t at = i + 4;
        while (at < body.size() && (body[at] == '=' || body[at] == '"' || body[at] == ' ')) ++at;
        // Relative to the current height: SIZE=2 turns -12 into -14. Text that is no number counts
        // as 0.
        m_base.height -= std::atoi(std::string(body.substr(at)).c_str());
        m_sizeSet = true;
      }
      size_t space = body.find(' ', i);
      if (space == std::string_view::npos) return;
      i = space;
    }
  }

  void RuleAttributes(std::string_view body) {
    size_t at = Upper(body).find("SIZE");
    if (at == std::string::npos) return;
    at += 4;
    while (at < body.size() && body[at] == ' ') ++at;
    if (at >= body.size() || body[at] != '=') return;
    ++at;
    if (at < body.size() && body[at] == '"') ++at;
    if (at < body.size() && std::isdigit(static_cast<unsigned char>(body[at])))
      m_ruleThickness = std::atoi(std::string(body.substr(at)).c_str());
  }

  // Weight, italic and lines come from the counters, so resetting m_base on a closing FONT does
  // not end bold.
  TaggedFont CurrentFont() const {
    TaggedFont font = m_base;
    font.weight = m_bold > 0 ? 700 : 400;
    font.italic = m_italic > 0;
    font.underline = m_underline > 0;
    font.strikeOut = m_strike > 0;
    return font;
  }

  // The next word up to and including a space, entities decoded; a line feed ends it and breaks the line.
  static std::string NextWord(std::string_view& text, bool& lineBreak) {
    std::string word;
    lineBreak = false;
    while (!text.empty()) {
      char c = text[0];
      text.remove_prefix(1);
      if (c == '\r') continue;
      if (c == '\n') {
        word += ' ';
        lineBreak = true;
        return word;
      }
      if (c == kEntityMark && !text.empty()) {
        size_t index = static_cast<unsigned char>(text[0]) - 2u;
        text.remove_prefix(1);
        // The decoded character skips the test for a space below, so &nbsp; holds two words
        // together.
        word += index < std::size(kEntities) ? kEntities[index].character : std::string_view(" ");
        continue;
      }
      word += c;
      if (c == ' ') return word;
    }
    return word;
  }

  static std::string Decode(std::string_view text) {
    std::string out;
    while (!text.empty()) {
      bool lineBreak;
      out += NextWord(text, lineBreak);
    }
    return out;
  }

  // Returns the x where the next piece goes on, or 0 after a line break. With 10 pixels a
  // character, no margins and a width of 100 the limit is 98: of "hello big world", "hello " takes
  // 60, "big " would make it 100 and moves down, and "big world" fits with 90. Lines below the
  // bottom are consumed without a run.
  int DrawWrapped(std::string_view piece, int startX) {
    if (m_top >= m_bottom - 1) return 0;
    const TaggedFont font = CurrentFont();
    m_lastFont = font;
    const int lineHeight = m_measure.TextHeight(font, "abcdefgABCDEFG");
    if (startX == 0)
      while (!piece.empty() && piece[0] == ' ') piece.remove_prefix(1);
    int y = m_top, x = startX, endX = startX;
    bool first = true;
    while (!piece.empty()) {
      std::string line;
      bool lineBreak = false;
      const int lineStart = first && startX != 0 ? startX : m_left;
      const int limit = m_right - (first ? startX : 0) - 2;
      while (!piece.empty()) {
        std::string_view before = piece;
        bool wordBreak = false;
        std::string word = NextWord(piece, wordBreak);
        // On the rest of a line that an earlier piece began, a first word that does not fit would run past the
        // right edge: it goes back, and the next line, of the whole width, begins with it.
        const bool restOfLine = first && startX != 0 && line.empty();
        if ((!line.empty() || restOfLine) && m_measure.TextWidth(font, line + word) >= limit) {
          piece = before;
          break;
        }
        line += word;
        if (wordBreak) {
          lineBreak = true;
          break;
        }
        if (m_measure.TextWidth(font, line) >= limit) break;
      }
      // With first off, the next line takes its first word even if that is too wide, so the loop
      // can't stall.
      if (line.empty() && !piece.empty()) {
        if (y <= m_bottom - lineHeight) y += lineHeight;
        first = false;
        continue;
      }
      const bool last = piece.empty();
      if (y <= m_bottom - lineHeight) {
        m_out.runs.push_back({lineStart, y, line, font, m_color, m_background});
        // The last line stays open, so that the next piece can go on beside it.
        if (!last || lineBreak) y += lineHeight;
      }
      x = lineStart;
      endX = lineBreak ? 0 : lineStart + m_measure.TextWidth(font, line);
      first = false;
    }
    (void)x;
    // With no room for a further line m_top goes to the bottom, where the first test of this
    // method ends a call at once.
    m_top = y > m_bottom - lineHeight ? m_bottom : y;
    return endX;
  }

  // Subscript goes down and superscript up by half the ascent, and the shift is taken back
  // afterwards. A link area is measured back from the end of the text: ending at 150 with a width
  // of 40 it spans 110 to 150. A link cut by other tags gets one area per piece, with the same
  // address.
  void Draw(const std::string& piece, bool lineBreak) {
    const TaggedFont font = CurrentFont();
    int shift = 0;
    if (m_sub > 0) shift = m_measure.Ascent(font) / 2;
    if (m_sup > 0) shift = -(m_measure.Ascent(font) / 2);
    m_top += shift;
    m_x = DrawWrapped(piece, m_x);
    if (lineBreak) m_x = 0;
    if (m_inLink) {
      const std::string shown = Decode(piece);
      const int width = m_measure.TextWidth(font, shown), height = m_measure.TextHeight(font, shown);
      m_out.links.push_back({m_x - width, m_top, m_x, m_top + height, m_address});
    }
    m_top -= shift;
  }

  void DrawRules() {
    while (m_pendingRules > 0) {
      m_out.rules.push_back({0, m_frame.width, m_top, m_ruleThickness, m_color});
      m_top += m_ruleThickness;
      m_x = 0;
      --m_pendingRules;
    }
  }

  const TaggedTextFrame& m_frame;
  ITaggedTextMeasure& m_measure;
  TaggedTextLayout m_out;
  TaggedFont m_initial, m_base, m_lastFont;
  uint32_t m_color, m_background;
  int m_bold = 0, m_italic = 0, m_underline = 0, m_strike = 0, m_sub = 0, m_sup = 0;
  int m_pendingRules = 0, m_ruleThickness = 2;
  bool m_sizeSet = false, m_inLink = false;
  std::string m_address;
  int m_left, m_right, m_top, m_bottom;
  // 0 also means the start of a line, where DrawWrapped drops leading spaces and begins at m_left.
  int m_x = 0;
};

}  // namespace

TaggedTextLayout LayOutTaggedText(std::string_view text, const TaggedTextFrame& frame, ITaggedTextMeasure& measure) {
  return Layout(frame, measure).Run(std::string(text));
}

// Strips a pair of quotes or a lone leading one. A bare scheme with nothing after it gives
// nullopt; case is ignored in the test and kept in the result.
std::optional<std::string> TaggedLinkTarget(std::string_view address) {
  if (address.size() >= 2 && address.front() == '"' && address.back() == '"')
    address = address.substr(1, address.size() - 2);
  else if (!address.empty() && address.front() == '"')
    address.remove_prefix(1);
  for (std::string_view scheme : {"HTTP://", "HTTPS://", "MAILTO:"}) {
    if (StartsNoCase(address, scheme) && address.size() > scheme.size()) return std::string(address);
  }
  return std::nullopt;
}

// The first area that holds the point wins. The pointer leads into layout.links and ends with it.
const TaggedLinkArea* FindTaggedLink(const TaggedTextLayout& layout, int x, int y) {
  for (const TaggedLinkArea& link : layout.links)
    if (link.Contains(x, y)) return &link;
  return nullptr;
}

}  // namespace zt
