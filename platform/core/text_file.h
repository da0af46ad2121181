// How the bytes of a text file become the program's text. A file is read in the encoding it declares (a
// byte-order mark, or what its description names, such as schema.ini's CharacterSet); else as UTF-8 when its
// bytes are valid UTF-8 (a NUL included), else as Windows-1252. Bytes that hold valid UTF-8 sequences of
// several bytes beside bytes that are not valid UTF-8 are neither: such a file is refused, naming its first
// bad byte, rather than read as mojibake in silence.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zt {

// What a file's bytes were found to be.
enum class FoundEncoding { utf8, utf16le, utf16be, cp1252, mixed };

// The scan of a file's bytes fed piece by piece, in order, so that a file of any size is judged in bounded
// memory; the whole file must be fed before its encoding is known.
class TextEncodingScan {
 public:
  void Feed(std::string_view piece);
  FoundEncoding Finish();
  // Bytes the byte-order mark takes at the file's start (0 without one).
  size_t MarkLength() const { return m_markLength; }
  // The offset of the first byte that is not valid UTF-8 (in a mixed file, or one with a UTF-8 mark).
  uint64_t BadOffset() const { return m_badOffset; }
  bool Ascii() const { return m_ascii; }

 private:
  void Scan(std::string_view bytes);

  uint64_t m_offset = 0;  // of the next byte fed
  std::string m_head;     // the first bytes, until the mark is known
  bool m_started = false;
  FoundEncoding m_mark = FoundEncoding::cp1252;  // utf8 / utf16le / utf16be when the file has a mark
  bool m_marked = false;
  size_t m_markLength = 0;
  std::string m_cut;  // a sequence begun at the end of the last piece
  uint64_t m_cutOffset = 0;
  bool m_ascii = true;
  bool m_multibyte = false;  // a valid sequence of several bytes was seen
  bool m_invalid = false;
  uint64_t m_badOffset = 0;
  // Zero bytes at even and odd offsets: text has none, UTF-16 without its mark has one in most letters of Latin
  // script, always on the same side.
  uint64_t m_zerosEven = 0, m_zerosOdd = 0;
};

// The encoding of a whole buffer.
FoundEncoding FindTextEncoding(std::string_view bytes, size_t* markLength = nullptr, uint64_t* badOffset = nullptr);

// The line that refuses a file of mixed encodings, and the reason alone ("it mixes ...").
std::string MixedEncodingMessage(std::string_view file, uint64_t badOffset);
std::string MixedEncodingReason(uint64_t badOffset);

// Text of a whole file by the rule above: nothing, with the refusal in *why (naming `file`), when the bytes
// mix UTF-8 with bytes that are not.
std::optional<std::string> DecodeTextFile(std::string_view bytes, std::string_view file, std::string* why = nullptr);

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
  bool Decode(std::string_view piece, std::string& out);
  // False when the bytes end inside a character.
  bool Finish();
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
