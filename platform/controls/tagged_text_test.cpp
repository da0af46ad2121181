/*
 * Checks the layout of tagged text, the colour parser and the filter on link addresses. A fake
 * measure with fixed character widths takes the place of a window, so expected positions can be
 * worked out by hand. Lay runs one text through LayOutTaggedText with that measure and a frame,
 * and the tests look at the runs, rules and links that come back. The colour and link filter tests
 * call their functions directly, mostly from tables of input and expected result.
 */
#include "platform/controls/tagged_text.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/controls/named_color.h"

namespace zt {
namespace {

// Every character is 6 pixels wide (8 in bold); lines are as high as the font, ascent 3/4 of it.
struct FakeMeasure : ITaggedTextMeasure {
  int TextWidth(const TaggedFont& font, std::string_view text) override {
    return static_cast<int>(text.size()) * (font.weight >= 700 ? 8 : 6);
  }
  int TextHeight(const TaggedFont& font, std::string_view) override { return std::abs(font.height); }
  int Ascent(const TaggedFont& font) override { return std::abs(font.height) * 3 / 4; }
  // Taken as the remainder, so ascent and descent add up to the height despite integer division:
  // 13 gives 9 and 4.
  int Descent(const TaggedFont& font) override { return std::abs(font.height) - Ascent(font); }
};

// No margins are set, so a line starts at x 0 and has the full width for words. With the 12-pixel
// font, plain lines step down by 12.
TaggedTextFrame Frame(int width = 300, int height = 200) {
  TaggedTextFrame frame;
  frame.width = width;
  frame.height = height;
  frame.font.face = "Sans";
  frame.font.height = -12;
  frame.textColor = 0x000000;
  frame.background = 0xFFFFFF;
  return frame;
}

TaggedTextLayout Lay(std::string_view text, TaggedTextFrame frame = Frame()) {
  FakeMeasure measure;
  return LayOutTaggedText(text, frame, measure);
}

TEST(TaggedText, BoldThenPlainOnOneLine) {
  TaggedTextLayout layout = Lay("<b>Bold</b> plain");
  ASSERT_EQ(layout.runs.size(), 2u);
  EXPECT_EQ(layout.runs[0].text, "Bold");
  EXPECT_EQ(layout.runs[0].font.weight, 700);
  EXPECT_EQ(layout.runs[0].x, 0);
  EXPECT_EQ(layout.runs[1].text, " plain");
  EXPECT_EQ(layout.runs[1].font.weight, 400);
  // Four bold characters of 8 pixels end at 32, where the plain run begins with its own leading
  // space.
  EXPECT_EQ(layout.runs[1].x, 32);
  EXPECT_EQ(layout.runs[1].y, layout.runs[0].y);
}

// A decoded less-than sign must not open a tag: the b stays in the text, the weight stays 400 and
// the whole remains one run.
TEST(TaggedText, EntitiesAreCharactersNotTags) {
  TaggedTextLayout layout = Lay("&lt;b&gt; &copy;&nbsp;x &amp;");
  ASSERT_EQ(layout.runs.size(), 1u);
  EXPECT_EQ(layout.runs[0].text, "<b> \u00A9 x &");
  EXPECT_EQ(layout.runs[0].font.weight, 400);
}

// Expected values are 0x00BBGGRR, so 255,0,0 is 0x0000FF and #00FF80 is 0x80FF00. Names match in
// any letter case, and an unknown name gives black.
TEST(TaggedText, FontColours) {
  struct Case {
    const char* colour;
    uint32_t want;
  } cases[] = {
      {"255,0,0", 0x0000FF},
      {"#00FF80", 0x80FF00},
      {"aQuA", 0xFFFF00},
      {"NoSuchColour", 0x000000},
  };
  for (const Case& c : cases) {
    TaggedTextFrame frame = Frame();
    // A frame colour other than black tells the black of an unknown name from a tag that had no
    // effect, and shows that the closing tag brings the frame's colour back.
    frame.textColor = 0x123456;
    TaggedTextLayout layout = Lay(std::string("<font color=\"") + c.colour + "\">red</font> back", frame);
    ASSERT_EQ(layout.runs.size(), 2u) << c.colour;
    EXPECT_EQ(layout.runs[0].color, c.want) << c.colour;
    EXPECT_EQ(layout.runs[1].color, 0x123456u) << c.colour;
  }
  TaggedTextLayout background = Lay("<font bgcolor=\"Yellow\" face=\"Times New Roman\">x</font>");
  ASSERT_EQ(background.runs.size(), 1u);
  EXPECT_EQ(background.runs[0].background, 0x00FFFFu);
  EXPECT_EQ(background.runs[0].font.face, "Times New Roman");
}

TEST(TaggedText, SizeAndRule) {
  TaggedTextLayout layout =
      Lay("<br><b><font size=\"+8\" face=\"Times New Roman\">Welcome</font></b><br><hr size=1>next "
          "<font size=\"+4\">big</font>");
  ASSERT_GE(layout.runs.size(), 4u);
  // The break, then the title 8 units larger.
  EXPECT_EQ(layout.runs[1].text, "Welcome");
  // The size is relative to the frame's font: 12 plus 8 gives 20, with the negative sign kept.
  EXPECT_EQ(layout.runs[1].font.height, -20);
  EXPECT_EQ(layout.runs[1].y, 12);
  ASSERT_EQ(layout.rules.size(), 1u);
  EXPECT_EQ(layout.rules[0].thickness, 1);
  EXPECT_EQ(layout.rules[0].left, 0);
  EXPECT_EQ(layout.rules[0].right, 300);
  // After </font> the line moves down by the big font's descent (5), then by the break's line (12) and the
  // rule's own break (12).
  EXPECT_EQ(layout.rules[0].top, 12 + 5 + 12 + 12);
  ASSERT_GE(layout.runs.size(), 6u);
  const TaggedTextRun& next = layout.runs[4];
  EXPECT_EQ(next.text, "next ");
  // The rule lies at 41 and is 1 pixel thick, so the text after it starts at 42.
  EXPECT_EQ(next.y, layout.rules[0].top + 1);
  EXPECT_EQ(layout.runs[5].font.height, -16);
}

// An 80-pixel line holds 13 characters. "aaaa bbbb " takes 60 pixels and "cccc" would reach 84, so
// it wraps, and the trailing space stays with the earlier run. The 27-character word needs 162
// pixels and gets a line of its own, uncut. In the 30-pixel frame a third line would span 24 to
// 36, so two runs remain.
TEST(TaggedText, LongWordsAndWrapping) {
  TaggedTextLayout layout = Lay("aaaa bbbb cccc dddd Quiteveryverylongwordindeed end", Frame(80, 200));
  std::vector<std::string> lines;
  for (const auto& run : layout.runs) lines.push_back(run.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"aaaa bbbb ", "cccc dddd ", "Quiteveryverylongwordindeed ", "end"}));
  for (size_t i = 0; i < layout.runs.size(); ++i) EXPECT_EQ(layout.runs[i].y, static_cast<int>(i) * 12);
  // Lines below the bottom are not drawn.
  EXPECT_EQ(Lay("aaaa bbbb cccc dddd eeee ffff", Frame(80, 30)).runs.size(), 2u);
}

