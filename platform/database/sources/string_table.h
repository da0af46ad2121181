// The strings a workbook's cells name by number (its shared strings), kept in bounded memory however many the
// workbook holds: their text end to end in memory up to a budget, the rest in a temporary file of the program's own
// that goes with the table, read back through a small cache of its blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/database/sources/scratch_file.h"

namespace zt {

class StringTable {
 public:
  // What the strings may take in memory, their text and where each ends, before the rest go to the file.
  static constexpr size_t kMemoryBytes = size_t(16) << 20;

  explicit StringTable(size_t memoryBytes = kMemoryBytes) : m_budget(memoryBytes) {}
  ~StringTable() = default;
  StringTable(const StringTable&) = delete;
  StringTable& operator=(const StringTable&) = delete;

  // Throws CComError when the temporary file cannot be written.
  void Add(std::string_view text);
  size_t Size() const { return m_ends.size() + m_spilled; }
  // The string of that number, which must be below Size().
  std::string Get(size_t i);
  // Whether some strings went to the file.
  bool Spilled() const { return m_spilled > 0; }

 private:
  struct File {
    std::unique_ptr<ScratchFile> file;  // made when first needed
    uint64_t written = 0;  // flushed to the file
    std::string pending;   // not yet
  };
  void Flush(File& file);
  // Bytes of the file from an offset, through the cache.
  void Read(File& file, uint64_t offset, size_t size, std::string& out);
  uint64_t EndOf(size_t spilledIndex);

  size_t m_budget;
  std::string m_text;            // the strings held in memory, end to end
  std::vector<uint32_t> m_ends;  // where each ends in m_text
  size_t m_spilled = 0;          // strings in the files
  uint64_t m_spilledText = 0;    // their text's bytes
  File m_text8, m_spilledEnds;   // their text end to end; where each ends, 8 bytes each
  // the blocks read last, by file and block number
  static constexpr size_t kBlockBytes = 64 << 10, kBlocks = 64;
  struct Block {
    uint64_t key;
    std::string bytes;
  };
  std::list<Block> m_blocks;  // most recently used first
  std::unordered_map<uint64_t, std::list<Block>::iterator> m_blockAt;
};

}  // namespace zt
