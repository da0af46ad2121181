// The rich-edit control without a window: RTF in and out, a selection, plain-text replacement, paragraph
// alignment and character formats. The view keeps one as its hidden formatting control; a window control
// is a shell over it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/richtext/rich_text.h"

namespace zt {

// Mask and effect bits of a character format, as the rich-edit character format numbers them.
enum : uint32_t {
  kCfmBold = 0x00000001,
  kCfmItalic = 0x00000002,
  kCfmUnderline = 0x00000004,
  kCfmStrikeOut = 0x00000008,
  kCfmCharset = 0x08000000,
  kCfmFace = 0x20000000,
  kCfmColor = 0x40000000,
  kCfmSize = 0x80000000,
};
enum : uint32_t {
  kCfeBold = 0x00000001,
  kCfeItalic = 0x00000002,
  kCfeUnderline = 0x00000004,
  kCfeStrikeOut = 0x00000008,
  kCfeAutoColor = 0x40000000,
};

// Mask bits of a paragraph format, and the numbering style of a bullet, as the rich-edit paragraph format
// numbers them.
enum : uint32_t {
  kPfmStartIndent = 0x00000001,
  kPfmOffset = 0x00000004,
  kPfmAlignment = 0x00000008,
  kPfmNumbering = 0x00000020,
};
constexpr int kPfnBullet = 1;

// A paragraph format with the mask of the fields that hold (on reading: that are the same over every selected
// paragraph; on setting: that are to be applied).
struct RichParaFormatMasked {
  uint32_t mask = 0;
  int numbering = 0;    // 0 none, kPfnBullet
  int startIndent = 0;  // twips
  int offset = 0;       // twips
  int alignment = 1;    // 1 left, 2 right, 3 centre, 4 justify
};

// A character format with the mask of the fields that hold (on reading: that are the same over the whole
// selection; on setting: that are to be applied).
struct RichCharFormatMasked {
  uint32_t mask = 0;
  uint32_t effects = 0;
  int32_t height = 0;      // twips
  uint32_t textColor = 0;  // 0x00BBGGRR
  uint8_t charset = 0;
  uint8_t pitchAndFamily = 0;
  std::string faceName;  // UTF-8
};

class RichTextBuffer {
 public:
  RichTextBuffer();

  // Replaces the whole content; the selection becomes the start.
  void SetRTF(const std::string& rtf);
  // The content as RTF: while it is still what SetRTF read, the very text SetRTF was given (an OK that changed
  // nothing rewrites no label's text in this program's own RTF dialect).
  std::string GetRTF() const;
  RichDocument GetDocument() const;

  // Characters, with one for each paragraph end but the last.
  int GetTextLength() const { return int(m_text.size()); }
  // (0, -1) selects everything; a start of -1 removes the selection and leaves the insertion point where
  // it is; an end of -1 or beyond the text means the end.
  void SetSel(int start, int end);
  int GetSelStart() const { return m_selStart; }
  int GetSelEnd() const { return m_selEnd; }
  // Windows-1252, paragraph ends as "\r".
  std::string GetSelText() const;
  // Plain Windows-1252 text in place of the selection, in the current format, with no undo: "\r\n", "\r"
  // and "\n" end paragraphs. The insertion point follows the inserted text.
  void ReplaceSel(const std::string& text);
  // The line of a character: paragraphs are lines, since nothing wraps here.
  int LineFromChar(int index) const;
  // Alignment (1 left, 2 right, 3 centre, 4 justify) of every paragraph the selection touches.
  void SetParagraphAlignment(int alignment);
  int GetParagraphAlignment() const;
  // The paragraph format of the paragraphs the selection touches: fields that differ leave the mask.
  RichParaFormatMasked GetParaFormat(uint32_t mask) const;
  void SetParaFormat(const RichParaFormatMasked& format);
  // The selection's character format: fields that differ within the selection leave the mask.
  RichCharFormatMasked GetSelectionFormat(uint32_t mask) const;
  // Applies the masked fields to the selection, or to the insertion format when nothing is selected.
  void SetSelectionFormat(const RichCharFormatMasked& format);

 private:
  int FormatIndex(const RichCharFormat& f);
  int ParagraphOf(int index) const;
  int InsertionFormat() const;

  std::u32string m_text;       // paragraph ends are '\r'
  std::vector<int> m_formats;  // per character, into m_pool; a paragraph end carries its mark
  struct ParaFormat {
    RichAlign align = RichAlign::Left;
    bool bullet = false;
    int startIndent = 0;
    int offset = 0;
  };
  std::vector<ParaFormat> m_aligns;  // per paragraph
  int m_lastMark = 0;                // mark of the last paragraph
  std::vector<RichCharFormat> m_pool;
  int m_selStart = 0;
  int m_selEnd = 0;
  int m_insertFormat = 0;
  std::string m_loadedRtf;
  RichDocument m_loadedDocument;
};

}  // namespace zt
