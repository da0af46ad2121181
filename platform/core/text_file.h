// How the bytes of a text file become the program's text (the readers of such files give Bytes, and only Bytes
// are decoded, so that undecoded bytes can never pass for text): the one reader of drop files, prompt files,
// settings, data links and delimited data. A file is read in the encoding it declares (a byte-order mark, or what
// its description names, such as schema.ini's CharacterSet); else as UTF-16 when its zero bytes are the high
// halves of its letters; else as UTF-8 when its bytes are valid UTF-8 (a NUL included); else in the ANSI code
// page, which the user sets (settings.h, AnsiCodePage). Bytes that hold valid UTF-8 sequences of several bytes
// beside bytes that are not valid UTF-8 may be neither: such a file is refused, naming its first bad byte, rather
// than read as mojibake in silence. Text in a code page makes such sequences by chance (Thai, Japanese, and
// "ß" before a quote in Windows-1252), inside runs of its letters that also hold bytes that are not UTF-8, or
// one short sequence alone; only runs that chance hardly makes, as many as the broken ones, say damaged UTF-8.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/bytes.h"
#include "platform/core/settings.h"

namespace zt {

// What a file's bytes were found to be.
enum class FoundEncoding { utf8, utf16le, utf16be, ansi, mixed };

// The scan of a file's bytes fed piece by piece, in order, so that a file of any size is judged in bounded
// memory; the whole file must be fed before its encoding is known.
class TextEncodingScan {
 public:
  void Feed(BytesView piece);
  // ansiCodePage: the code page a file that is not UTF-8 would be read in.
  FoundEncoding Finish(int ansiCodePage = 1252);
  // Bytes the byte-order mark takes at the file's start (0 without one).
  size_t MarkLength() const { return m_markLength; }
  // The offset of the first byte that is not valid UTF-8 (in a mixed file, or one with a UTF-8 mark).
  uint64_t BadOffset() const { return m_badOffset; }
  bool Ascii() const { return m_ascii; }

 private:
  void Scan(std::string_view bytes);
  void EndRun();

  // A run: bytes from 0x80 up between ASCII bytes.
  struct Run {
    bool open = false;
    uint64_t sequences = 0, invalid = 0;
    bool wide = false;        // a sequence of three or four bytes
    bool unlike1252 = false;  // a sequence that cannot be Windows-1252 text
  };
  Run m_run;
  uint64_t m_wholeRuns = 0;   // runs of valid UTF-8 alone
  uint64_t m_brokenRuns = 0;  // runs with a byte that is not valid UTF-8
  uint64_t m_convincingRuns = 0, m_convincing1252Runs = 0;  // whole runs chance hardly makes

