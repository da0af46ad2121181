#include "render/richtext/pango_line_hits.h"

#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <cstdlib>
#include <string>

namespace zt {
namespace {

const bool kFontsPinned = [] {
  setenv("FONTCONFIG_FILE", ZENTAGRA_TESTDATA_DIR "/fonts/fonts.conf", 1);
  return true;
}();

// One line of text laid out alone, its direction from its first strong letter.
class Line {
 public:
  explicit Line(const std::string& text) : m_text(text) {
    PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    m_layout = pango_layout_new(context);
    g_object_unref(context);
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans 20");
    pango_layout_set_font_description(m_layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(m_layout, text.c_str(), int(text.size()));
  }
  ~Line() { g_object_unref(m_layout); }
  Line(const Line&) = delete;
  Line& operator=(const Line&) = delete;
  PangoLayout* get() const { return m_layout; }
  std::string Letters(LetterRange r) const {
    const char* from = g_utf8_offset_to_pointer(m_text.c_str(), r.from);
    const char* to = g_utf8_offset_to_pointer(m_text.c_str(), r.to);
    return std::string(from, to);
  }

 private:
  std::string m_text;
  PangoLayout* m_layout = nullptr;
};

// A double-click on a letter takes its word as the script's own word breaks give it: spaces in most scripts, a
// dictionary for Thai, a change of letter kind in Japanese; on a space it takes none.
TEST(PangoLineHitsTest, TheWordAroundALetterIsTheScriptsWord) {
  struct Case {
    const char* script;
    std::string text;
    long letter;
    std::string word;
  };
  const Case cases[] = {
      {"Latin", "Lot 4711 batch", 1, "Lot"},
      {"Latin digits", "Lot 4711 batch", 6, "4711"},
      {"Latin space", "Lot 4711 batch", 3, ""},
      {"Arabic", "\u0633\u0644\u0627\u0645 \u0639\u0644\u064A\u0643\u0645 \u064A\u0627", 7, "\u0639\u0644\u064A\u0643\u0645"},
      {"Urdu", "\u06CC\u06C1 \u0627\u06CC\u06A9 \u0645\u062B\u0627\u0644", 3, "\u0627\u06CC\u06A9"},
      {"Hebrew", "\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD", 8, "\u05E2\u05D5\u05DC\u05DD"},
      {"mixed", "\u0645\u0631\u062D\u0628\u0627 Lot \u05E9\u05DC\u05D5\u05DD", 10, "\u05E9\u05DC\u05D5\u05DD"},
      {"Thai", "\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35\u0E04\u0E23\u0E31\u0E1A", 7, "\u0E04\u0E23\u0E31\u0E1A"},
      {"Thai first word", "\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35\u0E04\u0E23\u0E31\u0E1A", 2, "\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35"},
      {"Japanese", "\u6771\u4EAC\u30BF\u30EF\u30FC", 3, "\u30BF\u30EF\u30FC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const Line line(c.text);
    const LetterRange word = WordAround(line.get(), c.letter);
    EXPECT_EQ(line.Letters(word), c.word);
    if (c.word.empty()) {
      EXPECT_EQ(word, (LetterRange{c.letter, c.letter}));
    }
  }
}

// A point's letter and caret position: on a right-to-left line the first letter stands at the right, and the
// caret on its left half goes after it.
TEST(PangoLineHitsTest, APointHitsTheLetterDrawnThere) {
  const Line hebrew("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD");
  int width = 0;
  pango_layout_get_size(hebrew.get(), &width, nullptr);
  EXPECT_EQ(LetterAtX(hebrew.get(), width - PANGO_SCALE, false), 0);
  EXPECT_EQ(LetterAtX(hebrew.get(), width - PANGO_SCALE, true), 0);
  PangoRectangle first;
  pango_layout_index_to_pos(hebrew.get(), 0, &first);  // its width is negative: it is drawn leftwards
  const int leftHalf = first.x + first.width * 3 / 4;
  EXPECT_EQ(LetterAtX(hebrew.get(), leftHalf, false), 0);
  EXPECT_EQ(LetterAtX(hebrew.get(), leftHalf, true), 1);
  EXPECT_EQ(LetterAtX(hebrew.get(), PANGO_SCALE, true), 9) << "the left end is the line's end";
}

// A selection shows where its letters are drawn, one stretch per run: the first word of a right-to-left line at
// the right, a selection that runs from Latin into Hebrew in two places.
TEST(PangoLineHitsTest, ASelectionShowsWhereItsLettersAreDrawn) {
  const Line latin("abc def");
  const std::vector<Span> left = SelectionSpans(latin.get(), {0, 3});
  ASSERT_EQ(left.size(), 1u);
  EXPECT_DOUBLE_EQ(left[0].left, 0);
  PangoRectangle space;
  pango_layout_index_to_pos(latin.get(), 3, &space);
  EXPECT_DOUBLE_EQ(left[0].right, space.x / double(PANGO_SCALE));

  const Line hebrew("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD");
  int width = 0;
  pango_layout_get_size(hebrew.get(), &width, nullptr);
  const std::vector<Span> right = SelectionSpans(hebrew.get(), {0, 4});
  ASSERT_EQ(right.size(), 1u);
  EXPECT_DOUBLE_EQ(right[0].right, width / double(PANGO_SCALE));
  EXPECT_GT(right[0].left, width / double(PANGO_SCALE) / 3);

  // abc, then the Hebrew run drawn right to left: its first two letters at its right end.
  const Line mixed("abc \u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD def");
  const std::vector<Span> two = SelectionSpans(mixed.get(), {2, 6});
  ASSERT_EQ(two.size(), 2u);
  EXPECT_GT(two[1].left, two[0].right + 10) << "the Hebrew letters stand apart from the Latin ones";
  EXPECT_TRUE(SelectionSpans(mixed.get(), {3, 3}).empty());
}

}  // namespace
}  // namespace zt
