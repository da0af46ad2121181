/*
 * Turns a compound file on disk into named streams that can be read at any offset. The constructor
 * checks the header, then builds the allocation table, the directory and the small streams' tables
 * in that order, since each step follows chains through the table loaded before it. Open picks an
 * entry by name and resolves its chain once; Stream::Read then only maps offsets to places in the
 * file. A Stream keeps a plain pointer to its CompoundFile, which must outlive it. Damage found at
 * any stage ends in a CComError.
 */
#include "platform/database/sources/compound_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/core/text.h"
#include "platform/database/ado_errors.h"

namespace zt {

namespace {

constexpr unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
// sector numbers at or above this mark the end of a chain, or sectors of the tables themselves
constexpr uint32_t kLastSector = 0xFFFFFFFA;
constexpr uint32_t kNoEntry = 0xFFFFFFFF;

// The container is the workbook's: one that cannot be read is no workbook that can be.
[[noreturn]] void Damaged(const std::string& why) {
  throw CComError(kHrFail, "is not an Excel 97-2003 workbook that can be read: its compound file is damaged (" + why +
                               ")");
}

// Puts the bytes together lowest first, so the result depends on neither the host's byte order nor
// the pointer's alignment. Each byte is widened before its shift, which keeps a high bit out of
// the sign.
uint32_t U32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

}  // namespace

bool CompoundFile::HasSignature(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  unsigned char head[8] = {};
  ssize_t got;
  do got = ::read(fd, head, sizeof head);
  while (got < 0 && errno == EINTR);
  ::close(fd);
  return got == sizeof head && std::memcmp(head, kSignature, sizeof head) == 0;
}

CompoundFile::CompoundFile(const std::string& path) {
  m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (m_fd < 0)
    throw CComError(kHrFail, errno == ENOENT || errno == ENOTDIR ? "does not exist"
                                                                 : std::string("cannot be opened: ") + strerror(errno));
  struct stat st;
  // A directory can be opened read-only too, so the type is checked before the size is relied on.
  if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(m_fd);
    m_fd = -1;
    throw CComError(kHrFail, "is no regular file");
  }
  m_fileSize = static_cast<uint64_t>(st.st_size);
  unsigned char header[512];
  if (ReadAt(0, sizeof header, reinterpret_cast<char*>(header)) != sizeof header ||
      std::memcmp(header, kSignature, sizeof kSignature) != 0)
    throw CComError(kHrFail, "is not an Excel 97-2003 workbook that can be read");
  m_shift = U16(header + 30);
  // Sectors are 2^9 = 512 or 2^12 = 4096 bytes. The field at 32 must be 6, for small sectors of
  // 2^6 = 64 bytes, because Open and Read use 64 as a constant.
  if ((m_shift != 9 && m_shift != 12) || U16(header + 32) != 6) Damaged("its sectors are of no size it may have");
  m_sectorSize = uint64_t(1) << m_shift;
  // Rounds down, so a partial sector at the end is not counted: 6656 bytes in sectors of 512 make
  // 13, less the header's, 12.
  m_sectors = m_fileSize / m_sectorSize;  // the header's own takes the first
  if (m_sectors > 0) --m_sectors;
  m_cutoff = U32(header + 56);
  const uint64_t entriesPerSector = m_sectorSize / 4;

  // where the allocation table lies: 109 sectors named in the header, the rest in a chain of its own
  std::vector<uint32_t> fatSectors;
  const auto addFatSector = [&](uint32_t sector) {
    // Unused slots hold such marks and are passed over, not taken as the end of the list.
    if (sector >= kLastSector) return;
    if (sector >= m_sectors || fatSectors.size() >= m_sectors) Damaged("its allocation table lies outside it");
    fatSectors.push_back(sector);
  };
  for (int i = 0; i < 109; ++i) addFatSector(U32(header + 76 + 4 * i));
  std::vector<unsigned char> block;
  uint64_t steps = 0;
  // No chain can have more links than the file has sectors, so the step count stops a loop.
  for (uint32_t difat = U32(header + 68); difat < kLastSector; ++steps) {
    if (steps >= m_sectors) Damaged("the chain of its allocation table loops");
    ReadSector(difat, block);
    // The last entry of each such sector links to the next one, so a 512-byte sector names 127
    // table sectors, not 128.
    for (uint64_t i = 0; i + 1 < entriesPerSector; ++i) addFatSector(U32(block.data() + 4 * i));
    difat = U32(block.data() + m_sectorSize - 4);
  }
  m_fat.reserve(fatSectors.size() * entriesPerSector);
  // The order has to be kept: entry n of the joined table gives the sector that follows sector n.
  for (uint32_t sector : fatSectors) {
    ReadSector(sector, block);
    for (uint64_t i = 0; i < entriesPerSector; ++i) m_fat.push_back(U32(block.data() + 4 * i));
  }

