#include "platform/core/text_file.h"

#include <glib.h>

#include <cerrno>
#include <cstring>
#include <mutex>

#include "platform/core/code_pages.h"
#include "platform/core/settings.h"
#include "platform/core/text.h"
#include "platform/core/user_messages.h"

namespace zt {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length a lead byte announces (0: no lead byte) and the range its second byte must lie in.
size_t Announced(unsigned char c, unsigned char* low, unsigned char* high) {
  *low = 0x80;
  *high = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) return 2;
  if (c >= 0xE0 && c <= 0xEF) {
    if (c == 0xE0) *low = 0xA0;
    if (c == 0xED) *high = 0x9F;
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (c == 0xF0) *low = 0x90;
    if (c == 0xF4) *high = 0x8F;
    return 4;
  }
  return 0;
}

// At p (with `left` bytes): the length of a whole valid sequence; 0 for a byte no valid sequence starts with;
// SIZE_MAX for a valid beginning that the bytes end inside.
size_t SequenceAt(const unsigned char* p, size_t left) {
  if (p[0] < 0x80) return 1;
  unsigned char low, high;
  const size_t n = Announced(p[0], &low, &high);
  if (n == 0) return 0;
  for (size_t k = 1; k < n; ++k) {
    if (k >= left) return SIZE_MAX;
    if (k == 1 ? (p[1] < low || p[1] > high) : !IsContinuation(p[k])) return 0;
  }
  return n;
}

}  // namespace

void TextEncodingScan::Feed(BytesView bytes) {
  std::string_view piece = CharsOf(bytes);
  // an empty view may hold no pointer at all, which memchr must not see
  if (!piece.empty())
    for (const char* zero = static_cast<const char*>(std::memchr(piece.data(), 0, piece.size())); zero;
         zero = static_cast<const char*>(std::memchr(zero + 1, 0, piece.size() - size_t(zero + 1 - piece.data()))))
      ++m_zeros[(m_fed + uint64_t(zero - piece.data())) & 1];
  m_fed += piece.size();
  if (!m_started) {
    m_head.append(piece);
    if (m_head.size() < 3) return;
    m_started = true;
    std::string head = std::move(m_head);
    m_head.clear();
    if (head.rfind("\xEF\xBB\xBF", 0) == 0) {
      m_marked = true, m_mark = FoundEncoding::utf8, m_markLength = 3;
    } else if (head.rfind("\xFF\xFE", 0) == 0) {
      m_marked = true, m_mark = FoundEncoding::utf16le, m_markLength = 2;
    } else if (head.rfind("\xFE\xFF", 0) == 0) {
      m_marked = true, m_mark = FoundEncoding::utf16be, m_markLength = 2;
    }
    m_offset = m_markLength;
    Scan(std::string_view(head).substr(m_markLength));
    return;
  }
  Scan(piece);
}

void TextEncodingScan::Scan(std::string_view bytes) {
  if (m_marked && m_mark != FoundEncoding::utf8) {
    m_offset += bytes.size();
    return;
  }
  std::string joined;
  uint64_t at = m_offset;
  if (!m_cut.empty()) {
    joined = m_cut + std::string(bytes);
    bytes = joined;
    at = m_cutOffset;
    m_cut.clear();
  }
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t i = 0;
  while (i < bytes.size()) {
    if (const size_t ascii = AsciiPrefix(bytes.substr(i))) {
      EndRun();
      i += ascii;
      if (i == bytes.size()) break;
    }
    m_ascii = false;
    m_run.open = true;
    const size_t n = SequenceAt(p + i, bytes.size() - i);
    if (n == SIZE_MAX) {  // it may go on in the next piece
      m_cut.assign(bytes.substr(i));
      m_cutOffset = at + i;
      break;
    }
    if (n == 0) {
      if (!m_invalid) m_badOffset = at + i;
      ++m_invalid;
      ++m_run.invalid;
      ++i;
      continue;
    }
    ++m_sequences;
    ++m_run.sequences;
    m_run.wide = m_run.wide || n >= 3;
    // In Windows-1252, "Â" or "Ã" before a sign, or a byte it has no letter for, is the UTF-8 of a Latin letter.
    if (p[i] == 0xC2 || p[i] == 0xC3) m_run.unlike1252 = true;
    for (size_t k = 0; k < n; ++k)
      if (p[i + k] == 0x81 || p[i + k] == 0x8D || p[i + k] == 0x8F || p[i + k] == 0x90 || p[i + k] == 0x9D)
        m_run.unlike1252 = true;
    i += n;
  }
  m_offset = at + bytes.size();
}

