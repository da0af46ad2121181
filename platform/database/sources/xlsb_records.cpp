/*
 * Walks the type, length and body records of a binary workbook part and decodes the little-endian
 * values in their bodies. Next parses one header, makes sure the whole body is at hand and keeps a
 * view of it, over which Body then gives a cursor. The bytes come from memory or from a sliding
 * window that Available refills from a package part; a refill moves that window, so a body must be
 * used up before Next is called again.
 */
#include "platform/database/sources/xlsb_records.h"

#include <cstring>

#include "platform/core/text.h"
#include "platform/database/ado_errors.h"
#include "platform/database/sources/workbook_parts.h"

namespace zt {

void XlsbBody::Short() const {
  throw CComError(kHrFail, "The workbook part " + *m_part + " is damaged: a record ends before its values.");
}

// The number readers and Skip all advance through here, so this one check bounds them; the view
// returned points into the record and copies nothing.
std::string_view XlsbBody::Bytes(size_t count) {
  if (count > Left()) Short();
  std::string_view out = m_bytes.substr(m_at, count);
  m_at += count;
  return out;
}

void XlsbBody::Skip(size_t count) { Bytes(count); }

uint8_t XlsbBody::U8() { return static_cast<uint8_t>(Bytes(1)[0]); }

uint16_t XlsbBody::U16() {
  std::string_view b = Bytes(2);
  return static_cast<uint16_t>(static_cast<uint8_t>(b[0]) | static_cast<uint8_t>(b[1]) << 8);
}

uint32_t XlsbBody::U32() {
  std::string_view b = Bytes(4);
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[static_cast<size_t>(i)]);
  return v;
}

double XlsbBody::F64() {
  std::string_view b = Bytes(8);
  uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | static_cast<uint8_t>(b[static_cast<size_t>(i)]);
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

std::string XlsbBody::WideString() {
  uint32_t count = U32();
  // the count is checked against the record before anything is allocated
  if (count > Left() / 2) Short();
  return Utf16LeToUtf8(Bytes(size_t{count} * 2));
}

std::optional<std::string> XlsbBody::NullableWideString() {
  // The mark is only peeked at: any other count stays unread for WideString.
  if (Left() >= 4 && m_bytes.substr(m_at, 4) == std::string_view("\xFF\xFF\xFF\xFF", 4)) {
    m_at += 4;
    return std::nullopt;
  }
  return WideString();
}

bool XlsbRecords::Available(size_t count) {
  if (m_bytes.size() - m_at >= count || !m_source) return m_bytes.size() - m_at >= count;
  // what was passed goes; the rest moves to the front and more is read behind it
  m_window.erase(0, m_at);
  m_at = 0;
  char piece[1 << 16];
  while (m_window.size() < count) {
    const int64_t got = m_source->Read(piece, sizeof piece);
    if (got < 0) throw CComError(kHrFail, m_source->Failure());
    if (got == 0) break;
    m_window.append(piece, static_cast<size_t>(got));
  }
  // The window may have been reallocated while it grew, so the view is taken anew.
  m_bytes = m_window;
  return m_bytes.size() >= count;
}

bool XlsbRecords::Next() {
  // a record is a few bytes: the flag is read once in every 4096
  if ((++m_walked & 4095) == 0) ThrowWhenStopAsked();
  // Running out here, between two records, is the normal end; running out further on is damage.
  if (!Available(1)) return false;
  auto varint = [&](int maxBytes, const char* what) {
    uint32_t value = 0;
    for (int i = 0; i < maxBytes; ++i) {
      if (!Available(1))
        throw CComError(kHrFail, "The workbook part " + m_part + " is damaged: it ends inside a record " + what + ".");
      uint8_t b = static_cast<uint8_t>(m_bytes[m_at++]);
      value |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
      if (!(b & 0x80)) return value;
    }
    throw CComError(kHrFail, "The workbook part " + m_part + " is damaged: a record " + what + " is too long.");
  };
  // Low 7 bits come first: the bytes 9C 01 give 0x1C + (1 << 7) = 156.
  m_type = varint(2, "type");
  uint32_t size = varint(4, "length");
  if (!Available(size))
    throw CComError(kHrFail, "The workbook part " + m_part + " is damaged: a record runs past its end.");
  // Sliced only after Available, which can move both the window and m_at.
  m_body = m_bytes.substr(m_at, size);
  m_at += size;
  return true;
}

double XlsbRkNumber(uint32_t rk) {
  double v;
  if (rk & 2) {
    // The signed shift keeps negative integers negative; 4939 has both low bits set and gives
    // 1234, then 12.34.
    v = static_cast<double>(static_cast<int32_t>(rk) >> 2);
  } else {
    uint64_t bits = static_cast<uint64_t>(rk & 0xFFFFFFFCu) << 32;
    std::memcpy(&v, &bits, sizeof v);
  }
  return rk & 1 ? v / 100 : v;
}

}  // namespace zt
