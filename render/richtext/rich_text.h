// Rich text as text objects keep it: paragraphs of formatted runs, read from and written to RTF.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

// Paragraph alignment, numbered as the rich-edit paragraph format numbers it.
enum class RichAlign : int { Left = 1, Right = 2, Center = 3, Justify = 4 };

// Tab stops fall every half inch.
constexpr int kRichTabTwips = 720;

// Characters inside a run: U+000B is a line break within the paragraph, U+0009 a tab.
constexpr char32_t kRichLineBreak = 0x0B;

struct RichCharFormat {
  std::string face = "Arial";    // UTF-8
  std::string family = "swiss";  // font family word of the font table (nil, roman, swiss, modern, ...)
  int charset = 0;
  int pitch = 0;
  int halfPoints = 24;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  bool autoColor = true;
  uint32_t color = 0;  // 0x00BBGGRR when not automatic
  bool operator==(const RichCharFormat&) const = default;
};

struct RichRun {
  RichCharFormat format;
  std::u32string text;
  bool operator==(const RichRun&) const = default;
};

struct RichParagraph {
  RichAlign align = RichAlign::Left;
  bool bullet = false;
  int startIndent = 0;  // twips: the first line's indent
  int offset = 0;       // twips: the further lines' indent beyond the first line's
  std::vector<RichRun> runs;
  // The format of the paragraph mark: what an empty paragraph is laid out with.
  RichCharFormat mark;
  bool operator==(const RichParagraph&) const = default;
};

// Always at least one paragraph. A paragraph end counts as one character of the text.
struct RichDocument {
  std::vector<RichParagraph> paragraphs{RichParagraph{}};
  bool operator==(const RichDocument&) const = default;

  // The text with "\r" between paragraphs (no mark after the last).
  std::u32string GetText() const;
};

// Reads RTF (or, when the input does not start as RTF, plain Windows-1252 text). Never fails: whatever
// cannot be understood is skipped.
RichDocument ReadRtf(std::string_view rtf);
// ReadRtf(rtf), whose first sharedLength bytes many texts share (a template's part before its value): that part
// is read once in each thread, and each text is read on from where it ends.
RichDocument ReadRtfSharing(std::string_view rtf, size_t sharedLength);
// The code page in which a font's \'xx bytes are written (\fcharset); ANSI (0) and default (1) fonts are in
// the document's.
int CodePageOfFontCharset(int charset, int documentCodePage = 1252);
// Windows-1252 RTF that ReadRtf reads back equal.
std::string WriteRtf(const RichDocument& doc);

}  // namespace zt
