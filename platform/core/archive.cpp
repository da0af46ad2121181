#include "platform/core/archive.h"

#include <bit>
#include <cstring>

#include "platform/core/text.h"

namespace zt {

CArchive::CArchive(Mode mode, std::vector<uint8_t>& bytes) {
  if (mode == store)
    m_out = &bytes;
  else
    m_in = bytes;
}

CArchive::CArchive(Mode mode, std::span<const uint8_t> in) : m_in(in) {
  if (mode != load) throw std::logic_error("CArchive: a byte span is loaded from");
}

void CArchive::CheckCount(uint64_t count, size_t elementSize) const {
  if (elementSize == 0) elementSize = 1;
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
  if (size > Remaining()) throw CArchiveException(CArchiveException::endOfFile, "unexpected end of archive");
  if (size) std::memcpy(data, m_in.data() + m_pos, size);
  m_pos += size;
}

std::vector<uint8_t> CArchive::ReadBytes(size_t size) {
  CheckCount(size);
  std::vector<uint8_t> out(size);
  Read(out.data(), size);
  return out;
}

void CArchive::WriteString(const std::string& s) {
  size_t n = s.size();
  if (n < 0xFF) {
    *this << static_cast<uint8_t>(n);
  } else if (n < 0xFFFE) {
    *this << static_cast<uint8_t>(0xFF) << static_cast<uint16_t>(n);
  } else {
    if (n > 0xFFFFFFFEu) throw std::length_error("CArchive: string too long");
    *this << static_cast<uint8_t>(0xFF) << static_cast<uint16_t>(0xFFFF) << static_cast<uint32_t>(n);
  }
  Write(s.data(), n);
}

std::string CArchive::ReadString() { return ReadString(SIZE_MAX); }

std::string CArchive::ReadString(size_t maxLength) {
  bool wide = false;
  uint64_t length = 0;
  for (;;) {
    uint8_t b;
    *this >> b;
    if (b < 0xFF) {
      length = b;
      break;
    }
    uint16_t w;
    *this >> w;
    if (w == 0xFFFE) {
      // Wide-string marker: the length prefix follows again, counting UTF-16 units.
      if (wide) throw CArchiveException(CArchiveException::badFormat, "repeated wide-string marker");
      wide = true;
      continue;
    }
    if (w < 0xFFFE) {
      length = w;
      break;
    }
    uint32_t d;
    *this >> d;
    length = d;
    break;
  }
  if (length > maxLength) throw CArchiveException(CArchiveException::badCount, "string longer than allowed");
  if (!wide) {
    CheckCount(length);
    std::string s(static_cast<size_t>(length), '\0');
    Read(s.data(), s.size());
    return s;
  }
  CheckCount(length, 2);
  std::u16string u(static_cast<size_t>(length), u'\0');
  for (auto& c : u) {
    uint16_t unit;
    *this >> unit;
    c = static_cast<char16_t>(unit);
  }
  return FromUtf16(u);
}

}  // namespace zt