// A piece that starts where an earlier one ended: its first word, when the rest of the line cannot hold it, starts
// the next line instead of running past the right edge.
TEST(TaggedText, AWordThatDoesNotFitTheRestOfALineStartsTheNext) {
  // "choose it in the " is 17 characters (102 pixels) of a 140-pixel line; "Toolbox" in bold needs 56 more.
  TaggedTextLayout layout = Lay("choose it in the <b>Toolbox</b> and drag", Frame(140, 200));
  ASSERT_EQ(layout.runs.size(), 3u);
  EXPECT_EQ(layout.runs[0].text, "choose it in the ");
  EXPECT_EQ(layout.runs[1].text, "Toolbox");
  EXPECT_EQ(layout.runs[1].x, 0);
  EXPECT_EQ(layout.runs[1].y, 12);
  EXPECT_EQ(layout.runs[2].text, " and drag");
  EXPECT_EQ(layout.runs[2].x, 56);
  EXPECT_EQ(layout.runs[2].y, 12);
  for (const TaggedTextRun& run : layout.runs)
    EXPECT_LE(run.x + static_cast<int>(run.text.size()) * (run.font.weight >= 700 ? 8 : 6), 140) << run.text;
  // A word that fits the rest stays on the line.
  TaggedTextLayout fits = Lay("choose <b>Toolbox</b>", Frame(140, 200));
  ASSERT_EQ(fits.runs.size(), 2u);
  // "choose " is 7 characters, 42 pixels; the bold word ends at 98, well within 140.
  EXPECT_EQ(fits.runs[1].x, 42);
  EXPECT_EQ(fits.runs[1].y, 0);
}

