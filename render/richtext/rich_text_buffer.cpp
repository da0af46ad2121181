/*
 * Keeps an editable rich text as parallel arrays: code points with '\r' between paragraphs, one
 * index into a pool of character formats per character, and one paragraph format per paragraph.
 * Loading flattens the parsed document into them, and reading back rebuilds paragraphs and runs
 * from them. Edits and queries work on the selection, so SetSel comes first; it also picks the
 * format that ReplaceSel gives to inserted text. The arrays must stay in step: as many format
 * indices as characters, and one paragraph format more than there are '\r' in the text.
 */
#include "render/richtext/rich_text_buffer.h"

#include <algorithm>
#include <iterator>

#include "platform/core/text.h"

namespace zt {

RichTextBuffer::RichTextBuffer() {
  // Both need an entry before the first load: an empty text is still one paragraph, and m_lastMark
  // and m_insertFormat start at index 0.
  m_pool.push_back(RichCharFormat{});
  m_aligns.push_back(ParaFormat{});
}

// Equal formats share an index, so the pool grows only with distinct ones. Adding one may move the
// pool's storage, which invalidates references into it.
int RichTextBuffer::FormatIndex(const RichCharFormat& f) {
  for (size_t i = 0; i < m_pool.size(); ++i)
    if (m_pool[i] == f) return int(i);
  m_pool.push_back(f);
  return int(m_pool.size() - 1);
}

void RichTextBuffer::SetRTF(const std::string& rtf) {
  RichDocument doc = ReadRtf(rtf);
  m_text.clear();
  m_formats.clear();
  m_aligns.clear();
  m_pool.clear();
  for (size_t p = 0; p < doc.paragraphs.size(); ++p) {
    const RichParagraph& para = doc.paragraphs[p];
    for (const RichRun& run : para.runs) {
      int f = FormatIndex(run.format);
      m_text += run.text;
      m_formats.insert(m_formats.end(), run.text.size(), f);
    }
    m_aligns.push_back(ParaFormat{para.align, para.bullet, para.startIndent, para.offset});
    int mark = FormatIndex(para.mark);
    // The last paragraph has no '\r' to carry its mark, so m_lastMark holds it: "xxyy" and "zz"
    // give 7 characters and 2 paragraph formats.
    if (p + 1 < doc.paragraphs.size()) {
      m_text += U'\r';
      m_formats.push_back(mark);
    } else {
      m_lastMark = mark;
    }
  }
  // Has to follow the loop: it reads the new text, formats and last mark to replace an insertion
  // format that still indexes the old pool.
  SetSel(0, 0);
  m_loadedRtf = rtf;
  // Taken from the buffer and not from doc, because GetDocument joins neighbouring runs of equal
  // format and GetRTF must compare like with like.
  m_loadedDocument = GetDocument();
}

RichDocument RichTextBuffer::GetDocument() const {
  RichDocument doc;
  doc.paragraphs.clear();
  RichParagraph para;
  size_t p = 0;
  // The extra pass at the text's end closes the last paragraph, so an empty text gives one
  // paragraph without runs.
  for (size_t i = 0; i <= m_text.size(); ++i) {
    if (i == m_text.size() || m_text[i] == U'\r') {
      const ParaFormat& pf = m_aligns[std::min(p, m_aligns.size() - 1)];
      para.align = pf.align;
      para.bullet = pf.bullet;
      para.startIndent = pf.startIndent;
      para.offset = pf.offset;
      para.mark = m_pool[size_t(i == m_text.size() ? m_lastMark : m_formats[i])];
      doc.paragraphs.push_back(std::move(para));
      para = RichParagraph{};
      ++p;
      continue;
    }
    const RichCharFormat& f = m_pool[size_t(m_formats[i])];
    if (para.runs.empty() || !(para.runs.back().format == f)) para.runs.push_back(RichRun{f, {}});
    para.runs.back().text += m_text[i];
  }
  return doc;
}

std::string RichTextBuffer::GetRTF() const {
  RichDocument doc = GetDocument();
  // Text nobody edited goes back as it came, with whatever its writer put around it.
  if (doc == m_loadedDocument && !m_loadedRtf.empty()) return m_loadedRtf;
  return WriteRtf(doc);
}

// Looks in turn at the first selected character, the one before the caret, the one after it and
// the last mark. A '\r' before the caret is passed over, since it ends the previous paragraph; in
// an empty middle paragraph the character after the caret is its own '\r', whose format is its
// mark.
int RichTextBuffer::InsertionFormat() const {
  int len = GetTextLength();
  if (m_selEnd > m_selStart) return m_formats[size_t(m_selStart)];
  int i = m_selStart;
  if (i > 0 && m_text[size_t(i - 1)] != U'\r') return m_formats[size_t(i - 1)];
  if (i < len) return m_formats[size_t(i)];
  return m_lastMark;
}

// In a text of 7, (6, 2) gives 2 to 6 and (5, 100) gives 5 to 7. The result keeps 0 <= m_selStart
// <= m_selEnd <= length, which the unchecked indexing elsewhere relies on.
void RichTextBuffer::SetSel(int start, int end) {
  int len = GetTextLength();
  if (start == -1) {
    m_selStart = m_selEnd;
  } else {
    if (end < 0 || end > len) end = len;
    start = std::clamp(start, 0, len);
    if (start > end) std::swap(start, end);
    m_selStart = start;
    m_selEnd = end;
  }
  m_insertFormat = InsertionFormat();
}

std::string RichTextBuffer::GetSelText() const {
  return FromCodePoints(std::u32string_view(m_text).substr(size_t(m_selStart), size_t(m_selEnd - m_selStart)));
}

// Counts the '\r' before index, so a '\r' belongs to the paragraph it ends: in "xxyy\rzz" index 4
// is in paragraph 0 and index 5 in paragraph 1.
int RichTextBuffer::ParagraphOf(int index) const {
  index = std::clamp(index, 0, GetTextLength());
  return int(std::count(m_text.begin(), m_text.begin() + index, U'\r'));
}

void RichTextBuffer::ReplaceSel(const std::string& text) {
  int format = m_insertFormat;
  int start = m_selStart;
  int p = ParagraphOf(start);
  // Counted before the erase takes the marks away. Replacing 3 to 5 of "xxyy\rzz" by "a\nb\rc"
  // drops one paragraph format, adds two and leaves the caret at 3 + 5 = 8.
  int removedMarks = int(std::count(m_text.begin() + start, m_text.begin() + m_selEnd, U'\r'));
  m_text.erase(size_t(start), size_t(m_selEnd - start));
  m_formats.erase(m_formats.begin() + start, m_formats.begin() + m_selEnd);
  // The merged paragraph keeps the mark, and so the alignment, of the last paragraph it takes in.
  m_aligns.erase(m_aligns.begin() + p, m_aligns.begin() + p + removedMarks);

  std::u32string insert;
  const std::u32string chars = ToCodePoints(text);
  for (size_t i = 0; i < chars.size(); ++i) {
    const char32_t c = chars[i];
    if (c == U'\r' || c == U'\n') {
      if (c == U'\r' && i + 1 < chars.size() && chars[i + 1] == U'\n') ++i;
      insert += U'\r';
      // The new '\r' needs a paragraph format of its own; the copy gives both halves of a split
      // paragraph the same alignment, bullet and indents.
      m_aligns.insert(m_aligns.begin() + p, m_aligns[size_t(p)]);
      continue;
    }
    if (c < 0x20 && c != U'\t' && c != 0x0B) continue;
    insert += c;
  }
  m_text.insert(size_t(start), insert);
  m_formats.insert(m_formats.begin() + start, insert.size(), format);
  m_selStart = m_selEnd = start + int(insert.size());
  // Keeping the format lets the next ReplaceSel go on in it, even when this one emptied the text.
  m_insertFormat = format;
}

int RichTextBuffer::LineFromChar(int index) const {
  if (index < 0) index = m_selStart;
  return ParagraphOf(index);
}

void RichTextBuffer::SetParagraphAlignment(int alignment) {
  if (alignment < 1 || alignment > 4) return;
  int first = ParagraphOf(m_selStart);
  int last = ParagraphOf(m_selEnd);
  for (int p = first; p <= last && p < int(m_aligns.size()); ++p) m_aligns[size_t(p)].align = RichAlign(alignment);
}

int RichTextBuffer::GetParagraphAlignment() const { return int(m_aligns[size_t(ParagraphOf(m_selStart))].align); }

// Comparing with the first paragraph is enough, since fields equal to its own are equal to each
// other. A field that leaves the mask still holds the first paragraph's value.
RichParaFormatMasked RichTextBuffer::GetParaFormat(uint32_t mask) const {
  const int first = ParagraphOf(m_selStart);
  const int last = std::min(ParagraphOf(m_selEnd), int(m_aligns.size()) - 1);
  const ParaFormat& f = m_aligns[size_t(first)];
  RichParaFormatMasked m;
  m.mask = mask;
  m.alignment = int(f.align);
  m.numbering = f.bullet ? kPfnBullet : 0;
  m.startIndent = f.startIndent;
  m.offset = f.offset;
  for (int p = first + 1; p <= last; ++p) {
    const ParaFormat& g = m_aligns[size_t(p)];
    if (g.align != f.align) m.mask &= ~kPfmAlignment;
    if (g.bullet != f.bullet) m.mask &= ~kPfmNumbering;
    if (g.startIndent != f.startIndent) m.mask &= ~kPfmStartIndent;
    if (g.offset != f.offset) m.mask &= ~kPfmOffset;
  }
  return m;
}

void RichTextBuffer::SetParaFormat(const RichParaFormatMasked& format) {
  const int first = ParagraphOf(m_selStart);
  const int last = std::min(ParagraphOf(m_selEnd), int(m_aligns.size()) - 1);
  for (int p = first; p <= last; ++p) {
    ParaFormat& f = m_aligns[size_t(p)];
    // An alignment out of range is skipped, while the other masked fields still apply.
    if ((format.mask & kPfmAlignment) && format.alignment >= 1 && format.alignment <= 4)
      f.align = RichAlign(format.alignment);
    if (format.mask & kPfmNumbering) f.bullet = format.numbering == kPfnBullet;
    if (format.mask & kPfmStartIndent) f.startIndent = format.startIndent;
    if (format.mask & kPfmOffset) f.offset = format.offset;
  }
}

namespace {

// The font table's family words by the high nibble of a pitch-and-family byte.
constexpr const char* kFamilyWords[] = {"nil", "roman", "swiss", "modern", "script", "decor"};

// The table index goes into the high nibble and the pitch into the low two bits: "swiss" with
// pitch 1 gives 0x21. A word not in the table counts as family 0.
uint8_t PitchAndFamily(const RichCharFormat& f) {
  uint8_t family = 0;
  for (size_t i = 0; i < std::size(kFamilyWords); ++i)
    if (f.family == kFamilyWords[i]) family = uint8_t(i << 4);
  return uint8_t(family | (f.pitch & 0x3));
}

RichCharFormatMasked ToMasked(const RichCharFormat& f, uint32_t mask) {
  RichCharFormatMasked m;
  m.mask = mask;
  if (f.bold) m.effects |= kCfeBold;
  if (f.italic) m.effects |= kCfeItalic;
  if (f.underline) m.effects |= kCfeUnderline;
  if (f.strike) m.effects |= kCfeStrikeOut;
  if (f.autoColor) m.effects |= kCfeAutoColor;
  // A half-point is 10 twips: 40 half-points read as 400.
  m.height = f.halfPoints * 10;
  m.textColor = f.autoColor ? 0 : f.color;
  m.charset = uint8_t(f.charset);
  m.pitchAndFamily = PitchAndFamily(f);
  m.faceName = f.face;
  return m;
}

uint32_t Differences(const RichCharFormat& a, const RichCharFormat& b) {
  uint32_t d = 0;
  if (a.bold != b.bold) d |= kCfmBold;
  if (a.italic != b.italic) d |= kCfmItalic;
  if (a.underline != b.underline) d |= kCfmUnderline;
  if (a.strike != b.strike) d |= kCfmStrikeOut;
  if (a.halfPoints != b.halfPoints) d |= kCfmSize;
  if (a.autoColor != b.autoColor || a.color != b.color) d |= kCfmColor;
  if (a.face != b.face) d |= kCfmFace;
  if (a.charset != b.charset) d |= kCfmCharset;
  return d;
}

// Works on a copy, because other characters may share the pool entry that was passed in.
RichCharFormat Apply(RichCharFormat f, const RichCharFormatMasked& m) {
  if (m.mask & kCfmBold) f.bold = m.effects & kCfeBold;
  if (m.mask & kCfmItalic) f.italic = m.effects & kCfeItalic;
  if (m.mask & kCfmUnderline) f.underline = m.effects & kCfeUnderline;
  if (m.mask & kCfmStrikeOut) f.strike = m.effects & kCfeStrikeOut;
  // Twips back to half-points without the remainder: 405 gives 40. The lower bound keeps the size
  // above zero.
  if (m.mask & kCfmSize) f.halfPoints = std::clamp(m.height / 10, 1, 3276);
  if (m.mask & kCfmColor) {
    f.autoColor = m.effects & kCfeAutoColor;
    // Automatic colour stores 0, so no leftover value makes two such formats differ.
    f.color = f.autoColor ? 0 : (m.textColor & 0xFFFFFF);
  }
  if (m.mask & kCfmFace) f.face = m.faceName;
  // A face given with its pitch and family takes them along; 0 leaves the text's own.
  if ((m.mask & kCfmFace) && m.pitchAndFamily != 0 && (m.pitchAndFamily >> 4) < std::size(kFamilyWords)) {
    f.family = kFamilyWords[m.pitchAndFamily >> 4];
    f.pitch = m.pitchAndFamily & 0x3;
  }
  if (m.mask & kCfmCharset) f.charset = m.charset;
  return f;
}

}  // namespace

RichCharFormatMasked RichTextBuffer::GetSelectionFormat(uint32_t mask) const {
  if (m_selEnd <= m_selStart) return ToMasked(m_pool[size_t(m_insertFormat)], mask);
  const RichCharFormat& first = m_pool[size_t(m_formats[size_t(m_selStart)])];
  uint32_t differ = 0;
  for (int i = m_selStart + 1; i < m_selEnd; ++i) differ |= Differences(first, m_pool[size_t(m_formats[size_t(i)])]);
  return ToMasked(first, mask & ~differ);
}

void RichTextBuffer::SetSelectionFormat(const RichCharFormatMasked& format) {
  if (m_selEnd <= m_selStart) {
    // No text changes here: the format waits for ReplaceSel, and a SetSel in between replaces it.
    m_insertFormat = FormatIndex(Apply(m_pool[size_t(m_insertFormat)], format));
    return;
  }
  // Characters are converted one by one, so differences in unmasked fields survive; a '\r' in the
  // range has its mark changed the same way.
  for (int i = m_selStart; i < m_selEnd; ++i)
    m_formats[size_t(i)] = FormatIndex(Apply(m_pool[size_t(m_formats[size_t(i)])], format));
  // Selecting everything takes in the last paragraph's mark as well.
  if (m_selStart == 0 && m_selEnd == GetTextLength())
    m_lastMark = FormatIndex(Apply(m_pool[size_t(m_lastMark)], format));
  m_insertFormat = InsertionFormat();
}

}  // namespace zt
