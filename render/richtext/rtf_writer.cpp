// RTF writer: letters of the document's code page (Windows-1252) as \'xx and every other letter as \uN with
// its fallback, in the form the program's own RTF takes, so that a placeholder such as "<TextObject>" stays one
// contiguous piece of text and the first "\fs" is the size of the first run.
#include <glib.h>

#include <optional>
#include <tuple>

#include "platform/core/code_pages.h"
#include "platform/core/text.h"
#include "render/richtext/rich_text.h"

namespace zt {
namespace {

struct FontKey {
  std::string face, family;
  int charset, pitch;
  bool operator==(const FontKey&) const = default;
};

FontKey KeyOf(const RichCharFormat& f) { return FontKey{f.face, f.family, f.charset, f.pitch}; }

void AppendHexByte(std::string& out, unsigned char b) { out += Format("\\'%02x", b); }

void AppendUnicode(std::string& out, char32_t ch) {
  auto unit = [&](uint32_t u) { out += Format("\\u%d?", u > 32767 ? int(u) - 65536 : int(u)); };
  if (ch > 0xFFFF) {
    uint32_t v = uint32_t(ch) - 0x10000;
    unit(0xD800 + (v >> 10));
    unit(0xDC00 + (v & 0x3FF));
  } else {
    unit(uint32_t(ch));
  }
}

// A face name in its font's code page; a letter the code page lacks as \uN with its fallback.
void AppendFontName(std::string& out, const RichCharFormat& f) {
  const int codePage = CodePageOfFontCharset(f.charset);
  const char* charset = CharsetOfCodePage(codePage);
  const std::u32string chars = ToCodePoints(f.face);
  for (size_t i = 0; i < chars.size(); ++i) {
    const char32_t ch = chars[i];
    if (ch < 0x80) {
      if (ch == '\\' || ch == '{' || ch == '}' || ch == ';')
        AppendHexByte(out, static_cast<unsigned char>(ch));
      else if (ch >= 0x20)
        out += char(ch);
      continue;
    }
    const std::optional<Bytes> bytes = charset ? EncodeText(FromCodePoints(std::u32string(1, ch)), charset) : std::nullopt;
    if (bytes && !bytes->empty()) {
      for (uint8_t b : *bytes) AppendHexByte(out, b);
    } else {
      AppendUnicode(out, ch);
    }
  }
}

class Writer {
 public:
  std::string Write(const RichDocument& doc) {
    for (const RichParagraph& p : doc.paragraphs) {
      for (const RichRun& r : p.runs) Collect(r.format);
      Collect(p.mark);
    }
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (size_t i = 0; i < m_fonts.size(); ++i) {
      const FontKey& k = m_fonts[i];
      out += Format("{\\f%d\\f%s", int(i), k.family.empty() ? "nil" : k.family.c_str());
      if (k.pitch != 0) out += Format("\\fprq%d", k.pitch);
      out += Format("\\fcharset%d ", k.charset);
      RichCharFormat f;
      f.face = k.face;
      f.charset = k.charset;
      AppendFontName(out, f);
      out += ";}";
    }
    out += "}\r\n";
    if (!m_colors.empty()) {
      out += "{\\colortbl ;";
      for (uint32_t c : m_colors)
        out += Format("\\red%u\\green%u\\blue%u;", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
      out += "}\r\n";
    }
    out += "\\uc1";
    for (const RichParagraph& p : doc.paragraphs) {
      out += "\\pard";
      switch (p.align) {
        case RichAlign::Center:
          out += "\\qc";
          break;
        case RichAlign::Right:
          out += "\\qr";
          break;
        case RichAlign::Justify:
          out += "\\qj";
          break;
        case RichAlign::Left:
          break;
      }
      // Readers that know no bullets skip the ignorable numbering group and keep the text as it is.
      if (p.bullet) out += "{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\'b7}}";
      const long long left = (long long)p.startIndent + p.offset;
      if (p.offset != 0) out += Format("\\fi%lld", -(long long)p.offset);
      if (left != 0) out += Format("\\li%lld", left);
      bool afterWord = true;  // a space ends the paragraph's control words before its first text
      for (const RichRun& r : p.runs) {
        if (r.text.empty()) continue;
        if (FormatChange(out, r.format) || afterWord) out += ' ';
        afterWord = false;
        for (char32_t ch : r.text) AppendChar(out, ch, r.format);
      }
      FormatChange(out, p.mark);
      out += "\\par\r\n";
    }
    out += "}";
    return out;
  }

 private:
  void Collect(const RichCharFormat& f) {
    if (FontIndex(f) < 0) m_fonts.push_back(KeyOf(f));
    if (!f.autoColor && ColorIndex(f.color) == 0) m_colors.push_back(f.color);
  }

  int FontIndex(const RichCharFormat& f) const {
    FontKey k = KeyOf(f);
    for (size_t i = 0; i < m_fonts.size(); ++i)
      if (m_fonts[i] == k) return int(i);
    return -1;
  }

  int ColorIndex(uint32_t c) const {
    for (size_t i = 0; i < m_colors.size(); ++i)
      if (m_colors[i] == c) return int(i) + 1;
    return 0;
  }

  // Writes the control words that turn the current format into f; true when it wrote any.
  bool FormatChange(std::string& out, const RichCharFormat& f) {
    size_t before = out.size();
    const RichCharFormat* cur = m_current ? &*m_current : nullptr;
    if (!cur || FontIndex(*cur) != FontIndex(f)) out += Format("\\f%d", FontIndex(f));
    if (!cur || cur->halfPoints != f.halfPoints) out += Format("\\fs%d", f.halfPoints);
    auto flag = [&](bool was, bool now, const char* on, const char* off) {
      if (was != now) out += now ? on : off;
    };
    flag(cur && cur->bold, f.bold, "\\b", "\\b0");
    flag(cur && cur->italic, f.italic, "\\i", "\\i0");
    flag(cur && cur->underline, f.underline, "\\ul", "\\ulnone");
    flag(cur && cur->strike, f.strike, "\\strike", "\\strike0");
    int wasColor = cur && !cur->autoColor ? ColorIndex(cur->color) : 0;
    int color = f.autoColor ? 0 : ColorIndex(f.color);
    if (wasColor != color) out += Format("\\cf%d", color);
    m_current = f;
    return out.size() != before;
  }

  static void AppendChar(std::string& out, char32_t ch, const RichCharFormat& f) {
    if (ch == U'\t') {
      out += "\\tab ";
    } else if (ch == kRichLineBreak) {
      out += "\\line ";
    } else if (ch == U'\\' || ch == U'{' || ch == U'}') {
      out += '\\';
      out += char(ch);
    } else if (ch < 0x20) {
      return;
    } else if (ch < 0x80) {
      out += char(ch);
    } else if (f.charset == 2 && ch >= 0xF020 && ch <= 0xF0FF) {
      AppendHexByte(out, static_cast<unsigned char>(ch - 0xF000));
    } else if (f.charset != 2 && CodePageOfFontCharset(f.charset) == 1252 && UnicodeToCp1252(ch)) {
      AppendHexByte(out, *UnicodeToCp1252(ch));
    } else {
      AppendUnicode(out, ch);
    }
  }

  std::vector<FontKey> m_fonts;
  std::vector<uint32_t> m_colors;
  std::optional<RichCharFormat> m_current;
};

}  // namespace

std::string WriteRtf(const RichDocument& doc) { return Writer().Write(doc); }

}  // namespace zt