void TextEncodingScan::EndRun() {
  if (!m_run.open) return;
  if (m_run.invalid) {
    ++m_brokenRuns;
  } else {
    ++m_wholeRuns;
    const bool several = m_run.sequences >= 2 || m_run.wide;
    if (several) ++m_convincingRuns;
    if (several || m_run.unlike1252) ++m_convincing1252Runs;
  }
  m_run = Run{};
}

FoundEncoding TextEncodingScan::Finish(int ansiCodePage) {
  if (!m_started) {
    m_started = true;
    std::string head = std::move(m_head);
    m_head.clear();
    if (head.rfind("\xFF\xFE", 0) == 0)
      m_marked = true, m_mark = FoundEncoding::utf16le, m_markLength = 2;
    else if (head.rfind("\xFE\xFF", 0) == 0)
      m_marked = true, m_mark = FoundEncoding::utf16be, m_markLength = 2;
    m_offset = m_markLength;
    Scan(std::string_view(head).substr(m_markLength));
  }
  if (!m_cut.empty()) {  // the file ends inside a sequence
    if (!m_invalid) m_badOffset = m_cutOffset;
    ++m_invalid;
    ++m_run.invalid;
    m_cut.clear();
  }
  EndRun();
  if (m_marked && m_mark != FoundEncoding::utf8) return m_mark;
  if (!m_marked) {
    // Without a mark, UTF-16 shows in its zero bytes: on one side only (the high bytes of the line ends,
    // separators and digits of other scripts), or most of one side's bytes zero and hardly any of the other's
    // (Latin letters among a few of U+xx00).
    const uint64_t pairs = m_fed / 2;
    const auto oneSide = [pairs](uint64_t side, uint64_t other) {
      if (side < 2) return false;
      return other == 0 ? 16 * side >= pairs : 2 * side > pairs && side > 4 * other;
    };
    if (oneSide(m_zeros[1], m_zeros[0])) return FoundEncoding::utf16le;
    if (oneSide(m_zeros[0], m_zeros[1])) return FoundEncoding::utf16be;
  }
  if (!m_invalid) return FoundEncoding::utf8;
  if (m_marked) return FoundEncoding::mixed;
  // Text in a code page makes UTF-8 sequences by chance, but inside runs of its letters beside bytes that are
  // not UTF-8, or one short sequence alone. Damaged UTF-8 has whole runs of several sequences (or, in Windows-1252,
  // of a letter that reads as "Ã" and a sign there), as many as the runs it breaks.
  const uint64_t convincing = ansiCodePage == 1252 ? m_convincing1252Runs : m_convincingRuns;
  if (convincing > 0 && m_wholeRuns >= m_brokenRuns) return FoundEncoding::mixed;
  return FoundEncoding::ansi;
}

FoundEncoding FindTextEncoding(BytesView bytes, size_t* markLength, uint64_t* badOffset, int ansiCodePage) {
  TextEncodingScan scan;
  scan.Feed(bytes);
  const FoundEncoding found = scan.Finish(ansiCodePage);
  if (markLength) *markLength = scan.MarkLength();
  if (badOffset) *badOffset = scan.BadOffset();
  return found;
}

std::string MixedEncodingReason(uint64_t badOffset) {
  return "it mixes UTF-8 text with bytes that are not UTF-8 (the first at byte " + std::to_string(badOffset) + ")";
}

std::string MixedEncodingMessage(std::string_view file, uint64_t badOffset) {
  return "'" + std::string(file) + "' " + MixedEncodingReason(badOffset).substr(3) +
         ": its encoding cannot be told, so it is not read.";
}

const std::vector<AnsiCodePageName>& AnsiCodePages() {
  static const std::vector<AnsiCodePageName> pages = [] {
    const AnsiCodePageName all[] = {
        {874, "Thai"},           {932, "Japanese"},         {936, "Simplified Chinese"}, {949, "Korean"},
        {950, "Traditional Chinese"}, {1250, "Central European"}, {1251, "Cyrillic"},
        {1252, "Western European"}, {1253, "Greek"},        {1254, "Turkish"},           {1255, "Hebrew"},
        {1256, "Arabic"},        {1257, "Baltic"},          {1258, "Vietnamese"},
    };
    std::vector<AnsiCodePageName> known;
    for (const AnsiCodePageName& page : all)
      if (CharsetOfCodePage(page.codePage)) known.push_back(page);
    return known;
  }();
  return pages;
}

bool IsAnsiCodePage(int codePage) {
  for (const AnsiCodePageName& page : AnsiCodePages())
    if (page.codePage == codePage) return true;
  return false;
}

ProfileValue AnsiCodePageDefault() { return {kTextSection, kAnsiCodePageValue, std::to_string(kDefaultAnsiCodePage)}; }

