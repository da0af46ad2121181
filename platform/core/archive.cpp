/*
 * Turns values and strings into the archive's bytes and back. Everything stored is appended by
 * Write, and everything loaded is taken by Read, which moves the position forward. Strings add a
 * length prefix and a choice of encoding: WriteString prefers the narrow form and falls back to
 * the wide one, while ReadStoredString takes either form apart and ReadString turns the result
 * into UTF-8. Lengths from the data are checked against the bytes left before memory is allocated
 * for them.
 */
#include "platform/core/archive.h"

#include <bit>
#include <cstring>

#include "platform/core/text.h"
#include "platform/core/text_file.h"

namespace zt {

NotAnsiTextError::NotAnsiTextError(int codePage)
    : CArchiveException(badFormat, "text that is not valid in the ANSI code page " +
                                       std::to_string(codePage) + " of the setting AnsiCodePage in section [Text] "
                                       "of settings.ini") {}

// Storing adds after whatever the vector already holds. Loading keeps only a view of it, so the
// vector must not be resized or destroyed meanwhile. A null m_out is what marks a loading archive.
CArchive::CArchive(Mode mode, std::vector<uint8_t>& bytes) {
  if (mode == store)
    m_out = &bytes;
  else
    m_in = bytes;
}

CArchive::CArchive(Mode mode, std::span<const uint8_t> in) : m_in(in) {
  // A logic_error, as this is a mistake of the caller and not a damaged file.
  if (mode != load) throw std::logic_error("CArchive: a byte span is loaded from");
}

void CArchive::CheckCount(uint64_t count, size_t elementSize) const {
  if (elementSize == 0) elementSize = 1;
  // Dividing the bytes left avoids the overflow that count times elementSize could cause. With 6
  // bytes left and elements of 4, 6 / 4 gives 1, so a count of 2 is refused.
  if (count > Remaining() / elementSize)
    throw CArchiveException(CArchiveException::badCount, "count larger than the data that is left");
}

int32_t CArchive::ReadCount(size_t elementSize, const char* what) {
  int32_t count = ReadInt32();
  if (count < 0) throw CArchiveException(CArchiveException::badCount, std::string("negative ") + what);
  CheckCount(static_cast<uint64_t>(count), elementSize);
  return count;
}

void CArchive::Write(const void* data, size_t size) {
  if (!m_out) throw std::logic_error("CArchive: write to a loading archive");
  const auto* p = static_cast<const uint8_t*>(data);
  m_out->insert(m_out->end(), p, p + size);
}

void CArchive::Read(void* data, size_t size) {
  if (m_out) throw std::logic_error("CArchive: read from a storing archive");
  // Checked before anything is copied, so a failed read leaves the position where it was.
  if (size > Remaining()) throw CArchiveException(CArchiveException::endOfFile, "unexpected end of archive");
  // An empty buffer may have a null pointer, which memcpy must not be given even for zero bytes.
  if (size) std::memcpy(data, m_in.data() + m_pos, size);
  m_pos += size;
}

std::vector<uint8_t> CArchive::ReadBytes(size_t size) {
  CheckCount(size);
  std::vector<uint8_t> out(size);
  Read(out.data(), size);
  return out;
}

namespace {

constexpr uint16_t kWideMarker = 0xFFFE;

}  // namespace

// The length prefix: one byte below 0xFF, else 0xFF and 16 bits below 0xFFFE, else 0xFF 0xFFFF and 32 bits.
static void WriteLength(CArchive& ar, size_t n) {
  // The limits keep the forms apart: 254 fits in one byte, 255 needs 0xFF and 16 bits, and 65534
  // already takes 32 bits, because 0xFFFE in the 16-bit place is the wide-string marker.
  if (n < 0xFF) {
    ar << static_cast<uint8_t>(n);
  } else if (n < 0xFFFE) {
    ar << static_cast<uint8_t>(0xFF) << static_cast<uint16_t>(n);
  } else {
    if (n > 0xFFFFFFFEu) throw std::length_error("CArchive: string too long");
    ar << static_cast<uint8_t>(0xFF) << static_cast<uint16_t>(0xFFFF) << static_cast<uint32_t>(n);
  }
}

void CArchive::WriteNarrowString(BytesView bytes) {
  WriteLength(*this, bytes.size());
  Write(bytes.data(), bytes.size());
}

void CArchive::WriteString(std::string_view utf8) {
  // ASCII text is written as it is, without looking up the code page.
  if (IsAscii(utf8)) {
    WriteLength(*this, utf8.size());
    Write(utf8.data(), utf8.size());
    return;
  }
  if (const std::optional<Bytes> narrow = Utf8ToAnsi(utf8, AnsiPage())) {
    WriteNarrowString(*narrow);
    return;
  }
  WriteWideString(utf8);
}

void CArchive::WriteWideString(std::string_view utf8) {
  const std::u16string units = Utf8ToUtf16(utf8);
  *this << static_cast<uint8_t>(0xFF) << kWideMarker;
  // Counts UTF-16 units, not bytes or letters: a letter beyond U+FFFF counts as two.
  WriteLength(*this, units.size());
  for (char16_t unit : units) *this << static_cast<uint16_t>(unit);
}

std::string CArchive::ReadString() { return ReadString(SIZE_MAX); }

std::string CArchive::ReadString(size_t maxLength) {
  StoredString stored = ReadStoredString(maxLength);
  if (stored.wide) return std::move(stored.text);
  if (std::optional<std::string> text = AnsiToUtf8(stored.bytes, AnsiPage())) return std::move(*text);
  throw NotAnsiTextError(AnsiPage());
}

int CArchive::AnsiPage() {
  // Zero means not asked yet. The page is then kept, so one archive uses the same page for all its
  // strings.
  if (!m_ansiCodePage) m_ansiCodePage = FileAnsiCodePage();
  return m_ansiCodePage;
}

CArchive::StoredString CArchive::ReadStoredString(size_t maxLength) {
  bool wide = false;
  uint64_t length = 0;
  // Runs at most twice: a wide marker sends it round once more for the real length, and a second
  // marker is an error.
  for (;;) {
    uint8_t b;
    *this >> b;
    if (b < 0xFF) {
      length = b;
      break;
    }
    uint16_t w;
    *this >> w;
    if (w == kWideMarker) {
      // Wide-string marker: the length prefix follows again, counting UTF-16 units.
      if (wide) throw CArchiveException(CArchiveException::badFormat, "repeated wide-string marker");
      wide = true;
      continue;
    }
    if (w < kWideMarker) {
      length = w;
      break;
    }
    uint32_t d;
    *this >> d;
    length = d;
    break;
  }
  if (length > maxLength) throw CArchiveException(CArchiveException::badCount, "string longer than allowed");
  StoredString out;
  out.wide = wide;
  if (!wide) {
    out.bytes = ReadBytes(static_cast<size_t>(length));
    return out;
  }
  // Each unit takes two bytes, so this refuses a false length before the string is allocated.
  CheckCount(length, 2);
  std::u16string u(static_cast<size_t>(length), u'\0');
  for (auto& c : u) {
    uint16_t unit;
    *this >> unit;
    c = static_cast<char16_t>(unit);
  }
  out.text = Utf16ToUtf8(u);
  return out;
}

}  // namespace zt
