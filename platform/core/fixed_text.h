// Text in a byte field of fixed size, as label files, stock template records and font records hold it.
// Text in the user's ANSI code page (text_file.h, FileAnsiCodePage) is there as its bytes up to a NUL, as these
// files have always held it; bytes not valid in it are the archive error. Text with a letter beyond the code
// page is there in the archive's Unicode string form (0xFF 0xFFFE, its length, UTF-16LE), the form the same
// files use for their other strings; ANSI text that starts with its bytes ("ÿþÿ" in Windows-1252) is written
// in that form too.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/core/bytes.h"

namespace zt {

class FixedText {
 public:
  FixedText() = default;
  explicit FixedText(std::string_view utf8) : m_text(utf8) {}

  const std::string& Text() const { return m_text; }
  // A changed text no longer writes the bytes it was read from.
  void SetText(std::string_view utf8);

  // The field as a file holds it; its last byte counts as its terminator. Throws NotAnsiTextError (archive.h)
  // when its bytes are not text in the ANSI code page. The bytes are kept, so that text
  // that stays as it was read is written back byte for byte (what follows its terminator included).
  static FixedText FromField(BytesView field);
  // The field of `size` bytes whose last one is NUL; nothing when the text does not fit in it.
  std::optional<Bytes> Field(size_t size) const;
  // Why the text does not fit a field of `size` bytes, in a user's words; empty when it fits.
  std::string DoesNotFit(size_t size) const;

  // Texts are equal by their letters, whatever bytes they were read from.
  bool operator==(const FixedText& other) const { return m_text == other.m_text; }

 private:
  std::string m_text;
  Bytes m_read;  // the field's bytes as read, while the text is theirs
};

// A text a file's field cannot hold: a save or a write refused with the message a user reads.
class TextDoesNotFitError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws TextDoesNotFitError naming the field ("the background picture's path") when the text does not fit.
Bytes FixedFieldOrRefuse(const FixedText& text, size_t size, std::string_view fieldName);

}  // namespace zt
