// The streams of a compound file (the container of Excel 97-2003 workbooks), read here in time linear in the file:
// its allocation table, its directory walked once, a stream's chain of sectors followed once, its bytes read as
// asked. Every index is checked against what the file holds; a chain that loops or leaves the file is damage.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zt {

class CompoundFile {
 public:
  // Opens the file (path in UTF-8); throws CComError whose text goes after the file's name ("is not an Excel
  // 97-2003 workbook that can be read: ...").
  explicit CompoundFile(const std::string& path);
  ~CompoundFile();
  CompoundFile(const CompoundFile&) = delete;
  CompoundFile& operator=(const CompoundFile&) = delete;

  // Whether the file starts as a compound file does.
  static bool HasSignature(const std::string& path);

  // A stream of the root storage, read where asked.
  class Stream {
   public:
    uint64_t Size() const { return m_size; }
    // size bytes from offset into out; throws CComError, as the file's opening does, where the stream does not
    // hold them.
    void Read(uint64_t offset, size_t size, char* out) const;

   private:
    friend class CompoundFile;
    const CompoundFile* m_file = nullptr;
    uint64_t m_size = 0;
    bool m_mini = false;              // in the mini stream, in sectors of 64 bytes
    std::vector<uint32_t> m_sectors;  // its sectors in order
  };

  // The stream of the root storage of that name, found without regard to case; null where there is none.
  std::unique_ptr<Stream> Open(const std::string& name) const;
  // The names of the root storage's children, in the order the directory keeps them.
  std::vector<std::string> Names() const;

 private:
  struct Entry {
    std::string name;  // UTF-8
    uint8_t type = 0;  // 1 storage, 2 stream, 5 root
    uint32_t left = 0, right = 0, child = 0, start = 0;
    uint64_t size = 0;
  };
  uint64_t ReadAt(uint64_t offset, size_t size, char* out) const;
  void ReadSector(uint32_t sector, std::vector<unsigned char>& out) const;
  std::vector<uint32_t> Chain(uint32_t first, const std::vector<uint32_t>& table, uint64_t limit,
                              const char* what) const;
  // The entries reachable from the root's child, each once.
  std::vector<const Entry*> RootChildren() const;

  int m_fd = -1;
  uint64_t m_fileSize = 0;
  unsigned m_shift = 9;
  uint64_t m_sectorSize = 512, m_sectors = 0;  // the sectors the file holds after its header
  uint32_t m_cutoff = 4096;
  std::vector<uint32_t> m_fat, m_miniFat;
  std::vector<uint32_t> m_miniStream;  // the root's sectors, which hold the mini stream
  uint64_t m_miniStreamSize = 0;
  std::vector<Entry> m_entries;
};

}  // namespace zt
