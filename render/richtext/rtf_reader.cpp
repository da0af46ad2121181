// RTF reader. Input comes from label files, drop files and database values, so nothing in it is trusted:
// group depth is bounded, numbers saturate at 32 bits, tables are bounded and every index is checked.
#include <glib.h>

#include <algorithm>
#include <climits>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/shift_jis.h"
#include "platform/core/text.h"
#include "render/richtext/rich_text.h"

namespace zt {

std::u32string RichDocument::GetText() const {
  std::u32string text;
  for (size_t p = 0; p < paragraphs.size(); ++p) {
    if (p > 0) text += U'\r';
    for (const RichRun& run : paragraphs[p].runs) text += run.text;
  }
  return text;
}

namespace {

constexpr size_t kMaxDepth = 256;
constexpr size_t kMaxFonts = 4096;
constexpr size_t kMaxColors = 4096;
constexpr size_t kMaxFontName = 256;
constexpr int kMaxUnicodeSkip = 16;
constexpr int kMaxHalfPoints = 3276;  // 1638 points, the largest size the rich-edit format holds

enum class Dest { Text, FontTable, ColorTable, Skip };

struct FontEntry {
  std::string face;
  std::string family = "nil";
  int charset = 0;
  int pitch = 0;
};

struct State {
  Dest dest = Dest::Text;
  int font = -1;  // -1: the default font
  int halfPoints = 24;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  int color = 0;
  int unicodeSkip = 1;
  RichAlign align = RichAlign::Left;
  bool bullet = false;
  int leftIndent = 0;
  int firstIndent = 0;
};

void AppendUtf8Decoded(std::u32string& out, const std::string& utf8) {
  glong count = 0;
  gunichar* chars = g_utf8_to_ucs4_fast(utf8.c_str(), glong(utf8.size()), &count);
  for (glong i = 0; i < count; ++i) out += char32_t(chars[i]);
  g_free(chars);
}

bool IsShiftJisLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

std::string DecodeName(const std::string& bytes, int charset) {
  if (charset == 128) {
    if (auto utf8 = ShiftJisToUtf8(bytes)) return *utf8;
  }
  return ToUtf8(bytes);
}

class Reader {
 public:
  explicit Reader(std::string_view in) : m_in(in) {}

  RichDocument Read() {
    size_t start = 0;
    while (start < m_in.size() && IsSpace(m_in[start])) ++start;
    if (m_in.substr(start, 5) != "{\\rtf") return ReadPlain();
    m_pos = start + 1;
    m_saved.push_back(m_state);  // the root group
    while (m_pos < m_in.size() && !m_done) Step();
    Finish();
    return std::move(m_doc);
  }

 private:
  RichDocument ReadPlain() {
    RichCharFormat format;
    for (size_t i = 0; i < m_in.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(m_in[i]);
      if (c == '\r' || c == '\n') {
        if (c == '\r' && i + 1 < m_in.size() && m_in[i + 1] == '\n') ++i;
        m_paragraph.mark = format;
        m_doc.paragraphs.push_back(std::move(m_paragraph));
        m_paragraph = RichParagraph{};
        continue;
      }
      if (c < 0x20 && c != '\t' && c != 0x0B) continue;
      char32_t outside = 0;
      if (size_t n = OutsideCharAt(m_in, i, &outside)) {
        AppendChar(outside, format);
        i += n - 1;
        continue;
      }
      AppendChar(Cp1252ToUnicode(c), format);
    }
    m_paragraph.mark = format;
    m_doc.paragraphs.push_back(std::move(m_paragraph));
    m_doc.paragraphs.erase(m_doc.paragraphs.begin());  // the default paragraph the document began with
    return std::move(m_doc);
  }

