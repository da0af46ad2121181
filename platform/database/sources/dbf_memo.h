// The memo file beside a dBASE or FoxPro table: .dbt (dBASE III and IV) or .fpt (FoxPro), read block by block.
#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

namespace zt {

class DbfMemoFile {
 public:
  enum class Kind {
    kDbaseIII,  // 512-byte blocks, text ended by 1A 1A
    kDbaseIV,   // blocks of the header's size, each FF FF 08 00 and a little-endian length
    kFoxPro,    // big-endian header and block headers
  };

  // A file that cannot be opened reads as closed: every block is then missing.
  DbfMemoFile(const std::string& path, Kind kind);

  bool IsOpen() const { return m_size > 0; }
  // The bytes of the memo at the block; nothing when the block lies outside the file, its header is damaged or
  // its length runs past the end of the file.
  std::optional<std::string> Read(uint64_t block);

 private:
  std::optional<std::string> Bytes(uint64_t offset, uint64_t length);
  std::optional<std::string> ReadUntilEndMark(uint64_t offset);

  std::ifstream m_file;
  Kind m_kind;
  uint64_t m_size = 0;
  uint64_t m_blockSize = 512;
};

}  // namespace zt