// "See " puts the first link at 24, and the 8 characters of "the site" make it 48 wide. The
// address keeps its quotes where the text has them, which is why the second one has none.
TEST(TaggedText, LinksAndAddresses) {
  TaggedTextLayout layout = Lay("See <a href=\"https://example.org\">the site</a> or <a href=APP:x>run</a>.");
  ASSERT_EQ(layout.links.size(), 2u);
  EXPECT_EQ(layout.links[0].address, "\"https://example.org\"");
  EXPECT_EQ(layout.links[0].left, 24);
  EXPECT_EQ(layout.links[0].right, 24 + 48);
  EXPECT_EQ(layout.links[0].top, 0);
  EXPECT_EQ(layout.links[0].bottom, 12);
  EXPECT_EQ(layout.links[1].address, "APP:x");
  EXPECT_EQ(FindTaggedLink(layout, 30, 5), &layout.links[0]);
  EXPECT_EQ(FindTaggedLink(layout, 5, 5), nullptr);
}

TEST(TaggedText, RepeatedLayoutsAreEqualAndOpenTagsEnd) {
  const char* texts[] = {"<b><i>open <u>tags <font color=\"red\">never closed",
                         "<font color=\"red\" no end",
                         "<a href=nowhere",
                         "<hr size=3",
                         "plain < text",
                         "<sub>low</sub><sup>high</sup>"};
  for (const char* text : texts) {
    TaggedTextLayout first = Lay(text);
    // Laying out the same text twice must give equal results, so a tag left open in one call may
    // not colour or embolden the next.
    EXPECT_EQ(first, Lay(text)) << text;
  }
  TaggedTextLayout open = Lay("<font color=\"red\" no end");
  ASSERT_FALSE(open.runs.empty());
  // A tag without its closing bracket is shown as ordinary text, bracket included.
  EXPECT_EQ(open.runs[0].text.substr(0, 1), "<");
  TaggedTextLayout shifted = Lay("<sub>low</sub><sup>high</sup>");
  ASSERT_EQ(shifted.runs.size(), 2u);
  // Subscript moves down by 4 pixels and superscript up by 4, so on the first line the latter
  // starts above the frame's top edge.
  EXPECT_EQ(shifted.runs[0].y, 4);
  EXPECT_EQ(shifted.runs[1].y, -4);
}

// The 26 letters and the digits 0 to 4 make up the 31 characters that remain.
TEST(TaggedText, FaceCutAt31Characters) {
  TaggedTextLayout layout = Lay("<font face=\"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\">x</font>");
  ASSERT_EQ(layout.runs.size(), 1u);
  EXPECT_EQ(layout.runs[0].font.face, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234");
}

// A missing third number counts as 0, and a number above 255 keeps its low 8 bits: 300 becomes 44.
// Hex text must start with # and have six digits, otherwise the colour is black.
TEST(NamedColor, ParsesEachForm) {
  struct Case {
    const char* text;
    uint32_t want;
  } cases[] = {
      {"1,2", RgbColor(1, 2, 0)},
      {"255,0,0", RgbColor(255, 0, 0)},
      {"300,1,2", RgbColor(44, 1, 2)},
      {"#00FFFF", RgbColor(0, 255, 255)},
      {"#00FFF", 0},
      {"0#0FFFF", 0},
      {"aqua", RgbColor(0, 255, 255)},
      {"YellowGreen", RgbColor(0x8B, 0xCD, 0x32)},
      {"unknown", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CNamedColor(c.text).GetColor(), c.want) << c.text;
  // These two values are also widely known as Cyan and Magenta; the checks fix which name the
  // reverse lookup returns.
  EXPECT_EQ(CNamedColor(RgbColor(0, 255, 255)).GetName(), "Aqua");
  EXPECT_EQ(CNamedColor(RgbColor(255, 0, 255)).GetName(), "Fuchsia");
  EXPECT_EQ(CNamedColor(RgbColor(1, 2, 3)).GetName(), "not defined");
  EXPECT_EQ(CNamedColor(RgbColor(0x12, 0xAB, 0x0F)).GetHexText(), "#12AB0F");
  CNamedColor hexOnly;
  hexOnly.ParseHex("red");
  EXPECT_EQ(hexOnly.GetColor(), 0u);
  hexOnly.ParseName("BlanchedAlmond");
  EXPECT_EQ(hexOnly.GetColor(), RgbColor(0xFF, 0xFF, 0xCD));
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

TEST(TaggedText, OnlyWebAndMailLinksOpen) {
  struct Case {
    const char* address;
    std::optional<std::string> want;
  } cases[] = {
      {"\"https://example.org/a b\"", "https://example.org/a b"},
      {"http://example.org", "http://example.org"},
      {"\"mailto:someone@example.org\"", "mailto:someone@example.org"},
      {"\"APP:Register\"", std::nullopt},
      {"APP:Register", std::nullopt},
      {"file:///etc/passwd", std::nullopt},
      {"\"; rm -rf ~\"", std::nullopt},
      {"https://", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(TaggedLinkTarget(c.address), c.want) << c.address;
}

}  // namespace
}  // namespace zt