  void Step() {
    unsigned char c = static_cast<unsigned char>(m_in[m_pos++]);
    switch (c) {
      case '{':
        OpenGroup();
        return;
      case '}':
        CloseGroup();
        return;
      case '\\':
        ControlWord();
        return;
      case '\r':
      case '\n':
        return;
      default:
        if (c == '\t') {
          TextChar(U'\t');
        } else if (c >= 0x20) {
          if (m_state.dest == Dest::Text && c >= 0x80) {
            // Raw bytes are in the document's ANSI code page, whatever the font.
            // A character the program holds as an escape counts as one.
            char32_t outside = 0;
            const size_t n = OutsideCharAt(m_in, m_pos - 1, &outside);
            if (n) m_pos += n - 1;
            if (m_skip > 0) {
              --m_skip;
            } else {
              EmitChar(n ? outside : Cp1252ToUnicode(c));
            }
          } else {
            TextByte(c, false);
          }
        }
        return;
    }
  }

  void OpenGroup() {
    m_skip = 0;
    if (m_saved.size() >= kMaxDepth) {
      ++m_overflow;
      return;
    }
    m_saved.push_back(m_state);
  }

  void CloseGroup() {
    m_skip = 0;
    m_numberingGroup = false;
    if (m_overflow > 0) {
      --m_overflow;
      return;
    }
    if (m_state.dest == Dest::FontTable) CommitFont();
    if (m_state.dest == Dest::ColorTable && m_colorPending) CommitColor();
    if (m_saved.size() <= 1) {
      m_done = true;
      return;
    }
    m_state = m_saved.back();
    m_saved.pop_back();
  }

  void Finish() {
    FlushLead();
    if (m_paragraph.runs.empty()) {
      m_paragraph.mark = CurrentFormat();
      TakeParagraphState();
    }
    m_doc.paragraphs.push_back(std::move(m_paragraph));
    m_doc.paragraphs.erase(m_doc.paragraphs.begin());  // the default paragraph the document began with
    // The last paragraph mark of the document adds no paragraph.
    if (m_doc.paragraphs.size() > 1 && m_doc.paragraphs.back().runs.empty() && m_endedByPar)
      m_doc.paragraphs.pop_back();
  }

