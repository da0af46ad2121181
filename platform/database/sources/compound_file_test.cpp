/*
 * Builds a small, valid compound file in memory, damages one field of it per case and checks that
 * CompoundFile either still reads the stream whole or refuses it with the expected words. Compound
 * lays out the bytes and applies the case's change last, so a change can overwrite any field by
 * its offset. ReadAll then takes the file through opening, lookup and reading.
 */
#include "platform/database/sources/compound_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "platform/database/ado_errors.h"
#include "platform/database/sources/file_source_testing.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

constexpr uint32_t kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kFatSector = 0xFFFFFFFD;

// Writes over bytes that are already there, lowest first; the string must reach at least to at +
// 4.
void Put32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
}
void Put16(std::string& s, size_t at, uint16_t v) {
  s[at] = static_cast<char>(v), s[at + 1] = static_cast<char>(v >> 8);
}

// A compound file of 512-byte sectors as its format lays it out: the header, the allocation table in sector 0, the
// directory in sector 1 (the root and one stream), the stream's bytes from sector 2 on. change: applied to the
// file's bytes before they are written.
std::string Compound(const std::string& stream, const std::function<void(std::string&)>& change = {}) {
  // Rounds up: 5000 bytes take 10 sectors, and the file is 13 * 512 = 6656 bytes. The stream needs
  // at least 4096 bytes, as the reader looks for a shorter one among the small streams, of which
  // this file has none. It can take at most 126 sectors, what the single table sector has left
  // after its first two entries.
  const size_t sectors = (stream.size() + 511) / 512;
  std::string file(512 * (3 + sectors), '\0');
  const unsigned char signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::memcpy(file.data(), signature, 8);
  Put16(file, 24, 0x3E), Put16(file, 26, 3), Put16(file, 28, 0xFFFE), Put16(file, 30, 9), Put16(file, 32, 6);
  Put32(file, 44, 1), Put32(file, 48, 1), Put32(file, 56, 4096), Put32(file, 60, kEnd), Put32(file, 68, kEnd);
  // Only the first slot names a table sector, number 0; the reader skips the free ones.
  for (int i = 0; i < 109; ++i) Put32(file, 76 + 4 * i, i == 0 ? 0 : kFree);
  // the allocation table: its own sector, the directory's, then the stream's chain
  const size_t fat = 512;
  for (int i = 0; i < 128; ++i) Put32(file, fat + 4 * i, kFree);
  Put32(file, fat, kFatSector), Put32(file, fat + 4, kEnd);
  // For 5000 bytes, entries 2 to 11 are filled: entry 2 holds 3, and so on, and entry 11 holds the
  // end mark.
  for (size_t i = 0; i < sectors; ++i) Put32(file, fat + 4 * (2 + i), i + 1 < sectors ? uint32_t(3 + i) : kEnd);
  // the directory: the root, whose child is the stream
  const auto entry = [&](size_t at, const std::u16string& name, uint8_t type, uint32_t child, uint32_t start,
                         uint32_t size) {
    for (size_t i = 0; i < name.size(); ++i) Put16(file, at + 2 * i, name[i]);
    // The length is in bytes and counts the closing null, which the zeroed file already holds: 18
    // for "Workbook".
    Put16(file, at + 64, static_cast<uint16_t>(2 * (name.size() + 1)));
    file[at + 66] = static_cast<char>(type);
    Put32(file, at + 68, kFree), Put32(file, at + 72, kFree), Put32(file, at + 76, child);
    Put32(file, at + 116, start), Put32(file, at + 120, size);
  };
  const size_t directory = 1024;
  // The root's child is entry 1, the stream. Its own start is an end mark with size 0, so the mini
  // stream is empty.
  entry(directory, u"Root Entry", 5, 1, kEnd, 0);
  entry(directory + 128, u"Workbook", 2, kFree, 2, static_cast<uint32_t>(stream.size()));
  for (size_t at = directory + 256; at < directory + 512; at += 128) Put32(file, at + 68, kFree);
  // 1536 is where sector 2 starts, after the header and two sectors.
  file.replace(1536, stream.size(), stream);
  if (change) change(file);
  return file;
}

// Asks for the name in capitals while the directory has "Workbook", so each whole read also shows
// that case is ignored.
std::string ReadAll(const std::string& path) {
  CompoundFile file(path);
  auto stream = file.Open("WORKBOOK");
  if (!stream) return "<none>";
  std::string bytes(static_cast<size_t>(stream->Size()), '\0');
  stream->Read(0, bytes.size(), bytes.data());
  return bytes;
}

TEST(CompoundFile, ReadsAStreamAndRefusesDamageInOneLine) {
  std::string stream(5000, '\0');
  // The letters repeat every 26 bytes, which does not divide 512, so no two of the ten sectors
  // start alike and a mixed-up order would show.
  for (size_t i = 0; i < stream.size(); ++i) stream[i] = static_cast<char>('a' + i % 26);
  struct Case {
    const char* what;
    std::function<void(std::string&)> change;
    const char* says;  // empty: read whole
  } cases[] = {
      {"as written", {}, ""},
      {"a tree whose entry is its own sibling", [](std::string& f) { Put32(f, 1024 + 128 + 68, 1); }, ""},
      {"a chain that loops", [](std::string& f) { Put32(f, 512 + 4 * 3, 2); }, "loops or leaves it"},
      {"a chain that leaves the file", [](std::string& f) { Put32(f, 512 + 4 * 2, 999); }, "loops or leaves it"},
      {"a stream longer than its sectors", [](std::string& f) { Put32(f, 1024 + 128 + 120, 9000); },
       "runs past its sectors"},
      {"a directory outside the file", [](std::string& f) { Put32(f, 48, 77); }, "lies outside it"},
      {"sectors of no size", [](std::string& f) { Put16(f, 30, 10); }, "no size"},
      {"no root", [](std::string& f) { f[1024 + 66] = 1; }, "no root"},
      {"no compound file", [](std::string& f) { f[0] = 'X'; }, "is not an Excel 97-2003 workbook"},
  };
  // The offsets in the changes follow Compound's layout: 512 + 4 * n is table entry n, and 1024 +
  // 128 is the stream's directory entry. The loop 2, 3, 2 is stopped once the chain holds 12
  // sectors, as many as the file has. Directory sector 77 is within the table's 128 entries, so it
  // is refused only when it is read.
  for (const auto& c : cases) {
    testing::TempFolder folder;
    testing::WriteBytes(folder / "c.xls", Compound(stream, c.change));
    // The entry that is its own sibling comes here too: the stream must be listed once, not
    // endlessly.
    if (!*c.says) {
      EXPECT_EQ(ReadAll(folder / "c.xls"), stream) << c.what;
      EXPECT_EQ(CompoundFile(folder / "c.xls").Names(), std::vector<std::string>{"Workbook"}) << c.what;
      continue;
    }
    // Damage to the header or directory throws from the constructor, damage to the stream's chain
    // or size from Open; ReadAll covers both.
    try {
      ReadAll(folder / "c.xls");
      ADD_FAILURE() << c.what << " was read";
    } catch (const CComError& e) {
      EXPECT_NE(e.Description().find(c.says), std::string::npos) << c.what << ": " << e.Description();
    }
  }
}

}  // namespace
}  // namespace zt
