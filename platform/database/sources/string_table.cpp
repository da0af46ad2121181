/*
 * Keeps strings by number, in memory until the budget is reached and from then on in two scratch
 * files, one for the text and one for the offsets where the strings end. Added bytes wait in a
 * buffer and are flushed in large pieces; a read takes them from that buffer, or from the file
 * through a block cache that both files share. Even a lookup can flush and reorder the cache, so
 * threads that share a table need a lock around Get too.
 */
#include "platform/database/sources/string_table.h"

#include <algorithm>
#include <cstring>

#include "platform/database/ado_errors.h"

namespace zt {

namespace {

constexpr size_t kPendingBytes = size_t(1) << 20;

}  // namespace

void StringTable::Flush(File& file) {
  if (file.pending.empty()) return;
  if (!file.file) file.file = std::make_unique<ScratchFile>("the workbook's shared strings");
  // the block that ended where the file did is read again once it holds more
  const uint64_t last = (&file == &m_text8 ? 0 : uint64_t(1) << 63) | file.written / kBlockBytes;
  // With 100000 bytes written, block 1 was cached with 34464 bytes; if it stayed, a read beyond
  // those would fail the length check in Read.
  if (auto kept = m_blockAt.find(last); kept != m_blockAt.end()) {
    m_blocks.erase(kept->second);
    m_blockAt.erase(kept);
  }
  file.file->Append(file.pending.data(), file.pending.size());
  file.written = file.file->Size();
  file.pending.clear();
}

void StringTable::Add(std::string_view text) {
  // A string costs its bytes plus 4 for its end. Once one has spilled, later ones follow however
  // short they are, because Get tells the two parts apart by number alone.
  if (m_spilled == 0 && m_text.size() + text.size() + 4 * (m_ends.size() + 1) <= m_budget &&
      m_text.size() + text.size() <= UINT32_MAX) {
    m_text += text;
    m_ends.push_back(static_cast<uint32_t>(m_text.size()));
    return;
  }
  m_text8.pending += text;
  m_spilledText += text.size();
  char end[8];
  std::memcpy(end, &m_spilledText, sizeof end);
  m_spilledEnds.pending.append(end, sizeof end);
  ++m_spilled;
  if (m_text8.pending.size() >= kPendingBytes) Flush(m_text8);
  if (m_spilledEnds.pending.size() >= kPendingBytes) Flush(m_spilledEnds);
}

void StringTable::Read(File& file, uint64_t offset, size_t size, std::string& out) {
  out.clear();
  // what is not yet in the file is read from what waits for it
  if (offset >= file.written) {
    if (offset - file.written + size > file.pending.size())
      throw CComError(kHrFail, "The workbook's shared strings were not kept whole.");
    out.assign(file.pending, static_cast<size_t>(offset - file.written), size);
    return;
  }
  if (offset + size > file.written) Flush(file);
  // The top bit keeps block 0 of the ends apart from block 0 of the text in the shared cache.
  const uint64_t which = &file == &m_text8 ? 0 : uint64_t(1) << 63;
  while (size > 0) {
    const uint64_t block = offset / kBlockBytes;
    const uint64_t key = which | block;
    auto found = m_blockAt.find(key);
    if (found != m_blockAt.end()) {
      // Splicing moves the node itself, so the iterators held in m_blockAt stay valid.
      m_blocks.splice(m_blocks.begin(), m_blocks, found->second);
    } else {
      const uint64_t start = block * kBlockBytes;
      if (!file.file || start >= file.written)
        throw CComError(kHrFail, "The workbook's shared strings were not kept whole.");
      std::string bytes(static_cast<size_t>(std::min<uint64_t>(kBlockBytes, file.written - start)), '\0');
      file.file->Read(start, bytes.size(), bytes.data());
      if (m_blocks.size() >= kBlocks) {
        m_blockAt.erase(m_blocks.back().key);
        m_blocks.pop_back();
      }
      m_blocks.push_front(Block{key, std::move(bytes)});
      m_blockAt[key] = m_blocks.begin();
    }
    const std::string& bytes = m_blocks.front().bytes;
    const size_t at = static_cast<size_t>(offset % kBlockBytes);
    if (at >= bytes.size()) throw CComError(kHrFail, "The workbook's shared strings were not kept whole.");
    // For 10 bytes at offset 65530, the first round takes 6 from block 0 and the second takes 4
    // from block 1.
    const size_t take = std::min(size, bytes.size() - at);
    out.append(bytes, at, take);
    offset += take, size -= take;
  }
}

uint64_t StringTable::EndOf(size_t spilledIndex) {
  std::string bytes;
  Read(m_spilledEnds, uint64_t(spilledIndex) * 8, 8, bytes);
  uint64_t end = 0;
  std::memcpy(&end, bytes.data(), sizeof end);
  return end;
}

std::string StringTable::Get(size_t i) {
  if (i < m_ends.size()) {
    const size_t begin = i == 0 ? 0 : m_ends[i - 1];
    return m_text.substr(begin, m_ends[i] - begin);
  }
  // With 3 strings in memory, number 5 is spilled string 2: it runs from the end of spilled string
  // 1 to its own end.
  const size_t j = i - m_ends.size();
  const uint64_t begin = j == 0 ? 0 : EndOf(j - 1), end = EndOf(j);
  std::string text;
  if (end > begin) Read(m_text8, begin, static_cast<size_t>(end - begin), text);
  return text;
}

}  // namespace zt
