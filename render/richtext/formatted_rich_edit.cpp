/*
 * Turns the buffer's text into a bounded run of UTF-16 and changes the format of whatever is
 * selected in it. The setters fill a masked format and hand it to the buffer, where the mask names
 * the fields to write. The toggles first read the selection's format, whose mask tells which
 * fields are uniform, and reuse that record for writing, so the mask has to be replaced in
 * between.
 */
#include "render/richtext/formatted_rich_edit.h"

#include "platform/controls/colour_dialog.h"
#include "platform/core/text.h"

namespace zt {

CFormattedRichEdit::UnicodeText CFormattedRichEdit::GetUnicodeText() const {
  UnicodeText result;
  const std::u32string text = m_buffer->GetDocument().GetText();
  // Two bytes stay free for the terminator: (8191 - 2) / 2 = 4094 units, with one odd byte unused.
  const size_t maxUnits = (kUnicodeBufferBytes - 2) / 2;
  for (char32_t ch : text) {
    std::u16string piece;
    if (ch == U'\r') {
      piece = u"\r\n";
    } else if (ch == kRichLineBreak) {
      piece = u"\v";
    } else if (ch > 0xFFFF) {
      // U+1F600 gives v = 0xF600 and so the pair D83D DE00.
      const uint32_t v = uint32_t(ch) - 0x10000;
      piece = {char16_t(0xD800 + (v >> 10)), char16_t(0xDC00 + (v & 0x3FF))};
    } else {
      piece = char16_t(ch);
    }
    if (result.text.size() + piece.size() > maxUnits) break;
    result.text += piece;
  }
  result.length = int32_t(result.text.size() * 2);
  return result;
}

void CFormattedRichEdit::SetSelectionEffects(uint32_t mask, uint32_t effects) {
  RichCharFormatMasked f;
  f.mask = mask;
  f.effects = effects;
  m_buffer->SetSelectionFormat(f);
}

void CFormattedRichEdit::ToggleSelectionEffect(uint32_t maskBit, uint32_t effectBit) {
  RichCharFormatMasked f = m_buffer->GetSelectionFormat(maskBit);
  if (f.mask & maskBit)
    f.effects ^= effectBit;
  else
    f.effects |= effectBit;
  // A mixed selection comes back with this bit clear; unless it is set again, the write would name
  // no field to change.
  f.mask = maskBit;
  m_buffer->SetSelectionFormat(f);
}

void CFormattedRichEdit::SetSelectionFontName(const std::string& face) {
  RichCharFormatMasked f;
  f.mask = kCfmFace;
  f.faceName = Left(face, static_cast<int>(kFaceNameChars));
  m_buffer->SetSelectionFormat(f);
}

void CFormattedRichEdit::SetSelectionFontSize(int points) {
  RichCharFormatMasked f;
  f.mask = kCfmSize;
  // Heights are in twips, 20 to the point: 12 points give 240.
  f.height = points * 20;
  m_buffer->SetSelectionFormat(f);
}

void CFormattedRichEdit::ChooseSelectionColor() {
  RichCharFormatMasked f = m_buffer->GetSelectionFormat(kCfmColor);
  CColorDialog dialog;
  if (dialog.DoModal()) f.textColor = dialog.GetColor();
  f.mask = kCfmColor;
  f.effects &= ~kCfeAutoColor;
  m_buffer->SetSelectionFormat(f);
}

void CFormattedRichEdit::SetParagraphAlignment(int alignment) {
  RichParaFormatMasked f;
  f.mask = kPfmAlignment;
  f.alignment = alignment;
  m_buffer->SetParaFormat(f);
}

void CFormattedRichEdit::ToggleBullet() {
  RichParaFormatMasked f = m_buffer->GetParaFormat(kPfmAlignment | kPfmNumbering | kPfmStartIndent | kPfmOffset);
  if ((f.mask & kPfmNumbering) && f.numbering == kPfnBullet) {
    f.numbering = 0;
    f.startIndent = 0;
    f.offset = 0;
    f.mask = kPfmStartIndent | kPfmOffset | kPfmNumbering;
  } else {
    f.numbering = kPfnBullet;
    f.mask = kPfmNumbering;
    // With an offset already there only the numbering is written, so the paragraphs keep their own
    // indents.
    if (f.offset == 0) {
      f.offset = 4;
      f.mask |= kPfmStartIndent | kPfmOffset;
    }
  }
  m_buffer->SetParaFormat(f);
}

}  // namespace zt
