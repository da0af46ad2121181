/*
 * Exercises the rich-edit control through its buffer: RTF goes in, an operation changes the
 * selection, and the format, document or RTF is read back. Several tests share a two-paragraph
 * sample and address it by character position: the first paragraph is 0 to 14, its end counts as
 * one character, and the second starts at 15. A callback answers the colour dialog, and the last
 * test compares against the external unrtf tool.
 */
#include "render/richtext/formatted_rich_edit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/controls/colour_dialog.h"
#include "platform/core/text.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

// The second space after \b0 is text, as the first only ends the control word. The closing \par
// opens no third paragraph, so the text is 14 characters, a paragraph end and 6 more.
constexpr const char* kTwoParagraphs =
    "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\f0\\fs24 one \\b bold\\b0  words\\par\\pard second\\par}";

// The text passes 50000 characters, far beyond the limit of GetUnicodeText, to show that RTF
// streaming has no such cut. The centred, bulleted second paragraph shows that what follows the
// long run also survives.
TEST(FormattedRichEditTest, LongTextsStreamInAndOutUnchanged) {
  std::string text;
  for (int i = 0; text.size() < 50000; ++i) text += "Line " + std::to_string(i) + " of a long label text; ";
  CFormattedRichEdit edit;
  RichDocument doc;
  doc.paragraphs[0].runs.push_back(RichRun{RichCharFormat{}, std::u32string(text.begin(), text.end())});
  doc.paragraphs.push_back(RichParagraph{});
  doc.paragraphs[1].align = RichAlign::Center;
  doc.paragraphs[1].bullet = true;
  doc.paragraphs[1].offset = 360;
  doc.paragraphs[1].runs.push_back(RichRun{RichCharFormat{}, U"bulleted"});
  const std::string rtf = WriteRtf(doc);
  edit.SetRTF(rtf);
  EXPECT_EQ(edit.GetRTF(), rtf);
  EXPECT_EQ(edit.Buffer().GetDocument(), doc);
}

// The limit is 4094 units. The cases lie below it, far above it, with a surrogate pair straddling
// it, and with a pair that ends exactly on it.
TEST(FormattedRichEditTest, UnicodeTextIsCutAtWholeCharactersInsideTheBuffer) {
  struct Case {
    std::u32string text;
    size_t wantUnits;
    char16_t wantLast;
  };
  // 4093 units plus a pair make 4095, one too many. The final b would still fit, but copying stops
  // at the first character that does not, so no later text closes up over a gap.
  const std::u32string pairAtCut = std::u32string(4093, U'a') + U"\U0001F600" + U"b";
  const Case cases[] = {
      {U"Hello\rWorld", 12, u'd'},
      {std::u32string(10000, U'x'), 4094, u'x'},
      // the pair would take units 4093 and 4094: it is left out whole
      {pairAtCut, 4093, u'a'},
      {std::u32string(4092, U'a') + U"\U0001F600", 4094, char16_t(0xDE00)},
  };
  for (const Case& c : cases) {
    CFormattedRichEdit edit;
    RichDocument doc;
    size_t start = 0;
    // Runs one step past the last character so that the final paragraph, which no \r ends, is
    // stored too.
    for (size_t i = 0; i <= c.text.size(); ++i) {
      if (i == c.text.size() || c.text[i] == U'\r') {
        // A new document already holds one paragraph, which takes the first piece; start is above
        // 0 only once a \r has been passed.
        if (start > 0) doc.paragraphs.push_back(RichParagraph{});
        doc.paragraphs.back().runs.push_back(RichRun{RichCharFormat{}, c.text.substr(start, i - start)});
        start = i + 1;
      }
    }
    edit.SetRTF(WriteRtf(doc));
    const CFormattedRichEdit::UnicodeText out = edit.GetUnicodeText();
    EXPECT_EQ(out.reserved, 0);
    EXPECT_EQ(out.text.size(), c.wantUnits);
    EXPECT_EQ(out.length, int32_t(out.text.size() * 2));
    EXPECT_LE(out.text.size() * 2 + 2, CFormattedRichEdit::kUnicodeBufferBytes) << "the terminator fits";
    ASSERT_FALSE(out.text.empty());
    EXPECT_EQ(out.text.back(), c.wantLast);
  }
  CFormattedRichEdit edit;
  edit.SetRTF(kTwoParagraphs);
  // The paragraph end becomes \r\n, and none follows the last paragraph.
  EXPECT_EQ(edit.GetUnicodeText().text, u"one bold words\r\nsecond");
}