int AnsiCodePage() {
  const int codePage = GetProfileInt(kTextSection, kAnsiCodePageValue, kDefaultAnsiCodePage);
  if (IsAnsiCodePage(codePage)) return codePage;
  // Said once a value: each text file read under it would otherwise say it again.
  static std::mutex mutex;
  static int named = 1252;
  const std::lock_guard lock(mutex);
  if (named != codePage) {
    named = codePage;
    ShowUserMessage("The setting AnsiCodePage=" + std::to_string(codePage) +
                        " in section [Text] of settings.ini names no ANSI code page (874, 932, 936, 949, 950 or 1250 "
                        "to 1258): text that is neither marked nor UTF-8 is not read until it names one.",
                    "Note", MB_OK | MB_ICONEXCLAMATION);
  }
  return 0;
}

std::string AnsiCharset(int ansiCodePage) {
  // A setting that names no ANSI code page has been said; what must be read in one is read as Windows-1252.
  const char* charset = CharsetOfCodePage(ansiCodePage ? ansiCodePage : AnsiCodePage());
  return charset ? charset : "CP1252";
}

int FileAnsiCodePage() {
  const int codePage = AnsiCodePage();
  return codePage ? codePage : 1252;
}

std::optional<std::string> AnsiToUtf8(BytesView bytes, int ansiCodePage) {
  if (IsAscii(CharsOf(bytes))) return std::string(CharsOf(bytes));
  if (ansiCodePage == 1252) return Cp1252ToUtf8(bytes);
  const char* charset = CharsetOfCodePage(ansiCodePage);
  if (!charset) return std::nullopt;
  return DecodeText(CharsOf(bytes), charset);
}

std::optional<Bytes> Utf8ToAnsi(std::string_view utf8, int ansiCodePage) {
  if (IsAscii(utf8)) return Bytes(utf8.begin(), utf8.end());
  if (ansiCodePage == 1252) return Utf8ToCp1252(utf8);
  const char* charset = CharsetOfCodePage(ansiCodePage);
  if (!charset) return std::nullopt;
  std::optional<Bytes> bytes = EncodeText(utf8, charset);
  // a code page whose table maps two letters to one byte would read back another
  if (!bytes || AnsiToUtf8(*bytes, ansiCodePage) != utf8) return std::nullopt;
  return bytes;
}

std::optional<std::string> TextOfBytes(BytesView file, std::string* reason, int ansiCodePage,
                                       bool* cutAtZero, FoundEncoding* read) {
  if (!ansiCodePage) ansiCodePage = AnsiCodePage();
  size_t mark = 0;
  uint64_t bad = 0;
  FoundEncoding found = FindTextEncoding(file, &mark, &bad, ansiCodePage);
  std::string_view bytes = CharsOf(file);
  // Where a zero ends the text, zeros that first come in the file's second half follow a text of their own:
  // they are no sign of UTF-16, whose letters hold them from the start.
  if (cutAtZero && mark == 0 && (found == FoundEncoding::utf16le || found == FoundEncoding::utf16be) &&
      bytes.find('\0') >= bytes.size() / 2)
    found = FoundEncoding::ansi;
  const bool wide = found == FoundEncoding::utf16le || found == FoundEncoding::utf16be;
  // Bytes past a zero are not judged: a zero ends the text.
  if (cutAtZero && !wide) {
    *cutAtZero = false;
    if (const size_t zero = bytes.find('\0'); zero != std::string_view::npos) {
      *cutAtZero = true;
      bytes = bytes.substr(0, zero);
      found = FindTextEncoding(BytesViewOf(bytes), &mark, &bad, ansiCodePage);
    }
  }
  if (read) *read = found;
  std::string text;
  switch (found) {
    case FoundEncoding::utf8:
      text = bytes.substr(mark);
      break;
    case FoundEncoding::ansi: {
      if (ansiCodePage == 0) {
        if (reason)
          *reason = "it is neither marked nor UTF-8, and the setting AnsiCodePage of settings.ini names no ANSI code "
                    "page to read it in";
        return std::nullopt;
      }
      if (ansiCodePage == 1252) {
        text = Cp1252ToUtf8(bytes);
        break;
      }
      TextDecoder decoder(AnsiCharset(ansiCodePage));
      if (!decoder.Decode(BytesViewOf(bytes), text) || !decoder.Finish(text)) {
        if (reason)
          *reason = "it is not text in the ANSI code page " + std::to_string(ansiCodePage) + " (byte " +
                    std::to_string(decoder.BadOffset()) + ")";
        return std::nullopt;
      }
      break;
    }
    case FoundEncoding::utf16le:
      text = Utf16LeToUtf8(bytes.substr(mark));
      break;
    case FoundEncoding::utf16be: {
      std::string swapped(bytes.substr(mark));
      for (size_t i = 0; i + 1 < swapped.size(); i += 2) std::swap(swapped[i], swapped[i + 1]);
      text = Utf16LeToUtf8(swapped);
      break;
    }
    case FoundEncoding::mixed:
      if (reason) *reason = MixedEncodingReason(bad);
      return std::nullopt;
  }
  if (cutAtZero && wide) {
    const size_t zero = text.find('\0');
    *cutAtZero = zero != std::string::npos;
    if (*cutAtZero) text.resize(zero);
  }
  return text;
}

