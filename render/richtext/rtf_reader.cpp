// RTF reader. Input comes from label files, drop files and database values, so nothing in it is trusted:
// group depth is bounded, numbers saturate at 32 bits, tables are bounded and every index is checked.
#include <glib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/code_pages.h"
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

constexpr char32_t kUndecodable = 0xFFFD;

}  // namespace

int CodePageOfFontCharset(int charset, int documentCodePage) {
  switch (charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 255: return 437;
  }
  return documentCodePage;
}

namespace {

// The lead bytes of the double-byte code pages; none in the others.
bool IsLeadByte(int codePage, unsigned char b) {
  switch (codePage) {
    case 932: return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    case 936:
    case 949:
    case 950: return b >= 0x81 && b <= 0xFE;
    case 1361: return (b >= 0x84 && b <= 0xD3) || (b >= 0xD8 && b <= 0xDE) || (b >= 0xE0 && b <= 0xF9);
  }
  return false;
}

bool IsDoubleByte(int codePage) { return IsLeadByte(codePage, 0x81) || IsLeadByte(codePage, 0x84); }

// Bytes in a code page as text; U+FFFD for what is not valid in it.
std::u32string CodePageChars(std::string_view bytes, int codePage) {
  if (std::optional<std::string> text = CodePageToUtf8(bytes, codePage)) return ToCodePoints(*text);
  return std::u32string(1, kUndecodable);
}

class Reader {
 public:
  explicit Reader(std::string_view in) : m_in(in) {}

  RichDocument Read() { return Begin() ? ReadOn() : ReadPlain(); }

  // Whether the input is RTF; the reader then stands in its root group.
  bool Begin() {
    size_t start = 0;
    while (start < m_in.size() && IsSpace(m_in[start])) ++start;
    if (m_in.substr(start, 5) != "{\\rtf") return false;
    m_pos = start + 1;
    m_saved.push_back(m_state);  // the root group
    return true;
  }

  // Reads from where the reader stands to the end.
  RichDocument ReadOn() {
    while (m_pos < m_in.size() && !m_done) Step();
    Finish();
    return std::move(m_doc);
  }