TEST(FormattedRichEditTest, TogglesFollowTheUniformOrMixedRule) {
  CFormattedRichEdit edit;
  edit.SetRTF(kTwoParagraphs);
  edit.Buffer().SetSel(0, 14);  // "one bold words": partly bold
  EXPECT_FALSE(edit.GetSelectionFormat(kCfmBold).mask & kCfmBold) << "mixed";
  edit.ToggleBold();
  EXPECT_TRUE(edit.IsSelectionBold());
  EXPECT_TRUE(edit.GetSelectionFormat(kCfmBold).mask & kCfmBold);
  // The selection is now uniformly bold, so this second toggle inverts the effect where the first
  // one set it.
  edit.ToggleBold();
  EXPECT_FALSE(edit.IsSelectionBold());
  EXPECT_TRUE(edit.GetSelectionFormat(kCfmBold).mask & kCfmBold) << "all regular now";
  edit.ToggleItalic();
  edit.ToggleUnderline();
  EXPECT_TRUE(edit.IsSelectionItalic());
  EXPECT_TRUE(edit.IsSelectionUnderlined());
  // An effect named in the mask but absent from the effects is cleared; underline is not in the
  // mask and stays.
  edit.SetSelectionEffects(kCfmItalic, 0);
  EXPECT_FALSE(edit.IsSelectionItalic());
  EXPECT_TRUE(edit.IsSelectionUnderlined()) << "only the masked effect changes";
}

TEST(FormattedRichEditTest, FaceSizeAndColour) {
  CFormattedRichEdit edit;
  edit.SetRTF(kTwoParagraphs);
  edit.Buffer().SetSel(0, -1);
  edit.SetSelectionFontSize(12);
  EXPECT_EQ(edit.GetSelectionFormat(kCfmSize).height, 240);
  EXPECT_EQ(edit.GetSelectionFontSize(), 12);
  edit.SetSelectionFontName("A face name far longer than the thirty-one characters of the field");
  // Exactly 31 characters are kept; the space that came next is dropped with the rest.
  EXPECT_EQ(edit.GetSelectionFontName(), "A face name far longer than the");
  edit.SetSelectionFontName("Courier New");
  EXPECT_EQ(edit.GetSelectionFontName(), "Courier New");

  // Starts at 1 so that the 0 expected below can only come from the callback having run.
  uint32_t shown = 1;
  bool ok = false;
  // Stands in for the user: it notes the colour the dialog opens with, picks another and returns
  // OK or Cancel. ok is captured by reference, so changing it later changes the answer. The colour
  // is picked on Cancel too, which shows that a cancelled choice is not taken over.
  CScopedDialogRunner<CColorDialog> runner([&](CColorDialog& d) {
    shown = d.m_colour;
    d.m_colour = 0x0000FF;
    return ok;
  });
  edit.ChooseSelectionColor();  // Cancel: the present (automatic, black) colour becomes fixed
  EXPECT_EQ(shown, 0u);
  RichCharFormatMasked f = edit.GetSelectionFormat(kCfmColor);
  EXPECT_EQ(f.effects & kCfeAutoColor, 0u);
  EXPECT_EQ(f.textColor, 0u);
  ok = true;
  edit.ChooseSelectionColor();
  EXPECT_EQ(edit.GetSelectionFormat(kCfmColor).textColor, 0x0000FFu);
}

