/*
 * Fetches a memo's bytes by the block number its table's record holds. The constructor measures
 * the file and settles the block size, Read turns the number into an offset and chooses how the
 * length is found, and every read passes through Bytes, which holds it to the size measured at
 * opening.
 */
#include "platform/database/sources/dbf_memo.h"

#include <algorithm>
#include <filesystem>

namespace zt {

namespace {

constexpr uint64_t kFoxProHeaderSize = 512;
constexpr char kDbaseIVMark[] = "\xFF\xFF\x08\x00";

uint32_t LittleEndian32(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

uint32_t BigEndian32(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

}  // namespace

DbfMemoFile::DbfMemoFile(const std::string& path, Kind kind) : m_kind(kind) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (ec) return;
  m_file.open(path, std::ios::binary);
  if (!m_file) return;
  m_size = size;
  // 22 bytes reach both places a block size can stand: 6 and 7 for FoxPro, 20 and 21 for dBASE IV.
  // A shorter file keeps the default of 512.
  auto header = Bytes(0, 22);
  if (!header) return;
  if (kind == Kind::kFoxPro) {
    // SET BLOCKSIZE 0 allocates by the byte
    uint64_t size16 = (static_cast<unsigned char>((*header)[6]) << 8) | static_cast<unsigned char>((*header)[7]);
    m_blockSize = size16 ? size16 : 1;
  } else if (kind == Kind::kDbaseIV) {
    uint64_t size16 = static_cast<unsigned char>((*header)[20]) | (static_cast<unsigned char>((*header)[21]) << 8);
    if (size16) m_blockSize = size16;
  }
}

std::optional<std::string> DbfMemoFile::Bytes(uint64_t offset, uint64_t length) {
  // Subtracting avoids a sum that could wrap: of 1000 bytes, offset 900 allows a length of 100 but
  // not 101.
  if (offset > m_size || length > m_size - offset) return std::nullopt;
  std::string out(length, '\0');
  // A read that failed earlier leaves its error state set, and every later read would fail with
  // it.
  m_file.clear();
  m_file.seekg(static_cast<std::streamoff>(offset));
  if (!m_file.read(out.data(), static_cast<std::streamsize>(length))) return std::nullopt;
  return out;
}

std::optional<std::string> DbfMemoFile::ReadUntilEndMark(uint64_t offset) {
  // without the mark the text runs to the end of the file
  std::string text;
  constexpr uint64_t kChunk = 4096;
  while (offset < m_size) {
    auto chunk = Bytes(offset, std::min(kChunk, m_size - offset));
    if (!chunk) return std::nullopt;
    const size_t from = text.size();
    text += *chunk;
    // dBASE III ends a memo with 1A 1A, some other writers with one 1A; text never holds the character.
    const size_t end = text.find('\x1A', from);
    if (end != std::string::npos) {
      text.resize(end);
      return text;
    }
    offset += chunk->size();
  }
  return text;
}

std::optional<std::string> DbfMemoFile::Read(uint64_t block) {
  // Dividing the size first keeps the product below from overflowing.
  if (!IsOpen() || block == 0 || block > m_size / m_blockSize) return std::nullopt;
  uint64_t offset = block * m_blockSize;
  if (m_kind == Kind::kFoxPro) {
    // With 64-byte blocks, 1 to 7 still lie in the file header and 8 is the first that can hold a
    // memo.
    if (offset < kFoxProHeaderSize) return std::nullopt;
    auto header = Bytes(offset, 8);
    if (!header) return std::nullopt;
    return Bytes(offset + 8, BigEndian32(*header, 4));
  }
  auto header = Bytes(offset, 8);
  // The count of 4 is given because the mark ends in a zero byte.
  if (header && header->compare(0, 4, kDbaseIVMark, 4) == 0) {
    uint32_t length = LittleEndian32(*header, 4);  // counts the eight bytes of the block header
    if (length < 8) return std::nullopt;
    return Bytes(offset + 8, length - 8);
  }
  if (m_kind == Kind::kDbaseIV) return std::nullopt;
  return ReadUntilEndMark(offset);
}

}  // namespace zt