  // Reads one token (a group's brace, a control word or symbol, a character). false at the end.
  bool StepOne() {
    if (m_pos >= m_in.size() || m_done) return false;
    Step();
    return true;
  }
  size_t Position() const { return m_pos; }
  // The same bytes up to where the reader stands, and whatever follows them: reading goes on in these.
  void ReadIn(std::string_view in) { m_in = in; }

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
      size_t n = 1;
      AppendChar(CodePointAt(m_in, i, &n), format);
      i += n - 1;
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
          if (c >= 0x80 && m_state.dest != Dest::Skip) {
            // The document is program text: a letter beyond ASCII is itself, whatever the font.
            size_t n = 1;
            const char32_t ch = CodePointAt(m_in, m_pos - 1, &n);
            m_pos += n - 1;
            if (m_state.dest == Dest::FontTable) {
              FontNameText(m_in.substr(m_pos - n, n));
            } else if (m_skip > 0) {
              --m_skip;
            } else {
              EmitChar(ch);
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
    m_lastMade = 0;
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
    if (word.size() != 1 || word[0] != 'u') m_skip = 0;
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
    const WordId id = IdOf(w);
    if (m_state.dest == Dest::Skip) {
      if (id == WordId::Bin) SkipBinary(hasParam ? param : 0);
      // The bullet of a paragraph is told inside its (ignorable) numbering group.
      if (id == WordId::Pnlvlblt && m_numberingGroup && !m_saved.empty()) m_saved.back().bullet = true;
      if (id == WordId::Pn) m_numberingGroup = true;
      return;
    }
    if (id == WordId::Bin) {
      SkipBinary(hasParam ? param : 0);
    } else if (id == WordId::Fonttbl) {
      m_state.dest = Dest::FontTable;
    } else if (id == WordId::Colortbl) {
      m_state.dest = Dest::ColorTable;
      m_colorPending = false;
    } else if (id == WordId::Skipped || id == WordId::Pn) {
      m_state.dest = Dest::Skip;
      m_numberingGroup = id == WordId::Pn;
    } else if (m_state.dest == Dest::FontTable) {
      FontTableWord(w, id, param);
    } else if (m_state.dest == Dest::ColorTable) {
      int v = std::clamp(param, 0, 255);
      if (id == WordId::Red)
        m_red = v, m_colorPending = true;
      else if (id == WordId::Green)
        m_green = v, m_colorPending = true;
      else if (id == WordId::Blue)
        m_blue = v, m_colorPending = true;
    } else if (id == WordId::Ansicpg) {
      if (hasParam && CharsetOfCodePage(param)) m_codePage = param;
    } else if (id == WordId::Mac || id == WordId::Pc || id == WordId::Pca) {
      m_codePage = id == WordId::Mac ? 10000 : id == WordId::Pc ? 437 : 850;
    } else {
      TextWord(id, hasParam, param);
    }
  }

  // The control words the reader acts on, each told apart by one look-up.
  enum class WordId {
    Other, Bin, Fonttbl, Colortbl, Skipped, Pn, Pnlvlblt, F, Fcharset, U, Fprq, FontFamily, Red, Green, Blue,
    Ansicpg, Mac, Pc, Pca, Par, Line, Tab, Pard, Li, Fi, Plain, Deff, Fs, B, I, Ul, Ulnone, Strike, Cf, Ql, Qc, Qr,
    Qj, Uc
  };

  static WordId IdOf(std::string_view w) {
    static const std::unordered_map<std::string_view, WordId> kWords = [] {
      std::unordered_map<std::string_view, WordId> words = {
          {"bin", WordId::Bin},       {"fonttbl", WordId::Fonttbl}, {"colortbl", WordId::Colortbl},
          {"pn", WordId::Pn},         {"pnlvlblt", WordId::Pnlvlblt}, {"f", WordId::F},
          {"fcharset", WordId::Fcharset}, {"u", WordId::U},         {"fprq", WordId::Fprq},
          {"red", WordId::Red},       {"green", WordId::Green},     {"blue", WordId::Blue},
          {"ansicpg", WordId::Ansicpg}, {"mac", WordId::Mac},       {"pc", WordId::Pc},
          {"pca", WordId::Pca},       {"par", WordId::Par},         {"line", WordId::Line},
          {"tab", WordId::Tab},       {"pard", WordId::Pard},       {"li", WordId::Li},
          {"fi", WordId::Fi},         {"plain", WordId::Plain},     {"deff", WordId::Deff},
          {"fs", WordId::Fs},         {"b", WordId::B},             {"i", WordId::I},
          {"ul", WordId::Ul},         {"ulnone", WordId::Ulnone},   {"strike", WordId::Strike},
          {"cf", WordId::Cf},         {"ql", WordId::Ql},           {"qc", WordId::Qc},
          {"qr", WordId::Qr},         {"qj", WordId::Qj},           {"uc", WordId::Uc}};
      // Destinations whose text is none of the document's ("pn" is one too, with its bullet inside).
      for (std::string_view skipped :
           {"stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf", "footer", "footerl",
            "footerr", "footerf", "footnote", "annotation", "listtable", "listoverridetable", "revtbl", "rsidtbl",
            "generator", "xmlnstbl", "themedata", "colorschememapping", "latentstyles", "datastore", "fldinst",
            "filetbl", "pgdsctbl", "author", "operator", "title", "subject", "keywords", "comment", "doccomm",
            "pntext", "listtext"})
        words.emplace(skipped, WordId::Skipped);
      for (std::string_view family : {"fnil", "froman", "fswiss", "fmodern", "fscript", "fdecor", "ftech", "fbidi"})
        words.emplace(family, WordId::FontFamily);
      return words;
    }();
    const auto found = kWords.find(w);
    return found == kWords.end() ? WordId::Other : found->second;
  }

  void FontTableWord(std::string_view w, WordId id, int param) {
    if (id == WordId::F) {
      CommitFont();
      m_fontNumber = param;
      m_font = FontEntry{};
      m_fontName.clear();
      m_fontOpen = true;
    } else if (id == WordId::Fcharset) {
      m_font.charset = std::clamp(param, 0, 255);
    } else if (id == WordId::U) {
      // A letter that the font's code page lacks, and the fallback bytes after it to pass over.
      char32_t ch = char32_t(param < 0 ? param + 65536 : param);
      if (ch >= 0xD800 && ch <= 0xDFFF) ch = kUndecodable;
      std::string text;
      AppendCodePoint(text, ch);
      FontNameText(text);
      m_fontSkip = m_state.unicodeSkip;
    } else if (id == WordId::Fprq) {
      m_font.pitch = std::clamp(param, 0, 2);
    } else if (id == WordId::FontFamily) {
      m_font.family = std::string(w.substr(1));
    }
  }

  void CommitFont() {
    if (!m_fontOpen) return;
    m_fontOpen = false;
    FlushFontBytes();
    m_font.face = Trim(m_fontName);
    if (m_fonts.size() < kMaxFonts || m_fonts.count(m_fontNumber)) m_fonts[m_fontNumber] = m_font;
    ++m_fontsChanged;
  }

  void CommitColor() {
    ++m_colorsChanged;
    if (m_colors.size() < kMaxColors) {
      if (m_colorPending)
        m_colors.push_back(uint32_t(m_red) | (uint32_t(m_green) << 8) | (uint32_t(m_blue) << 16));
      else
        m_colors.push_back(std::nullopt);
    }
    m_red = m_green = m_blue = 0;
    m_colorPending = false;
  }

  void TextWord(WordId id, bool hasParam, int param) {
    bool on = !hasParam || param != 0;
    State& s = m_state;
    switch (id) {
      case WordId::Par:
        Paragraph();
        break;
      case WordId::Line:
        TextChar(kRichLineBreak);
        break;
      case WordId::Tab:
        TextChar(U'\t');
        break;
      case WordId::Pard:
        s.align = RichAlign::Left;
        s.bullet = false;
        s.leftIndent = s.firstIndent = 0;
        break;
      case WordId::Li:
        s.leftIndent = param;
        break;
      case WordId::Fi:
        s.firstIndent = param;
        break;
      case WordId::Plain:
        s.font = -1;
        s.halfPoints = 24;
        s.bold = s.italic = s.underline = s.strike = false;
        s.color = 0;
        break;
      case WordId::Deff:
        m_defaultFont = param;
        break;
      case WordId::F:
        s.font = param;
        break;
      case WordId::Fs:
        s.halfPoints = hasParam ? std::clamp(param, 1, kMaxHalfPoints) : 24;
        break;
      case WordId::B:
        s.bold = on;
        break;
      case WordId::I:
        s.italic = on;
        break;
      case WordId::Ul:
        s.underline = on;
        break;
      case WordId::Ulnone:
        s.underline = false;
        break;
      case WordId::Strike:
        s.strike = on;
        break;
      case WordId::Cf:
        s.color = param;
        break;
      case WordId::Ql:
        s.align = RichAlign::Left;
        break;
      case WordId::Qc:
        s.align = RichAlign::Center;
        break;
      case WordId::Qr:
        s.align = RichAlign::Right;
        break;
      case WordId::Qj:
        s.align = RichAlign::Justify;
        break;
      case WordId::Uc:
        s.unicodeSkip = std::clamp(param, 0, kMaxUnicodeSkip);
        break;
      case WordId::U:
        UnicodeChar(param);
        break;
      default:
        break;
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

  // The name of the font being read: text as it stands, and \'xx bytes in the font's code page.
  void FontNameText(std::string_view text) {
    FlushFontBytes();
    if (m_fontOpen && m_fontName.size() + text.size() <= kMaxFontName) m_fontName.append(text);
  }
  void FlushFontBytes() {
    if (m_fontBytes.empty()) return;
    const std::string bytes = std::move(m_fontBytes);
    m_fontBytes.clear();
    const std::string text = FromCodePoints(CodePageChars(bytes, CodePageOfFontCharset(m_font.charset, m_codePage)));
    if (m_fontOpen && m_fontName.size() + text.size() <= kMaxFontName) m_fontName += text;
  }

  // A byte of text: in the font table the font's name, elsewhere a character in the code page of the font.
  void TextByte(unsigned char b, bool escaped) {
    if (m_state.dest == Dest::Skip) return;
    if (m_state.dest == Dest::FontTable) {
      if (b != ';' && m_fontSkip > 0) {
        --m_fontSkip;
      } else if (b == ';') {
        CommitFont();
      } else if (escaped) {
        if (m_fontOpen && m_fontBytes.size() < kMaxFontName) m_fontBytes += char(b);
      } else {
        FontNameText(std::string_view(reinterpret_cast<const char*>(&b), 1));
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
    const int charset = CurrentFormat().charset;
    const int codePage = CodePageOfFontCharset(charset, m_codePage);
    if (charset == 2 && escaped) {
      EmitChar(0xF000 + b);
    } else if (codePage == 65001 && (b >= 0x80 || !m_utf8.empty())) {
      Utf8Byte(b);
    } else if (b < 0x80 && m_lead < 0) {
      EmitChar(b);
    } else if (IsDoubleByte(codePage)) {
      DoubleByte(b, codePage);
    } else {
      EmitChar(SingleByte(codePage, b));
    }
  }

  // A byte of a double-byte code page: a lead byte waits for the byte after it.
  void DoubleByte(unsigned char b, int codePage) {
    if (m_lead >= 0) {
      const char pair[2] = {char(m_lead), char(b)};
      m_lead = -1;
      for (char32_t ch : CodePageChars(std::string_view(pair, 2), codePage)) EmitChar(ch);
      return;
    }
    if (IsLeadByte(codePage, b)) {
      m_lead = b;
      return;
    }
    EmitChar(SingleByte(codePage, b));
  }

  // A byte of a UTF-8 document (\ansicpg65001): the bytes of a sequence make one character.
  void Utf8Byte(unsigned char b) {
    if (!m_utf8.empty() && (b & 0xC0) != 0x80) {
      m_utf8.clear();
      EmitChar(kUndecodable);
      if (b < 0x80) {
        EmitChar(b);
        return;
      }
    }
    m_utf8 += char(b);
    const unsigned char lead = static_cast<unsigned char>(m_utf8[0]);
    const size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                          : lead >= 0xF0 && lead <= 0xF4                                 ? 4
                                                                                          : 0;
    if (m_utf8.size() < length) return;
    const std::string sequence = std::move(m_utf8);
    m_utf8.clear();
    if (length == 0 || !IsValidUtf8(sequence)) {
      EmitChar(kUndecodable);
      return;
    }
    for (const char32_t ch : ToCodePoints(sequence)) EmitChar(ch);
  }

  // One byte in a single-byte code page, each code page's table built once per document.
  char32_t SingleByte(int codePage, unsigned char b) {
    if (b < 0x80) return b;
    if (codePage == 1252 || !CharsetOfCodePage(codePage)) return Cp1252ToUnicode(b);
    auto [it, fresh] = m_singleBytes.try_emplace(codePage);
    if (fresh)
      for (int i = 0; i < 256; ++i) {
        const char byte = char(i);
        const std::u32string chars = CodePageChars(std::string_view(&byte, 1), codePage);
        it->second[size_t(i)] = chars.size() == 1 ? chars[0] : kUndecodable;
      }
    return it->second[b];
  }

  void FlushLead() {
    if (m_lead >= 0) {
      m_lead = -1;
      EmitChar(kUndecodable);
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
    if (!m_utf8.empty()) {  // a sequence cut by another character
      m_utf8.clear();
      AppendChar(kUndecodable, CurrentFormat());
    }
    if (ch < 0x20 && ch != U'\t' && ch != kRichLineBreak) return;
    const RichCharFormat& format = CurrentFormat();
    AppendChar(ch, format, m_formatMade);
    TakeParagraphState();
  }

  void FlushLeadBefore() {
    m_lead = -1;
    AppendChar(kUndecodable, CurrentFormat());
  }

  // made: which CurrentFormat the format is (0: another), so that a run of letters of one format is told so
  // without comparing its faces letter by letter.
  void AppendChar(char32_t ch, const RichCharFormat& format, uint64_t made = 0) {
    const bool same = made != 0 && made == m_lastMade;
    if (!same && (m_paragraph.runs.empty() || !(m_paragraph.runs.back().format == format)))
      m_paragraph.runs.push_back(RichRun{format, {}});
    m_paragraph.runs.back().text += ch;
    if (!same) m_paragraph.mark = format;
    m_lastMade = made;
  }

  void Paragraph() {
    if (m_state.dest != Dest::Text) return;
    FlushLead();
    m_lastMade = 0;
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

  // The format in force, made again only when what it is made of changed: every letter asks for it.
  const RichCharFormat& CurrentFormat() {
    const FormatKey key{m_state.font, m_defaultFont,  m_fontsChanged, m_state.halfPoints, m_state.bold,
                        m_state.italic, m_state.underline, m_state.strike, m_state.color, m_colorsChanged};
    if (m_formatMade == 0 || !(key == m_formatKey)) {
      m_format = MakeFormat();
      m_formatKey = key;
      ++m_formatMade;
    }
    return m_format;
  }

  RichCharFormat MakeFormat() const {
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
  std::string m_utf8;  // bytes of a UTF-8 sequence begun

  std::map<int, FontEntry> m_fonts;
  int m_defaultFont = 0;
  FontEntry m_font;
  int m_fontNumber = 0;
  std::string m_fontName;
  std::string m_fontBytes;  // \'xx bytes of the name, not yet decoded
  int m_fontSkip = 0;       // fallback bytes after a \u of the name
  bool m_fontOpen = false;
  int m_codePage = 1252;  // the document's (\ansicpg)
  std::map<int, std::array<char32_t, 256>> m_singleBytes;

  std::vector<std::optional<uint32_t>> m_colors;
  int m_red = 0, m_green = 0, m_blue = 0;
  bool m_colorPending = false;

  // What the format in force is made of, and the format made of it.
  struct FormatKey {
    int font, defaultFont;
    uint64_t fonts;
    int halfPoints;
    bool bold, italic, underline, strike;
    int color;
    uint64_t colors;
    bool operator==(const FormatKey&) const = default;
  };
  uint64_t m_fontsChanged = 0, m_colorsChanged = 0;
  FormatKey m_formatKey{};
  RichCharFormat m_format;
  uint64_t m_formatMade = 0;  // how many formats were made: which one m_format is
  uint64_t m_lastMade = 0;    // the format the last letter was appended in, while the paragraph's mark is it

  RichDocument m_doc;
  RichParagraph m_paragraph;
  bool m_endedByPar = false;
  bool m_numberingGroup = false;  // inside a paragraph numbering group
};

}  // namespace

RichDocument ReadRtf(std::string_view rtf) { return Reader(rtf).Read(); }

namespace {

// A step of the reader looks at most this many bytes past where it stops (a UTF-8 letter's), and stops within
// this many bytes of the end when it found the end instead of what it looked for (a control word's digits, a
// \bin's bytes, the second digit of a \'xx). A step over an ASCII letter, a brace or a line end looks at that
// byte only.
constexpr size_t kLookAhead = 4;
bool LooksAtItsByteOnly(char c) { return c != '\\' && static_cast<unsigned char>(c) < 0x80; }

// The reader's state where it stood in a shared start, before the first step that may have met the end of it.
struct SharedStart {
  std::optional<Reader> reader;  // none: the start is not RTF, and texts are read whole
};

// What one thread keeps: bounded, and forgotten whole when full.
constexpr size_t kMaxSharedStarts = 64;
constexpr size_t kMaxSharedBytes = size_t(1) << 20;

struct SharedStarts {
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, SharedStart, Hash, std::equal_to<>> starts;
  size_t bytes = 0;
};

SharedStart ReadStart(std::string_view start) {
  Reader probe(start);
  if (!probe.Begin()) return {};
  size_t safe = probe.Position();
  for (size_t at = safe; probe.StepOne(); at = probe.Position()) {
    if (!LooksAtItsByteOnly(start[at]) && probe.Position() + kLookAhead > start.size()) break;
    safe = probe.Position();
  }
  SharedStart kept{Reader(start)};
  kept.reader->Begin();
  while (kept.reader->Position() < safe && kept.reader->StepOne()) {
  }
  return kept;
}

}  // namespace

RichDocument ReadRtfSharing(std::string_view rtf, size_t sharedLength) {
  if (sharedLength == 0 || sharedLength > rtf.size() || sharedLength > kMaxSharedBytes) return ReadRtf(rtf);
  const std::string_view start = rtf.substr(0, sharedLength);
  thread_local SharedStarts kept;
  auto found = kept.starts.find(start);
  if (found == kept.starts.end()) {
    if (kept.starts.size() >= kMaxSharedStarts || kept.bytes + start.size() > kMaxSharedBytes) {
      kept.starts.clear();
      kept.bytes = 0;
    }
    found = kept.starts.emplace(std::string(start), ReadStart(start)).first;
    kept.bytes += start.size();
  }
  if (!found->second.reader) return ReadRtf(rtf);
  Reader reader = *found->second.reader;
  reader.ReadIn(rtf);
  return reader.ReadOn();
}

}  // namespace zt
