// The program's rich-edit control: RTF in and out, the plain text as UTF-16, and the character and paragraph
// formats of the selection (toggles by the uniform-or-mixed rule, face, size, colour, alignment, bullets).
// The operations act on a RichTextBuffer; a window shows that buffer and hands it its content and selection
// around each operation.
#pragma once

#include <cstdint>
#include <string>

#include "render/richtext/rich_text_buffer.h"

namespace zt {

class CFormattedRichEdit {
 public:
  // The buffer that GetUnicodeText fills holds 8191 bytes, the terminating zero character included.
  static constexpr size_t kUnicodeBufferBytes = 8191;
  static constexpr size_t kFaceNameChars = 31;  // the face-name field without its terminator

  struct UnicodeText {
    int32_t reserved = 0;
    int32_t length = 0;  // bytes of UTF-16 text kept
    std::u16string text;
  };

  CFormattedRichEdit() = default;
  explicit CFormattedRichEdit(RichTextBuffer* buffer) : m_buffer(buffer) {}
  CFormattedRichEdit(const CFormattedRichEdit&) = delete;
  CFormattedRichEdit& operator=(const CFormattedRichEdit&) = delete;
  RichTextBuffer& Buffer() { return *m_buffer; }
  const RichTextBuffer& Buffer() const { return *m_buffer; }

  std::string GetRTF() const { return m_buffer->GetRTF(); }
  void SetRTF(const std::string& rtf) { m_buffer->SetRTF(rtf); }
  // The whole text, paragraphs ended by "\r\n"; a text longer than the buffer is cut at a whole character
  // (never inside a surrogate pair) so that the terminator fits.
  UnicodeText GetUnicodeText() const;

  RichCharFormatMasked GetSelectionFormat(uint32_t mask) const { return m_buffer->GetSelectionFormat(mask); }
  void SetSelectionEffects(uint32_t mask, uint32_t effects);
  bool IsSelectionBold() const { return Effects() & kCfeBold; }
  bool IsSelectionItalic() const { return Effects() & kCfeItalic; }
  bool IsSelectionUnderlined() const { return Effects() & kCfeUnderline; }
  // Inverts the effect when the selection is uniform for it, else sets it.
  void ToggleSelectionEffect(uint32_t maskBit, uint32_t effectBit);
  void ToggleBold() { ToggleSelectionEffect(kCfmBold, kCfeBold); }
  void ToggleItalic() { ToggleSelectionEffect(kCfmItalic, kCfeItalic); }
  void ToggleUnderline() { ToggleSelectionEffect(kCfmUnderline, kCfeUnderline); }
  std::string GetSelectionFontName() const { return m_buffer->GetSelectionFormat(kCfmFace).faceName; }
  void SetSelectionFontName(const std::string& face);
  int GetSelectionFontSize() const { return m_buffer->GetSelectionFormat(kCfmSize).height / 20; }
  void SetSelectionFontSize(int points);
  // The system colour dialog (default settings); OK gives the selection the chosen colour, Cancel its present
  // one; either way the colour is no longer automatic.
  void ChooseSelectionColor();

  void SetParagraphAlignment(int alignment);
  void SetParagraphLeft() { SetParagraphAlignment(int(RichAlign::Left)); }
  void SetParagraphCenter() { SetParagraphAlignment(int(RichAlign::Center)); }
  void SetParagraphRight() { SetParagraphAlignment(int(RichAlign::Right)); }
  bool IsParagraphLeft() const { return GetParagraphFormat().alignment == int(RichAlign::Left); }
  bool IsParagraphCenter() const { return GetParagraphFormat().alignment == int(RichAlign::Center); }
  bool IsParagraphRight() const { return GetParagraphFormat().alignment == int(RichAlign::Right); }
  RichParaFormatMasked GetParagraphFormat() const { return m_buffer->GetParaFormat(kPfmAlignment | kPfmNumbering); }
  // Uniformly bulleted paragraphs lose their bullets and indents; others get bullets (an offset of 0
  // becomes 4 twips).
  void ToggleBullet();
  bool IsBulleted() const { return GetParagraphFormat().numbering == kPfnBullet; }

 private:
  uint32_t Effects() const {
    return m_buffer->GetSelectionFormat(kCfmBold | kCfmItalic | kCfmUnderline | kCfmFace | kCfmSize | kCfmColor)
        .effects;
  }

  RichTextBuffer m_own;
  RichTextBuffer* m_buffer = &m_own;
};

}  // namespace zt