  uint64_t m_offset = 0;  // of the next byte fed
  std::string m_head;     // the first bytes, until the mark is known
  bool m_started = false;
  FoundEncoding m_mark = FoundEncoding::ansi;  // utf8 / utf16le / utf16be when the file has a mark
  bool m_marked = false;
  size_t m_markLength = 0;
  std::string m_cut;  // a sequence begun at the end of the last piece
  uint64_t m_cutOffset = 0;
  bool m_ascii = true;
  uint64_t m_sequences = 0;  // valid sequences of several bytes
  uint64_t m_invalid = 0;    // bytes that begin no valid sequence
  uint64_t m_badOffset = 0;
  uint64_t m_fed = 0;        // bytes fed, the mark included
  uint64_t m_zeros[2] = {};  // zero bytes at even and at odd offsets
};

// The encoding of a whole buffer.
FoundEncoding FindTextEncoding(BytesView bytes, size_t* markLength = nullptr, uint64_t* badOffset = nullptr,
                               int ansiCodePage = 1252);

// The line that refuses a file of mixed encodings, and the reason alone ("it mixes ...").
std::string MixedEncodingMessage(std::string_view file, uint64_t badOffset);
std::string MixedEncodingReason(uint64_t badOffset);

// Text of a whole file's bytes by the rule above: nothing, with the reason alone in *reason ("it mixes ...",
// "it is not text in the ANSI code page ..."), when it cannot be read. ansiCodePage 0: the user's setting. With
// cutAtZero the text ends before its first zero (byte, or character of UTF-16), and *cutAtZero says whether
// there was one; a file without a mark whose first zero byte lies in its second half is then not taken for
// UTF-16 (its zeros follow the text).
// *read, when given, says what the text was read as.
std::optional<std::string> TextOfBytes(BytesView bytes, std::string* reason, int ansiCodePage = 0,
                                       bool* cutAtZero = nullptr, FoundEncoding* read = nullptr);
// The same with the refusal naming the file: nothing, with the refusal in *why (naming `file`), when the bytes
// mix UTF-8 with bytes that are not, or are not valid in the ANSI code page. ansiCodePage 0: the user's setting.
std::optional<std::string> DecodeTextFile(BytesView bytes, std::string_view file, std::string* why = nullptr,
                                          int ansiCodePage = 0);

// The user's ANSI code page: settings.ini, section "Text", value "AnsiCodePage"; 1252 when it is missing. A value
// that names no Windows ANSI code page (874, 932, 936, 949, 950, 1250 to 1258) is said once and gives 0: text that
// would be read in it is refused, not read in another.
inline constexpr char kTextSection[] = "Text";
inline constexpr char kAnsiCodePageValue[] = "AnsiCodePage";
inline constexpr int kDefaultAnsiCodePage = 1252;
int AnsiCodePage();
bool IsAnsiCodePage(int codePage);
// The ANSI code pages this system can read, by number, with the script each holds.
struct AnsiCodePageName {
  int codePage;
  const char* script;
};
const std::vector<AnsiCodePageName>& AnsiCodePages();
// The setting with its default, for the start to put into settings.ini where the file lacks it, so that the file
// shows it (WriteProfileDefaults).
ProfileValue AnsiCodePageDefault();
// The iconv name of that code page.
std::string AnsiCharset(int ansiCodePage = 0);
// The code page that ANSI text of the program's own files is read and written in: the user's, Windows-1252 where
// the setting names none (said once, above).
int FileAnsiCodePage();
// Bytes of ANSI text as text: nothing when they are not valid in the code page.
std::optional<std::string> AnsiToUtf8(BytesView bytes, int ansiCodePage);
// The text's ANSI bytes, which read back as the same text: nothing when the code page lacks a letter of it.
std::optional<Bytes> Utf8ToAnsi(std::string_view utf8, int ansiCodePage);

// Bytes of one encoding (an iconv name, or "UTF-8", "CP1252", "UTF-16LE", "UTF-16BE") turned into UTF-8 as
// they arrive; a character cut at the end of a piece waits for the next one.
class TextDecoder {
 public:
  explicit TextDecoder(std::string charset);
  ~TextDecoder();
  TextDecoder(const TextDecoder&) = delete;
  TextDecoder& operator=(const TextDecoder&) = delete;

  // False when the encoding is unknown.
  bool Known() const { return m_known; }
  // Appends the piece's text; false when its bytes are not valid in the encoding (BadOffset says where).
  bool Decode(BytesView piece, std::string& out);
  // Appends what the converter still holds (a code page that composes letters keeps the last one back); false
  // when the bytes end inside a character.
  bool Finish(std::string& out);
  // Forgets what earlier pieces left: the next piece begins a text of its own, in the encoding's first state.
  void Reset();
  uint64_t BadOffset() const { return m_badOffset; }

 private:
  struct Converter;
  enum class Kind { utf8, cp1252, other } m_kind;
  std::string m_charset;
  std::unique_ptr<Converter> m_converter;
  bool m_known = true;
  std::string m_carry;
  uint64_t m_offset = 0;  // of the first byte of m_carry
  uint64_t m_badOffset = 0;
};

}  // namespace zt
