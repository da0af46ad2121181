/*
 * Checks that RTF literals read into the expected text and formats, and that a document written as
 * RTF and read again compares equal to the one written. Expected text is compared as UTF-8, with
 * "\r" between paragraphs. Reading from a shared start is compared with a plain read at each
 * possible cut. The last tests hand the writer's output to the external unrtf tool, so that an
 * error the reader and writer have in common can still show; they are skipped where the tool is
 * not installed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "model/label_object.h"
#include "platform/core/text.h"
#include "render/richtext/rich_text.h"
#include "testsupport/graphics_capture.h"

namespace zt {
namespace {

// Encodes by range, without checking for surrogates: a lone one would come out as three bytes and
// so fail the comparison with the expected text. For example U+20AC gives 0xE0|2, 0x80|2,
// 0x80|0x2C, which is E2 82 AC.
std::string Utf8(const std::u32string& s) {
  std::string out;
  for (char32_t ch : s) {
    if (ch < 0x80) {
      out += char(ch);
    } else if (ch < 0x800) {
      out += char(0xC0 | (ch >> 6));
      out += char(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
      out += char(0xE0 | (ch >> 12));
      out += char(0x80 | ((ch >> 6) & 0x3F));
      out += char(0x80 | (ch & 0x3F));
    } else {
      out += char(0xF0 | (ch >> 18));
      out += char(0x80 | ((ch >> 12) & 0x3F));
      out += char(0x80 | ((ch >> 6) & 0x3F));
      out += char(0x80 | (ch & 0x3F));
    }
  }
  return out;
}

// The program's creation bodies: the record default with another font entry, size and text.
std::string Body(const std::string& fontEntry, int halfPoints, const std::string& text) {
  // The font entry is pasted right after \f0, so it has to start with a control word. The text
  // goes in unescaped, so a brace or backslash in it would be read as RTF. The size is given
  // before the text and again before \par.
  return Format("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0%s;}}{\\*\\generator Msftedit "
                "5.41.15.1503;}\\viewkind4\\uc1\\pard\\f0\\fs%d %s\\fs%d\\par}",
                fontEntry.c_str(), halfPoints, text.c_str(), halfPoints);
}

// One input with what reading it must give. The size is in half points, as \fs counts them: 32 is
// 16 points.
struct ProgramRtf {
  std::string rtf;
  std::string face;
  int halfPoints;
  std::string text;
};

// The texts are plain ASCII without braces or backslashes, so the writer has nothing to escape in
// them and the round-trip test can search for them literally in its output.
std::vector<ProgramRtf> ProgramRtfs() {
  return {
      {kDefaultObjectRtf, "Arial", 32, "Text"},
      {kDefaultTemplateRtf, "Arial", 32, "<TextObject>"},
      {kDefaultDataRtf, "Arial", 32, "12345678"},
      {Body("\\fswiss\\fcharset0 Arial", 32, "Vertical Text"), "Arial", 32, "Vertical Text"},
      {Body("\\fswiss\\fcharset0 Arial", 32, "Stretchable Text"), "Arial", 32, "Stretchable Text"},
      {Body("\\fswiss\\fcharset0 Arial", 32, "Autowrap Fitting Text"), "Arial", 32, "Autowrap Fitting Text"},
      {Body("\\fswiss\\fprq1\\fcharset0 Standard", 22, "Text"), "Standard", 22, "Text"},
      {Body("\\fswiss\\fprq1\\fcharset0 Standard", 14, "<TextObject>"), "Standard", 14, "<TextObject>"},
      {Body("\\fswiss\\fcharset0 MS Gothic", 32, "International Text"), "MS Gothic", 32, "International Text"},
      {Body("\\fswiss\\fcharset0 MVMICR", 28, "#123456# !10 8000056! 981537461003#"), "MVMICR", 28,
       "#123456# !10 8000056! 981537461003#"},
      {Body("\\fswiss\\fcharset0 ocraIII", 18, "OCR 1234567890"), "ocraIII", 18, "OCR 1234567890"},
      {Body("\\fswiss\\fcharset0 OCRBIV", 18, "<TextObject>"), "OCRBIV", 18, "<TextObject>"},
  };
}

TEST(RtfReaderTest, ProgramRtfReadsWritesAndReadsBackUnchanged) {
  for (const ProgramRtf& c : ProgramRtfs()) {
    SCOPED_TRACE(c.rtf);
    RichDocument doc = ReadRtf(c.rtf);
    // The checks below index the first paragraph and run, so a wrong count has to end the test
    // here. The \par in each input closes its one paragraph and must not open a second.
    ASSERT_EQ(doc.paragraphs.size(), 1u);
    EXPECT_EQ(Utf8(doc.GetText()), c.text);
    ASSERT_EQ(doc.paragraphs[0].runs.size(), 1u);
    const RichCharFormat& f = doc.paragraphs[0].runs[0].format;
    EXPECT_EQ(f.face, c.face);
    EXPECT_EQ(f.halfPoints, c.halfPoints);
    EXPECT_FALSE(f.bold || f.italic || f.underline || f.strike);
    EXPECT_TRUE(f.autoColor);

    std::string written = WriteRtf(doc);
    EXPECT_NE(written.find("\\ansicpg1252"), std::string::npos);
    EXPECT_NE(written.find(c.text), std::string::npos) << written;  // the text (and a placeholder) in one piece
    // The first size of the output is the first run's.
    size_t fs = written.find("\\fs");
    while (fs != std::string::npos && !isdigit(static_cast<unsigned char>(written[fs + 3]))) fs = written.find("\\fs", fs + 1);
    // Font family words such as \fswiss also match "\fs", and the font table comes before the
    // text; the loop above therefore moves on until a digit follows the match.
    ASSERT_NE(fs, std::string::npos);
    EXPECT_EQ(Atoi(written.substr(fs + 3)), c.halfPoints);
    // A size written after the text would not apply to it, so the position matters as well as the
    // value.
    EXPECT_LT(fs, written.find(c.text));
    EXPECT_EQ(ReadRtf(written), doc) << written;
  }
}

// A \par ends a paragraph, and the one at the very end leaves no empty paragraph behind. So
// "Text\par" and "Text" both give four characters, while "Text\par\par" gives "Text\r": the second
// mark ends a real, empty paragraph.
TEST(RtfReaderTest, LastParagraphMarkAddsNoCharacter) {
  RichDocument doc = ReadRtf(kDefaultObjectRtf);
  EXPECT_EQ(doc.GetText().size(), 4u);
  RichDocument two = ReadRtf("{\\rtf1 Text\\par\\par}");
  EXPECT_EQ(Utf8(two.GetText()), "Text\r");
  RichDocument open = ReadRtf("{\\rtf1 Text}");
  EXPECT_EQ(Utf8(open.GetText()), "Text");
}

struct FixtureCase {
  const char* name;
  std::string rtf;
  std::string text;  // UTF-8, paragraphs separated by "\r"
};

TEST(RtfReaderTest, OtherWritersFormsReadAsExpected) {
  const FixtureCase cases[] = {
      {"style sheet", "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}{\\stylesheet{\\s0 Normal;}"
                      "{\\s1\\b heading 1;}}\\pard\\plain\\f0\\fs20 Hello\\par}", "Hello"},
      {"nested ignorable groups", "{\\rtf1{\\*\\a{\\*\\b x}{y}}Visible{\\*\\c {\\d z}}\\par}", "Visible"},
      {"shift-jis bytes", "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset128 MS Gothic;}}"
                          "\\pard\\f0\\fs24 \\'82\\'a0\\'83\\'4aA\\par}", "\xE3\x81\x82\xE3\x82\xAB" "A"},
      {"uc0", "{\\rtf1\\uc0\\u8364 x\\par}", "\xE2\x82\xAC" "x"},
      {"uc1 skips the fallback", "{\\rtf1\\uc1\\u8364?x\\u8364\\'80y\\par}", "\xE2\x82\xAC" "x" "\xE2\x82\xAC" "y"},
      {"uc2", "{\\rtf1\\uc2\\u937 ab c\\par}", "\xCE\xA9" " c"},
      {"negative unicode", "{\\rtf1\\u-3913?\\par}", "\xEF\x82\xB7"},
      {"surrogate pair", "{\\rtf1\\u-10179?\\u-8704?\\par}", "\xF0\x9F\x98\x80"},
      // the document is the program's text: a raw letter is itself, whatever the font
      {"raw letters", "{\\rtf1\\ansi Price \u20AC 5 \u0141\u4E2D\\par}", "Price \u20AC 5 \u0141\u4E2D"},
      {"\\' in a font's code page", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil\\fcharset238 Arial CE;}}\\f0 \\'a3\\'f3d\\'9f\\par}",
       "\u0141\u00F3d\u017A"},
      {"\\' in the document's code page", "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\f0 \\'cc\\'ee\\par}",
       "\u041C\u043E"},
      {"\\' in a UTF-8 document", "{\\rtf1\\ansi\\ansicpg65001{\\fonttbl{\\f0\\fnil Arial;}}\\f0 caf\\'c3\\'a9 \\'e4\\'b8\\'ad\\par}",
       "caf\u00E9 \u4E2D"},
      {"a UTF-8 sequence cut", "{\\rtf1\\ansi\\ansicpg65001 a\\'c3b\\'a9\\par}", "a\uFFFDb\uFFFD"},
      {"a double-byte font", "{\\rtf1{\\fonttbl{\\f0\\fnil\\fcharset134 SimSun;}}\\f0 \\'d6\\'d0x\\par}", "\u4E2Dx"},
      {"a lead byte without its trail", "{\\rtf1{\\fonttbl{\\f0\\fnil\\fcharset128 MS Gothic;}}\\f0 a\\'82\\par}",
       "a\uFFFD"},
      {"escaped euro", "{\\rtf1\\ansi \\'80\\'e9\\par}", "\xE2\x82\xAC\xC3\xA9"},
      {"symbol charset", "{\\rtf1{\\fonttbl{\\f0\\fnil\\fcharset2 Symbol;}}\\f0\\'b7\\par}", "\xEF\x82\xB7"},
      {"escapes", "{\\rtf1 a\\\\b\\{c\\}\\par}", "a\\b{c}"},
      {"line and tab", "{\\rtf1 a\\line b\\tab c\\par d\\par}", "a\x0B" "b\tc\rd"},
      {"CR and LF ignored", "{\\rtf1 Te\r\nxt\\par}", "Text"},
      {"unknown words skipped", "{\\rtf1\\viewkind4\\lang1033\\sa200\\sl276\\slmult1 Text\\par}", "Text"},
      {"binary skipped", "{\\rtf1 a{\\*\\pict\\bin3 {}}}b\\par}", "ab"},
      {"binary beyond the end", "{\\rtf1 a{\\pict\\bin999999999 xyz", "a"},
      {"stray closing braces", "{\\rtf1 a}}}b", "a"},
      {"unclosed groups", "{\\rtf1 {{a", "a"},
      {"header fields", "{\\rtf1{\\info{\\title T}{\\author A}}{\\header H}Body\\par}", "Body"},
      {"huge numbers", "{\\rtf1\\fs99999999999999999999\\cf99999999999\\f-5 x\\par}", "x"},
      {"plain text", "a\r\nb", "a\rb"},
  };
  // Damaged input is expected to give a defined text too: a lead byte without its trail becomes
  // U+FFFD, a \bin count past the end stops at the end, and text after the root group's closing
  // brace is dropped.
  for (const FixtureCase& c : cases) {
    SCOPED_TRACE(c.name);
    RichDocument doc = ReadRtf(c.rtf);
    EXPECT_EQ(Utf8(doc.GetText()), c.text);
    // Compares whole documents, so a format lost in writing fails here even when the text matches.
    EXPECT_EQ(ReadRtf(WriteRtf(doc)), doc) << WriteRtf(doc);
  }
}

// Each letter of the first paragraph has a format of its own, which gives the seven runs. \pard
// resets the alignment, so the last paragraph is left aligned although the one before it is
// justified.
TEST(RtfReaderTest, FormatsAndAlignmentRead) {
  RichDocument doc = ReadRtf(
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman\\fprq2\\fcharset0 Times New Roman;}}"
      "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}"
      "\\pard\\qc\\f1\\fs40\\b B\\b0\\i I\\i0\\ul U\\ulnone\\strike S\\strike0\\cf1 R\\cf2 G\\cf0 A\\par"
      "\\pard\\qr right\\par\\pard\\qj just\\par\\pard left\\par}");
  ASSERT_EQ(doc.paragraphs.size(), 4u);
  const RichParagraph& p = doc.paragraphs[0];
  EXPECT_EQ(p.align, RichAlign::Center);
  EXPECT_EQ(doc.paragraphs[1].align, RichAlign::Right);
  EXPECT_EQ(doc.paragraphs[2].align, RichAlign::Justify);
  EXPECT_EQ(doc.paragraphs[3].align, RichAlign::Left);
  ASSERT_EQ(p.runs.size(), 7u);
  EXPECT_EQ(p.runs[0].format.face, "Times New Roman");
  EXPECT_EQ(p.runs[0].format.pitch, 2);
  EXPECT_EQ(p.runs[0].format.halfPoints, 40);
  EXPECT_TRUE(p.runs[0].format.bold);
  EXPECT_TRUE(p.runs[1].format.italic && !p.runs[1].format.bold);
  EXPECT_TRUE(p.runs[2].format.underline);
  EXPECT_TRUE(p.runs[3].format.strike);
  EXPECT_FALSE(p.runs[4].format.autoColor);
  // Colors hold red in the lowest byte: \red255 is 0x0000FF and \green128 is 0x008000. The empty
  // first entry of the color table is number 0, the automatic color, so \cf1 is the red one.
  EXPECT_EQ(p.runs[4].format.color, 0x0000FFu);
  EXPECT_EQ(p.runs[5].format.color, 0x008000u);
  EXPECT_TRUE(p.runs[6].format.autoColor);
  EXPECT_EQ(ReadRtf(WriteRtf(doc)), doc);
}

TEST(RtfReaderTest, NoFontGivenIsArialTwelvePoint) {
  RichDocument doc = ReadRtf("{\\rtf1 x}");
  const RichCharFormat& f = doc.paragraphs[0].runs[0].format;
  EXPECT_EQ(f.face, "Arial");
  EXPECT_EQ(f.halfPoints, 24);
  EXPECT_TRUE(f.autoColor);
  EXPECT_EQ(doc.paragraphs[0].align, RichAlign::Left);
}

// The reader must neither run out of stack nor lose count of the groups: if the closing braces
// were not matched to the opening ones, the root group would seem to end early and "y" would be
// dropped.
TEST(RtfReaderTest, DeepNestingIsBounded) {
  std::string rtf = "{\\rtf1 " + std::string(200000, '{') + "x" + std::string(200000, '}') + "y\\par}";
  RichDocument doc = ReadRtf(rtf);
  EXPECT_EQ(Utf8(doc.GetText()), "xy");
}

TEST(RtfReaderTest, FontNamesReadInTheirCodePage) {
  RichDocument doc = ReadRtf("{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil\\fcharset238 \\'a3\\'f3d\\'9f Sans;}{\\f1\\fnil "
                             "\\u20013?\\u25991? Song;}}\\f0 a\\f1 b\\par}");
  ASSERT_EQ(doc.paragraphs[0].runs.size(), 2u);
  EXPECT_EQ(doc.paragraphs[0].runs[0].format.face, "\u0141\u00F3d\u017A Sans");
  EXPECT_EQ(doc.paragraphs[0].runs[1].format.face, "\u4E2D\u6587 Song");
  EXPECT_EQ(ReadRtf(WriteRtf(doc)), doc) << WriteRtf(doc);
}

// A text whose start many texts share (a template before its value) reads as the whole of it does, wherever the
// shared part ends: inside a control word whose letters or digits go on, between the digits of a \'xx, in a \bin's
// bytes or a UTF-8 letter, after a \u whose fallback follows, or before the root group's end; and each later
// text that shares it reads with its own continuation.
TEST(RtfReaderTest, ASharedStartReadsAsTheWholeText) {
  const std::vector<std::string> documents = {
      CLabelObject::FillRtfTemplate("000123", kDefaultTemplateRtf),
      "{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fnil\\fcharset128 \\'82\\'6c Mincho;}{\\f1 Arial;}}\\f0 \\'82\\'a0 "
      "x\\bin3 abc\\uc2\\u8364??\\u-4064 yz\\f1\\'4 \\'e9\\fs30 end}after",
      "{\\rtf1\\ansi\\ansicpg65001 \\'c3\\'a9 \xC3\xA9 \xF0\x9D\x84\x9E \xE2\x82 \\'e2\\'82\\'ac}",
      "{\\rtf1{\\*\\generator x;}{\\colortbl;\\red255\\green0\\blue0;}\\cf1\\fs24 A\\par\\pard\\qc\\b B\\b0{\\i C}"
      "{\\pn\\pnlvlblt}\\li-300\\fi200 D\\line\\tab\\~\\_}}",
      "line one\r\nline \xC3\xA9 two",
  };
  const std::vector<std::string> continuations = {"12 rest}", "ab\\par}", "e9 \\'e9}", "}", "", "\xC3\xA9 x}",
                                                  "\\u9731?\\par}"};
  for (const std::string& document : documents) {
    // Runs up to and including the full size, so that both nothing shared and everything shared
    // are covered.
    for (size_t shared = 0; shared <= document.size(); ++shared) {
      EXPECT_TRUE(ReadRtfSharing(document, shared) == ReadRtf(document)) << document << " shared " << shared;
      for (const std::string& continuation : continuations) {
        // Keeps the same start but changes what follows, so state left over from an earlier text
        // would show. A cut after "\fs3" followed by "12 rest}" must read as \fs312, not as \fs3
        // and the text "12".
        const std::string other = document.substr(0, shared) + continuation;
        EXPECT_TRUE(ReadRtfSharing(other, shared) == ReadRtf(other)) << other << " shared " << shared;
      }
    }
  }
}

TEST(RtfWriterTest, AFontOfAnotherCodePageGetsItsLettersAsUnicode) {
  // In a Central European font \'bc would read as "Ľ": "¼" goes as \u188.
  RichDocument doc;
  RichRun run;
  run.format.charset = 238;
  run.text = U"\u00BC\u0141";
  // A new RichDocument already holds one paragraph; the tests that build documents by hand rely on
  // it.
  doc.paragraphs[0].runs.push_back(run);
  const std::string rtf = WriteRtf(doc);
  EXPECT_EQ(rtf.find("\\'bc"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\u188?"), std::string::npos) << rtf;
  EXPECT_EQ(ReadRtf(rtf), doc);
}

TEST(RtfWriterTest, CharactersBeyondTheCodePageRoundTrip) {
  RichDocument doc;
  RichRun run;
  run.text = U"a\u00e9\u20ac\u03a9\u3042\U0001F600{}\\\tb";
  doc.paragraphs[0].runs.push_back(run);
  std::string rtf = WriteRtf(doc);
  EXPECT_NE(rtf.find("\\'e9"), std::string::npos);
  EXPECT_NE(rtf.find("\\'80"), std::string::npos);
  EXPECT_NE(rtf.find("\\u937?"), std::string::npos);
  // The loop variable is unsigned on purpose: where char is signed, a byte above 0x7F would be
  // negative and pass the comparison.
  for (unsigned char c : rtf) EXPECT_LT(c, 0x80);
  EXPECT_EQ(ReadRtf(rtf), doc);
}

// Returns what the command prints to standard output, or an empty string if it could not be
// started. The exit status is not reported, so callers notice a failure by the output they miss.
std::string RunTool(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  pclose(pipe);
  return out;
}

bool HaveUnrtf() { return system("command -v unrtf >/dev/null 2>&1") == 0; }

// The stream is a temporary, destroyed at the end of its statement, so the file is flushed and
// closed before another process opens it. Binary mode keeps line ends as written. The caller
// removes the file.
std::string WriteTemp(const std::string& rtf) {
  std::string path = testing::TempPath(".rtf");
  std::ofstream(path, std::ios::binary) << rtf;
  return path;
}

TEST(RtfWriterTest, UnrtfReadsTheSameText) {
  if (!HaveUnrtf()) GTEST_SKIP() << "unrtf is not installed (tools/install-deps installs it)";
  for (const ProgramRtf& c : ProgramRtfs()) {
    std::string path = WriteTemp(WriteRtf(ReadRtf(c.rtf)));
    std::string text = RunTool("unrtf --text '" + path + "' 2>/dev/null");
    // Removed before the checks, so that a failed assertion leaves no file behind.
    std::remove(path.c_str());
    // unrtf prints its own header lines, then the text.
    size_t body = text.find("-----------------\n");
    ASSERT_NE(body, std::string::npos) << text;
    // 18 is the length of the separator searched for above, its newline included; the two have to
    // change together.
    EXPECT_EQ(Trim(text.substr(body + 18)), c.text);
  }
}

TEST(RtfWriterTest, UnrtfSeesTheFormats) {
  if (!HaveUnrtf()) GTEST_SKIP() << "unrtf is not installed (tools/install-deps installs it)";
  RichDocument doc = ReadRtf(
      "{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}"
      "\\pard\\qc\\f0\\fs40 Big \\b bold\\b0  \\i it\\i0  \\ul un\\ulnone  \\cf1 red\\cf0\\par\\pard\\qr right\\par}");
  std::string path = WriteTemp(WriteRtf(doc));
  std::string html = RunTool("unrtf --html '" + path + "' 2>/dev/null");
  std::remove(path.c_str());
  // \fs40 counts half points, hence 20pt.
  EXPECT_NE(html.find("font-size:20pt"), std::string::npos) << html;
  EXPECT_NE(html.find("<center>"), std::string::npos) << html;
  EXPECT_NE(html.find("<b>bold</b>"), std::string::npos) << html;
  EXPECT_NE(html.find("<i>it</i>"), std::string::npos) << html;
  EXPECT_NE(html.find("<u>un</u>"), std::string::npos) << html;
  EXPECT_NE(html.find("<font color=\"#ff0000\">red</font>"), std::string::npos) << html;
  EXPECT_NE(html.find("<div align=\"right\">"), std::string::npos) << html;
}

}  // namespace
}  // namespace zt
