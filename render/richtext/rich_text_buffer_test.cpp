/*
 * Tests the buffer from outside: load RTF, set a selection, edit or query, then check the plain
 * text, the selection or the document parsed back from GetRTF. Most cases load kTwoFormats, whose
 * text is "xxyy\rzz", so the positions in the tables count into those 7 characters, with the
 * paragraph end at 4. A fresh buffer per table row keeps one row's edits and selection out of the
 * next.
 */
#include "render/richtext/rich_text_buffer.h"

#include <gtest/gtest.h>

#include "model/label_object.h"

namespace zt {
namespace {

// "xx" bold at 20 points, then "yy" plain at 12, in one centred paragraph, then "zz".
const char* const kTwoFormats =
    "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}{\\colortbl ;\\red255\\green0\\blue0;}"
    "\\pard\\qc\\f0\\fs40\\b\\cf1 xx\\b0\\cf0\\fs24 yy\\par\\pard\\f1 zz\\par}";

// The 7 are "xxyy", one '\r' and "zz"; the closing \par adds no character, as the last paragraph's
// end is not counted.
TEST(RichTextBufferTest, TextLengthCountsParagraphEnds) {
  RichTextBuffer b;
  b.SetRTF(kDefaultObjectRtf);
  EXPECT_EQ(b.GetTextLength(), 4);
  b.SetRTF(kTwoFormats);
  EXPECT_EQ(b.GetTextLength(), 7);
  b.SetSel(0, -1);
  EXPECT_EQ(b.GetSelText(), "xxyy\rzz");
}

// One replacement in kTwoFormats and the state expected after it; an end of -1 reaches to the end
// of the text.
struct ReplaceCase {
  int start, end;
  std::string insert;
  std::string text;           // the whole text afterwards
  int paragraphs;
  int insertedHalfPoints;     // size of the inserted text
  bool insertedBold;
  int caret;
};

// In the row from 3 to 5 the selection is "y\r": removing it joins the paragraphs, the two line
// ends in the insert split them again into 3, and the caret lands at 3 + 5 = 8.
TEST(RichTextBufferTest, ReplaceSelectionTakesTheCurrentFormat) {
  const ReplaceCase cases[] = {
      {0, 2, "a\r\nb", "a\rbyy\rzz", 3, 40, true, 3},   // the selection's format
      {2, 2, "q", "xxqyy\rzz", 2, 40, true, 3},          // the character before the caret
      {0, 0, "q", "qxxyy\rzz", 2, 40, true, 1},          // at a paragraph start: the first character
      {3, 5, "a\nb\rc", "xxya\rb\rczz", 3, 24, false, 8}, // across a paragraph end
      {0, -1, "", "", 1, 40, true, 0},                   // everything cleared
  };
  for (const ReplaceCase& c : cases) {
    SCOPED_TRACE(c.insert + " at " + std::to_string(c.start));
    RichTextBuffer b;
    b.SetRTF(kTwoFormats);
    b.SetSel(c.start, c.end);
    b.ReplaceSel(c.insert);
    EXPECT_EQ(b.GetSelStart(), c.caret);
    EXPECT_EQ(b.GetSelEnd(), c.caret);
    b.SetSel(0, -1);
    EXPECT_EQ(b.GetSelText(), c.text);
    RichDocument doc = ReadRtf(b.GetRTF());
    EXPECT_EQ(int(doc.paragraphs.size()), c.paragraphs);
    // The document read back from the written RTF has to equal the one in the buffer, so this
    // checks writer and reader together with the edit.
    EXPECT_EQ(doc, b.GetDocument());
    if (!c.insert.empty()) {
      const RichCharFormat& f = doc.paragraphs[0].runs[0].format;
      // The first run of the first paragraph is the inserted text only when the insert went in at
      // 0.
      if (c.start == 0) {
        EXPECT_EQ(f.halfPoints, c.insertedHalfPoints);
        EXPECT_EQ(f.bold, c.insertedBold);
      }
    }
  }
}

// No SetSel comes between the calls, so the format of the cleared "xx" carries through all three.
// "one\r\n" leaves an empty second paragraph, which "two" then fills.
TEST(RichTextBufferTest, InsertAfterClearingTakesTheClearedTextsFormat) {
  RichTextBuffer b;
  b.SetRTF(kTwoFormats);
  b.SetSel(0, -1);
  b.ReplaceSel("");
  b.ReplaceSel("one\r\n");
  b.ReplaceSel("two");
  RichDocument doc = ReadRtf(b.GetRTF());
  ASSERT_EQ(doc.paragraphs.size(), 2u);
  for (const RichParagraph& p : doc.paragraphs) {
    ASSERT_EQ(p.runs.size(), 1u);
    EXPECT_EQ(p.runs[0].format.halfPoints, 40);
    EXPECT_TRUE(p.runs[0].format.bold);
    // Red is the lowest byte, so \red255 with no green or blue reads as 0x0000FF.
    EXPECT_EQ(p.runs[0].format.color, 0x0000FFu);
  }
}

// The steps build on each other: the collapse at 3 depends on the selection from 1 to 3 set just
// before it.
TEST(RichTextBufferTest, SelectionRules) {
  RichTextBuffer b;
  b.SetRTF(kTwoFormats);
  b.SetSel(1, 3);
  EXPECT_EQ(b.GetSelText(), "xy");
  b.SetSel(-1, 0);  // collapses where the selection ends
  EXPECT_EQ(b.GetSelStart(), 3);
  EXPECT_EQ(b.GetSelEnd(), 3);
  b.SetSel(6, 2);
  EXPECT_EQ(b.GetSelStart(), 2);
  EXPECT_EQ(b.GetSelEnd(), 6);
  b.SetSel(5, 100);
  EXPECT_EQ(b.GetSelText(), "zz");
}

TEST(RichTextBufferTest, LineIndexIsTheParagraph) {
  RichTextBuffer b;
  b.SetRTF("{\\rtf1 abc\\par d\\line e\\par\\par f\\par}");
  const std::pair<int, int> cases[] = {{0, 0}, {3, 0}, {4, 1}, {6, 1}, {7, 1}, {8, 2}, {9, 3}, {10, 3}};
  ASSERT_EQ(b.GetTextLength(), 10);
  for (auto [index, line] : cases) EXPECT_EQ(b.LineFromChar(index), line) << index;
}

TEST(RichTextBufferTest, AlignmentOfTheSelectedParagraphs) {
  const std::pair<int, RichAlign> cases[] = {{1, RichAlign::Left}, {2, RichAlign::Right}, {3, RichAlign::Center}};
  for (auto [alignment, expected] : cases) {
    RichTextBuffer b;
    b.SetRTF(kTwoFormats);
    b.SetSel(0, -1);
    b.SetParagraphAlignment(alignment);
    RichDocument doc = ReadRtf(b.GetRTF());
    for (const RichParagraph& p : doc.paragraphs) EXPECT_EQ(p.align, expected) << alignment;
  }
  RichTextBuffer b;
  b.SetRTF(kTwoFormats);
  // A caret before the first "z" touches the second paragraph alone, so the first keeps the
  // centring it was loaded with.
  b.SetSel(5, 5);
  b.SetParagraphAlignment(2);
  RichDocument doc = ReadRtf(b.GetRTF());
  EXPECT_EQ(doc.paragraphs[0].align, RichAlign::Center);
  EXPECT_EQ(doc.paragraphs[1].align, RichAlign::Right);
}

TEST(RichTextBufferTest, SelectionFormatByMask) {
  struct Case {
    int start, end;
    uint32_t mask;
  };
  // Adds up kCfmSize 0x80000000, kCfmColor 0x40000000, kCfmFace 0x20000000 and the three low style
  // bits.
  const uint32_t all = 0xE0000007;  // size, colour, face, bold, italic, underline
  const Case cases[] = {
      {0, 2, all},                                   // one run: everything holds
      {0, 4, all & ~(kCfmSize | kCfmColor | kCfmBold)},  // bold red 20 pt and plain 12 pt
      {3, 6, all & ~kCfmFace},                       // Arial and Times New Roman at 12
      {1, 1, all},                                   // the insertion point's format
  };
  // The range 3 to 6 covers "y", the '\r' and "z", so the paragraph end's mark takes part in the
  // comparison too.
  for (const Case& c : cases) {
    RichTextBuffer b;
    b.SetRTF(kTwoFormats);
    b.SetSel(c.start, c.end);
    RichCharFormatMasked f = b.GetSelectionFormat(all);
    EXPECT_EQ(f.mask, c.mask) << c.start << "-" << c.end;
  }
  RichTextBuffer b;
  b.SetRTF(kTwoFormats);
  b.SetSel(0, 2);
  RichCharFormatMasked f = b.GetSelectionFormat(all);
  EXPECT_EQ(f.height, 400);
  // The automatic-colour bit is in the mask to show that it is absent: the text has an explicit
  // red.
  EXPECT_EQ(f.effects & (kCfeBold | kCfeAutoColor), kCfeBold);
  EXPECT_EQ(f.textColor, 0x0000FFu);
  EXPECT_EQ(f.faceName, "Arial");
}

TEST(RichTextBufferTest, SetFormatByMask) {
  RichTextBuffer b;
  b.SetRTF(kTwoFormats);
  b.SetSel(0, -1);
  // With kCfmColor in the mask and kCfeAutoColor not in the effects, this also turns automatic
  // colour off for text that had it.
  RichCharFormatMasked white;
  white.mask = kCfmColor;
  white.textColor = 0xFFFFFF;
  b.SetSelectionFormat(white);
  RichCharFormatMasked face;
  face.mask = kCfmFace;
  face.faceName = "Courier New";
  b.SetSelectionFormat(face);
  RichDocument doc = ReadRtf(b.GetRTF());
  for (const RichParagraph& p : doc.paragraphs) {
    for (const RichRun& r : p.runs) {
      EXPECT_EQ(r.format.face, "Courier New");
      EXPECT_FALSE(r.format.autoColor);
      EXPECT_EQ(r.format.color, 0xFFFFFFu);
    }
  }
  // Only the masked fields change.
  EXPECT_TRUE(doc.paragraphs[0].runs[0].format.bold);
  // Both runs of the first paragraph must still be there, each with its own size, after two
  // changes that covered them together.
  EXPECT_EQ(doc.paragraphs[0].runs[0].format.halfPoints, 40);
  EXPECT_EQ(doc.paragraphs[0].runs[1].format.halfPoints, 24);
}

// A face given with its pitch-and-family byte carries the family and pitch into the font table; 0 keeps the
// text's own.
TEST(RichTextBufferTest, FaceTakesItsPitchAndFamily) {
  struct Case {
    uint8_t given;
    const char* fontTable;
    uint8_t read;
  };
  // 0x31 is family 3, modern, with pitch 1, and 0x12 is family 1, roman, with pitch 2. Given 0,
  // the loaded swiss family stays and reads back as 2 << 4 = 0x20.
  const Case cases[] = {{0x31, "\\fmodern\\fprq1", 0x31}, {0x12, "\\froman\\fprq2", 0x12}, {0, "\\fswiss", 0x20}};
  for (const Case& c : cases) {
    RichTextBuffer buffer;
    buffer.SetRTF("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\f0\\fs24 Hi\\par}");
    buffer.SetSel(0, -1);
    RichCharFormatMasked format;
    format.mask = kCfmFace;
    format.faceName = "Face";
    format.pitchAndFamily = c.given;
    buffer.SetSelectionFormat(format);
    const std::string rtf = buffer.GetRTF();
    EXPECT_NE(rtf.find(c.fontTable), std::string::npos) << rtf;
    EXPECT_NE(rtf.find(" Face;"), std::string::npos) << rtf;
    EXPECT_EQ(buffer.GetSelectionFormat(kCfmFace).pitchAndFamily, c.read) << int(c.given);
  }
}

}  // namespace
}  // namespace zt