  // Saturating: a number never overflows, however many digits it has.
  static int Saturate(long long v) { return int(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

  void ControlWord() {
    if (m_pos >= m_in.size()) return;
    unsigned char c = static_cast<unsigned char>(m_in[m_pos]);
    if (!g_ascii_isalpha(c)) {
      ++m_pos;
      ControlSymbol(c);
      return;
    }
    // a view of the input, not a copy: every label of a merge reads its text again
    const size_t start = m_pos;
    while (m_pos < m_in.size() && g_ascii_isalpha(static_cast<unsigned char>(m_in[m_pos]))) ++m_pos;
    const std::string_view word = m_in.substr(start, std::min<size_t>(m_pos - start, 32));
    bool hasParam = false;
    bool negative = false;
    long long value = 0;
    if (m_pos < m_in.size() && m_in[m_pos] == '-' && m_pos + 1 < m_in.size() && g_ascii_isdigit(m_in[m_pos + 1])) {
      negative = true;
      ++m_pos;
    }
    while (m_pos < m_in.size() && g_ascii_isdigit(static_cast<unsigned char>(m_in[m_pos]))) {
      hasParam = true;
      if (value <= INT_MAX) value = value * 10 + (m_in[m_pos] - '0');
      ++m_pos;
    }
    if (m_pos < m_in.size() && m_in[m_pos] == ' ') ++m_pos;
    int param = Saturate(negative ? -value : value);
    if (word != "u") m_skip = 0;
    Word(word, hasParam, param);
  }

  void ControlSymbol(unsigned char c) {
    switch (c) {
      case '\'': {
        int hi = m_pos < m_in.size() ? g_ascii_xdigit_value(m_in[m_pos]) : -1;
        int lo = m_pos + 1 < m_in.size() ? g_ascii_xdigit_value(m_in[m_pos + 1]) : -1;
        if (hi < 0 || lo < 0) return;
        m_pos += 2;
        TextByte(static_cast<unsigned char>(hi * 16 + lo), true);
        return;
      }
      case '\\':
      case '{':
      case '}':
        TextByte(c, false);
        return;
      case '~':
        m_skip = 0;
        TextChar(0xA0);
        return;
      case '_':
        m_skip = 0;
        TextChar(U'-');
        return;
      case '*':
        m_skip = 0;
        m_state.dest = Dest::Skip;
        return;
      case '\r':
      case '\n':
        m_skip = 0;
        Paragraph();
        return;
      default:
        m_skip = 0;
        return;
    }
  }

  void Word(std::string_view w, bool hasParam, int param) {
    if (m_state.dest == Dest::Skip) {
      if (w == "bin") SkipBinary(hasParam ? param : 0);
      // The bullet of a paragraph is told inside its (ignorable) numbering group.
      if (w == "pnlvlblt" && m_numberingGroup && !m_saved.empty()) m_saved.back().bullet = true;
      if (w == "pn") m_numberingGroup = true;
      return;
    }
    if (w == "bin") {
      SkipBinary(hasParam ? param : 0);
    } else if (w == "fonttbl") {
      m_state.dest = Dest::FontTable;
    } else if (w == "colortbl") {
      m_state.dest = Dest::ColorTable;
      m_colorPending = false;
    } else if (IsSkippedDestination(w)) {
      m_state.dest = Dest::Skip;
      m_numberingGroup = w == "pn";
    } else if (m_state.dest == Dest::FontTable) {
      FontTableWord(w, param);
    } else if (m_state.dest == Dest::ColorTable) {
      int v = std::clamp(param, 0, 255);
      if (w == "red")
        m_red = v, m_colorPending = true;
      else if (w == "green")
        m_green = v, m_colorPending = true;
      else if (w == "blue")
        m_blue = v, m_colorPending = true;
    } else {
      TextWord(w, hasParam, param);
    }
  }

  static bool IsSkippedDestination(std::string_view w) {
    static constexpr std::string_view kSkipped[] = {
        "stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf", "footer", "footerl",
        "footerr", "footerf", "footnote", "annotation", "listtable", "listoverridetable", "revtbl", "rsidtbl",
        "generator", "xmlnstbl", "themedata", "colorschememapping", "latentstyles", "datastore", "fldinst",
        "filetbl", "pgdsctbl", "author", "operator", "title", "subject", "keywords", "comment", "doccomm", "pn",
        "pntext", "listtext"};
    for (std::string_view s : kSkipped)
      if (w == s) return true;
    return false;
  }

  void FontTableWord(std::string_view w, int param) {
    if (w == "f") {
      CommitFont();
      m_fontNumber = param;
      m_font = FontEntry{};
      m_fontName.clear();
      m_fontOpen = true;
    } else if (w == "fcharset") {
      m_font.charset = std::clamp(param, 0, 255);
    } else if (w == "fprq") {
      m_font.pitch = std::clamp(param, 0, 2);
    } else if (w == "fnil" || w == "froman" || w == "fswiss" || w == "fmodern" || w == "fscript" || w == "fdecor" ||
               w == "ftech" || w == "fbidi") {
      m_font.family = std::string(w.substr(1));
    }
  }

  void CommitFont() {
    if (!m_fontOpen) return;
    m_fontOpen = false;
    std::string name = Trim(m_fontName);
    m_font.face = DecodeName(name, m_font.charset);
    if (m_fonts.size() < kMaxFonts || m_fonts.count(m_fontNumber)) m_fonts[m_fontNumber] = m_font;
  }

  void CommitColor() {
    if (m_colors.size() < kMaxColors) {
      if (m_colorPending)
        m_colors.push_back(uint32_t(m_red) | (uint32_t(m_green) << 8) | (uint32_t(m_blue) << 16));
      else
        m_colors.push_back(std::nullopt);
    }
    m_red = m_green = m_blue = 0;
    m_colorPending = false;
  }

  void TextWord(std::string_view w, bool hasParam, int param) {
    bool on = !hasParam || param != 0;
    State& s = m_state;
    if (w == "par") {
      Paragraph();
    } else if (w == "line") {
      TextChar(kRichLineBreak);
    } else if (w == "tab") {
      TextChar(U'\t');
    } else if (w == "pard") {
      s.align = RichAlign::Left;
      s.bullet = false;
      s.leftIndent = s.firstIndent = 0;
    } else if (w == "li") {
      s.leftIndent = param;
    } else if (w == "fi") {
      s.firstIndent = param;
    } else if (w == "plain") {
      s.font = -1;
      s.halfPoints = 24;
      s.bold = s.italic = s.underline = s.strike = false;
      s.color = 0;
    } else if (w == "deff") {
      m_defaultFont = param;
    } else if (w == "f") {
      s.font = param;
    } else if (w == "fs") {
      s.halfPoints = hasParam ? std::clamp(param, 1, kMaxHalfPoints) : 24;
    } else if (w == "b") {
      s.bold = on;
    } else if (w == "i") {
      s.italic = on;
    } else if (w == "ul") {
      s.underline = on;
    } else if (w == "ulnone") {
      s.underline = false;
    } else if (w == "strike") {
      s.strike = on;
    } else if (w == "cf") {
      s.color = param;
    } else if (w == "ql") {
      s.align = RichAlign::Left;
    } else if (w == "qc") {
      s.align = RichAlign::Center;
    } else if (w == "qr") {
      s.align = RichAlign::Right;
    } else if (w == "qj") {
      s.align = RichAlign::Justify;
    } else if (w == "uc") {
      s.unicodeSkip = std::clamp(param, 0, kMaxUnicodeSkip);
    } else if (w == "u") {
      UnicodeChar(param);
    }
  }

  void SkipBinary(int count) {
    size_t left = m_in.size() - m_pos;
    m_pos += std::min<size_t>(left, size_t(std::max(count, 0)));
  }

  void UnicodeChar(int param) {
    char32_t unit = char32_t(uint16_t(param));  // signed 16-bit values
    m_skip = m_state.unicodeSkip;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      m_highSurrogate = unit;
      return;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
      if (m_highSurrogate) EmitChar(0x10000 + ((m_highSurrogate - 0xD800) << 10) + (unit - 0xDC00));
      m_highSurrogate = 0;
      return;
    }
    m_highSurrogate = 0;
    EmitChar(unit);
  }

  // A byte of text: in the font table the font's name, elsewhere a character in the code page of the font.
  void TextByte(unsigned char b, bool escaped) {
    if (m_state.dest == Dest::Skip) return;
    if (m_state.dest == Dest::FontTable) {
      if (b == ';') {
        CommitFont();
      } else if (m_fontOpen && m_fontName.size() < kMaxFontName) {
        m_fontName += char(b);
      }
      return;
    }
    if (m_state.dest == Dest::ColorTable) {
      if (b == ';') CommitColor();
      return;
    }
    if (m_skip > 0) {
      --m_skip;
      return;
    }
    int charset = CurrentFont().charset;
    if (charset == 2 && escaped) {
      EmitChar(0xF000 + b);
    } else if (charset == 128) {
      ShiftJisByte(b);
    } else {
      EmitChar(Cp1252ToUnicode(b));
    }
  }

  void ShiftJisByte(unsigned char b) {
    if (m_lead >= 0) {
      std::string pair{char(m_lead), char(b)};
      m_lead = -1;
      if (auto utf8 = ShiftJisToUtf8(pair)) {
        std::u32string chars;
        AppendUtf8Decoded(chars, *utf8);
        for (char32_t ch : chars) EmitChar(ch);
      } else {
        EmitChar(U'?');
      }
      return;
    }
    if (IsShiftJisLead(b)) {
      m_lead = b;
      return;
    }
    if (b >= 0xA1 && b <= 0xDF) {
      if (auto utf8 = ShiftJisToUtf8(std::string(1, char(b)))) {
        std::u32string chars;
        AppendUtf8Decoded(chars, *utf8);
        for (char32_t ch : chars) EmitChar(ch);
        return;
      }
    }
    EmitChar(b < 0x80 ? char32_t(b) : U'?');
  }

  void FlushLead() {
    if (m_lead >= 0) {
      m_lead = -1;
      EmitChar(U'?');
    }
  }

  // A character given by a control word or symbol (not subject to the \uc skip).
  void TextChar(char32_t ch) {
    if (m_state.dest != Dest::Text) return;
    m_skip = 0;
    EmitChar(ch);
  }

  void EmitChar(char32_t ch) {
    if (m_state.dest != Dest::Text) return;
    if (m_lead >= 0 && ch != 0) FlushLeadBefore();
    if (ch < 0x20 && ch != U'\t' && ch != kRichLineBreak) return;
    AppendChar(ch, CurrentFormat());
    TakeParagraphState();
  }

  void FlushLeadBefore() {
    m_lead = -1;
    AppendChar(U'?', CurrentFormat());
  }

  void AppendChar(char32_t ch, const RichCharFormat& format) {
    if (m_paragraph.runs.empty() || !(m_paragraph.runs.back().format == format))
      m_paragraph.runs.push_back(RichRun{format, {}});
    m_paragraph.runs.back().text += ch;
    m_paragraph.mark = format;
  }

  void Paragraph() {
    if (m_state.dest != Dest::Text) return;
    FlushLead();
    m_paragraph.mark = CurrentFormat();
    TakeParagraphState();
    m_doc.paragraphs.push_back(std::move(m_paragraph));
    m_paragraph = RichParagraph{};
    TakeParagraphState();
    m_endedByPar = true;
  }

  // The paragraph gets the alignment, bullet and indents in force (first line at \li + \fi, the others at
  // \li).
  void TakeParagraphState() {
    m_paragraph.align = m_state.align;
    m_paragraph.bullet = m_state.bullet;
    m_paragraph.startIndent = Saturate((long long)m_state.leftIndent + m_state.firstIndent);
    m_paragraph.offset = Saturate(-(long long)m_state.firstIndent);
  }

  const FontEntry& CurrentFont() const {
    static const FontEntry kArial{"Arial", "swiss", 0, 0};
    auto it = m_fonts.find(m_state.font < 0 ? m_defaultFont : m_state.font);
    if (it == m_fonts.end()) it = m_fonts.find(m_defaultFont);
    if (it == m_fonts.end() || it->second.face.empty()) return kArial;
    return it->second;
  }

  RichCharFormat CurrentFormat() const {
    RichCharFormat f;
    const FontEntry& font = CurrentFont();
    f.face = font.face;
    f.family = font.family;
    f.charset = font.charset;
    f.pitch = font.pitch;
    f.halfPoints = m_state.halfPoints;
    f.bold = m_state.bold;
    f.italic = m_state.italic;
    f.underline = m_state.underline;
    f.strike = m_state.strike;
    int index = m_state.color;
    if (index > 0 && size_t(index) < m_colors.size() && m_colors[size_t(index)]) {
      f.autoColor = false;
      f.color = *m_colors[size_t(index)];
    }
    return f;
  }

  std::string_view m_in;
  size_t m_pos = 0;
  bool m_done = false;
  State m_state;
  std::vector<State> m_saved;
  size_t m_overflow = 0;
  int m_skip = 0;
  char32_t m_highSurrogate = 0;
  int m_lead = -1;

  std::map<int, FontEntry> m_fonts;
  int m_defaultFont = 0;
  FontEntry m_font;
  int m_fontNumber = 0;
  std::string m_fontName;
  bool m_fontOpen = false;

  std::vector<std::optional<uint32_t>> m_colors;
  int m_red = 0, m_green = 0, m_blue = 0;
  bool m_colorPending = false;

  RichDocument m_doc;
  RichParagraph m_paragraph;
  bool m_endedByPar = false;
  bool m_numberingGroup = false;  // inside a paragraph numbering group
};

}  // namespace

RichDocument ReadRtf(std::string_view rtf) { return Reader(rtf).Read(); }

}  // namespace zt
