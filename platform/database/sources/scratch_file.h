// A file of the program's own for what a reader would otherwise hold in memory (a workbook's strings, a sheet's
// cells): without a name, in the temporary folder, gone as soon as it is closed.
#pragma once

#include <cstdint>
#include <string>

namespace zt {

class ScratchFile {
 public:
  // Throws CComError, saying what it was for, when no such file can be made.
  explicit ScratchFile(const char* forWhat);
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  int Fd() const { return m_fd; }
  // The bytes at the end of what was appended; throws CComError when the disk takes no more.
  void Append(const char* bytes, size_t size);
  uint64_t Size() const { return m_size; }
  // What another process appended to the file (a child that was handed it) is counted as appended here too.
  void TakeWritten();
  // size bytes from offset, which must lie within what was appended.
  void Read(uint64_t offset, size_t size, char* out) const;

 private:
  [[noreturn]] void Fail() const;
  int m_fd = -1;
  uint64_t m_size = 0;
  std::string m_for;
};

}  // namespace zt
