#include "render/richtext/auto_wrap.h"

#include <gtest/gtest.h>

#include "model/label_object.h"
#include "platform/core/text.h"
#include "render/richtext/rich_text_buffer.h"
#include "render/richtext/rich_text_measure.h"

namespace zt {
namespace {

const std::string NL = kWrapNewlineToken;

std::string Body(const std::string& text) {
  return Format("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\pard\\qc\\f0\\fs32\\b %s\\par}", text.c_str());
}

std::string AllText(RichTextBuffer& b) {
  b.SetSel(0, -1);
  return b.GetSelText();
}

TEST(AutoWrapTest, InitialLineLength) {
  const std::pair<int, int> cases[] = {{100, 32}, {20, 8}, {1000, 60}, {0, 8}, {31, 8}, {32, 16}, {239, 60}};
  for (auto [length, m] : cases) EXPECT_EQ(InitialWrapLength(length), m) << length;
}

TEST(AutoWrapTest, Tokens) {
  struct Case {
    std::string plain;
    std::vector<std::string> tokens;
  };
  const Case cases[] = {
      {"abc-def ghi", {"abc", "def", "ghi"}},
      {"well-known\tword", {"well", "known", "word"}},
      {"line one\rline two\r", {"line", "one", NL, "line", "two", NL}},
      {"a  b", {"a", "b"}},
      {"end ", {"end"}},
      {"x", {"x"}},
      {"", {}},
  };
  RichTextBuffer control;
  CLabelObject o;
  for (const Case& c : cases) EXPECT_EQ(SplitWrapTokens(o, control, c.plain), c.tokens) << c.plain;
  // Breaking at characters: the one token is the control's RTF.
  o.wrapAtSpace = 0;
  control.SetRTF(Body("abc def"));
  EXPECT_EQ(SplitWrapTokens(o, control, "abc def"), std::vector<std::string>{control.GetRTF()});
}

TEST(AutoWrapTest, WordLines) {
  struct Case {
    std::vector<std::string> tokens;
    int m;
    int spaceFilling;
    std::string text;
  };
  const Case cases[] = {
      // Closed only after growing beyond 8; space filling trims it, the last line is never trimmed.
      {{"aaaa", "bbbb", "cccc"}, 8, 1, "aaaa bbbb\rcccc "},
      {{"aaaa", "bbbb", "cccc"}, 8, 0, "aaaa bbbb \rcccc "},
      // One extra space a gap from the left until the missing count is used up.
      {{"a", "b", "c", "d", "e", "ffffffffffff"}, 8, 1, "a  b  c  d e\rffffffffffff\r"},
      // Two a gap when missing at least twice the words, scanning only the line's first length.
      {{"a", "b", "c", "xxxxxxxxxxxxxxxxxxxx"}, 4, 1, "a   b   c\rxxxxxxxxxxxxxxxxxxxx\r"},
      // Two line breaks right after a line closed for its length give one break.
      {{"aaaaaaaaa", NL, NL, "b"}, 8, 1, "aaaaaaaaa\r\rb "},
      {{"aaa", NL, NL, "b"}, 8, 1, "aaa \r\rb "},
  };
  for (const Case& c : cases) {
    CLabelObject o;
    o.spaceFilling = c.spaceFilling;
    RichTextBuffer control;
    control.SetRTF(Body("original text"));
    std::string rtf = BuildWrappedRtf(o, control, c.tokens, c.m, -100);
    EXPECT_EQ(AllText(control), c.text);
    RichDocument doc = ReadRtf(rtf);
    EXPECT_EQ(doc, control.GetDocument());
    // One character format throughout: the format the cleared text began with.
    for (const RichParagraph& p : doc.paragraphs) {
      for (const RichRun& r : p.runs) {
        EXPECT_TRUE(r.format.bold);
        EXPECT_EQ(r.format.halfPoints, 32);
      }
    }
  }
}

TEST(AutoWrapTest, AlignmentOnlyInWordMode) {
  CLabelObject o;
  RichTextBuffer control;
  for (const auto& c : {std::pair{3, RichAlign::Center}, {2, RichAlign::Right}, {1, RichAlign::Center},
                        {-100, RichAlign::Center}}) {
    control.SetRTF(Body("abc def"));  // centred
    RichDocument doc = ReadRtf(BuildWrappedRtf(o, control, {"abc", "def"}, 3, c.first));
    for (const RichParagraph& p : doc.paragraphs) EXPECT_EQ(p.align, c.second) << c.first;
  }
  // Character mode keeps the alignment of the text, whatever is asked.
  o.wrapAtSpace = 0;
  std::string left = "{\\rtf1\\pard\\fs24 abcdefgh\\par}";
  RichDocument doc = ReadRtf(BuildWrappedRtf(o, control, {left}, 3, 3));
  for (const RichParagraph& p : doc.paragraphs) EXPECT_EQ(p.align, RichAlign::Left);
}

TEST(AutoWrapTest, CharacterLines) {
  CLabelObject o;
  o.wrapAtSpace = 0;
  RichTextBuffer control;
  const std::tuple<std::string, int, std::string> cases[] = {
      // Positions are those before any break went in, so a break shifts the count of the next line.
      {"{\\rtf1 abcdefgh\\par}", 3, "abc\rdefgh"},
      {"{\\rtf1 abcdefghijklmnop\\par}", 4, "abcd\refghi\rjklmnop"},
      {"{\\rtf1 ab\\par cdef\\par}", 2, "ab\r\rcdef"},
  };
  for (const auto& [rtf, m, text] : cases) {
    BuildWrappedRtf(o, control, {rtf}, m, -100);
    EXPECT_EQ(AllText(control), text) << rtf;
  }
  EXPECT_EQ(BuildWrappedRtf(o, control, {""}, 3, -100), "");
}

TEST(AutoWrapTest, CachedResultLeavesTheControlAlone) {
  CLabelObject o;
  o.textOption11 = 0;
  o.textOption12 = "{\\rtf1 cached\\par}";
  RichTextBuffer control;
  control.SetRTF(Body("the text in the control"));
  std::string before = control.GetRTF();
  EXPECT_EQ(AutoWrapRichText(o, Body("the text in the control"), control, "the text in the control",
                             RectL{0, 1440, 2880, 0}, 1),
            "{\\rtf1 cached\\par}");
  EXPECT_EQ(control.GetRTF(), before);
}

TEST(AutoWrapTest, WrapsToFillTheBox) {
  const std::string plain =
      "Fresh farm eggs from free range hens packed on the day of laying keep cool and use by the date shown";
  CLabelObject o;
  o.fitVariableData = 1;
  o.autoFit = 1;
  o.textOption11 = 1;
  RichTextBuffer control;
  control.SetRTF(Body(plain));
  std::string wrapped = AutoWrapRichText(o, Body(plain), control, plain, RectL{0, 2880, 2880, 0}, 3);
  EXPECT_EQ(o.textOption11, 0);
  EXPECT_EQ(o.textOption12, wrapped);
  RichDocument doc = ReadRtf(wrapped);
  // A square box: several lines, each with the asked alignment, the words kept in order.
  EXPECT_GE(doc.paragraphs.size(), 3u);
  std::string words;
  for (const RichParagraph& p : doc.paragraphs) {
    EXPECT_EQ(p.align, RichAlign::Center);
    for (const RichRun& r : p.runs) for (char32_t ch : r.text) words += char(ch);
    words += ' ';
  }
  std::string squeezed, expect;
  for (char ch : words) if (ch != ' ') squeezed += ch;
  for (char ch : plain) if (ch != ' ') expect += ch;
  EXPECT_EQ(squeezed, expect);
  // Its block is far closer to square than the one line it came from.
  double w = 0, h = 0;
  MeasureRichText(wrapped, w, h, 0);
  EXPECT_LT(w / h, 4.0);
  EXPECT_GT(w / h, 0.25);
}

}  // namespace
}  // namespace zt
