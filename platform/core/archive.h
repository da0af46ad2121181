// The class library's binary archive: little-endian values and length-prefixed strings.
// A loading archive reads from a byte buffer and checks every read; a storing archive appends to one.
#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/bytes.h"

namespace zt {

// The one error of a damaged or truncated stream; callers turn it into the program's load-error path.
class CArchiveException : public std::runtime_error {
 public:
  enum Cause { endOfFile = 1, badCount = 2, badFormat = 3 };
  CArchiveException(Cause cause, const std::string& what) : std::runtime_error(what), m_cause(cause) {}
  Cause GetCause() const { return m_cause; }

 private:
  Cause m_cause;
};

// Text of a file that is not valid in the ANSI code page it is read in (a badFormat the user can mend: the
// setting names another code page than the file's writer used).
class NotAnsiTextError : public CArchiveException {
 public:
  explicit NotAnsiTextError(int codePage);
};

class CArchive {
 public:
  enum Mode { store, load };
  // Storing appends to the vector; loading reads it.
  CArchive(Mode mode, std::vector<uint8_t>& bytes);
  // Loading: reads the bytes, which must outlive the archive.
  CArchive(Mode mode, std::span<const uint8_t> in);

  bool IsStoring() const { return m_out != nullptr; }
  bool IsLoading() const { return m_out == nullptr; }

  // Bytes not yet read (loading).
  size_t Remaining() const { return m_in.size() - m_pos; }
  size_t Position() const { return m_pos; }
  // Refuses a count of elements of the given size that the bytes left cannot hold.
  void CheckCount(uint64_t count, size_t elementSize = 1) const;
  // A stored count of elements of at least elementSize bytes each: negative, or more than the bytes left
  // could hold, raises the archive error naming what.
  int32_t ReadCount(size_t elementSize, const char* what = "count");

  void Write(const void* data, size_t size);
  void Read(void* data, size_t size);
  std::vector<uint8_t> ReadBytes(size_t size);

  // Strings are text: a narrow string of the file is in the user's ANSI code page (text_file.h,
  // FileAnsiCodePage; a narrow string not valid in it is the archive error), a wide one (0xFF 0xFFFE ahead of
  // its length, which then counts UTF-16 units) UTF-16. Text that the code page holds is written narrow, byte
  // for byte as the format has always stored it; text with a letter beyond it in the wide form, as the format's
  // Unicode writers write every string.
  void WriteString(std::string_view utf8);
  std::string ReadString();
  // A string whose length may not exceed maxLength (a damaged file gives the archive error).
  std::string ReadString(size_t maxLength);

  // A string as the file stores it, for the few that hold bytes of another encoding (Shift JIS of a QR
  // Code): a narrow string's bytes as they are, or a wide string's text.
  struct StoredString {
    bool wide = false;
    Bytes bytes;       // narrow
    std::string text;  // wide, as UTF-8
  };
  StoredString ReadStoredString(size_t maxLength = SIZE_MAX);
  // A narrow string of these bytes.
  void WriteNarrowString(BytesView bytes);
  // The string in the Unicode form whatever it holds (for a string whose narrow bytes would read as other text).
  void WriteWideString(std::string_view utf8);

  CArchive& operator<<(int8_t v) { return Put(v); }
  CArchive& operator<<(uint8_t v) { return Put(v); }
  CArchive& operator<<(int16_t v) { return Put(v); }
  CArchive& operator<<(uint16_t v) { return Put(v); }
  CArchive& operator<<(int32_t v) { return Put(v); }
  CArchive& operator<<(uint32_t v) { return Put(v); }
  CArchive& operator<<(int64_t v) { return Put(v); }
  CArchive& operator<<(uint64_t v) { return Put(v); }
  CArchive& operator<<(float v) { return Put(v); }
  CArchive& operator<<(double v) { return Put(v); }
  CArchive& operator<<(std::string_view s) {
    WriteString(s);
    return *this;
  }

  CArchive& operator>>(int8_t& v) { return Get(v); }
  CArchive& operator>>(uint8_t& v) { return Get(v); }
  CArchive& operator>>(int16_t& v) { return Get(v); }
  CArchive& operator>>(uint16_t& v) { return Get(v); }
  CArchive& operator>>(int32_t& v) { return Get(v); }
  CArchive& operator>>(uint32_t& v) { return Get(v); }
  CArchive& operator>>(int64_t& v) { return Get(v); }
  CArchive& operator>>(uint64_t& v) { return Get(v); }
  CArchive& operator>>(float& v) { return Get(v); }
  CArchive& operator>>(double& v) { return Get(v); }
  CArchive& operator>>(std::string& s) {
    s = ReadString();
    return *this;
  }

  int32_t ReadInt32() { int32_t v; Get(v); return v; }
  uint32_t ReadUInt32() { uint32_t v; Get(v); return v; }
  double ReadDouble() { double v; Get(v); return v; }

 private:
  template <class T>
  CArchive& Put(T v) {
    static_assert(std::endian::native == std::endian::little, "archive values are little-endian");
    Write(&v, sizeof v);
    return *this;
  }
  template <class T>
  CArchive& Get(T& v) {
    Read(&v, sizeof v);
    return *this;
  }

  // The code page of narrow strings, asked when the first one that is not ASCII comes.
  int AnsiPage();

  std::vector<uint8_t>* m_out = nullptr;
  int m_ansiCodePage = 0;
  std::span<const uint8_t> m_in;
  size_t m_pos = 0;
};

}  // namespace zt
