// Bytes that are not text: printer commands, raw data for printers, the bytes a file stores in a code page,
// binary data. Text is a std::string of UTF-8 (text.h); the two never stand in for each other, so turning
// one into the other is always a conversion that names its encoding.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace zt {

using Bytes = std::vector<uint8_t>;
using BytesView = std::span<const uint8_t>;

// The bytes of a buffer that holds bytes already (a literal of command bytes, a block read from a file).
inline Bytes BytesOf(std::string_view raw) { return Bytes(raw.begin(), raw.end()); }
inline void AppendBytes(Bytes& out, std::string_view raw) { out.insert(out.end(), raw.begin(), raw.end()); }
inline void AppendBytes(Bytes& out, BytesView more) { out.insert(out.end(), more.begin(), more.end()); }
// A view of a char buffer that holds bytes (a library's or the system's buffer) as those bytes, without a copy.
inline BytesView BytesViewOf(std::string_view raw) {
  return BytesView(reinterpret_cast<const uint8_t*>(raw.data()), raw.size());
}
// A view of bytes as chars, for the interfaces (files, sockets, iconv) that take them so.
inline std::string_view CharsOf(BytesView bytes) {
  return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace zt