  // the directory, 128 bytes an entry
  for (uint32_t sector : Chain(U32(header + 48), m_fat, m_sectors, "its directory")) {
    ReadSector(sector, block);
    for (uint64_t at = 0; at + 128 <= m_sectorSize; at += 128) {
      const unsigned char* e = block.data() + at;
      Entry entry;
      // The length counts the closing null, so "Workbook" has 18 and its text is the first 16
      // bytes. It is capped at the 64 bytes the field holds, and a length below 2 gives an empty
      // name.
      const uint16_t nameBytes = std::min<uint16_t>(U16(e + 64), 64);
      std::string units(reinterpret_cast<const char*>(e), nameBytes >= 2 ? nameBytes - 2 : 0);
      entry.name = Utf16LeToUtf8(units);
      entry.type = e[66];
      entry.left = U32(e + 68), entry.right = U32(e + 72), entry.child = U32(e + 76);
      entry.start = U32(e + 116);
      // a version 3 file leaves the size's high half to chance
      entry.size = U32(e + 120) | (U16(header + 26) >= 4 ? uint64_t(U32(e + 124)) << 32 : 0);
      m_entries.push_back(std::move(entry));
    }
  }
  if (m_entries.empty() || m_entries[0].type != 5) Damaged("its directory has no root");
  const Entry& root = m_entries[0];
  m_miniStreamSize = root.size;
  m_miniStream = Chain(root.start, m_fat, m_sectors, "its small streams");
  // Read relies on this when it indexes m_miniStream with any offset below m_miniStreamSize.
  if (uint64_t(m_miniStream.size()) * m_sectorSize < m_miniStreamSize)
    Damaged("its small streams run past their sectors");
  for (uint32_t sector : Chain(U32(header + 60), m_fat, m_sectors, "its table of small streams")) {
    ReadSector(sector, block);
    for (uint64_t i = 0; i < entriesPerSector; ++i) m_miniFat.push_back(U32(block.data() + 4 * i));
  }
}

CompoundFile::~CompoundFile() {
  if (m_fd >= 0) ::close(m_fd);
}