std::optional<std::string> DecodeTextFile(BytesView bytes, std::string_view file, std::string* why,
                                          int ansiCodePage) {
  std::string reason;
  std::optional<std::string> text = TextOfBytes(bytes, &reason, ansiCodePage);
  if (!text && why)
    *why = "'" + std::string(file) + "' " + reason.substr(3) +
           (reason.find("mixes") != std::string::npos ? ": its encoding cannot be told, so it is not read."
                                                        : ": it is not read.");
  return text;
}

struct TextDecoder::Converter {
  GIConv cd = reinterpret_cast<GIConv>(-1);
  ~Converter() {
    if (cd != reinterpret_cast<GIConv>(-1)) g_iconv_close(cd);
  }
};

TextDecoder::TextDecoder(std::string charset) : m_charset(std::move(charset)) {
  if (g_ascii_strcasecmp(m_charset.c_str(), "UTF-8") == 0) {
    m_kind = Kind::utf8;
  } else if (g_ascii_strcasecmp(m_charset.c_str(), "CP1252") == 0) {
    m_kind = Kind::cp1252;
  } else {
    m_kind = Kind::other;
    m_converter = std::make_unique<Converter>();
    m_converter->cd = g_iconv_open("UTF-8", m_charset.c_str());
    m_known = m_converter->cd != reinterpret_cast<GIConv>(-1);
  }
}

TextDecoder::~TextDecoder() = default;

bool TextDecoder::Decode(BytesView bytes, std::string& out) {
  std::string_view piece = CharsOf(bytes);
  if (!m_known) return false;
  if (m_kind == Kind::cp1252) {
    out += Cp1252ToUtf8(piece);
    m_offset += piece.size();
    return true;
  }
  std::string joined;
  if (!m_carry.empty()) {
    joined = m_carry + std::string(piece);
    piece = joined;
    m_carry.clear();
  }
  if (m_kind == Kind::utf8) {
    const auto* p = reinterpret_cast<const unsigned char*>(piece.data());
    size_t i = 0, validEnd = 0;
    while (i < piece.size()) {
      i += AsciiPrefix(piece.substr(i));
      if (i == piece.size()) break;
      const size_t n = SequenceAt(p + i, piece.size() - i);
      if (n == SIZE_MAX) break;
      if (n == 0) {
        m_badOffset = m_offset + i;
        return false;
      }
      i += n;
    }
    validEnd = i;
    out.append(piece.substr(0, validEnd));
    m_carry.assign(piece.substr(validEnd));
    m_offset += validEnd;
    return true;
  }
  if (const size_t undefined = UndefinedByteOf(piece, m_charset.c_str()); undefined != std::string_view::npos) {
    m_badOffset = m_offset + undefined;
    return false;
  }
  const size_t from = out.size();
  gchar* in = const_cast<gchar*>(piece.data());
  gsize inLeft = piece.size();
  char buffer[4096];
  while (inLeft > 0) {
    gchar* outPtr = buffer;
    gsize outLeft = sizeof buffer;
    const gsize r = g_iconv(m_converter->cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, sizeof buffer - outLeft);
    if (r != static_cast<gsize>(-1)) continue;
    if (errno == E2BIG) continue;
    if (errno == EINVAL) {  // a character that the next piece ends
      m_carry.assign(in, inLeft);
      break;
    }
    m_badOffset = m_offset + static_cast<uint64_t>(in - piece.data());
    return false;
  }
  m_offset += piece.size() - m_carry.size();
  MendIconvText(out, m_charset.c_str(), from);
  return true;
}

void TextDecoder::Reset() {
  m_carry.clear();
  m_offset = 0;
  m_badOffset = 0;
  // a stateful encoding (ISO-2022-JP) starts again in its initial shift state
  if (m_converter && m_known) g_iconv(m_converter->cd, nullptr, nullptr, nullptr, nullptr);
}

bool TextDecoder::Finish(std::string& out) {
  if (!m_carry.empty()) {
    m_badOffset = m_offset;
    return false;
  }
  if (m_known && m_kind == Kind::other) {
    char buffer[64];
    gchar* outPtr = buffer;
    gsize outLeft = sizeof buffer;
    g_iconv(m_converter->cd, nullptr, nullptr, &outPtr, &outLeft);
    out.append(buffer, sizeof buffer - outLeft);
  }
  return m_known;
}

}  // namespace zt