TEST(FormattedRichEditTest, AlignmentsAndBullets) {
  struct Case {
    void (CFormattedRichEdit::*set)();
    bool left, center, right;
    const char* word;
  };
  const Case cases[] = {{&CFormattedRichEdit::SetParagraphCenter, false, true, false, "\\qc"},
                        {&CFormattedRichEdit::SetParagraphRight, false, false, true, "\\qr"},
                        {&CFormattedRichEdit::SetParagraphLeft, true, false, false, nullptr}};
  for (const Case& c : cases) {
    CFormattedRichEdit edit;
    edit.SetRTF(kTwoParagraphs);
    // A caret without any selected text is enough: paragraph formats apply to the whole paragraph
    // holding it.
    edit.Buffer().SetSel(2, 2);
    (edit.*c.set)();
    EXPECT_EQ(edit.IsParagraphLeft(), c.left);
    EXPECT_EQ(edit.IsParagraphCenter(), c.center);
    EXPECT_EQ(edit.IsParagraphRight(), c.right);
    const RichDocument doc = edit.Buffer().GetDocument();
    EXPECT_EQ(doc.paragraphs[1].align, RichAlign::Left) << "only the selected paragraph";
    // Left is the alignment the sample starts with, and its case names no control word to look
    // for.
    if (c.word) {
      EXPECT_NE(edit.GetRTF().find(c.word), std::string::npos);
    }
  }

  CFormattedRichEdit edit;
  edit.SetRTF(kTwoParagraphs);
  edit.Buffer().SetSel(0, -1);
  edit.ToggleBullet();
  EXPECT_TRUE(edit.IsBulleted());
  // The sample has no indents, so its offset of 0 is raised to 4 while the start indent is written
  // back as 0.
  RichParaFormatMasked on = edit.Buffer().GetParaFormat(kPfmStartIndent | kPfmOffset);
  EXPECT_EQ(on.offset, 4);
  EXPECT_EQ(on.startIndent, 0);
  CFormattedRichEdit reread;
  reread.SetRTF(edit.GetRTF());
  EXPECT_EQ(reread.Buffer().GetDocument(), edit.Buffer().GetDocument()) << "bullets survive RTF";
  edit.ToggleBullet();
  EXPECT_FALSE(edit.IsBulleted());
  RichParaFormatMasked off = edit.Buffer().GetParaFormat(kPfmStartIndent | kPfmOffset);
  EXPECT_EQ(off.offset, 0);
  EXPECT_EQ(off.startIndent, 0);
  EXPECT_EQ(edit.GetRTF().find("pnlvlblt"), std::string::npos);

  // A partly bulleted selection gets bullets everywhere; an existing offset stays.
  CFormattedRichEdit mixed;
  mixed.SetRTF("{\\rtf1\\pard{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}\\fi-360\\li360 a\\par\\pard b\\par}");
  EXPECT_EQ(mixed.Buffer().GetDocument().paragraphs[0].offset, 360);
  mixed.Buffer().SetSel(0, -1);
  // IsBulleted looks at the numbering value alone, which may reflect just part of a mixed
  // selection; the mask bit tells whether it holds for all of it.
  EXPECT_FALSE(mixed.IsBulleted() && (mixed.GetParagraphFormat().mask & kPfmNumbering));
  mixed.ToggleBullet();
  const RichDocument doc = mixed.Buffer().GetDocument();
  EXPECT_TRUE(doc.paragraphs[0].bullet && doc.paragraphs[1].bullet);
  EXPECT_EQ(doc.paragraphs[0].offset, 360);
}

// Converts RTF to plain text with unrtf and returns the part after its header, trimmed. Output
// without the dashed rule comes back whole, and a pipe that cannot be opened gives an empty
// string.
std::string UnrtfText(const std::string& rtf) {
  zt::testing::TempFolder folder;
  const std::string path = folder / "edit.rtf";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before unrtf opens it.
  std::ofstream(path, std::ios::binary) << rtf;
  std::string out;
  if (FILE* pipe = popen(("unrtf --text '" + path + "' 2>/dev/null").c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    pclose(pipe);
  }
  const size_t body = out.find("-----------------\n");
  // 18 is the length of the rule searched for: 17 dashes and the newline.
  return body == std::string::npos ? out : Trim(out.substr(body + 18));
}

TEST(FormattedRichEditTest, UnrtfReadsOurRtfWithBulletsToTheSameText) {
  if (std::system("command -v unrtf >/dev/null 2>&1") != 0) GTEST_SKIP() << "unrtf is not installed";
  CFormattedRichEdit edit;
  edit.SetRTF(kTwoParagraphs);
  edit.Buffer().SetSel(0, 3);
  edit.ToggleBold();
  edit.SetParagraphCenter();
  // Position 16 lies in the second paragraph, so the bullet goes there while the first paragraph
  // has the bold word and the centring.
  edit.Buffer().SetSel(16, 16);
  edit.ToggleBullet();
  const std::string text = UnrtfText(edit.GetRTF());
  // Formatting must leave the words alone: the bold, centred and bulleted paragraphs still read as
  // two plain lines.
  EXPECT_EQ(text, "one bold words\nsecond") << edit.GetRTF();
}

}  // namespace
}  // namespace zt