// Returns fewer bytes than asked at the end of the file or on an error, so callers compare the
// count. pread moves no shared file position, so streams of one file can be read in any order.
uint64_t CompoundFile::ReadAt(uint64_t offset, size_t size, char* out) const {
  size_t done = 0;
  while (done < size) {
    const ssize_t got = ::pread(m_fd, out + done, size - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
  return done;
}

void CompoundFile::ReadSector(uint32_t sector, std::vector<unsigned char>& out) const {
  out.resize(m_sectorSize);
  // Sector 0 lies just after the header's sector, hence the + 1. The product is taken in 64 bits,
  // as 32 would overflow in large files.
  if (sector >= m_sectors ||
      ReadAt((uint64_t(sector) + 1) * m_sectorSize, out.size(), reinterpret_cast<char*>(out.data())) != out.size())
    Damaged("a sector lies outside it");
}

std::vector<uint32_t> CompoundFile::Chain(uint32_t first, const std::vector<uint32_t>& table, uint64_t limit,
                                          const char* what) const {
  std::vector<uint32_t> chain;
  // Each table entry holds the number of the next sector. A start at or above kLastSector gives an
  // empty chain, and limit ends one that loops.
  for (uint32_t sector = first; sector < kLastSector; sector = table[sector]) {
    if (sector >= table.size() || chain.size() >= limit)
      Damaged(std::string("the chain of ") + what + " loops or leaves it");
    chain.push_back(sector);
  }
  return chain;
}

// Walks the sibling links with a stack of its own, so a deep tree costs no recursion, and seen
// ends cycles. The children of nested storages are not followed. The constructor ensures that
// entry 0 exists, and the pointers stay valid because m_entries does not change after it.
std::vector<const CompoundFile::Entry*> CompoundFile::RootChildren() const {
  std::vector<bool> seen(m_entries.size(), false);
  std::vector<uint32_t> pending{m_entries[0].child}, found;
  while (!pending.empty()) {
    const uint32_t at = pending.back();
    pending.pop_back();
    if (at == kNoEntry || at >= m_entries.size() || seen[at]) continue;
    seen[at] = true;
    found.push_back(at);
    pending.push_back(m_entries[at].left);
    pending.push_back(m_entries[at].right);
  }
  // The walk finds entries in tree order; sorting their indexes restores the directory's.
  std::sort(found.begin(), found.end());
  std::vector<const Entry*> children;
  for (uint32_t at : found) children.push_back(&m_entries[at]);
  return children;
}

std::vector<std::string> CompoundFile::Names() const {
  std::vector<std::string> names;
  for (const Entry* e : RootChildren()) names.push_back(e->name);
  return names;
}

std::unique_ptr<CompoundFile::Stream> CompoundFile::Open(const std::string& name) const {
  for (const Entry* e : RootChildren()) {
    if (e->type != 2 || !EqualsNoCase(e->name, name)) continue;
    auto stream = std::make_unique<Stream>();
    stream->m_file = this;
    stream->m_size = e->size;
    // The size alone decides which table the start belongs to: with a cutoff of 4096, a stream of
    // 4095 bytes is small and one of 4096 has sectors of its own.
    stream->m_mini = e->size < m_cutoff;
    const uint64_t unit = stream->m_mini ? 64 : m_sectorSize;
    // The + 1 allows for a last piece that is not full: a mini stream of 100 bytes has 100 / 64 +
    // 1 = 2.
    stream->m_sectors = stream->m_mini ? Chain(e->start, m_miniFat, m_miniStreamSize / 64 + 1, "a small stream")
                                       : Chain(e->start, m_fat, m_sectors, "a stream");
    // A longer chain is accepted, a shorter one is not: Read indexes m_sectors by offset with no
    // check of its own.
    if (uint64_t(stream->m_sectors.size()) * unit < e->size) Damaged("a stream runs past its sectors");
    return stream;
  }
  return nullptr;
}

void CompoundFile::Stream::Read(uint64_t offset, size_t size, char* out) const {
  // Subtracting instead of adding offset and size keeps huge values from wrapping round. Zero
  // bytes at the very end are allowed.
  if (offset > m_size || size > m_size - offset) Damaged("a record runs past the end of its stream");
  const CompoundFile& f = *m_file;
  const uint64_t unit = m_mini ? 64 : f.m_sectorSize;
  // Each turn stays within one sector. With 512-byte sectors, 100 bytes from offset 1000 are 24
  // from position 488 of m_sectors[1], then 76 from the start of m_sectors[2].
  while (size > 0) {
    const uint64_t within = offset % unit;
    const size_t take = static_cast<size_t>(std::min<uint64_t>(size, unit - within));
    const uint32_t sector = m_sectors[offset / unit];
    uint64_t at;
    if (m_mini) {
      // a small stream's sectors lie in the mini stream, itself in the root's sectors
      const uint64_t inMini = uint64_t(sector) * 64 + within;
      if (inMini + take > f.m_miniStreamSize) Damaged("a small stream lies outside its sectors");
      // Small sector 9 at within 10 is byte 586 of the mini stream: with 512-byte sectors, byte 74
      // of m_miniStream[1]. As 64 divides both sector sizes, a piece never crosses into another
      // sector.
      at = (uint64_t(f.m_miniStream[inMini / f.m_sectorSize]) + 1) * f.m_sectorSize + inMini % f.m_sectorSize;
    } else {
      at = (uint64_t(sector) + 1) * f.m_sectorSize + within;
    }
    // Chain checks numbers against the table, which can cover more sectors than the file has; such
    // a sector shows up here as a short read.
    if (f.ReadAt(at, take, out) != take) Damaged("a stream runs past the end of the file");
    offset += take, size -= take, out += take;
  }
}

}  // namespace zt
